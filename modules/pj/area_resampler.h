// Scaling an RGB picture to another size by averaging the source area that
// each target pixel covers, reading the source row by row: besides one row
// of it, only two rows scaled to the target's width are held.
#pragma once

#include "ppm_reader.h"

#include <cstdint>
#include <vector>

class AreaResampler {
public:
    // `width` and `height` must be at least 1; `source` must be open.
    AreaResampler(PpmReader& source, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Writes the next target row, top row first, as width() x 3 samples to
    // `row`. False when the source could not be read.
    bool fillRow(std::uint8_t* row);

private:
    // The source pixels one target pixel covers, from `first` on, with the
    // share of each (the shares add up to 1).
    struct Span {
        int first = 0;
        std::vector<float> shares;
    };
    static std::vector<Span> spans(int sourceSize, int targetSize);

    // Source row `y` scaled to the target's width. Rows are read in order;
    // a target row never needs one older than the last two read.
    const std::vector<float>* scaledSourceRow(int y);

    PpmReader& source_;
    int width_;
    int height_;
    std::vector<Span> columns_;
    std::vector<Span> rows_;
    int nextTargetRow_ = 0;
    int lastSourceRow_ = -1;
    std::vector<std::uint8_t> sourceRow_;
    std::vector<float> scaled_[2];
    std::vector<float> sums_;
};
