/*
 * Computes each image row's opacity and blends hidden pixels with white. PictureOpacity picks its
 * source once, at construction: a colour key tested against each row's samples, or a mask stream
 * read through ImageRows one row at a time and stretched over the image by sampling under pixel
 * centres. A mask that MaskReadable rejects leaves nothing hidden. Callers call next once per
 * image row, top first, because the mask reader only moves forward.
 */
#include "engine/picture_mask.h"

#include <GfxState.h>

#include <algorithm>

namespace {

// Beyond this a mask's row is not read: the image's own rows have the same bound.
constexpr std::int64_t kMaxMaskRowBytes = std::int64_t{64} << 20;

bool MaskReadable(const PictureMask& mask, int bits)
{
    // Row bytes are rounded up: a width of 10 at 1 bit needs (10 + 7) / 8 = 2 bytes.
    return mask.stream && mask.width > 0 && mask.height > 0 && bits >= 1 && bits <= 16 &&
           (std::int64_t{mask.width} * bits + 7) / 8 <= kMaxMaskRowBytes;
}

// The sample of a source `size` long under the middle of target pixel `i`
// of `count`.
int Under(std::int64_t i, int count, int size)
{
    // For count 4 and size 2, i = 0 gives 2 / 8 = 0 and i = 3 gives 14 / 8 = 1; the min keeps the
    // index below size.
    return static_cast<int>(std::min<std::int64_t>((2 * i + 1) * size / (2 * std::int64_t{count}), size - 1));
}

}  // namespace

PictureOpacity::PictureOpacity(const PictureMask& mask, int width, int height, int components, int bits)
    : width_(width), height_(height), components_(components), keyShift_(std::max(bits - 8, 0)),
      colorKey_(mask.colorKey)
{
    const int maskBits = mask.softMap ? mask.softMap->getBits() : 1;
    if (!colorKey_ && MaskReadable(mask, maskBits)) {
        maskWidth_ = mask.width;
        maskHeight_ = mask.height;
        invert_ = mask.invert;
        if (mask.softMap) {
            softOpacity_.resize(256);
            for (int v = 0; v < 256; ++v) {
                const unsigned char sample = static_cast<unsigned char>(v);
                GfxGray grey;
                mask.softMap->getGray(&sample, &grey);
                // Each possible byte goes through the soft map once, its grey scaled from
                // 0..gfxColorComp1 to 0..255 with rounding, so each row needs only lookups.
                softOpacity_[v] = static_cast<std::uint8_t>(
                    (std::clamp<std::int64_t>(grey, 0, gfxColorComp1) * 255 + gfxColorComp1 / 2) / gfxColorComp1);
            }
        }
        maskRows_.emplace(mask.stream, mask.width, 1, maskBits);
    }
    if (hidesAnything())
        opacity_.resize(static_cast<std::size_t>(width));
}

const std::uint8_t* PictureOpacity::next(const unsigned char* samples)
{
    if (colorKey_)
        applyColorKey(samples);
    else
        applyMask();
    ++y_;
    return opacity_.data();
}

void PictureOpacity::applyColorKey(const unsigned char* samples)
{
    for (int x = 0; x < width_; ++x) {
        const unsigned char* pixel = samples + static_cast<std::size_t>(x) * components_;
        bool hidden = true;
        for (int c = 0; c < components_ && hidden; ++c)
            hidden = pixel[c] >= (colorKey_[2 * c] >> keyShift_) && pixel[c] <= (colorKey_[2 * c + 1] >> keyShift_);
        opacity_[x] = hidden ? 0 : 255;
    }
}

void PictureOpacity::applyMask()
{
    // Once the mask's data have ended, every later row is the padding row
    // read after them: rows the mask claims beyond its data are not walked.
    const int wanted = Under(y_, height_, maskHeight_);
    // Skipped mask rows are read and dropped; ended is asked before next, so once the data end,
    // the row next gives then is kept for every later row.
    while (maskRowIndex_ < wanted && !onPadding_) {
        onPadding_ = maskRows_->ended();
        maskRow_ = maskRows_->next();
        ++maskRowIndex_;
    }
    for (int x = 0; x < width_; ++x) {
        const unsigned char sample = maskRow_[Under(x, width_, maskWidth_)];
        if (!softOpacity_.empty())
            opacity_[x] = softOpacity_[sample];
        else
            opacity_[x] = (sample != 0) != invert_ ? 0 : 255;
    }
}

void BlendWithWhite(unsigned char* samples, const std::uint8_t* opacity, int width, int maximum)
{
    const bool wide = maximum > 255;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t shown = opacity[x];
        if (shown == 255)
            continue;
        for (int c = 0; c < 3; ++c) {
            unsigned char* at = samples + (static_cast<std::size_t>(x) * 3 + c) * (wide ? 2 : 1);
            const std::uint32_t value = wide ? (at[0] << 8) | at[1] : at[0];
            // A linear blend toward maximum, the white: an 8-bit 0 at opacity 128 gives (0 + 255 ×
            // 127 + 127) / 255 = 127.
            const std::uint32_t blended = (value * shown + static_cast<std::uint32_t>(maximum) * (255 - shown) + 127) / 255;
            if (wide)
                at[0] = static_cast<unsigned char>(blended >> 8);
            at[wide ? 1 : 0] = static_cast<unsigned char>(blended);
        }
    }
}
