#include "dialog_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

int RunModal(CDialog& dialog, const std::function<void()>& steps)
{
    // The timer fires from inside DoModal's loop. The dialog is ended with IDCANCEL only when the
    // steps left its window visible, so a dialog the steps already closed keeps its own result.
    QTimer::singleShot(0, [&dialog, steps] {
        steps();
        if (QWidget* window = dialog.GetWidget(); window != nullptr && window->isVisible())
            dialog.EndDialog(IDCANCEL);
    });
    return dialog.DoModal();
}

FakeOpener::FakeOpener(Kind kind)
    : m_savedPath(qEnvironmentVariable("PATH").toStdString())
{
    if (kind == kMissing) {
        qputenv("PATH", QByteArray::fromStdString(m_dir.path().string()));
        return;
    }
    const std::string script = m_dir.file("xdg-open");
    // The script appends each argument on its own line, so one start with two arguments logs two
    // lines. For kFailing it then exits with status 3.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << m_dir.file("calls.log") << "'\n"
                          << (kind == kFailing ? "exit 3\n" : "");
    ::chmod(script.c_str(), 0755);
    qputenv("PATH", QByteArray::fromStdString(m_dir.path().string() + ":" + m_savedPath));
}

FakeOpener::~FakeOpener()
{
    qputenv("PATH", QByteArray::fromStdString(m_savedPath));
}

std::vector<std::string> FakeOpener::WaitForCalls(size_t count) const
{
    // The opener runs detached; give it a few seconds to log.
    QElapsedTimer waited;
    waited.start();
    std::vector<std::string> calls;
    // The log is reread from the start on every pass, and events are processed between passes.
    // After 10 seconds whatever has been read is returned, even when it is fewer than count lines.
    do {
        calls.clear();
        std::ifstream log(m_dir.file("calls.log"));
        for (std::string line; std::getline(log, line);)
            calls.push_back(line);
        if (calls.size() >= count) {
            std::sort(calls.begin(), calls.end());
            break;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    } while (waited.elapsed() < 10000);
    return calls;
}
