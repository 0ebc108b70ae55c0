// Reading an image's samples row by row from its stream.
#pragma once

#include <cstdint>
#include <vector>

class Stream;

// Rows of an image's samples, one byte per sample, top row first.
class SampleRows {
public:
    virtual ~SampleRows() = default;
    // The next row, which the caller may change; padded where the data
    // have ended.
    virtual unsigned char* next() = 0;
    // True once the data have ended: every later row is padding.
    virtual bool ended() const = 0;
};

// The rows of an image's samples, one byte per sample as the library's image
// reader unpacks them (16-bit samples keep their high byte). Where the
// stream's data end, the rest of the row and every later row are padded as
// that reader pads them: with bytes of all ones. The stream is reset on
// construction and closed on destruction.
class ImageRows : public SampleRows {
public:
    ImageRows(Stream* str, int width, int components, int bits);
    ~ImageRows() override;
    ImageRows(const ImageRows&) = delete;
    ImageRows& operator=(const ImageRows&) = delete;

    unsigned char* next() override;
    bool ended() const override { return ended_; }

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
