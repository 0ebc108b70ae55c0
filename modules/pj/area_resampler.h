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
    // Where no target pixel covers more than kMaxTaps source pixels,
    // `shares` holds each area as a share of 2^16, the shares of a target
    // pixel adding up to 2^16 exactly; rounding them moves a sample by less
    // than a hundredth of a level.
    struct Spans {
        Spans(std::int64_t sourceSize, std::int64_t targetSize);
        bool narrow() const { return !shares.empty(); }
        std::vector<int> first;
        std::vector<std::size_t> start;
        std::vector<std::uint32_t> covered;
        std::uint64_t total;
        std::size_t widest = 0;
        std::vector<std::uint32_t> shares;
    };

    // Source row `y` scaled to the target's width, each sample as 0..255
    // with 8 bits of fraction. Rows are read in order; a target row never
    // needs one older than the last two read.
    const std::uint16_t* scaledSourceRow(int y);
    // Scales one source row to the target's width, summing in `Sum`.
    template <class Sum>
    void scaleRow(const std::uint8_t* source, std::uint16_t* scaled) const;
    // The same where the columns are narrow, laid out as Taps shares for
    // each.
    template <int Taps>
    void scaleFixedRow(const std::uint8_t* source, std::uint16_t* scaled) const;
    static constexpr std::size_t kMaxTaps = 4;
    // Sums the scaled source rows under target row `target`, each times its
    // weight (an area or a share), into `sums`. False when the source could
    // not be read.
    template <class Sum, class Weights>
    bool sumRows(int target, const Weights& weights, Sum* sums);

    PpmReader& source_;
    int width_;
    int height_;
    Spans columns_;
    Spans rows_;
    // Narrow columns, each as the same number of source pixels: that
    // number (0 for columns that are not narrow), the first source pixel
    // of each column and its shares.
    int taps_ = 0;
    std::vector<int> tapFirst_;
    std::vector<std::uint32_t> tapShares_;
    int nextTargetRow_ = 0;
    int lastSourceRow_ = -1;
    std::vector<std::uint8_t> sourceRow_;
    std::vector<std::uint16_t> scaled_[2];
    // The sums of one target row: of areas in 64 bits, of shares in 32.
    std::vector<std::uint64_t> sums_;
    std::vector<std::uint32_t> shareSums_;
};
