#include "ppm_reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

constexpr long kMaxDimension = std::numeric_limits<int>::max() / 4;

class HeaderParser {
public:
    explicit HeaderParser(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool expectMagic()
    {
        if (bytes_.size() < 2 || bytes_[0] != 'P' || bytes_[1] != '6')
            return false;
        pos_ = 2;
        return true;
    }

    // A decimal number after white space and comments; -1 when there is none.
    long number()
    {
        skipSpaceAndComments();
        long value = -1;
        while (pos_ < bytes_.size() && std::isdigit(bytes_[pos_])) {
            value = std::max(value, 0L) * 10 + (bytes_[pos_++] - '0');
            if (value > kMaxDimension)
                return -1;
        }
        return value;
    }

    // The single white-space byte that ends the header.
    bool endHeader()
    {
        if (pos_ >= bytes_.size() || !std::isspace(bytes_[pos_]))
            return false;
        ++pos_;
        return true;
    }

    std::size_t position() const { return pos_; }

private:
    void skipSpaceAndComments()
    {
        while (pos_ < bytes_.size()) {
            if (std::isspace(bytes_[pos_])) {
                ++pos_;
            } else if (bytes_[pos_] == '#') {
                while (pos_ < bytes_.size() && bytes_[pos_] != '\n')
                    ++pos_;
            } else {
                break;
            }
        }
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<RgbPicture> ReadPpm(const std::string& path)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;

    HeaderParser header(*bytes);
    if (!header.expectMagic())
        return std::nullopt;
    const long width = header.number();
    const long height = header.number();
    const long maximum = header.number();
    if (width <= 0 || height <= 0 || maximum < 1 || maximum > 65535 || !header.endHeader())
        return std::nullopt;

    // Samples take two bytes, most significant first, above a maximum of 255.
    const std::size_t sampleSize = maximum > 255 ? 2 : 1;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    const std::size_t start = header.position();
    if ((bytes->size() - start) / sampleSize < count)
        return std::nullopt;

    RgbPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.samples.resize(count);
    const std::uint8_t* in = bytes->data() + start;
    for (std::size_t i = 0; i < count; ++i, in += sampleSize) {
        const long sample = sampleSize == 2 ? (in[0] << 8) | in[1] : in[0];
        const long value = std::min(sample, maximum);
        picture.samples[i] = static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
    }
    return picture;
}
