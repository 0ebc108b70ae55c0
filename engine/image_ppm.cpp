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

bool WritePixels(std::FILE* file, Stream* str, int width, int height, GfxImageColorMap* colorMap, bool invert,
                 int maximum, const RgbColor& maskColor)
{
    const int components = colorMap ? colorMap->getNumPixelComps() : 1;
    const int bits = colorMap ? colorMap->getBits() : 1;
    ImageStream image(str, width, components, bits);
    image.reset();
    SampleRow row(maximum);
    bool written = true;
    for (int y = 0; y < height && written; ++y) {
        // The rows the stream has, no more: the library pads missing rows,
        // and an image that claims a huge size would otherwise fill the disk.
        if (str->lookChar() == EOF)
            break;
        const unsigned char* line = image.getLine();
        if (!line)
            break;
        row.clear();
        if (colorMap)
            AddColourRow(row, line, width, colorMap, maximum);
        else
            AddMaskRow(row, line, width, invert, maximum, maskColor);
        written = row.writeTo(file);
    }
    image.close();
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
