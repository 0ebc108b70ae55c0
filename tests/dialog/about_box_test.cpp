// The about box: version and build from the version block, the links.
#include <QAction>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include "dialog_answer.h"
#include "res/version_block.h"
#include "shell/about_dlg.h"
#include "shell/controls.h"
#include "shell/cursor_and_capture.h"
#include "shell/settings.h"
#include "scratch_dir.h"
#include "test_main_dialog.h"

namespace {

std::string Text(const CDialog& dialog, int id)
{
    return GetWindowTextOf(dialog.GetDlgItem(id));
}

class AboutBoxTest : public testing::Test {
protected:
    // Puts the program's own version block back after each test, since the tests replace it with
    // their own block or with none.
    ~AboutBoxTest() override { SetProgramVersionBlock(m_programBlock); }

    // Captured when the fixture is constructed, before any test body has changed it.
    const VersionBlock* m_programBlock = ProgramVersionBlock();
};

TEST_F(AboutBoxTest, ShowsTheProductVersionAndTheBuildUpToItsFirstParenthesis)
{
    struct Case {
        std::uint16_t major, minor;
        const char* privateBuild;
        const char* productLine;
        const char* buildLine;
    };
    for (const Case& c : {Case{2, 5, "17 (test)", "Quorvane PDF to DWG Converter 2.5", "Build: 17 "},
                          Case{10, 12, "17", "Quorvane PDF to DWG Converter 10.12", "Build: 17"}}) {
        const VersionString strings[] = {{"ProductName", "Quorvane"}, {"PrivateBuild", c.privateBuild}};
        const VersionBlock block = {{9, 9, 9, 9}, {c.major, c.minor, 3, 4}, 0x0409, 0x04B0, strings};
        SetProgramVersionBlock(&block);
        CAboutQuorvaneDlg about;
        RunModal(about, [&] {
            EXPECT_EQ(about.GetWidget()->windowTitle(), "About");
            EXPECT_EQ(Text(about, IDC_PRODUCT_NAME), c.productLine);
            EXPECT_EQ(Text(about, IDC_BUILD), c.buildLine);
        });
    }
}

TEST_F(AboutBoxTest, WithoutAVersionBlockTheTemplateTextsStayAndTheLinksWork)
{
    // With no version block, both fields keep the texts the dialog template gave them.
    SetProgramVersionBlock(nullptr);
    FakeOpener opener;
    CAboutQuorvaneDlg about;
    const int result = RunModal(about, [&] {
        EXPECT_EQ(Text(about, IDC_PRODUCT_NAME), "Quorvane PDF to DWG Converter");
        EXPECT_EQ(Text(about, IDC_BUILD), "Build:");
        // The check after a mouse move compares handles, so repeated loads of this resource must
        // yield the same cursor.
        const HCURSOR hand = LoadCursorResource(IDC_LINK_HAND);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->hotSpot(), QPoint(6, 0));
        EXPECT_EQ(hand->pixmap().size(), QSize(32, 32));
        for (int id : {IDC_WEBSITE, IDC_SUPPORT_MAIL}) {
            const HWND link = about.GetDlgItem(id);
            // Moving over a link must show the hand cursor; pressing the left button on it opens
            // its URL through the fake opener, which records it.
            SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
            EXPECT_EQ(GetCursor(), LoadCursorResource(IDC_LINK_HAND));
            SendMessageA(link, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
        }
        QTest::mouseClick(Control<QPushButton>(about, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    // The mail link carries the product name as its subject, with each space encoded as %20.
    EXPECT_EQ(opener.WaitForCalls(2),
              (std::vector<std::string>{"https://www.quorvane.example/",
                                        "mailto:support@quorvane.example?subject=Quorvane%20PDF%20to%20DWG%20Converter"}));
}

// Without a desktop opener each link says what it could not open.
TEST_F(AboutBoxTest, ALinkThatCannotBeOpenedSaysSo)
{
    // Message boxes are recorded and answered with IDOK instead of waiting for a user.
    MessageRecorder messages(IDOK);
    FakeOpener missing(FakeOpener::kMissing);
    CAboutQuorvaneDlg about;
    RunModal(about, [&] {
        for (int id : {IDC_WEBSITE, IDC_SUPPORT_MAIL})
            SendMessageA(about.GetDlgItem(id), WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
        // A link that fails to open leaves the about box on screen.
        EXPECT_TRUE(about.GetWidget()->isVisible());
    });
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Could not open \"https://www.quorvane.example/\": the desktop's opener "
                                      "\"xdg-open\" could not be started.");
    EXPECT_EQ(messages.shown[0].type, MB_OK | MB_ICONERROR);
    EXPECT_NE(messages.shown[1].text.find("\"mailto:support@quorvane.example?subject="), std::string::npos);
}

TEST_F(AboutBoxTest, HelpAboutShowsTheBoxOverTheMainDialog)
{
    ScratchDir dir;
    // The main dialog reads its settings from a scratch file; the path is cleared afterwards so
    // later tests start without one.
    g_strSettingsPath = dir.file("settings.ini");
    TestMainDialog dialog;
    std::string shown;
    RunModal(dialog, [&] {
        // Handles the next box shown: it records the box's title and closes the box with Esc.
        DialogAnswer answer([&](QWidget* box) {
            shown = box->windowTitle().toStdString();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // The second menu's first action, which this test treats as the about command.
        dialog.GetWidget()->findChild<QMenuBar*>()->actions()[1]->menu()->actions()[0]->trigger();
        EXPECT_TRUE(answer.answered());
        // Closing the about box leaves the main dialog open.
        EXPECT_TRUE(dialog.GetWidget()->isVisible());
    });
    g_strSettingsPath.clear();
    EXPECT_EQ(shown, "About");
}

} // namespace
