#include "area_resampler.h"

#include <algorithm>
#include <cmath>

AreaResampler::AreaResampler(PpmReader& source, int width, int height)
    : source_(source),
      width_(width),
      height_(height),
      columns_(spans(source.width(), width)),
      rows_(spans(source.height(), height)),
      sourceRow_(static_cast<std::size_t>(source.width()) * 3),
      scaled_{std::vector<float>(static_cast<std::size_t>(width) * 3),
              std::vector<float>(static_cast<std::size_t>(width) * 3)},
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

const std::vector<float>* AreaResampler::scaledSourceRow(int y)
{
    if (y < lastSourceRow_ - 1)
        return nullptr;
    while (lastSourceRow_ < y) {
        if (!source_.readRow(sourceRow_.data()))
            return nullptr;
        ++lastSourceRow_;
        std::vector<float>& scaled = scaled_[lastSourceRow_ % 2];
        for (int x = 0; x < width_; ++x) {
            const Span& column = columns_[x];
            float sum[3] = {0, 0, 0};
            for (std::size_t c = 0; c < column.shares.size(); ++c) {
                const std::uint8_t* pixel = sourceRow_.data() + (column.first + c) * 3;
                for (int k = 0; k < 3; ++k)
                    sum[k] += column.shares[c] * pixel[k];
            }
            std::copy_n(sum, 3, scaled.begin() + x * 3);
        }
    }
    return &scaled_[y % 2];
}

bool AreaResampler::fillRow(std::uint8_t* row)
{
    if (nextTargetRow_ >= height_)
        return false;
    std::fill(sums_.begin(), sums_.end(), 0.0f);
    const Span& rowSpan = rows_[nextTargetRow_++];
    for (std::size_t r = 0; r < rowSpan.shares.size(); ++r) {
        const std::vector<float>* scaled = scaledSourceRow(rowSpan.first + static_cast<int>(r));
        if (!scaled)
            return false;
        for (std::size_t i = 0; i < sums_.size(); ++i)
            sums_[i] += rowSpan.shares[r] * (*scaled)[i];
    }
    for (std::size_t i = 0; i < sums_.size(); ++i)
        row[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sums_[i]), 0L, 255L));
    return true;
}
