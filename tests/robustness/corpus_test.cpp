// Every broken or hostile PDF of the corpus converts to 1 or 0 without
// crashing or hanging the process, leaves no temporary or partial file, and
// the next file converts correctly in the same process.
#include "corpus_runner.h"
#include "dwg_readers.h"
#include "engine/pdf_to_dwg.h"
#include "hostile_pdfs.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace dwg_readers;

namespace {

// Every reader sees `dwg` exactly as it saw the drawing of the same file
// converted in a fresh process: entities, handles, colours and view.
void ExpectSameDrawing(const ReadBack& reference, const std::string& dwg)
{
    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_EQ(back.reports.size(), reference.reports.size());
    for (size_t i = 0; i < back.reports.size(); ++i)
        EXPECT_EQ(Describe(back.reports[i]), Describe(reference.reports[i])) << dwg;
}

TEST(HostileCorpus, EveryFileFailsOrConvertsCleanlyAndTheNextOneConverts)
{
    const std::vector<HostilePdf> corpus = MakeHostileCorpus();
    ASSERT_GE(corpus.size(), 50u);

    ScratchDir pdfs, drawings, temp, valid, kept;
    const CorpusFolders folders{pdfs.path(), drawings.path(), temp.path(), valid.path(), kept.path()};
    const std::string validPdf = valid.file("valid.pdf");
    std::ofstream(validPdf, std::ios::binary) << ValidDrawingPdf();
    const std::string referenceDwg = valid.file("reference.dwg");
    ASSERT_EQ(ConvertPdfToDwg(validPdf.c_str(), referenceDwg.c_str()), 1);
    const ReadBack reference = ReadWithAllReaders(referenceDwg);
    ASSERT_TRUE(AllAccept(reference));

    const CorpusRun run = RunCorpus(corpus, validPdf, folders, {"matrix-", "operands-", "font-size-"});
    const std::vector<CorpusOutcome>& outcomes = run.files;

    int converted = 0;
    for (const CorpusOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.problem, "") << outcome.name;
        EXPECT_TRUE(outcome.result == 0 || outcome.result == 1) << outcome.name;
        converted += outcome.result == 1;
    }
    EXPECT_EQ(run.endProblem, "") << "a sanitizer build reports leaks and errors on standard error";
    std::printf("[ corpus   ] %zu files: %d converted, %zu refused\n", outcomes.size(),
                converted, outcomes.size() - static_cast<size_t>(converted));

    // The valid file after the last hostile one, and after any hostile file
    // whose successor came out with another size, converts as it should.
    ASSERT_TRUE(fs::exists(kept.file("valid-after-all.dwg")));
    for (const auto& entry : fs::directory_iterator(kept.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("valid-after-", 0) == 0)
            ExpectSameDrawing(reference, entry.path().string());
    }
    // Drawings from degenerate matrices and operands hold only what readers
    // accept.
    for (const auto& entry : fs::directory_iterator(kept.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("valid-after-", 0) != 0) {
            EXPECT_TRUE(AllReadersAccept(entry.path().string())) << name;
        }
    }
}

}  // namespace
