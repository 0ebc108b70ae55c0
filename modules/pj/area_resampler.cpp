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
    for (std::int64_t t = 0; t < targetSize; ++t)
        widest = std::max(widest, start[t + 1] - start[t]);
    if (widest > kMaxTaps)
        return;
    // Each share the difference of the rounded running sums of the areas,
    // so that they add up exactly.
    shares.resize(covered.size());
    for (std::int64_t t = 0; t < targetSize; ++t) {
        std::uint64_t before = 0, rounded = 0;
        for (std::size_t c = start[t]; c < start[t + 1]; ++c) {
            before += covered[c];
            const std::uint64_t next = ((before << 16) + total / 2) / total;
            shares[c] = static_cast<std::uint32_t>(next - rounded);
            rounded = next;
        }
    }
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
    if (rows_.narrow())
        shareSums_.resize(sums_.size());
    if (!columns_.narrow())
        return;
    // Every target pixel takes the same number of source pixels, the shares
    // of those it does not cover being 0; a span near the right edge starts
    // early enough to end within the row.
    taps_ = static_cast<int>(columns_.widest);
    tapFirst_.resize(static_cast<std::size_t>(width));
    tapShares_.assign(static_cast<std::size_t>(width) * columns_.widest, 0);
    for (int x = 0; x < width; ++x) {
        const std::size_t count = columns_.start[x + 1] - columns_.start[x];
        const int first = std::min(columns_.first[x], source.width() - taps_);
        tapFirst_[x] = first;
        std::copy_n(columns_.shares.begin() + static_cast<std::ptrdiff_t>(columns_.start[x]), count,
                    tapShares_.begin() + static_cast<std::ptrdiff_t>(x * columns_.widest + (columns_.first[x] - first)));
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
    // Shares of 2^16 times samples below 2^8: the sums fit in 32 bits and
    // keep 8 bits of fraction once shifted.
    const std::uint32_t* shares = tapShares_.data();
    for (int x = 0; x < width_; ++x, shares += Taps) {
        const std::uint8_t* pixel = source + static_cast<std::size_t>(tapFirst_[x]) * 3;
        std::uint32_t red = 0, green = 0, blue = 0;
        for (int k = 0; k < Taps; ++k, pixel += 3) {
            red += shares[k] * pixel[0];
            green += shares[k] * pixel[1];
            blue += shares[k] * pixel[2];
        }
        scaled[3 * x] = static_cast<std::uint16_t>((red + 128) >> 8);
        scaled[3 * x + 1] = static_cast<std::uint16_t>((green + 128) >> 8);
        scaled[3 * x + 2] = static_cast<std::uint16_t>((blue + 128) >> 8);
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

template <class Sum, class Weights>
bool AreaResampler::sumRows(int target, const Weights& weights, Sum* sums)
{
    const std::size_t count = static_cast<std::size_t>(width_) * 3;
    for (std::size_t r = rows_.start[target]; r < rows_.start[target + 1]; ++r) {
        const std::uint16_t* scaled =
            scaledSourceRow(rows_.first[target] + static_cast<int>(r - rows_.start[target]));
        if (!scaled)
            return false;
        const Sum weight = weights[r];
        if (r == rows_.start[target]) {
            for (std::size_t i = 0; i < count; ++i)
                sums[i] = weight * scaled[i];
        } else {
            for (std::size_t i = 0; i < count; ++i)
                sums[i] += weight * scaled[i];
        }
    }
    return true;
}

bool AreaResampler::fillRow(std::uint8_t* row)
{
    if (nextTargetRow_ >= height_)
        return false;
    const int target = nextTargetRow_++;
    const std::size_t count = sums_.size();
    if (rows_.narrow()) {
        // Shares of 2^16 times samples below 2^16 add up to less than 2^32.
        // (The sums are read through a pointer of their own: the bytes
        // written might otherwise be the vector's.)
        const std::uint32_t* sums = shareSums_.data();
        if (!sumRows(target, rows_.shares, shareSums_.data()))
            return false;
        for (std::size_t i = 0; i < count; ++i)
            row[i] = static_cast<std::uint8_t>((sums[i] + (1u << 23)) >> 24);
        return true;
    }
    const std::uint64_t* sums = sums_.data();
    if (!sumRows(target, rows_.covered, sums_.data()))
        return false;
    // Each sum over the rows' total, then over 256, rounded.
    const std::uint64_t scale = Reciprocal(rows_.total);
    constexpr int shift = kReciprocalBits + 8;
    for (std::size_t i = 0; i < count; ++i)
        row[i] = static_cast<std::uint8_t>((sums[i] * scale + (std::uint64_t{1} << (shift - 1))) >> shift);
    return true;
}
