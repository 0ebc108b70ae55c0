// Test entry for tests that show windows: a Qt application on the offscreen
// platform unless the environment names another one (Xvfb, for a look).
// Qt's file dialogs keep their state in the user's configuration folder;
// the tests give them a scratch folder instead, which leaves the user's
// file alone and lets no earlier run steer a dialog.
#include <QApplication>

#include <gtest/gtest.h>

#include "scratch_dir.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const ScratchDir configuration;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configuration.path().string()));
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
