/*
 * Tests the open-file wrapper in three ways. It writes into the buffer the results a system dialog
 * leaves and walks them with GetNextPathName, it sets the initial folder on several dialogs, and
 * it runs the dialog through DialogAnswer to check its mode, owner, flags and returned paths. A
 * result is either one full path, or a folder followed by names, each ended by a null and the list
 * by an extra null. nFileOffset points at the first name, and GetNextPathName joins folder and
 * name, returning null when the list ends.
 */
#include "shell/osf_dialog.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dialog_answer.h"
#include "file_dialog_typing.h"
#include "platform/window.h"
#include "scratch_dir.h"

namespace {

using namespace std::string_literals;

// Puts a result into the dialog's buffer as the system dialog leaves it.
void SetResult(COSFDialog& dialog, const std::string& bytes, WORD fileOffset)
{
    // Copies exactly the given bytes, embedded nulls included; the literals below use the s suffix
    // so those nulls are not cut off.
    std::memcpy(dialog.m_ofn.lpstrFile, bytes.data(), bytes.size());
    dialog.m_ofn.nFileOffset = fileOffset;
}

// Every path of one selection, up to the null.
std::vector<std::string> FetchAll(COSFDialog& dialog)
{
    std::vector<std::string> paths;
    // Stops at the first null, so one FetchAll is one full pass over the selection.
    while (const char* path = dialog.GetNextPathName())
        paths.push_back(path);
    return paths;
}

struct PathCase {
    const char* name;
    std::string result;
    WORD fileOffset;
    std::vector<std::string> expected;
};

class GetNextPathNameTest : public testing::TestWithParam<PathCase> {};

// With "/docs", a null, "a.pdf", a null, "b.pdf" and offset 6, the first name starts just past the
// folder's null, giving "/docs/a.pdf" then "/docs/b.pdf"; a single path has its offset past its
// last slash, 6 for "/docs/a.pdf".
TEST_P(GetNextPathNameTest, GivesEveryFullPathThenNull)
{
    const PathCase& c = GetParam();
    COSFDialog dialog;
    SetResult(dialog, c.result, c.fileOffset);
    EXPECT_EQ(FetchAll(dialog), c.expected);
}

// Shows the case name in failure output instead of the raw bytes of the case.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, GetNextPathNameTest,
    testing::Values(
        PathCase{"FolderWithTwoNames", "/docs\0a.pdf\0b.pdf\0\0"s, 6, {"/docs/a.pdf", "/docs/b.pdf"}},
        PathCase{"RootFolder", "/\0a.pdf\0b.pdf\0\0"s, 2, {"/a.pdf", "/b.pdf"}},
        PathCase{"SinglePath", "/docs/a.pdf\0"s, 6, {"/docs/a.pdf"}},
        PathCase{"SinglePathInTheRoot", "/a.pdf\0"s, 1, {"/a.pdf"}}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(GetNextPathNameIterationTest, StartsOverAfterTheNullAndAtEachNewSelection)
{
    COSFDialog first;
    SetResult(first, "/docs\0a.pdf\0b.pdf\0\0"s, 6);
    EXPECT_EQ(FetchAll(first), (std::vector<std::string>{"/docs/a.pdf", "/docs/b.pdf"}));
    // After the null, the next call starts again at the first name.
    EXPECT_STREQ(first.GetNextPathName(), "/docs/a.pdf"); // the same result over again
    EXPECT_STREQ(first.GetNextPathName(), "/docs/b.pdf");
    EXPECT_EQ(first.GetNextPathName(), nullptr);

    COSFDialog second;
    // A fresh dialog with a longer folder and offset 14 walks only its own single path.
    SetResult(second, "/other/longer/c.pdf\0"s, 14);
    EXPECT_EQ(FetchAll(second), std::vector<std::string>{"/other/longer/c.pdf"});
}

TEST(GetNextPathNameIterationTest, ANameEndingTheBufferIsTheLast)
{
    COSFDialog dialog;
    // One slash plus kBufferSize - 2 letters and the null fill the buffer exactly, so nothing past
    // it may be read as a further name.
    std::string path = "/" + std::string(COSFDialog::kBufferSize - 2, 'a');
    SetResult(dialog, path + '\0', 1);
    std::vector<std::string> paths = FetchAll(dialog);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], path);
}

// Each dialog starts in the folder it was last given, whatever earlier
// dialogs were given; an empty folder stays an empty string.
TEST(SetInitialDirTest, EveryDialogGetsTheFolderItWasLastGiven)
{
    // Both dialogs stay alive together, so each must hold its own folder text.
    COSFDialog one;
    one.SetInitialDir("/first/");
    COSFDialog two;
    two.SetInitialDir("/second/");
    EXPECT_STREQ(one.m_ofn.lpstrInitialDir, "/first/");
    EXPECT_STREQ(two.m_ofn.lpstrInitialDir, "/second/");
    one.SetInitialDir("");
    ASSERT_NE(one.m_ofn.lpstrInitialDir, nullptr);
    EXPECT_STREQ(one.m_ofn.lpstrInitialDir, "");
}

// An application object whose m_pMainWnd the dialog can reach when no owner is passed.
class MainWindowApp : public CWinApp {};

struct FlagsCase {
    const char* name;
    BOOL multiSelect;
    DWORD flags;
    QFileDialog::FileMode mode;
};

class ShowOpenDialogTest : public testing::TestWithParam<FlagsCase> {};

TEST_P(ShowOpenDialogTest, SetsTheFlagsKeepsTheMainWindowAsOwnerAndCancelChangesNothing)
{
    const FlagsCase& c = GetParam();
    QWidget mainWidget;
    // The main window wraps a plain widget, so the Qt dialog's parent can be compared with it.
    CWnd mainWindow;
    mainWindow.Attach(&mainWidget);
    MainWindowApp app;
    app.m_pMainWnd = &mainWindow;

    COSFDialog dialog;
    EXPECT_EQ(dialog.m_ofn.lStructSize, sizeof dialog.m_ofn);
    DialogAnswer answer([&](QWidget* widget) {
        auto* fileDialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(fileDialog->fileMode(), c.mode);
        EXPECT_EQ(fileDialog->parentWidget(), &mainWidget);
        fileDialog->reject();
    });
    // Owner is null, so the main window is expected as owner; rejecting gives false.
    EXPECT_FALSE(dialog.ShowOpenDialog(nullptr, "PDF Files (*.pdf)\0*.pdf\0", "pdf", nullptr, c.multiSelect));
    EXPECT_TRUE(answer.answered());
    // The whole flag value is compared; the two cases differ in one bit, the one the multi-select
    // choice adds.
    EXPECT_EQ(dialog.m_ofn.Flags, c.flags);
    EXPECT_EQ(dialog.m_ofn.hwndOwner, mainWindow.GetSafeHwnd());

    // A cancelled dialog leaves the iteration ready for the next selection.
    SetResult(dialog, "/docs/a.pdf\0"s, 6);
    EXPECT_EQ(FetchAll(dialog), std::vector<std::string>{"/docs/a.pdf"});
}

void PrintTo(const FlagsCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Cases, ShowOpenDialogTest,
                         testing::Values(FlagsCase{"OneFile", FALSE, 0x81804, QFileDialog::ExistingFile},
                                         FlagsCase{"SeveralFiles", TRUE, 0x81A04, QFileDialog::ExistingFiles}),
                         [](const testing::TestParamInfo<FlagsCase>& info) { return info.param.name; });

TEST(ShowOpenDialogChoiceTest, TheChosenFilesComeBackAsFullPaths)
{
    // Real files are needed, because the dialog in ExistingFiles mode accepts only names that
    // exist.
    ScratchDir dir;
    for (const char* name : {"a.pdf", "b.pdf"})
        std::ofstream(dir.file(name)) << "x";
    const QString folder = QString::fromStdString(dir.path().string());

    // Two quoted names come back as both full paths in order, and one bare name as its path alone.
    for (const auto& [typed, expected] :
         std::vector<std::pair<QString, std::vector<std::string>>>{
             {"\"a.pdf\" \"b.pdf\"", {dir.file("a.pdf"), dir.file("b.pdf")}},
             {"b.pdf", {dir.file("b.pdf")}}}) {
        COSFDialog dialog;
        DialogAnswer answer([&](QWidget* widget) {
            auto* fileDialog = qobject_cast<QFileDialog*>(widget);
            fileDialog->setDirectory(folder);
            TypeFileNames(fileDialog, typed);
            static_cast<QDialog*>(fileDialog)->accept();
        });
        // TRUE asks for several files, so both typed names can come back.
        ASSERT_TRUE(dialog.ShowOpenDialog(nullptr, "PDF Files (*.pdf)\0*.pdf\0", "pdf", nullptr, TRUE));
        EXPECT_EQ(FetchAll(dialog), expected);
    }
}

} // namespace
