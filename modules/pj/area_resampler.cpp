#include "area_resampler.h"

#include <algorithm>
#include <cmath>

AreaResampler::AreaResampler(const RgbPicture& source, int width, int height)
    : source_(source),
      width_(width),
      height_(height),
      columns_(spans(source.width, width)),
      rows_(spans(source.height, height)),
      sums_(static_cast<std::size_t>(width) * 3)
{
}

std::vector<AreaResampler::Span> AreaResampler::spans(int sourceSize, int targetSize)
{
    const double step = static_cast<double>(sourceSize) / targetSize;
    std::vector<Span> result(targetSize);
    for (int t = 0; t < targetSize; ++t) {
        const double begin = t * step;
        const double end = (t + 1) * step;
        const int first = std::min(static_cast<int>(std::floor(begin)), sourceSize - 1);
        const int last = std::clamp(static_cast<int>(std::ceil(end)) - 1, first, sourceSize - 1);
        Span& span = result[t];
        span.first = first;
        for (int s = first; s <= last; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            span.shares.push_back(static_cast<float>(std::max(covered, 0.0) / step));
        }
    }
    return result;
}

void AreaResampler::fillRow(int y, std::uint8_t* row) const
{
    std::fill(sums_.begin(), sums_.end(), 0.0f);
    const Span& rowSpan = rows_[y];
    const std::size_t sourceStride = static_cast<std::size_t>(source_.width) * 3;
    for (std::size_t r = 0; r < rowSpan.shares.size(); ++r) {
        const std::uint8_t* sourceRow = source_.samples.data() + (rowSpan.first + r) * sourceStride;
        const float rowShare = rowSpan.shares[r];
        for (int x = 0; x < width_; ++x) {
            const Span& column = columns_[x];
            for (std::size_t c = 0; c < column.shares.size(); ++c) {
                const std::uint8_t* pixel = sourceRow + (column.first + c) * 3;
                const float share = rowShare * column.shares[c];
                for (int k = 0; k < 3; ++k)
                    sums_[x * 3 + k] += share * pixel[k];
            }
        }
    }
    for (std::size_t i = 0; i < sums_.size(); ++i)
        row[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sums_[i]), 0L, 255L));
}
