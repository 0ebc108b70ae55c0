/*
 * Tests the settings store and the information box. Settings live in an INI file with a [Settings]
 * section, are read with a default and are written in place. The fixture points the global
 * settings path at a scratch file for each test and clears it afterwards; one test clears it
 * instead and checks where ReadSetting looks when no path is set. The message-box tests install
 * the Qt message box and answer it through DialogAnswer.
 */
#include "shell/settings.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "dialog_answer.h"
#include "file_bytes.h"
#include "platform/message_box.h"
#include "platform/qt_message_box.h"
#include "platform/system.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A settings file of the test's own: the one beside the program is the
// user's, and the tests leave it alone.
class SettingsTest : public testing::Test {
protected:
    // The path is set before any call reads it, and cleared at the end so the next test starts
    // with no path.
    SettingsTest() : m_file(m_dir.path() / "settings.ini") { g_strSettingsPath = m_file.string(); }
    ~SettingsTest() override { g_strSettingsPath.clear(); }

    void Store(const std::string& text) { WriteFile(m_file.string(), text); }
    std::string Stored() const { return ReadFile(m_file.string()); }

    // Declared before m_file, so the scratch folder exists when the file path is built from it.
    ScratchDir m_dir;
    const fs::path m_file;
};

struct ReadCase {
    const char* name;
    const char* content; // null: no settings file
    const char* key;
    const char* defaultValue;
    const char* expected;
};

class ReadSettingTest : public SettingsTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadSettingTest, GivesTheValueOrTheDefault)
{
    const ReadCase& c = GetParam();
    // Without content no file is written, so the reader must cope with the file not existing.
    if (c.content != nullptr)
        Store(c.content);
    // A null default with no stored value must give an empty string, not a crash; an empty stored
    // value counts as missing.
    EXPECT_EQ(ReadSetting(c.key, c.defaultValue), c.expected);
}

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSettingTest,
    testing::Values(ReadCase{"NoFile", nullptr, "OUTPUT_FOLDER", nullptr, ""},
                    ReadCase{"NoFileWithDefault", nullptr, "ADD_PDF", "/d/", "/d/"},
                    ReadCase{"MissingKey", "[Settings]\nOUTPUT_FOLDER=/o/\n", "ADD_PDF", "/d/", "/d/"},
                    ReadCase{"StoredValue", "[Settings]\nADD_PDF=/e/pdf/\n", "ADD_PDF", "/d/", "/e/pdf/"},
                    ReadCase{"EmptyValueReadsAsMissing", "[Settings]\nADD_FOLDER=\n", "ADD_FOLDER", "/d/", "/d/"},
                    ReadCase{"EmptyValueNullDefault", "[Settings]\nADD_FOLDER=\n", "ADD_FOLDER", nullptr, ""},
                    ReadCase{"OtherSection", "[Other]\nADD_PDF=/e/\n", "ADD_PDF", nullptr, ""}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Found by reading only, so that the user's settings stay as they are.
TEST(SettingsPathTest, LivesBesideTheProgramWhateverTheCurrentFolder)
{
    ScratchDir elsewhere;
    // The current folder is moved so that a relative settings path, or any file written, would
    // show up in the scratch folder; it is restored before the checks.
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere.path());
    // Cleared so ReadSetting has to work the path out by itself.
    g_strSettingsPath.clear();
    ReadSetting("OUTPUT_FOLDER", nullptr);
    fs::current_path(previous);

    EXPECT_EQ(g_strSettingsPath, (fs::path(GetModuleFileNameA()).parent_path() / "settings.ini").string());
    // An empty scratch folder shows the path did not depend on the current folder and that reading
    // wrote nothing.
    EXPECT_TRUE(elsewhere.entries().empty());
    g_strSettingsPath.clear();
}

TEST_F(SettingsTest, WritesWhereTheSettingsPathPointsAndReadsItBack)
{
    WriteSetting("OUTPUT_FOLDER", "/home/user/");
    EXPECT_EQ(ReadSetting("OUTPUT_FOLDER", nullptr), "/home/user/");
    // The whole file is compared: a new file holds only the section header and the one key line.
    EXPECT_EQ(Stored(), "[Settings]\nOUTPUT_FOLDER=/home/user/\n");
}

TEST_F(SettingsTest, KeepsOtherKeysAndCutsLongValues)
{
    Store("[Settings]\nADD_PDF=/a/\n[Other]\nKEY=1\n");
    // 40000 characters go in and 32767 come back, while the other keys and sections are kept.
    WriteSetting("ADD_FOLDER", std::string(40000, 'x').c_str());

    EXPECT_EQ(ReadSetting("ADD_PDF", nullptr), "/a/");
    EXPECT_EQ(ReadSetting("ADD_FOLDER", nullptr), std::string(32767, 'x'));
    EXPECT_NE(Stored().find("[Other]\nKEY=1\n"), std::string::npos);
}

struct MessageCase {
    const char* name;
    // Non-zero asks for Yes and No buttons, zero for a single OK.
    int yesNo;
    QMessageBox::StandardButton press;
    // The number ShowInfoMessage must return for the pressed button.
    int expected;
};

class ShowInfoMessageTest : public testing::TestWithParam<MessageCase> {
protected:
    // Routes message boxes to Qt for each case; the destructor resets the hook to empty so later
    // tests show no box.
    ShowInfoMessageTest() { InstallQtMessageBox(); }
    ~ShowInfoMessageTest() override { SetMessageBoxHook({}); }
};

TEST_P(ShowInfoMessageTest, ShowsAnInformationBoxAndAnswersTheButton)
{
    const MessageCase& c = GetParam();
    DialogAnswer answer([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Information");
        EXPECT_EQ(box->text(), "Please select a valid output folder.");
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->standardButtons(),
                  c.yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::StandardButtons(QMessageBox::Ok));
        // Clicking closes the box and decides the value ShowInfoMessage returns.
        box->button(c.press)->click();
    });
    EXPECT_EQ(ShowInfoMessage("Please select a valid output folder.", c.yesNo), c.expected);
    EXPECT_TRUE(answer.answered());
}

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Cases, ShowInfoMessageTest,
                         testing::Values(MessageCase{"Ok", 0, QMessageBox::Ok, 1},
                                         MessageCase{"Yes", 1, QMessageBox::Yes, 6},
                                         MessageCase{"No", 1, QMessageBox::No, 7}),
                         [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

} // namespace
