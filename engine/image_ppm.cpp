#include "engine/image_ppm.h"

#include "engine/picture_mask.h"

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
    explicit SampleRow(int maximum) : wide_(maximum > 255) {}

    void clear() { bytes_.clear(); }
    void add(std::int64_t sample)
    {
        if (wide_)
            bytes_.push_back(static_cast<unsigned char>(sample >> 8));
        bytes_.push_back(static_cast<unsigned char>(sample));
    }
    // Room for `count` more bytes at the end, to be filled by the caller.
    unsigned char* extend(std::size_t count)
    {
        bytes_.resize(bytes_.size() + count);
        return bytes_.data() + bytes_.size() - count;
    }
    unsigned char* data() { return bytes_.data(); }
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

// True when the colour map gives 8-bit DeviceRGB or DeviceGray samples as
// they are: the default Decode array, no colour key (a key is handled apart).
bool ShowsSamplesAsTheyAre(GfxImageColorMap* colorMap)
{
    const GfxColorSpaceMode mode = colorMap->getColorSpace()->getMode();
    if (colorMap->getBits() != 8 || (mode != csDeviceRGB && mode != csDeviceGray))
        return false;
    for (int i = 0; i < colorMap->getNumPixelComps(); ++i) {
        if (colorMap->getDecodeLow(i) != 0.0 || colorMap->getDecodeHigh(i) != 1.0)
            return false;
    }
    return true;
}

// `pixels` serve as scratch space. `asTheyAre`: maximum is 255 and the
// colour map shows the samples as they are.
void AddColourRow(SampleRow& row, unsigned char* pixels, int width, GfxImageColorMap* colorMap, int maximum,
                  bool asTheyAre)
{
    if (asTheyAre) {
        unsigned char* out = row.extend(static_cast<std::size_t>(width) * 3);
        if (colorMap->getNumPixelComps() == 3) {
            std::copy_n(pixels, static_cast<std::size_t>(width) * 3, out);
        } else {
            for (int x = 0; x < width; ++x, out += 3)
                out[0] = out[1] = out[2] = pixels[x];
        }
        return;
    }
    if (maximum == 255 && colorMap->useRGBLine()) {
        // The library's own conversion of a whole row, as it draws images.
        colorMap->getRGBLine(pixels, row.extend(static_cast<std::size_t>(width) * 3), width);
        return;
    }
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

bool WritePixels(std::FILE* file, SampleRows& rows, int width, int height, GfxImageColorMap* colorMap,
                 bool invert, int maximum, const RgbColor& maskColor, const PictureMask& mask)
{
    const int components = colorMap ? colorMap->getNumPixelComps() : 1;
    const int bits = colorMap ? colorMap->getBits() : 1;
    PictureOpacity opacity(colorMap ? mask : PictureMask{}, width, height, components, bits);
    SampleRow row(maximum);
    const bool asTheyAre = colorMap && maximum == 255 && ShowsSamplesAsTheyAre(colorMap);
    // Rows read after the data ended are all alike: made once, written on.
    bool allPadding = false;
    for (int y = 0; y < height; ++y) {
        // A masked image's rows differ by their mask's.
        if (!allPadding || opacity.hidesAnything()) {
            allPadding = rows.ended();
            unsigned char* line = rows.next();
            const std::uint8_t* shown = opacity.hidesAnything() ? opacity.next(line) : nullptr;
            row.clear();
            if (colorMap)
                AddColourRow(row, line, width, colorMap, maximum, asTheyAre);
            else
                AddMaskRow(row, line, width, invert, maximum, maskColor);
            if (shown)
                BlendWithWhite(row.data(), shown, width, maximum);
        }
        if (!row.writeTo(file))
            return false;
    }
    return true;
}

// Beyond these an image is not exported: one row must fit in memory many
// times over, and the PPM on a disk.
constexpr std::int64_t kMaxRowBytes = std::int64_t{64} << 20;
constexpr std::int64_t kMaxPpmBytes = std::int64_t{2} << 30;

constexpr std::int64_t kWriteBlock = std::int64_t{1} << 20;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool CanWritePpm(int width, int height, GfxImageColorMap* colorMap, int maximum)
{
    const std::int64_t components = colorMap ? colorMap->getNumPixelComps() : 1;
    const std::int64_t bits = colorMap ? colorMap->getBits() : 1;
    if (width < 1 || height < 1 || components < 1 || bits < 1 || bits > 16 || maximum < 1 || maximum > 65535)
        return false;
    // Each factor is below 2^31 and the limits below 2^32, so no product
    // taken after the checks can overflow.
    const std::int64_t dataRow = (width * components * bits + 7) / 8;
    const std::int64_t ppmRow = PpmPixelBytes(width, 1, maximum);
    return dataRow <= kMaxRowBytes && ppmRow <= kMaxRowBytes && height <= kMaxPpmBytes / ppmRow;
}

std::int64_t PpmPixelBytes(int width, int height, int maximum)
{
    return std::int64_t{width} * height * 3 * (maximum > 255 ? 2 : 1);
}

bool WriteImagePpm(FileDescriptor& fd, SampleRows& rows, int width, int height, GfxImageColorMap* colorMap,
                   bool invert, int maximum, const RgbColor& maskColor, const PictureMask& mask)
{
    if (!CanWritePpm(width, height, colorMap, maximum))
        return false;
    // Written in blocks of up to 1 MiB rather than the default few KiB; the
    // buffer, left uninitialised, outlives the file.
    const std::size_t bufferSize = static_cast<std::size_t>(
        std::min<std::int64_t>(kWriteBlock, PpmPixelBytes(width, height, maximum) + 64));
    const std::unique_ptr<char[]> buffer(new char[bufferSize]);
    std::unique_ptr<std::FILE, FileCloser> file(fdopen(fd.get(), "wb"));
    if (!file)
        return false;
    fd.release();
    std::setvbuf(file.get(), buffer.get(), _IOFBF, bufferSize);
    const bool written = std::fprintf(file.get(), "P6\n%d %d\n%d\n", width, height, maximum) > 0 &&
                         WritePixels(file.get(), rows, width, height, colorMap, invert, maximum, maskColor, mask);
    return std::fclose(file.release()) == 0 && written;
}
