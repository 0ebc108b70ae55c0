// The PDF-to-PostScript front end: exit codes and the PostScript file.
#include "engine/pdf_to_ps.h"

#include "engine_test_support.h"
#include "minimal_pdf.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Writes a one-page PDF with an empty content stream into the scratch folder and returns its path;
// the other inputs are built from it or beside it.
std::string BlankPdf(const ScratchDir& dir)
{
    return WriteFile(dir, "blank.pdf", OnePagePdf(""));
}

// The name picks the input that MakeCase builds and names the test instance; expected is the code
// RunPdfToPs must return.
struct ExitCase {
    const char* name;
    int expected;
};

class FrontEndExitCode : public testing::TestWithParam<ExitCase> {};

// Makes the input of a case; returns the PDF path and sets the PostScript
// path wanted.
std::string MakeCase(const std::string& name, const ScratchDir& dir, std::string& psPath)
{
    // The PostScript path is set before any early return, so each case has a path to compare
    // against.
    psPath = dir.file("out.ps");
    if (name == "missing")
        return dir.file("absent.pdf");
    if (name == "damaged")
        return WriteFile(dir, "damaged.pdf", "%PDF-1.4\nthis is no PDF at all\n");
    const std::string blank = BlankPdf(dir);
    if (name == "needs_user_password") {
        // A user password is required, so the front end cannot open the file without it and
        // reports it as a bad PDF.
        EXPECT_TRUE(RunQpdf({"--encrypt", "user", "owner", "256", "--", blank, dir.file("locked.pdf")}));
        return dir.file("locked.pdf");
    }
    if (name == "forbids_printing") {
        // An empty user password lets the file open, but --print=none forbids printing, which
        // gives the not-printable code.
        EXPECT_TRUE(
            RunQpdf({"--encrypt", "", "owner", "256", "--print=none", "--", blank, dir.file("noprint.pdf")}));
        return dir.file("noprint.pdf");
    }
    // This folder is never created, so a valid PDF still fails at writing the output.
    if (name == "unwritable_folder")
        psPath = dir.file("missing-folder/out.ps");
    return blank;
}

} // namespace

TEST_P(FrontEndExitCode, MakesThePostScriptFileOnlyOnSuccess)
{
    ScratchDir dir;
    std::string psPath;
    const std::string pdf = MakeCase(GetParam().name, dir, psPath);
    // RunPdfToPs takes psPath by reference and may change it, so the wanted path is kept apart.
    const std::string wanted = psPath;
    // The folder is listed beforehand so a failure can be shown to leave nothing behind.
    const auto before = dir.entries();

    EXPECT_EQ(RunPdfToPs(pdf.c_str(), psPath), GetParam().expected);

    if (GetParam().expected == kPdfToPsDone) {
        ASSERT_EQ(psPath, wanted);
        EXPECT_EQ(ReadFile(psPath).rfind("%!PS", 0), 0u);
        struct stat info;
        ASSERT_EQ(stat(psPath.c_str(), &info), 0);
        // The output must be readable and writable by its owner only, with nothing for group or
        // others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    } else {
        // On any failure the front end clears the path and leaves the folder as it was.
        EXPECT_TRUE(psPath.empty());
        EXPECT_EQ(dir.entries(), before);
    }
}

namespace {
// Prints the case by its name in gtest's failure messages.
void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }
} // namespace

// The test names come from ExitCase::name, so each name must be a valid identifier, with
// underscores and no spaces.
INSTANTIATE_TEST_SUITE_P(, FrontEndExitCode,
                         testing::Values(ExitCase{"valid", kPdfToPsDone}, ExitCase{"missing", kPdfToPsBadPdf},
                                         ExitCase{"damaged", kPdfToPsBadPdf},
                                         ExitCase{"needs_user_password", kPdfToPsBadPdf},
                                         ExitCase{"forbids_printing", kPdfToPsNotPrintable},
                                         ExitCase{"unwritable_folder", kPdfToPsNoOutput}),
                         [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST(FrontEnd, NeverWritesThroughAFileOrLinkAlreadyThere)
{
    ScratchDir dir;
    const std::string leftover = WriteFile(dir, "out.ps", "leftover");
    const std::string victim = WriteFile(dir, "victim", "victim");
    // out.ps exists as a plain file and out_1.ps as a link to victim, so the first two names are
    // both taken.
    fs::create_symlink(victim, dir.file("out_1.ps"));
    std::string psPath = dir.file("out.ps");

    ASSERT_EQ(RunPdfToPs(BlankPdf(dir).c_str(), psPath), kPdfToPsDone);

    // The front end skips both taken names and creates out_2.ps, leaving the leftover file and the
    // link's target unchanged.
    EXPECT_EQ(psPath, dir.file("out_2.ps"));
    EXPECT_EQ(ReadFile(leftover), "leftover");
    EXPECT_EQ(ReadFile(victim), "victim");
    EXPECT_EQ(ReadFile(psPath).rfind("%!PS", 0), 0u);
}

TEST(FrontEnd, DocumentWithoutPagesRendersNothing)
{
    ScratchDir dir;
    std::string psPath = dir.file("out.ps");
    const std::string pdf = WriteFile(dir, "empty.pdf", MinimalPdf().build());

    EXPECT_EQ(RunPdfToPs(pdf.c_str(), psPath), kPdfToPsDone);
    // A PDF without pages still succeeds and keeps the path that was asked for.
    EXPECT_EQ(psPath, dir.file("out.ps"));
}

TEST(FrontEnd, PageCropClipIsLeftOutOfThePostScript)
{
    ScratchDir dir;
    std::string psPath = dir.file("out.ps");
    const std::string pdf = WriteFile(dir, "clip.pdf", OnePagePdf("100 200 300 400 re W n"));
    TestDrawing drawing;

    ASSERT_EQ(RunPdfToPs(pdf.c_str(), psPath), kPdfToPsDone);

    const std::string postScript = ReadFile(psPath);
    // Once, in the library's own page set-up; never again for the clip.
    const size_t setUp = postScript.find("0 0 612 792 re");
    ASSERT_NE(setUp, std::string::npos);
    // Searching from setUp + 1 skips the first match, so any later 612 by 792 rectangle would be a
    // second emission.
    EXPECT_EQ(postScript.find("0 0 612 792 re", setUp + 1), std::string::npos);
    // The content's own clip rectangle still reaches the PostScript.
    EXPECT_NE(postScript.find("100 200 300 400 re"), std::string::npos);
}
