#include "area_resampler.h"

#include <algorithm>
#include <cstdint>

namespace {

// Division by a sum of areas (a side of the source, below 2^29), as a
// multiplication by its reciprocal in 40 bits of fraction: a dividend of
// at most 2^16 times that sum gives a product below 2^57, and the quotient
// is off by less than an eighth of a level.
constexpr int kReciprocalBits = 40;

std::uint64_t Reciprocal(std::uint64_t total)
{
    return ((std::uint64_t{1} << kReciprocalBits) + total - 1) / total;
}

// A sum of areas times samples over the total area whose reciprocal is
// `scale`, with 8 bits of fraction, rounded.
std::uint16_t AverageOf(std::uint64_t sum, std::uint64_t scale)
{
    return static_cast<std::uint16_t>((sum * scale + (std::uint64_t{1} << (kReciprocalBits - 9))) >>
                                      (kReciprocalBits - 8));
}

}  // namespace

AreaResampler::Spans::Spans(std::int64_t sourceSize, std::int64_t targetSize)
    : first(static_cast<std::size_t>(targetSize)), start(static_cast<std::size_t>(targetSize) + 1),
      total(static_cast<std::uint64_t>(sourceSize))
{
    // Source pixel s spans [s, s + 1) x targetSize, target pixel t spans
    // [t, t + 1) x sourceSize: their overlaps are whole numbers.
    covered.reserve(static_cast<std::size_t>(sourceSize + targetSize));
    for (std::int64_t t = 0; t < targetSize; ++t) {
        const std::int64_t begin = t * sourceSize;
        const std::int64_t end = begin + sourceSize;
        first[t] = static_cast<int>(begin / targetSize);
        start[t] = covered.size();
        for (std::int64_t s = first[t]; s * targetSize < end; ++s)
            covered.push_back(static_cast<std::uint32_t>(std::min(end, (s + 1) * targetSize) -
                                                         std::max(begin, s * targetSize)));
    }
    start[targetSize] = covered.size();
}

AreaResampler::AreaResampler(PpmReader& source, int width, int height)
    : source_(source),
      width_(width),
      height_(height),
      columns_(source.width(), width),
      rows_(source.height(), height),
      sourceRow_(static_cast<std::size_t>(source.width()) * 3),
      scaled_{std::vector<std::uint16_t>(static_cast<std::size_t>(width) * 3),
              std::vector<std::uint16_t>(static_cast<std::size_t>(width) * 3)},
      sums_(static_cast<std::size_t>(width) * 3)
{
    std::size_t widest = 0;
    for (int x = 0; x < width; ++x)
        widest = std::max(widest, columns_.start[x + 1] - columns_.start[x]);
    if (widest > kMaxTaps)
        return;
    // Every target pixel takes the same number of source pixels, the areas
    // of those it does not cover being 0; a span near the right edge starts
    // early enough to end within the row.
    taps_ = static_cast<int>(widest);
    tapFirst_.resize(static_cast<std::size_t>(width));
    tapAreas_.assign(static_cast<std::size_t>(width) * widest, 0);
    for (int x = 0; x < width; ++x) {
        const std::size_t count = columns_.start[x + 1] - columns_.start[x];
        const int first = std::min(columns_.first[x], source.width() - taps_);
        tapFirst_[x] = first;
        std::copy_n(columns_.covered.begin() + static_cast<std::ptrdiff_t>(columns_.start[x]), count,
                    tapAreas_.begin() + static_cast<std::ptrdiff_t>(x * widest + (columns_.first[x] - first)));
    }
}

template <class Sum>
void AreaResampler::scaleRow(const std::uint8_t* source, std::uint16_t* scaled) const
{
    const std::uint64_t scale = Reciprocal(columns_.total);
    const std::uint32_t* covered = columns_.covered.data();
    for (int x = 0; x < width_; ++x) {
        const std::uint8_t* pixel = source + static_cast<std::size_t>(columns_.first[x]) * 3;
        Sum red = 0, green = 0, blue = 0;
        for (std::size_t c = columns_.start[x], end = columns_.start[x + 1]; c < end; ++c, pixel += 3) {
            const Sum share = covered[c];
            red += share * pixel[0];
            green += share * pixel[1];
            blue += share * pixel[2];
        }
        scaled[3 * x] = AverageOf(red, scale);
        scaled[3 * x + 1] = AverageOf(green, scale);
        scaled[3 * x + 2] = AverageOf(blue, scale);
    }
}

template <int Taps>
void AreaResampler::scaleFixedRow(const std::uint8_t* source, std::uint16_t* scaled) const
{
    // At most four areas below 2^16 a target pixel: the sums fit in 32 bits.
    const std::uint64_t scale = Reciprocal(columns_.total);
    const std::uint32_t* areas = tapAreas_.data();
    for (int x = 0; x < width_; ++x, areas += Taps) {
        const std::uint8_t* pixel = source + static_cast<std::size_t>(tapFirst_[x]) * 3;
        std::uint32_t red = 0, green = 0, blue = 0;
        for (int k = 0; k < Taps; ++k, pixel += 3) {
            red += areas[k] * pixel[0];
            green += areas[k] * pixel[1];
            blue += areas[k] * pixel[2];
        }
        scaled[3 * x] = AverageOf(red, scale);
        scaled[3 * x + 1] = AverageOf(green, scale);
        scaled[3 * x + 2] = AverageOf(blue, scale);
    }
}

const std::uint16_t* AreaResampler::scaledSourceRow(int y)
{
    if (y < lastSourceRow_ - 1)
        return nullptr;
    while (lastSourceRow_ < y) {
        if (!source_.readRow(sourceRow_.data()))
            return nullptr;
        ++lastSourceRow_;
        std::uint16_t* scaled = scaled_[lastSourceRow_ % 2].data();
        // A sum is at most 255 times the total: in 32 bits for all but the
        // widest sources.
        if (taps_ == 1)
            scaleFixedRow<1>(sourceRow_.data(), scaled);
        else if (taps_ == 2)
            scaleFixedRow<2>(sourceRow_.data(), scaled);
        else if (taps_ == 3)
            scaleFixedRow<3>(sourceRow_.data(), scaled);
        else if (taps_ == 4)
            scaleFixedRow<4>(sourceRow_.data(), scaled);
        else if (columns_.total <= UINT32_MAX / 255)
            scaleRow<std::uint32_t>(sourceRow_.data(), scaled);
        else
            scaleRow<std::uint64_t>(sourceRow_.data(), scaled);
    }
    return scaled_[y % 2].data();
}

bool AreaResampler::fillRow(std::uint8_t* row)
{
    if (nextTargetRow_ >= height_)
        return false;
    const int target = nextTargetRow_++;
    const std::size_t count = sums_.size();
    for (std::size_t r = rows_.start[target]; r < rows_.start[target + 1]; ++r) {
        const std::uint16_t* scaled =
            scaledSourceRow(rows_.first[target] + static_cast<int>(r - rows_.start[target]));
        if (!scaled)
            return false;
        const std::uint64_t share = rows_.covered[r];
        if (r == rows_.start[target]) {
            for (std::size_t i = 0; i < count; ++i)
                sums_[i] = share * scaled[i];
        } else {
            for (std::size_t i = 0; i < count; ++i)
                sums_[i] += share * scaled[i];
        }
    }
    // Each sum over the rows' total, then over 256, rounded.
    const std::uint64_t scale = Reciprocal(rows_.total);
    constexpr int shift = kReciprocalBits + 8;
    for (std::size_t i = 0; i < count; ++i)
        row[i] = static_cast<std::uint8_t>((sums_[i] * scale + (std::uint64_t{1} << (shift - 1))) >> shift);
    return true;
}
