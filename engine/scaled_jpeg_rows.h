// A JPEG-compressed image decoded at a fraction of its size, when the
// picture made of it is that much smaller: libjpeg's scaled decoding, from
// the image's encoded bytes, which the library's stream object reads.
#pragma once

#include "engine/image_rows.h"

#include <memory>

class GfxImageColorMap;
class Stream;

class ScaledJpegRows : public SampleRows {
public:
    // The rows of `str`, an image of `width` x `height` pixels drawn through
    // `colorMap`, decoded at the smallest of 1/2, 1/4 and 1/8 of its size
    // that still has at least `wantWidth` x `wantHeight` pixels. Null when
    // the image is not one the library decodes from JPEG data alone as
    // plain 8-bit samples (no decode parameters, no indexed colours), when
    // its JPEG header does not match its dictionary, or when the picture
    // needs more than half the image's size either way: the library reads
    // such images itself.
    static std::unique_ptr<ScaledJpegRows> open(Stream* str, int width, int height, GfxImageColorMap* colorMap,
                                                int wantWidth, int wantHeight);
    ~ScaledJpegRows() override;
    ScaledJpegRows(const ScaledJpegRows&) = delete;
    ScaledJpegRows& operator=(const ScaledJpegRows&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Rows as the library's JPEG decoder gives them, at the reduced size;
    // after a decoding error, rows of all ones, as the library pads them.
    unsigned char* next() override;
    bool ended() const override { return ended_; }

private:
    struct Decoder;
    explicit ScaledJpegRows(std::unique_ptr<Decoder> decoder);

    std::unique_ptr<Decoder> decoder_;
    int width_ = 0;
    int height_ = 0;
    bool ended_ = false;
};
