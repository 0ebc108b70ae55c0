// The pj module's scaler, before JPEG encoding, against the area average
// worked out in floating point here.
#include "file_bytes.h"
#include "modules/pj/area_resampler.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The average of the source area under each target sample, from the
// overlap of each source pixel with the target pixel.
double AreaAverage(const std::vector<std::uint8_t>& source, int sourceWidth, int sourceHeight, int width,
                   int height, int x, int y, int channel)
{
    // This is the number of source pixels under one target pixel. For example, 600 to 260 gives
    // about 2.3077, so target x = 0 covers source [0, 2.3077).
    const double stepX = static_cast<double>(sourceWidth) / width;
    const double stepY = static_cast<double>(sourceHeight) / height;
    double sum = 0;
    // The loop starts at the row holding the target's top edge and stops before its bottom edge,
    // capped at the source height.
    for (int sy = static_cast<int>(y * stepY); sy < std::min<double>(sourceHeight, (y + 1) * stepY); ++sy) {
        // This is the overlap of source row [sy, sy+1) with the target span. With a step of 2.3077
        // and y = 0, row 2 contributes 0.3077.
        const double coverY = std::min<double>(sy + 1, (y + 1) * stepY) - std::max<double>(sy, y * stepY);
        for (int sx = static_cast<int>(x * stepX); sx < std::min<double>(sourceWidth, (x + 1) * stepX); ++sx) {
            const double coverX = std::min<double>(sx + 1, (x + 1) * stepX) - std::max<double>(sx, x * stepX);
            // The source is interleaved RGB, three bytes per pixel.
            sum += coverX * coverY * source[(static_cast<std::size_t>(sy) * sourceWidth + sx) * 3 + channel];
        }
    }
    // The weights sum to the target pixel's area, stepX * stepY. For example, 1x1 to 3x2 at x = 1
    // gives cover 1/3 * 1/2, then divides by 1/6, which returns the source value.
    return sum / (stepX * stepY);
}

TEST(AreaResamplerTest, EverySampleIsTheAreaAverageWithinOneLevel)
{
    struct Case { int sourceWidth, sourceHeight, width, height; };
    const Case cases[] = {
        {600, 450, 260, 195},  // a photo shown smaller
        {300, 225, 260, 195},  // the same decoded at half its size
        {37, 23, 10, 7},
        {5, 3, 17, 11},        // enlarged
        {2000, 3, 7, 5},       // far smaller one way, larger the other
        {1, 1, 3, 2},
    };
    ScratchDir dir;
    // A fixed seed gives the same source pixels on each run.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceWidth) + "x" + std::to_string(c.sourceHeight) + " to " +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<std::uint8_t> source(static_cast<std::size_t>(c.sourceWidth) * c.sourceHeight * 3);
        for (std::uint8_t& sample : source)
            sample = static_cast<std::uint8_t>(random() % 256);
        const std::string path = dir.file("source.ppm");
        // This is a binary PPM: a P6 header, the size, a maximum of 255, then the raw RGB bytes.
        WriteFile(path, "P6\n" + std::to_string(c.sourceWidth) + " " + std::to_string(c.sourceHeight) + "\n255\n" +
                            std::string(source.begin(), source.end()));
        PpmReader reader(path);
        ASSERT_TRUE(reader.isOpen());
        AreaResampler scaled(reader, c.width, c.height);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(c.width) * 3);
        int worst = 0;
        for (int y = 0; y < c.height; ++y) {
            ASSERT_TRUE(scaled.fillRow(row.data()));
            for (int x = 0; x < c.width; ++x) {
                for (int k = 0; k < 3; ++k) {
                    const double expected =
                        AreaAverage(source, c.sourceWidth, c.sourceHeight, c.width, c.height, x, y, k);
                    // Rounding the absolute error up means any error above 1.0 counts as 2 and
                    // fails the check below.
                    worst = std::max(worst, static_cast<int>(std::ceil(std::abs(row[x * 3 + k] - expected))));
                }
            }
        }
        EXPECT_LE(worst, 1);
        // After height rows the scaler has no row left to give.
        EXPECT_FALSE(scaled.fillRow(row.data())) << "no row past the last";
    }
}

}  // namespace
