// The drawing device's image callbacks: each captures the graphics state,
// exports the image into the drawing when the PostScript is written at
// level 2, and then lets the library write the image.
#include "engine/drawing_output_dev.h"

#include "engine/graphics_state_capture.h"
#include "engine/image_export.h"
#include "engine/jpeg_encoder.h"

#include <GfxState.h>
#include <Stream.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The library keeps its PostScript level to itself, but its answer about
// shaded fills tells it: types below 4 need level 2, type 7 level 3.
bool WritesLevel2(PSOutputDev& device)
{
    return device.PSOutputDev::useShadedFills(1) && !device.PSOutputDev::useShadedFills(7);
}

bool ExportsImages(PSOutputDev& device)
{
    return g_pfnPpmToJpeg && WritesLevel2(device);
}

// Bytes of image data: height rows of width x components x bits, each row
// padded to a whole byte, counted in int as the library's writer counts
// them. Empty when a step of the count does not fit: the library could not
// cut such an image out of the content that holds it.
std::optional<int> ImageDataLength(int width, int height, int components, int bits)
{
    int rowBits = 0;
    int length = 0;
    if (width < 1 || height < 1 || __builtin_mul_overflow(width, components, &rowBits) ||
        __builtin_mul_overflow(rowBits, bits, &rowBits) || __builtin_add_overflow(rowBits, 7, &rowBits) ||
        __builtin_mul_overflow(rowBits / 8, height, &length))
        return std::nullopt;
    return length;
}

// An inline image's data stand inside the page's content, which goes on
// after them, so the stream can be read only once and no further than the
// image's data. They are read here, once, and the export and the PostScript
// writer both read this copy.
class InlineImageData {
public:
    InlineImageData(Stream* str, int length)
    {
        // In pieces, so that a header that promises more than the content
        // holds costs no more memory than the data there are.
        constexpr int kPiece = 65536;
        str->reset();
        while (bytes_.size() < static_cast<std::size_t>(length)) {
            const std::size_t have = bytes_.size();
            const int want = std::min(kPiece, length - static_cast<int>(have));
            bytes_.resize(have + want);
            const int read = str->doGetChars(want, bytes_.data() + have);
            bytes_.resize(have + (read > 0 ? read : 0));
            if (read < want)
                break;
        }
        str->close();
        copy_.emplace(reinterpret_cast<const char*>(bytes_.data()), 0, bytes_.size(), str->getDictObject()->copy());
    }

    Stream* stream() { return &*copy_; }

private:
    std::vector<unsigned char> bytes_;
    std::optional<MemStream> copy_;
};

}  // namespace

void DrawingOutputDev::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                     bool interpolate, bool inlineImg)
{
    contained([&] {
        CaptureGraphicsState(state);
        const std::optional<int> length = ImageDataLength(width, height, 1, 1);
        if (inlineImg && !length)
            return;  // refused; the library goes on after the image's end marker
        if (!ExportsImages(*this)) {
            PSOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
        } else if (inlineImg) {
            InlineImageData data(str, *length);
            ExportPageImage(data.stream(), width, height, nullptr, invert);
            PSOutputDev::drawImageMask(state, ref, data.stream(), width, height, invert, interpolate, inlineImg);
        } else {
            ExportPageImage(str, width, height, nullptr, invert);
            PSOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
        }
    });
}

void DrawingOutputDev::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                 GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg)
{
    contained([&] {
        CaptureGraphicsState(state);
        const std::optional<int> length =
            ImageDataLength(width, height, colorMap->getNumPixelComps(), colorMap->getBits());
        if (inlineImg && !length)
            return;  // refused, as a mask above
        if (!ExportsImages(*this)) {
            PSOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
        } else if (inlineImg) {
            InlineImageData data(str, *length);
            ExportPageImage(data.stream(), width, height, colorMap, false);
            PSOutputDev::drawImage(state, ref, data.stream(), width, height, colorMap, interpolate, maskColors,
                                   inlineImg);
        } else {
            ExportPageImage(str, width, height, colorMap, false);
            PSOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
        }
    });
}

void DrawingOutputDev::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                       GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                                       int maskHeight, bool maskInvert, bool maskInterpolate)
{
    contained([&] {
        CaptureGraphicsState(state);
        if (ExportsImages(*this))
            ExportPageImage(str, width, height, colorMap, false);
        PSOutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                     maskHeight, maskInvert, maskInterpolate);
    });
}
