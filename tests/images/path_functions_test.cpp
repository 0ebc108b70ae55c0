#include "engine/path_functions.h"

#include <gtest/gtest.h>

#include "case_names.h"

namespace {

struct PathCase {
    const char* path;
    const char* fileName;
    const char* title;
    const char* folder;
};

// "/" separates; a backslash and a drive colon are ordinary characters, so a
// path written with backslashes only has no folder. A file name without a
// dot is its own title, so that two such PDFs give two drawings.
const PathCase kPathCases[] = {
    {"/docs/plan.pdf", "plan.pdf", "plan", "/docs/"},
    {"/docs/plan.rev.pdf", "plan.rev.pdf", "plan.rev", "/docs/"},
    {"/docs/plan", "plan", "plan", "/docs/"},
    {"/my.docs/plan", "plan", "plan", "/my.docs/"},
    {"/up/q/a", "a", "a", "/up/q/"},
    {"/docs/.pdf", ".pdf", "", "/docs/"},
    {"/docs/", "", "", "/docs/"},
    {"plan.pdf", "", "", ""},
    {"D:plan.pdf", "", "", ""},
    {"D:\\docs\\plan.pdf", "", "", ""},
    {"/docs\\sub/plan.pdf", "plan.pdf", "plan", "/docs\\sub/"},
    {"/", "", "", "/"},
    {"", "", "", ""},
};

class PathFunctionsTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathFunctionsTest, SplitsAtTheLastSlashAndTheLastDot)
{
    const PathCase& c = GetParam();
    const std::string path = c.path;
    EXPECT_EQ(GetPathFileName(path), c.fileName);
    EXPECT_EQ(GetPathTitle(path), c.title);
    EXPECT_EQ(GetPathFolder(path), c.folder);
    EXPECT_EQ(path, c.path);
}

void PrintTo(const PathCase& c, std::ostream* out) { *out << case_names::Quoted(c.path); }

INSTANTIATE_TEST_SUITE_P(Table, PathFunctionsTest, testing::ValuesIn(kPathCases), case_names::ByField<&PathCase::path>());

}  // namespace
