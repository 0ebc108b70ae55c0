// JPEG data the library's decoder would wait on for ever are told from data
// it survives, truncated data included.
#include "engine/jpeg_data_check.h"

#include "engine/document_stream.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

#include <Object.h>
#include <Stream.h>

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    const ScratchDir dir;
    for (const JpegCase& c : cases) {
        MemStream data(c.data.data(), 0, static_cast<Goffset>(c.data.size()), Object(objNull));
        data.reset();
        std::vector<unsigned char> taken;
        EXPECT_EQ(JpegSegmentRunsPastEnd(&data, &taken), c.runsPastEnd) << c.what;

        // The same data as a stream object's stretch of the document's
        // file, which is read from the file in blocks: the bytes after the
        // stretch would lengthen the data.
        const std::string before = "1 0 obj stream\n";
        const std::string path =
            WriteFile(dir, "document.pdf", before + c.data + std::string(100, 'x') + "\nendstream");
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        FileBlockCache file(fd);
        DocumentStream stretch(&file, static_cast<Goffset>(before.size()), true, static_cast<Goffset>(c.data.size()),
                               Object(objNull));
        stretch.reset();
        std::vector<unsigned char> takenFromFile;
        EXPECT_EQ(JpegSegmentRunsPastEnd(&stretch, &takenFromFile), c.runsPastEnd) << c.what << ", from the file";
        EXPECT_EQ(takenFromFile, taken) << c.what;
    }
}

}  // namespace
