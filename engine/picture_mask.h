// What hides parts of an image: a colour key, an explicit mask or a soft
// mask. Where the image is hidden its picture shows the page, white.
#pragma once

#include "engine/image_rows.h"

#include <cstdint>
#include <optional>
#include <vector>

class GfxImageColorMap;
class Stream;

struct PictureMask {
    // A colour key: a lowest and a highest sample value for each colour
    // component; a pixel whose every sample lies within them is hidden.
    const int* colorKey = nullptr;
    // An explicit or soft mask: an image of its own, stretched over the
    // image's square.
    Stream* stream = nullptr;
    int width = 0;
    int height = 0;
    // A soft mask's colour map: its grey is the image's opacity. Null for
    // an explicit mask, which hides where its sample is 1 (0 when `invert`,
    // its decode flag, is set).
    GfxImageColorMap* softMap = nullptr;
    bool invert = false;
};

// The opacity of each pixel of an image, row by row: 0 where the mask hides
// it, 255 where it shows, values between for a soft mask. Holds one row of
// the mask at a time.
class PictureOpacity {
public:
    // For an image of `width` x `height` pixels of `components` samples of
    // `bits` bits each. A mask stream too large to read row by row is left
    // out.
    PictureOpacity(const PictureMask& mask, int width, int height, int components, int bits);

    // False when nothing is hidden: no mask, or one that cannot be read.
    bool hidesAnything() const { return colorKey_ || maskRows_.has_value(); }

    // The opacities of the next row of the image, whose unpacked samples
    // are `samples`; rows are taken in order, from the top.
    const std::uint8_t* next(const unsigned char* samples);

private:
    void applyColorKey(const unsigned char* samples);
    void applyMask();

    int width_;
    int height_;
    int components_;
    int keyShift_;
    const int* colorKey_;
    int maskWidth_ = 0;
    int maskHeight_ = 0;
    bool invert_ = false;
    // Opacity of each one-byte mask sample (soft masks only).
    std::vector<std::uint8_t> softOpacity_;
    std::optional<ImageRows> maskRows_;
    const unsigned char* maskRow_ = nullptr;
    int maskRowIndex_ = -1;
    bool onPadding_ = false;
    int y_ = 0;
    std::vector<std::uint8_t> opacity_;
};

// Blends a row of RGB samples of 0..maximum (two bytes each, high byte
// first, when maximum is above 255) with white by each pixel's opacity.
void BlendWithWhite(unsigned char* samples, const std::uint8_t* opacity, int width, int maximum);
