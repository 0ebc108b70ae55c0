/*
 * Tests the GetOpenFileNameA emulation and StoreOpenFileResult. Record sets up an OPENFILENAMEA
 * whose file buffer is pre-filled with '#', so a test sees exactly which bytes were written. The
 * StoreResult cases cover the single-path form and the multi-name form. The dialog tests answer
 * the Qt file dialog through DialogAnswer, by typing names and accepting or by rejecting, and then
 * check what the record holds.
 */
#include "platform/open_file_name.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialog_answer.h"
#include "file_dialog_typing.h"
#include "scratch_dir.h"

namespace {

struct Record {
    // size is the capacity of the file buffer and goes into nMaxFile; the title buffer is always
    // 64 bytes.
    explicit Record(DWORD size = 64) : file(size, '#'), title(64, '#')
    {
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = size;
        ofn.lpstrFileTitle = title.data();
        ofn.nMaxFileTitle = static_cast<DWORD>(title.size());
    }
    // The first length bytes of the buffer, embedded zero bytes included.
    std::string Result(size_t length) const { return file.substr(0, length); }

    // Value-initialized, so the fields the constructor leaves alone, such as Flags, lpstrFilter
    // and lpstrInitialDir, start out zero.
    OPENFILENAMEA ofn{};
    std::string file;
    std::string title;
};

struct StoreCase {
    const char* name;
    std::vector<std::string> paths;
    DWORD bufferSize;
    BOOL stored;
    std::string result; // the bytes written, zero bytes included
    // Expected nFileOffset, the index where the first file name starts in the buffer.
    WORD fileOffset;
    // Expected nFileExtension; it is 0 in the multi-name form.
    WORD fileExtension;
};

class StoreResult : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreResult, FillsTheSinglePathOrTheMultiNameForm)
{
    const StoreCase& c = GetParam();
    Record record(c.bufferSize);
    ASSERT_EQ(StoreOpenFileResult(record.ofn, c.paths), c.stored);
    // A refused result must leave every byte of the buffer as '#'.
    if (!c.stored) {
        EXPECT_EQ(record.file, std::string(c.bufferSize, '#'));
        return;
    }
    EXPECT_EQ(record.Result(c.result.size()), c.result);
    EXPECT_EQ(record.ofn.nFileOffset, c.fileOffset);
    EXPECT_EQ(record.ofn.nFileExtension, c.fileExtension);
}

using namespace std::string_literals;

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreResult,
    testing::Values(
        StoreCase{"OneFile", {"/docs/a.pdf"}, 64, TRUE, "/docs/a.pdf\0\0"s, 6, 8},
        StoreCase{"OneFileWithoutExtension", {"/docs.d/a"}, 64, TRUE, "/docs.d/a\0\0"s, 8, 9},
        StoreCase{"OneFileExactFit", {"/docs/a.pdf"}, 12, TRUE, "/docs/a.pdf\0"s, 6, 8},
        StoreCase{"TwoFiles", {"/docs/a.pdf", "/docs/b.pdf"}, 64, TRUE, "/docs\0a.pdf\0b.pdf\0\0"s, 6, 0},
        StoreCase{"TwoFilesInTheRoot", {"/a.pdf", "/b.pdf"}, 64, TRUE, "/\0a.pdf\0b.pdf\0\0"s, 2, 0},
        StoreCase{"TooLong", {"/docs/a.pdf", "/docs/b.pdf"}, 18, FALSE, "", 0, 0},
        StoreCase{"DifferentFolders", {"/docs/a.pdf", "/other/b.pdf"}, 64, FALSE, "", 0, 0}),
    [](const testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

TEST(GetOpenFileNameTest, RunsTheDialogTheRecordDescribesAndStoresTheChoice)
{
    ScratchDir dir;
    for (const char* name : {"a.pdf", "b.pdf", "c.txt"})
        std::ofstream(dir.file(name)) << "x";
    Record record(256);
    const std::string folder = dir.path().string();
    // Description and pattern pairs separated by zeros. The literal's own terminator supplies the
    // final zero of the list.
    record.ofn.lpstrFilter = "PDF Files (*.pdf)\0*.pdf\0";
    record.ofn.lpstrInitialDir = folder.c_str();
    record.ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT;

    DialogAnswer answer([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Open");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(folder));
        // The dialog shows the description followed by its pattern in parentheses, even though the
        // description already contains it.
        EXPECT_EQ(dialog->nameFilters(), QStringList{"PDF Files (*.pdf) (*.pdf)"});
        // Two quoted names select two files, which are then stored in the multi-name form.
        TypeFileNames(dialog, "\"a.pdf\" \"b.pdf\"");
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(GetOpenFileNameA(&record.ofn));
    EXPECT_TRUE(answer.answered());
    // The folder, each name, each followed by a zero, then the closing zero. The first name starts
    // one byte past the folder, which is what nFileOffset says.
    std::string expected = folder + '\0' + "a.pdf" + '\0' + "b.pdf" + '\0' + '\0';
    EXPECT_EQ(record.Result(expected.size()), expected);
    EXPECT_EQ(record.ofn.nFileOffset, folder.size() + 1);
    // nFilterIndex counts filters from 1.
    EXPECT_EQ(record.ofn.nFilterIndex, 1u);
}

// As on the desktop the program was written for, a dialog without an
// initial folder starts where the last choice of the process was made; a
// given initial folder still wins.
TEST(GetOpenFileNameTest, WithoutAnInitialFolderStartsInTheFolderLastUsed)
{
    ScratchDir dir;
    std::filesystem::create_directories(dir.file("docs"));
    std::filesystem::create_directories(dir.file("other"));
    std::ofstream(dir.file("docs/a.pdf")) << "x";
    const std::string docs = dir.file("docs"), other = dir.file("other");
    Record record(256);
    record.ofn.lpstrInitialDir = docs.c_str();
    record.ofn.Flags = OFN_FILEMUSTEXIST;
    DialogAnswer choose([](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        TypeFileNames(dialog, "a.pdf");
        ClickAcceptButton(dialog);
    });
    ASSERT_TRUE(GetOpenFileNameA(&record.ofn));
    ASSERT_TRUE(choose.answered());

    // An empty string and a null pointer both show docs, the folder of the choice accepted above.
    // Only an explicit folder, other, overrides it.
    for (const char* initial : {"", static_cast<const char*>(nullptr), other.c_str()}) {
        SCOPED_TRACE(initial == nullptr ? "null" : initial);
        record.ofn.lpstrInitialDir = initial;
        QString shown;
        DialogAnswer look([&](QWidget* widget) {
            shown = qobject_cast<QFileDialog*>(widget)->directory().absolutePath();
            // Rejecting makes GetOpenFileNameA return FALSE, which the check below expects.
            qobject_cast<QDialog*>(widget)->reject();
        });
        EXPECT_FALSE(GetOpenFileNameA(&record.ofn));
        // This compares pointers, so only the loop's third value, other's own buffer, expects
        // other.
        EXPECT_EQ(shown.toStdString(), initial == other.c_str() ? other : docs);
    }
}

TEST(GetOpenFileNameTest, CancelStoresNothing)
{
    Record record;
    record.ofn.Flags = OFN_FILEMUSTEXIST;
    DialogAnswer answer([](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        EXPECT_EQ(dialog->directory(), QDir::home()); // no initial folder given
        dialog->reject();
    });
    // Cancelling returns FALSE and must leave all 64 bytes of the buffer as '#'.
    EXPECT_FALSE(GetOpenFileNameA(&record.ofn));
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(record.file, std::string(64, '#'));
}

} // namespace
