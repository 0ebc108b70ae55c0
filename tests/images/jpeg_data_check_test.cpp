// JPEG data the library's decoder would wait on for ever are told from data
// it survives, truncated data included.
#include "engine/jpeg_data_check.h"

#include <Object.h>
#include <Stream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct JpegCase {
    const char* what;
    std::string data;
    bool runsPastEnd;
};

TEST(JpegSegmentRunsPastEnd, OnlyASegmentLongerThanTheDataIsBroken)
{
    using namespace std::string_literals;
    const JpegCase cases[] = {
        {"cut where the decoder skips a segment", "\xFF\xD8\xFF\xE1\x00\x40"s, true},
        {"cut inside a comment", "\xFF\xD8\xFF\xFE\x00\x10" "ab"s, true},
        {"cut after the segments, inside scan data",
         "\xFF\xD8\xFF\xDA\x00\x04\x01\x02" "\x12\x34\xFF\x00\x56\xFF\xD0\x78"s, false},
        {"cut inside a length", "\xFF\xD8\xFF\xE1\x00"s, false},
        {"whole, with a long segment after its end", "\xFF\xD8\xFF\xE0\x00\x04\x01\x02\xFF\xD9\xFF\xE1\x00\x40"s,
         false},
        {"garbage before the start", "junk\xFF\x00\xFF\xD8\xFF\xE1\x00\x40"s, true},
        // The library takes bytes in pairs when it looks for the start.
        {"no start the library finds", "\xFF\xFF\xD8\xFF\xE1\x00\x40"s, false},
        {"nothing", ""s, false},
    };
    for (const JpegCase& c : cases) {
        MemStream data(c.data.data(), 0, static_cast<Goffset>(c.data.size()), Object(objNull));
        data.reset();
        EXPECT_EQ(JpegSegmentRunsPastEnd(&data), c.runsPastEnd) << c.what;
    }
}

}  // namespace
