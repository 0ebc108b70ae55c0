/*
 * Checks the file-pattern matcher and CFileFind against a scratch folder. The pattern cases run as
 * a parameterized suite, each named by its file name. FileFindTest builds a folder holding a.pdf,
 * B.PDF, c.txt, a subfolder sub with d.pdf, and a folder named old.pdf. Entries walks one search
 * to its end and sorts the names, so each test compares against a fixed list.
 */
#include "platform/file_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// One case: a file name, a pattern, and whether the two should match.
struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

class FilePattern : public testing::TestWithParam<PatternCase> {};

TEST_P(FilePattern, MatchesWithoutRegardToCase)
{
    EXPECT_EQ(MatchesFilePattern(GetParam().name, GetParam().pattern), GetParam().matches);
}

void PrintTo(const PatternCase& c, std::ostream* out) { *out << '"' << c.name << "\" against \"" << c.pattern << '"'; }

// "*.pdf" matches only names that end in ".pdf", so "a.pdf.txt" fails while ".pdf" and "a.b.pdf"
// match. "*.*" matches a name without a dot and also ".". "?" stands for exactly one character, so
// "a.pdf" does not match "a?.pdf".
INSTANTIATE_TEST_SUITE_P(Cases, FilePattern,
                         testing::Values(PatternCase{"a.pdf", "*.pdf", true},
                                         PatternCase{"A.PDF", "*.pdf", true},
                                         PatternCase{"a.pdf.txt", "*.pdf", false},
                                         PatternCase{"a.b.pdf", "*.pdf", true},
                                         PatternCase{".pdf", "*.pdf", true},
                                         PatternCase{"README", "*.*", true},
                                         PatternCase{".", "*.*", true},
                                         PatternCase{".", "*.pdf", false},
                                         PatternCase{"ab.pdf", "a?.pdf", true},
                                         PatternCase{"a.pdf", "a?.pdf", false}),
                         case_names::ByField<&PatternCase::name>());

// Every entry of one search, as "name" or "name/" for folders.
std::vector<std::string> Entries(CFileFind& find)
{
    // Each pass reads the entry that FindNextFile has just moved to, including the one it reports
    // with FALSE. That way the last entry is collected too, and each entry is collected once.
    std::vector<std::string> names;
    BOOL more = TRUE;
    while (more) {
        more = find.FindNextFile();
        names.push_back(find.GetFileName() + (find.IsDirectory() ? "/" : ""));
    }
    // Byte order puts upper case before lower case, which is why "B.PDF" comes before "a.pdf" in
    // the expected lists.
    std::sort(names.begin(), names.end());
    return names;
}

class FileFindTest : public testing::Test {
protected:
    FileFindTest()
    {
        // create_directories makes sub for sub/d.pdf; for the top-level names it has nothing to
        // create.
        for (const char* name : {"a.pdf", "B.PDF", "c.txt", "sub/d.pdf"}) {
            fs::create_directories(fs::path(m_dir.file(name)).parent_path());
            std::ofstream(m_dir.file(name)) << "x";
        }
        // A folder whose name matches *.pdf, to show that folders are listed too, marked with a
        // trailing slash.
        fs::create_directory(m_dir.file("old.pdf"));
    }
    ScratchDir m_dir;
};

TEST_F(FileFindTest, ListsTheMatchingEntriesOfOneFolder)
{
    CFileFind find;
    ASSERT_TRUE(find.FindFile((m_dir.path().string() + "/*.pdf").c_str()));
    // Matching ignores case and stays in one folder: B.PDF and the folder old.pdf are listed, but
    // sub/d.pdf is not.
    EXPECT_EQ(Entries(find), (std::vector<std::string>{"B.PDF", "a.pdf", "old.pdf/"}));
    // The root is the searched folder with a trailing slash, and a file path is the root followed
    // by the name.
    EXPECT_EQ(find.GetRoot(), m_dir.path().string() + "/");
    EXPECT_EQ(find.GetFilePath(), find.GetRoot() + find.GetFileName());

    ASSERT_TRUE(find.FindFile((m_dir.path().string() + "/*.*").c_str()));
    // "*.*" also lists "." and "..", and the subfolder sub.
    EXPECT_EQ(Entries(find), (std::vector<std::string>{"../", "./", "B.PDF", "a.pdf", "c.txt", "old.pdf/", "sub/"}));
}

TEST_F(FileFindTest, ResolvesARelativeFolderAgainstTheCurrentOne)
{
    fs::path previous = fs::current_path();
    // The previous folder is restored before any assertion runs, so a failure cannot leave later
    // tests running in the scratch folder.
    fs::current_path(m_dir.path());
    CFileFind find;
    BOOL found = find.FindFile("sub/../sub/*.*");
    fs::current_path(previous);
    ASSERT_TRUE(found);
    // The relative pattern is resolved to an absolute root with the "sub/../" step folded away.
    EXPECT_EQ(find.GetRoot(), m_dir.path().string() + "/sub/");
}

TEST_F(FileFindTest, FindsNothingInAFolderThatCannotBeListed)
{
    CFileFind find;
    // The four patterns are a missing folder, a file used as a folder, a pattern with no match,
    // and a wildcard in the folder part. After each failed FindFile, FindNextFile reports nothing
    // as well.
    for (const std::string& pattern : {m_dir.file("missing/*.*"), m_dir.file("c.txt/*.*"), m_dir.file("*.doc"),
                                       m_dir.file("s*/*.pdf")}) {
        EXPECT_FALSE(find.FindFile(pattern.c_str())) << pattern;
        EXPECT_FALSE(find.FindNextFile());
    }
}

} // namespace
