/*
 * These tests check FindHostFile. An existing path comes back unchanged for every hint. For a
 * missing path, picture, pattern and default hints keep the whole name, while font, shape and
 * drawing hints cut it to its part after the last "/", or to empty when there is none. For those
 * last three hints, g_fontSearchFolders are searched in list order, and gbcbig.shx is the fallback
 * for fonts but not for drawings. The font-folder fixture swaps that global list in SetUp and
 * restores it in TearDown.
 */
#include "engine/host_file_lookup.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Hint = OdDbHostAppServices::FindFileHint;
// These are the seven hints the tests use. Looping over all of them shows an existing name is
// returned whatever the hint.
constexpr Hint kAllHints[] = {OdDbHostAppServices::kDefault,          OdDbHostAppServices::kFontFile,
                              OdDbHostAppServices::kCompiledShapeFile, OdDbHostAppServices::kTrueTypeFontFile,
                              OdDbHostAppServices::kEmbeddedImageFile, OdDbHostAppServices::kXRefDrawing,
                              OdDbHostAppServices::kPatternFile};

class HostFileLookupTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "fonts");
        std::filesystem::create_directories(dir.path() / "pictures");
        // The mixed-case names mean any lower-casing of the path would miss these files.
        touch("fonts/Arial.TTF");
        touch("pictures/Scan.JPG");
    }

    // This writes one byte so the file exists; a file already there is overwritten.
    void touch(const std::string& name) const { std::ofstream(dir.file(name)) << "x"; }

    ScratchDir dir;
};

// The list includes the fonts directory itself, so an existing directory also comes back as given.
TEST_F(HostFileLookupTest, AnExistingNameComesBackUnchangedForEveryHint)
{
    // Names are case-sensitive here: lower-casing would lose these files.
    for (const std::string& name : {dir.file("fonts/Arial.TTF"), dir.file("pictures/Scan.JPG"), dir.file("fonts")}) {
        for (const Hint hint : kAllHints)
            EXPECT_EQ(FindHostFile(name, nullptr, hint), name) << "hint " << hint;
    }
}

TEST_F(HostFileLookupTest, AMissingNameFollowsItsHint)
{
    struct Case { std::string name; Hint hint; std::string expected; };
    // The trailing slash lets the cases append file names under a folder that is never created.
    const std::string missing = dir.file("missing") + "/";
    const Case cases[] = {
        // Pictures, patterns and unknown kinds: the name as it stands.
        {missing + "Scan.JPG", OdDbHostAppServices::kEmbeddedImageFile, missing + "Scan.JPG"},
        {"Romans.shx", OdDbHostAppServices::kPatternFile, "Romans.shx"},
        {"Romans.shx", OdDbHostAppServices::kDefault, "Romans.shx"},
        // Fonts, shapes and drawings: the file name part, case kept.
        {missing + "Arial.TTF", OdDbHostAppServices::kTrueTypeFontFile, "Arial.TTF"},
        {missing + "Mincho.TTC", OdDbHostAppServices::kFontFile, "Mincho.TTC"},
        {missing + "Plan.dwg", OdDbHostAppServices::kXRefDrawing, "Plan.dwg"},
        {missing + "Romans.shx", OdDbHostAppServices::kCompiledShapeFile, "Romans.shx"},
        {missing + "a.tt", OdDbHostAppServices::kTrueTypeFontFile, "a.tt"},
        {missing + ".ttf", OdDbHostAppServices::kTrueTypeFontFile, ".ttf"},
        // No "/": no file name part.
        {"Romans.shx", OdDbHostAppServices::kFontFile, ""},
        {"Romans.shx", OdDbHostAppServices::kCompiledShapeFile, ""},
        {"D:\\Fonts\\Arial.TTF", OdDbHostAppServices::kTrueTypeFontFile, ""},
        {missing, OdDbHostAppServices::kFontFile, ""},
        {missing, OdDbHostAppServices::kXRefDrawing, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindHostFile(c.name, nullptr, c.hint), c.expected) << c.name << " hint " << c.hint;
}

class FontFolderSearchTest : public HostFileLookupTest {
protected:
    void SetUp() override
    {
        HostFileLookupTest::SetUp();
        std::filesystem::create_directories(dir.path() / "empty");
        std::filesystem::create_directories(dir.path() / "shapes");
        // The saved list is restored in TearDown. Without that, later tests would still search
        // these scratch folders after the directory is gone.
        saved_ = g_fontSearchFolders;
        // The folder without the file comes first, so a hit in shapes shows the search moves on
        // past a folder that lacks the name.
        g_fontSearchFolders = {dir.file("empty") + "/", dir.file("shapes") + "/"};
    }
    void TearDown() override { g_fontSearchFolders = saved_; }

    // This folder is never created, so each name must be found in the search folders rather than
    // at its own path.
    std::string elsewhere = dir.file("elsewhere") + "/";

private:
    std::vector<OdString> saved_;
};

TEST_F(FontFolderSearchTest, FindsShapeFilesAndDrawingsInTheFoldersInOrder)
{
    touch("shapes/romans.shx");
    touch("shapes/Simplex.SHX");
    touch("shapes/plan.dwg");
    // The name "romans" has no extension yet finds romans.shx, so a font name without one is
    // looked up with .shx added.
    EXPECT_EQ(FindHostFile(elsewhere + "romans", nullptr, OdDbHostAppServices::kFontFile), dir.file("shapes/romans.shx"));
    EXPECT_EQ(FindHostFile(elsewhere + "Simplex.SHX", nullptr, OdDbHostAppServices::kCompiledShapeFile),
              dir.file("shapes/Simplex.SHX"));
    EXPECT_EQ(FindHostFile(elsewhere + "plan.dwg", nullptr, OdDbHostAppServices::kXRefDrawing), dir.file("shapes/plan.dwg"));
    // A drawing never falls back to the big font.
    touch("shapes/gbcbig.shx");
    // Even with gbcbig.shx present, a missing drawing gets only its file name part back.
    EXPECT_EQ(FindHostFile(elsewhere + "other.dwg", nullptr, OdDbHostAppServices::kXRefDrawing), "other.dwg");
}

TEST_F(FontFolderSearchTest, FallsBackToTheBigFontForAMissingShapeFile)
{
    // Before gbcbig.shx exists, only the name part comes back; once it exists, its full path is
    // returned.
    EXPECT_EQ(FindHostFile(elsewhere + "missing", nullptr, OdDbHostAppServices::kFontFile), "missing");
    touch("shapes/gbcbig.shx");
    EXPECT_EQ(FindHostFile(elsewhere + "missing", nullptr, OdDbHostAppServices::kFontFile), dir.file("shapes/gbcbig.shx"));
}

TEST_F(HostFileLookupTest, TheConversionsHostServicesAnswerWithIt)
{
    // The conversion's services answer findFile as FindHostFile does: the name part for a missing
    // font, and the full path for an existing picture.
    LumetraHostAppServices services;
    EXPECT_EQ(services.findFile(dir.file("missing/Romans.shx"), nullptr, OdDbHostAppServices::kFontFile), "Romans.shx");
    EXPECT_EQ(services.findFile(dir.file("pictures/Scan.JPG"), nullptr, OdDbHostAppServices::kEmbeddedImageFile),
              dir.file("pictures/Scan.JPG"));
}

}  // namespace
