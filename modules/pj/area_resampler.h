// Scaling an RGB picture to another size by averaging the source area that
// each target pixel covers, reading the source row by row: besides one row
// of it, only two rows scaled to the target's width are held. Integer
// arithmetic throughout: the areas are counted exactly, and each target
// sample is rounded once, from the exact sum.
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
    // The source pixels each target pixel covers: target t covers source
    // pixels first[t] on, by the areas in covered[start[t]] to
    // covered[start[t + 1] - 1]. An area is counted in 1/targetSize of a
    // source pixel, so a target pixel covers sourceSize in all.
    struct Spans {
        Spans(std::int64_t sourceSize, std::int64_t targetSize);
        std::vector<int> first;
        std::vector<std::size_t> start;
        std::vector<std::uint32_t> covered;
        std::uint64_t total;
    };

    // Source row `y` scaled to the target's width, each sample as 0..255
    // with 8 bits of fraction. Rows are read in order; a target row never
    // needs one older than the last two read.
    const std::uint16_t* scaledSourceRow(int y);
    // Scales one source row to the target's width, summing in `Sum`.
    template <class Sum>
    void scaleRow(const std::uint8_t* source, std::uint16_t* scaled) const;
    // The same where every column covers at most kMaxTaps source pixels,
    // laid out as Taps areas for each.
    template <int Taps>
    void scaleFixedRow(const std::uint8_t* source, std::uint16_t* scaled) const;
    static constexpr std::size_t kMaxTaps = 4;

    PpmReader& source_;
    int width_;
    int height_;
    Spans columns_;
    Spans rows_;
    // Columns of at most kMaxTaps source pixels each: that number (0 when
    // some column covers more), the first source pixel of each column and
    // its areas.
    int taps_ = 0;
    std::vector<int> tapFirst_;
    std::vector<std::uint32_t> tapAreas_;
    int nextTargetRow_ = 0;
    int lastSourceRow_ = -1;
    std::vector<std::uint8_t> sourceRow_;
    std::vector<std::uint16_t> scaled_[2];
    std::vector<std::uint64_t> sums_;
};
