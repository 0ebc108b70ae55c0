/*
 * Tests the pj module's PPM-to-JPEG entry by writing a PPM into a scratch folder, calling the
 * global encoder pointer, and decoding the output. The checks cover the output's size and its
 * colours to within 6 per sample. The fixture loads the module once per suite and gives each test
 * fixed input and output paths. convert deletes the output first, because the module refuses to
 * write over an existing file. The cases cover scaling, sample maxima from 1 to 65535, pixel
 * order, header comments and reading through "/proc/self/fd". They also cover failures that must
 * leave no JPEG behind.
 */
#include "engine/jpeg_encoder.h"
#include "jpeg_probe.h"
#include "file_bytes.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A P6 file of `width` x `height` pixels, all of colour (r, g, b).
std::string SolidPpm(int width, int height, int maximum, char r, char g, char b)
{
    // Samples are always written one byte each. With a maximum above 255 the file therefore holds
    // half the bytes announced, which the cut-short case uses.
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
                      std::to_string(maximum) + "\n";
    for (int i = 0; i < width * height; ++i)
        ppm += {r, g, b};
    return ppm;
}

void ExpectNear(const std::vector<int>& pixel, const std::vector<int>& expected)
{
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(pixel.size(), expected.size());
    for (std::size_t k = 0; k < pixel.size(); ++k)
        EXPECT_NEAR(pixel[k], expected[k], 6) << "sample " << k;
}

class PjModuleTest : public testing::Test {
protected:
    // Runs once per suite, while every test gets a fresh fixture with its own scratch folder.
    static void SetUpTestSuite() { LoadJpegEncoder(); }

    // Into a fresh JPEG file: the module never replaces one.
    int convert(const std::string& ppm, int width, int height)
    {
        WriteFile(ppmPath, ppm);
        std::filesystem::remove(jpegPath);
        return g_pfnPpmToJpeg(ppmPath.c_str(), jpegPath.c_str(), width, height);
    }

    ScratchDir dir;
    // dir is declared before these paths, so it exists when they are initialised.
    std::string ppmPath = dir.file("in.ppm");
    std::string jpegPath = dir.file("out.jpg");
};

TEST_F(PjModuleTest, IsLoadedFromTheExecutablesFolder)
{
    EXPECT_NE(g_hJpegEncoder, nullptr);
    ASSERT_NE(g_pfnPpmToJpeg, nullptr);
    // Keeps the last path component with its slash, so the module path must end with the test
    // executable's name.
    EXPECT_EQ(g_strModulePath.substr(g_strModulePath.rfind('/')), "/images_tests");
}

TEST_F(PjModuleTest, ScalesThePictureToTheSizeAsked)
{
    // Red 200 x 100 shrunk to 150 x 80, checked at the middle pixel.
    ASSERT_EQ(convert(SolidPpm(200, 100, 255, '\xff', 0, 0), 150, 80), 0);
    const auto jpeg = DecodeJpeg(jpegPath);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 150);
    EXPECT_EQ(jpeg->height, 80);
    ExpectNear(jpeg->pixel(75, 40), {255, 0, 0});

    // A 2 x 3 picture enlarged twentyfold; even the far corner keeps the one colour.
    ASSERT_EQ(convert(SolidPpm(2, 3, 255, 0, '\x80', '\xff'), 40, 60), 0);
    const auto enlarged = DecodeJpeg(jpegPath);
    ASSERT_TRUE(enlarged);
    EXPECT_EQ(enlarged->width, 40);
    EXPECT_EQ(enlarged->height, 60);
    ExpectNear(enlarged->pixel(39, 59), {0, 128, 255});
}

TEST_F(PjModuleTest, ScalesSamplesFromTheHeadersMaximum)
{
    struct Case { int maximum; char sample; int expected; };
    // Expected is sample * 255 / maximum: 1 of 1 gives 255, 1 of 3 gives 85, 100 of 255 stays 100.
    for (const Case c : {Case{1, 1, 255}, Case{3, 1, 85}, Case{15, 15, 255}, Case{255, 100, 100}}) {
        SCOPED_TRACE(c.maximum);
        ASSERT_EQ(convert(SolidPpm(8, 8, c.maximum, c.sample, 0, c.sample), 8, 8), 0);
        const auto jpeg = DecodeJpeg(jpegPath);
        ASSERT_TRUE(jpeg);
        ExpectNear(jpeg->pixel(4, 4), {c.expected, 0, c.expected});
    }
}

TEST_F(PjModuleTest, KeepsTheLeftToRightAndTopToBottomOrder)
{
    // Left column black, right column white; top row red, bottom row blue.
    std::string ppm = "P6\n2 2\n255\n";
    ppm += std::string("\xff\x00\x00", 3) + std::string("\xff\xff\xff", 3);
    ppm += std::string("\x00\x00\xff", 3) + std::string("\x00\x00\x00", 3);
    // Each source pixel covers a 16 x 16 quarter. The probes at 4 and 27 sit inside the quarters,
    // away from blending at 16.
    ASSERT_EQ(convert(ppm, 32, 32), 0);
    const auto jpeg = DecodeJpeg(jpegPath);
    ASSERT_TRUE(jpeg);
    ExpectNear(jpeg->pixel(4, 4), {255, 0, 0});
    ExpectNear(jpeg->pixel(27, 4), {255, 255, 255});
    ExpectNear(jpeg->pixel(4, 27), {0, 0, 255});
    ExpectNear(jpeg->pixel(27, 27), {0, 0, 0});
}

TEST_F(PjModuleTest, FailsWithoutWritingForABadSizeOrAnUnreadablePpm)
{
    const std::string good = SolidPpm(4, 4, 255, 1, 2, 3);
    struct Case { const char* what; std::string ppm; int width; int height; };
    // Covers a width beyond the JPEG limit of 65535, a maximum beyond the PPM limit of 65535, and
    // one-byte samples where two bytes each are needed.
    const Case cases[] = {
        {"width 0", good, 0, 10},
        {"negative height", good, 10, -3},
        {"wider than a JPEG can be", good, 70000, 10},
        {"plain-text PPM", "P3\n1 1\n255\n1 2 3\n", 10, 10},
        {"maximum 0", SolidPpm(4, 4, 0, 0, 0, 0), 10, 10},
        {"maximum 65536", SolidPpm(4, 4, 65536, 1, 2, 3), 10, 10},
        {"two-byte samples cut short", SolidPpm(4, 4, 65535, 1, 2, 3), 10, 10},
        {"size 0", "P6\n0 4\n255\n", 10, 10},
        {"fewer samples than announced", good.substr(0, good.size() - 1), 10, 10},
        {"header only", "P6\n4 4\n255", 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(convert(c.ppm, c.width, c.height), 0);
        // convert removed the output first, so a file here can only come from this failed call.
        EXPECT_FALSE(std::filesystem::exists(jpegPath));
    }
}

TEST_F(PjModuleTest, FailsForAMissingPpmOrAnUnwritableJpegPath)
{
    EXPECT_NE(g_pfnPpmToJpeg(dir.file("missing.ppm").c_str(), jpegPath.c_str(), 10, 10), 0);
    EXPECT_FALSE(std::filesystem::exists(jpegPath));

    WriteFile(ppmPath, SolidPpm(4, 4, 255, 1, 2, 3));
    const std::string noFolder = dir.file("absent/out.jpg");
    // The JPEG's folder does not exist.
    EXPECT_NE(g_pfnPpmToJpeg(ppmPath.c_str(), noFolder.c_str(), 10, 10), 0);
}

// Files in a folder others may write to: a file or link planted at the JPEG
// path is left as it is, and the PPM is not read through a link.
TEST_F(PjModuleTest, NeverWritesOverAFileAndNeverFollowsALink)
{
    const std::string victim = WriteFile(dir, "victim", "private");
    WriteFile(ppmPath, SolidPpm(4, 4, 255, 1, 2, 3));
    // A link planted at the JPEG path must be refused, not written through to the victim.
    std::filesystem::create_symlink(victim, jpegPath);
    EXPECT_NE(g_pfnPpmToJpeg(ppmPath.c_str(), jpegPath.c_str(), 10, 10), 0);
    std::filesystem::remove(jpegPath);
    const std::string earlier = WriteFile(dir, "out.jpg", "an earlier picture");
    // A plain existing file is refused too, and its contents stay as they were.
    EXPECT_NE(g_pfnPpmToJpeg(ppmPath.c_str(), earlier.c_str(), 10, 10), 0);
    EXPECT_EQ(ReadFile(earlier), "an earlier picture");

    const std::string linkedPpm = dir.file("linked.ppm");
    std::filesystem::create_symlink(ppmPath, linkedPpm);
    const std::string fresh = dir.file("fresh.jpg");
    // A PPM reached through a link is refused, and no JPEG is made.
    EXPECT_NE(g_pfnPpmToJpeg(linkedPpm.c_str(), fresh.c_str(), 10, 10), 0);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(ReadFile(victim), "private");
}

// "/proc/self/fd/N" names the file an open descriptor holds, even one open
// for writing only; a descriptor of anything but a regular file, or none, is
// refused without waiting.
TEST_F(PjModuleTest, ReadsThePpmThatAnOpenDescriptorNames)
{
    WriteFile(ppmPath, SolidPpm(4, 4, 255, 0, '\xff', 0));
    // The descriptor is open for writing only, yet its "/proc/self/fd" name must still be read.
    const int held = open(ppmPath.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const std::string heldPath = "/proc/self/fd/" + std::to_string(held);
    EXPECT_EQ(g_pfnPpmToJpeg(heldPath.c_str(), jpegPath.c_str(), 8, 8), 0);
    const auto jpeg = DecodeJpeg(jpegPath);
    ASSERT_TRUE(jpeg);
    ExpectNear(jpeg->pixel(4, 4), {0, 255, 0});

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // Closed only after pipe() has its ends, so the pipe cannot reuse this number and it names no
    // descriptor.
    close(held);  // now a number that names no descriptor
    const std::string fresh = dir.file("fresh.jpg");
    for (const int notAFile : {pipeEnds[0], pipeEnds[1], held}) {
        const std::string path = "/proc/self/fd/" + std::to_string(notAFile);
        EXPECT_NE(g_pfnPpmToJpeg(path.c_str(), fresh.c_str(), 8, 8), 0) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST_F(PjModuleTest, ReadsTwoByteSamplesAboveAMaximumOf255)
{
    // 0xffff red, 0x8000 green, 0 blue: two bytes each, high byte first.
    std::string ppm = "P6\n2 1\n65535\n";
    // Two pixels of six bytes each.
    for (int i = 0; i < 2; ++i)
        ppm += std::string("\xff\xff\x80\x00\x00\x00", 6);
    ASSERT_EQ(convert(ppm, 8, 8), 0);
    const auto jpeg = DecodeJpeg(jpegPath);
    ASSERT_TRUE(jpeg);
    // 0x8000 of 65535 scaled to 255 is about 128.
    ExpectNear(jpeg->pixel(4, 4), {255, 128, 0});
}

TEST_F(PjModuleTest, ReadsCommentsInTheHeader)
{
    // A "#" comment runs to the end of its line, even when it follows the magic on the same line.
    ASSERT_EQ(convert("P6 # made by hand\n1 1\n# maximum\n255\n\x10\x20\x30", 4, 4), 0);
    const auto jpeg = DecodeJpeg(jpegPath);
    ASSERT_TRUE(jpeg);
    ExpectNear(jpeg->pixel(2, 2), {16, 32, 48});
}

}  // namespace
