#include "engine/image_ppm.h"

#include <GfxState.h>
#include <Stream.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

int ImageBitsPerSample(GfxImageColorMap* colorMap)
{
    if (!colorMap)
        return 1;
    if (colorMap->getColorSpace()->getMode() == csDeviceN)
        return 8;
    return colorMap->getBits();
}

int MaximumSampleValue(int bits)
{
    return static_cast<int>(std::pow(2.0, bits) - 1);
}

namespace {

// One row of the PPM's samples, each of 0..maximum in one byte, or in two
// (high byte first) when maximum is above 255.
class SampleRow {
public:
    // No room is reserved ahead: the width comes from the PDF unchecked, and
    // a lying one would ask for gigabytes before the library refuses the rows.
    explicit SampleRow(int maximum) : wide_(maximum > 255) {}

    void clear() { bytes_.clear(); }
    void add(std::int64_t sample)
    {
        if (wide_)
            bytes_.push_back(static_cast<unsigned char>(sample >> 8));
        bytes_.push_back(static_cast<unsigned char>(sample));
    }
    bool writeTo(std::FILE* file) const
    {
        return std::fwrite(bytes_.data(), 1, bytes_.size(), file) == bytes_.size();
    }

private:
    bool wide_;
    std::vector<unsigned char> bytes_;
};

// A colour component of the library (65536 stands for 1.0) as 0..maximum.
std::int64_t ScaleComponent(GfxColorComp component, int maximum)
{
    const std::int64_t clamped = std::clamp<std::int64_t>(component, 0, gfxColorComp1);
    return (clamped * maximum + gfxColorComp1 / 2) / gfxColorComp1;
}

// A captured 0..255 component as 0..maximum.
std::int64_t Scale255(int component, int maximum)
{
    const std::int64_t clamped = std::clamp(component, 0, 255);
    return (clamped * maximum + 127) / 255;
}

void AddColourRow(SampleRow& row, const unsigned char* pixels, int width, GfxImageColorMap* colorMap, int maximum)
{
    const int components = colorMap->getNumPixelComps();
    for (int x = 0; x < width; ++x) {
        GfxRGB rgb;
        colorMap->getRGB(pixels + static_cast<std::size_t>(x) * components, &rgb);
        row.add(ScaleComponent(rgb.r, maximum));
        row.add(ScaleComponent(rgb.g, maximum));
        row.add(ScaleComponent(rgb.b, maximum));
    }
}

void AddMaskRow(SampleRow& row, const unsigned char* bits, int width, bool invert, int maximum,
                const RgbColor& maskColor)
{
    // A mask paints where its sample is 0, or 1 when its decode is inverted.
    for (int x = 0; x < width; ++x) {
        const bool paints = (bits[x] != 0) == invert;
        row.add(paints ? Scale255(maskColor.red, maximum) : maximum);
        row.add(paints ? Scale255(maskColor.green, maximum) : maximum);
        row.add(paints ? Scale255(maskColor.blue, maximum) : maximum);
    }
}

// The rows of an image's samples, one byte per sample as the library's image
// reader unpacks them (16-bit samples keep their high byte). Unlike that
// reader, which pads the missing rows of a short stream, it ends where the
// stream's data end: an image that claims a huge size would otherwise fill
// the disk with padding. A row the data end inside is left out with the
// rest: padding it could take as much memory as the width claims.
class ImageRows {
public:
    ImageRows(Stream* str, int width, int components, int bits)
        : str_(str), values_(static_cast<std::int64_t>(width) * components), bits_(bits),
          rowBytes_((values_ * bits + 7) / 8)
    {
        str_->reset();
    }
    ~ImageRows() { str_->close(); }

    // The next row, or null when the stream has nothing left.
    const unsigned char* next()
    {
        if (ended_ || !readRaw())
            return nullptr;
        unpack();
        return samples_.data();
    }

private:
    bool readRaw()
    {
        // In pieces, so that a width that promises more than the data hold
        // costs no more memory than the data.
        constexpr std::int64_t kPiece = 65536;
        raw_.clear();
        while (static_cast<std::int64_t>(raw_.size()) < rowBytes_) {
            const std::size_t have = raw_.size();
            const int want = static_cast<int>(std::min(kPiece, rowBytes_ - static_cast<std::int64_t>(have)));
            raw_.resize(have + want);
            const int got = str_->doGetChars(want, raw_.data() + have);
            raw_.resize(have + std::max(got, 0));
            if (got < want) {
                ended_ = true;
                break;
            }
        }
        return static_cast<std::int64_t>(raw_.size()) == rowBytes_;
    }

    void unpack()
    {
        samples_.resize(static_cast<std::size_t>(values_));
        if (bits_ == 8) {
            std::copy_n(raw_.begin(), values_, samples_.begin());
        } else {
            // Packed samples of any other depth up to 16 bits; one deeper
            // than 8 bits keeps its high byte.
            const unsigned mask = (1u << bits_) - 1;
            const int dropped = std::max(bits_ - 8, 0);
            unsigned buffer = 0;
            int buffered = 0;
            std::size_t next = 0;
            for (std::int64_t i = 0; i < values_; ++i) {
                while (buffered < bits_) {
                    buffer = (buffer << 8) | raw_[next++];
                    buffered += 8;
                }
                const unsigned sample = (buffer >> (buffered - bits_)) & mask;
                samples_[i] = static_cast<unsigned char>(sample >> dropped);
                buffered -= bits_;
            }
        }
    }

    Stream* str_;
    std::int64_t values_;
    int bits_;
    std::int64_t rowBytes_;
    bool ended_ = false;
    std::vector<unsigned char> raw_;
    std::vector<unsigned char> samples_;
};

bool WritePixels(std::FILE* file, Stream* str, int width, int height, GfxImageColorMap* colorMap, bool invert,
                 int maximum, const RgbColor& maskColor)
{
    const int components = colorMap ? colorMap->getNumPixelComps() : 1;
    const int bits = colorMap ? colorMap->getBits() : 1;
    ImageRows rows(str, width, components, bits);
    SampleRow row(maximum);
    bool written = true;
    for (int y = 0; y < height && written; ++y) {
        const unsigned char* line = rows.next();
        if (!line)
            break;
        row.clear();
        if (colorMap)
            AddColourRow(row, line, width, colorMap, maximum);
        else
            AddMaskRow(row, line, width, invert, maximum, maskColor);
        written = row.writeTo(file);
    }
    return written;
}

}  // namespace

PpmWriteResult WriteImagePpm(const std::string& path, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool invert, int maximum, const RgbColor& maskColor)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return PpmWriteResult::kNotCreated;
    const bool written = std::fprintf(file, "P6\n%d %d\n%d\n", width, height, maximum) > 0 &&
                         WritePixels(file, str, width, height, colorMap, invert, maximum, maskColor);
    const bool closed = std::fclose(file) == 0;
    return written && closed ? PpmWriteResult::kWritten : PpmWriteResult::kIncomplete;
}
