// A file-size limit fails the drawing that meets it as a full disk does: the
// process lives on, the message names the drawing, nothing of the write
// stays, and the next file converts in the same process.
#include "dwg_readers.h"
#include "engine/pdf_to_dwg.h"
#include "file_bytes.h"
#include "message_recorder.h"
#include "minimal_pdf.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// What the child found wrong, one bit each; 0 when all went as it should.
enum Problem {
    kBigFileNotFailed = 1,
    kMessageLacksTheDrawing = 2,
    kFilesLeft = 4,
    kNextFileFailed = 8,
};

// Thousands of lines: a drawing of well over the limit.
std::string ManyLinesPdf()
{
    std::string content;
    for (int i = 0; i < 3000; ++i)
        content += std::to_string(i % 500) + " " + std::to_string(i / 40) + " m 600 " +
                   std::to_string(i % 700) + " l S\n";
    return OnePagePdf(content);
}

// The child's side: converts `big` under the limit, then `valid` without it.
[[noreturn]] void ConvertUnderLimit(const ScratchDir& pdfs, const ScratchDir& drawings, const ScratchDir& temp)
{
    setenv("TMPDIR", temp.path().c_str(), 1);
    int problems = 0;
    {
        MessageRecorder messages(IDOK);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit limited = original;
        limited.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limited);

        const std::string bigDwg = drawings.file("big.dwg");
        if (ConvertPdfToDwg(pdfs.file("big.pdf").c_str(), bigDwg.c_str()) != 0)
            problems |= kBigFileNotFailed;
        const std::vector<std::string> texts = messages.texts();
        if (texts.size() != 1 || texts[0].find(bigDwg) == std::string::npos)
            problems |= kMessageLacksTheDrawing;
        if (!drawings.entries().empty() || !temp.entries().empty() ||
            pdfs.entries() != std::vector<std::string>{"big.pdf", "valid.pdf"})
            problems |= kFilesLeft;

        setrlimit(RLIMIT_FSIZE, &original);
        if (ConvertPdfToDwg(pdfs.file("valid.pdf").c_str(), drawings.file("valid.dwg").c_str()) != 1 ||
            !temp.entries().empty())
            problems |= kNextFileFailed;
    }
    std::fflush(nullptr);
    // A normal exit, so that a sanitizer build checks for leaks here too.
    std::exit(problems);
}

TEST(FileSizeLimit, ADrawingBeyondTheLimitFailsTheFileAndTheNextOneConverts)
{
    ScratchDir pdfs, drawings, temp;
    WriteFile(pdfs.file("big.pdf"), ManyLinesPdf());
    WriteFile(pdfs.file("valid.pdf"), OnePagePdf("1 0 0 RG 10 10 m 200 10 l S"));

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ConvertUnderLimit(pdfs, drawings, temp);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    const int problems = WEXITSTATUS(status);
    EXPECT_EQ(problems & kBigFileNotFailed, 0) << "the drawing beyond the limit did not fail";
    EXPECT_EQ(problems & kMessageLacksTheDrawing, 0) << "no one message naming the drawing";
    EXPECT_EQ(problems & kFilesLeft, 0) << "files stayed after the failed drawing";
    EXPECT_EQ(problems & kNextFileFailed, 0) << "the next file did not convert";
    EXPECT_TRUE(dwg_readers::AllReadersAccept(drawings.file("valid.dwg")));
}

}  // namespace
