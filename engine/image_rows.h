// Reading an image's samples row by row from its stream.
#pragma once

#include <cstdint>
#include <vector>

class Stream;

// The rows of an image's samples, one byte per sample as the library's image
// reader unpacks them (16-bit samples keep their high byte). Where the
// stream's data end, the rest of the row and every later row are padded as
// that reader pads them: with bytes of all ones. The stream is reset on
// construction and closed on destruction.
class ImageRows {
public:
    ImageRows(Stream* str, int width, int components, int bits);
    ~ImageRows();
    ImageRows(const ImageRows&) = delete;
    ImageRows& operator=(const ImageRows&) = delete;

    // The next row, which the caller may change; padded where the data
    // have ended.
    unsigned char* next();

    // True once the stream's data have ended: every later row is padding.
    bool ended() const { return ended_; }

private:
    void readRaw();
    void unpack();

    Stream* str_;
    std::int64_t values_;
    int bits_;
    std::int64_t rowBytes_;
    bool ended_ = false;
    std::vector<unsigned char> raw_;
    std::vector<unsigned char> samples_;
};
