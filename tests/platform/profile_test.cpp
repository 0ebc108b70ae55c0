/*
 * Tests the INI-file functions GetPrivateProfileStringA and WritePrivateProfileStringA against
 * files in a scratch folder. Get reads through a '#'-filled buffer and checks the terminator at
 * the count it returns. The parameterized reads cover missing files, sections and keys, letter
 * case, blanks and quotes. The write tests compare the whole file text after each change, which
 * pins down order, unrelated lines and spacing.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "file_bytes.h"
#include "scratch_dir.h"

namespace {

// size defaults to 256, more than any value here needs, so only CutsTheValueToTheBuffer sees a
// value cut short.
std::string Get(const std::string& file, const char* section, const char* key, const char* defaultValue,
                DWORD size = 256)
{
    std::string buffer(size, '#');
    DWORD count = GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), size, file.c_str());
    // The result must be zero-terminated right after the returned count, whether the value was cut
    // or the default was used.
    EXPECT_EQ(buffer[count], '\0');
    return buffer.substr(0, count);
}

struct ReadCase {
    const char* name;
    const char* content; // null: no file
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* expected;
};

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesTheStoredValueOrTheDefault)
{
    const ReadCase& c = GetParam();
    ScratchDir dir;
    std::string file = dir.file("settings.ini");
    // A null content leaves the file absent.
    if (c.content != nullptr)
        WriteFile(file, c.content);
    EXPECT_EQ(Get(file, c.section, c.key, c.defaultValue), c.expected);
}

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase{"NoFile", nullptr, "Settings", "OUTPUT_FOLDER", "dflt", "dflt"},
        ReadCase{"NoFileNullDefault", nullptr, "Settings", "OUTPUT_FOLDER", nullptr, ""},
        ReadCase{"NoSection", "[Other]\nOUTPUT_FOLDER=/x/\n", "Settings", "OUTPUT_FOLDER", "dflt", "dflt"},
        ReadCase{"NoKey", "[Settings]\nADD_PDF=/x/\n", "Settings", "OUTPUT_FOLDER", "dflt", "dflt"},
        ReadCase{"EmptyValueIsNotTheDefault", "[Settings]\nADD_FOLDER=\n", "Settings", "ADD_FOLDER", "dflt", ""},
        ReadCase{"NamesIgnoreCase", "[settings]\noutput_folder=/x/\n", "Settings", "OUTPUT_FOLDER", "", "/x/"},
        ReadCase{"BlanksAndQuotesStripped", "[Settings]\n  KEY = \"a b\"  \r\n", "Settings", "KEY", "", "a b"},
        ReadCase{"KeyOfAnotherSectionNotSeen", "[A]\nKEY=1\n[Settings]\nOTHER=2\n", "Settings", "KEY", "", ""},
        ReadCase{"EqualsSignInValueKept", "[Settings]\nKEY=a=b\n", "Settings", "KEY", "", "a=b"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(ProfileReadTest, CutsTheValueToTheBuffer)
{
    ScratchDir dir;
    std::string file = dir.file("settings.ini");
    WriteFile(file, "[Settings]\nKEY=abcdef\n");
    // A 4-byte buffer holds three characters and the terminator, so "abcdef" comes back as "abc".
    EXPECT_EQ(Get(file, "Settings", "KEY", nullptr, 4), "abc");
}

TEST(ProfileWriteTest, CreatesTheFileOnTheFirstWrite)
{
    ScratchDir dir;
    std::string file = dir.file("settings.ini");
    EXPECT_TRUE(WritePrivateProfileStringA("Settings", "OUTPUT_FOLDER", "/home/u/", file.c_str()));
    // A new file gets the section header and then the entry, each on its own line ending in a
    // single newline.
    EXPECT_EQ(ReadFile(file), "[Settings]\nOUTPUT_FOLDER=/home/u/\n");
}

TEST(ProfileWriteTest, KeepsEverythingElseAndReplacesTheKeyInPlace)
{
    ScratchDir dir;
    std::string file = dir.file("settings.ini");
    // The setup has a remark line, the key stored in lower case, a blank line before [Other], and
    // a second section.
    WriteFile(file, "; remark\n[Settings]\nADD_PDF=/a/\noutput_folder=/old/\n\n[Other]\nKEY=1\n");

    // Section and key are found regardless of case. The line is rewritten in its old place, with
    // the key in the case this call uses.
    EXPECT_TRUE(WritePrivateProfileStringA("SETTINGS", "OUTPUT_FOLDER", "/new/", file.c_str()));
    // A new key in an existing section goes after that section's last entry and before the blank
    // line that precedes [Other].
    EXPECT_TRUE(WritePrivateProfileStringA("Settings", "ADD_FOLDER", "/f/", file.c_str()));
    // A section that doesn't exist yet is appended at the end of the file.
    EXPECT_TRUE(WritePrivateProfileStringA("Third", "KEY", "3", file.c_str()));

    EXPECT_EQ(ReadFile(file), "; remark\n[Settings]\nADD_PDF=/a/\nOUTPUT_FOLDER=/new/\nADD_FOLDER=/f/\n\n"
                              "[Other]\nKEY=1\n[Third]\nKEY=3\n");
}

// A line break or another control character would end the entry and start
// a stray line: such a write is refused and leaves the file as it was.
TEST(ProfileWriteTest, RefusesControlCharactersAndLeavesTheFileWhole)
{
    ScratchDir dir;
    std::string file = dir.file("settings.ini");
    const std::string before = "[Settings]\nOUTPUT_FOLDER=/out/\n";
    WriteFile(file, before);
    // The values contain a newline, a carriage return, a tab, an escape character and DEL. Each
    // value is tried as the value, the key and the section, and every one of these writes must
    // fail.
    for (const char* value : {"/a\n[Evil]\nK=1", "/a\r", "/a\tb", "\x1b[0m", "/a\x7f"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(value)));
        EXPECT_FALSE(WritePrivateProfileStringA("Settings", "OUTPUT_FOLDER", value, file.c_str()));
        EXPECT_FALSE(WritePrivateProfileStringA("Settings", value, "/b/", file.c_str()));
        EXPECT_FALSE(WritePrivateProfileStringA(value, "OUTPUT_FOLDER", "/b/", file.c_str()));
    }
    // After all fifteen refused writes, the file must still match byte for byte.
    EXPECT_EQ(ReadFile(file), before);
}

TEST(ProfileWriteTest, FailsWhenTheFolderIsMissing)
{
    ScratchDir dir;
    std::string file = dir.file("missing/settings.ini");
    // The missing folder is not created, so the write fails.
    EXPECT_FALSE(WritePrivateProfileStringA("Settings", "KEY", "v", file.c_str()));
}

} // namespace
