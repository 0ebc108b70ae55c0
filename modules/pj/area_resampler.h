// Scaling an RGB picture to another size by averaging the source area that
// each target pixel covers.
#pragma once

#include "ppm_reader.h"

#include <cstdint>
#include <vector>

class AreaResampler {
public:
    // `width` and `height` must be at least 1.
    AreaResampler(const RgbPicture& source, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Writes target row `y` (0 is the top) as width() x 3 samples to `row`.
    void fillRow(int y, std::uint8_t* row) const;

private:
    // The source pixels one target pixel covers, from `first` on, with the
    // share of each (the shares add up to 1).
    struct Span {
        int first = 0;
        std::vector<float> shares;
    };
    static std::vector<Span> spans(int sourceSize, int targetSize);

    const RgbPicture& source_;
    int width_;
    int height_;
    std::vector<Span> columns_;
    std::vector<Span> rows_;
    mutable std::vector<float> sums_;
};
