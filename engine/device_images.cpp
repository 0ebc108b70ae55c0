// The drawing device's image callbacks: each captures the graphics state,
// exports the image into the drawing when the PostScript is written at
// level 2, and then lets the library write the image.
#include "engine/drawing_output_dev.h"

#include "engine/graphics_state_capture.h"
#include "engine/image_export.h"
#include "engine/jpeg_data_check.h"
#include "engine/jpeg_encoder.h"

#include <GfxState.h>
#include <Stream.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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
// them. Empty when a step of the count does not fit, or when a row holds no
// data at all (a pattern colour space has no components): the library could
// not cut such an image out of the content that holds it, nor count its
// rows.
std::optional<int> ImageDataLength(int width, int height, int components, int bits)
{
    int rowBits = 0;
    int length = 0;
    if (width < 1 || height < 1 || components < 1 || bits < 1 ||
        __builtin_mul_overflow(width, components, &rowBits) ||
        __builtin_mul_overflow(rowBits, bits, &rowBits) || __builtin_add_overflow(rowBits, 7, &rowBits) ||
        __builtin_mul_overflow(rowBits / 8, height, &length))
        return std::nullopt;
    return length;
}

// True when the image's rows can be counted: an image whose rows cannot is
// left out.
bool HasRows(int width, int components, int bits)
{
    return ImageDataLength(width, 1, components, bits).has_value();
}

// An inline image's data stand inside the page's content, which goes on
// after them, so the stream can be read only once and no further than the
// image's data. They are read here, once, and the export and the PostScript
// writer both read this copy. JPEG data are copied as they stand, up to
// their end marker (without one, to the end of the content), checked, and
// decoded from that copy; JPEG data behind another filter cannot be checked
// without losing them, so such an image is refused.
class InlineImageData {
public:
    InlineImageData(Stream* str, int length)
    {
        std::unique_ptr<Stream> decoded;
        if (HasDctStage(str)) {
            Object* dict = str->getDictObject();
            if (!dict->isDict() || str->getKind() != strDCT || str->getNextStream() != str->getBaseStream() ||
                JpegSegmentRunsPastEnd(str->getNextStream(), &jpeg_))
                return;
            decoded.reset((new MemStream(reinterpret_cast<const char*>(jpeg_.data()), 0, jpeg_.size(), dict->copy()))
                              ->addFilters(dict->getDict()));
            str = decoded.get();
        }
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

    // Null when the image was refused.
    Stream* stream() { return copy_ ? &*copy_ : nullptr; }

private:
    std::vector<unsigned char> jpeg_;
    std::vector<unsigned char> bytes_;
    std::optional<MemStream> copy_;
};

// The library's writer walks some images row by row for as many rows as
// they claim, padding what the data lack: images with a colour-key mask,
// DeviceN images (recoded pixel by pixel) and explicit masks. A few bytes
// that claim two billion rows kept it busy for hours. Such an image reaches
// the library with the rows its data hold, at least one; the picture in the
// drawing is exported from the image as it stands. Empty when not even one
// row can be counted: the library does not get the image.
std::optional<int> RowsHeld(Stream* str, int width, int height, int components, int bits)
{
    const std::optional<int> rowBytes = ImageDataLength(width, 1, components, bits);
    if (!rowBytes || height < 1)
        return std::nullopt;
    const std::int64_t claimed = static_cast<std::int64_t>(*rowBytes) * height;
    std::int64_t held = 0;
    unsigned char buffer[65536];
    str->reset();
    while (held < claimed) {
        const int want = static_cast<int>(std::min<std::int64_t>(sizeof buffer, claimed - held));
        const int read = str->doGetChars(want, buffer);
        if (read <= 0)
            break;
        held += read;
    }
    str->close();
    return static_cast<int>(std::max<std::int64_t>(1, (held + *rowBytes - 1) / *rowBytes));
}

bool IsDeviceN(GfxImageColorMap* colorMap)
{
    return colorMap && colorMap->getColorSpace()->getMode() == csDeviceN;
}

}  // namespace

void DrawingOutputDev::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                     bool interpolate, bool inlineImg)
{
    contained([&] {
        CaptureGraphicsState(state);
        std::optional<InlineImageData> inlineData;
        if (inlineImg) {
            const std::optional<int> length = ImageDataLength(width, height, 1, 1);
            // Refused; the library goes on after the image's end marker.
            if (!length || !(str = inlineData.emplace(str, *length).stream()))
                return;
        }
        if (ExportsImages(*this))
            ExportPageImage(str, width, height, nullptr, invert);
        PSOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
    });
}

void DrawingOutputDev::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                 GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg)
{
    drawImageWithMask(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg,
                      PictureMask{maskColors});
}

// The library's writer paints a soft-masked image whole; the picture shows
// the mask.
void DrawingOutputDev::drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                           GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                           int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap,
                                           bool /*maskInterpolate*/)
{
    const PictureMask mask{.stream = maskStr, .width = maskWidth, .height = maskHeight, .softMap = maskColorMap};
    drawImageWithMask(state, ref, str, width, height, colorMap, interpolate, nullptr, false, mask);
}

void DrawingOutputDev::drawImageWithMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                                         GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                                         bool inlineImg, const PictureMask& mask)
{
    contained([&] {
        CaptureGraphicsState(state);
        const int components = colorMap->getNumPixelComps();
        const int bits = colorMap->getBits();
        std::optional<InlineImageData> inlineData;
        if (inlineImg) {
            const std::optional<int> length = ImageDataLength(width, height, components, bits);
            if (!length || !(str = inlineData.emplace(str, *length).stream()))
                return;  // refused, as a mask above
        } else if (!HasRows(width, components, bits)) {
            return;
        }
        if (ExportsImages(*this))
            ExportPageImage(str, width, height, colorMap, false, mask);
        std::optional<int> rows = height;
        if ((maskColors && !inlineImg) || IsDeviceN(colorMap))
            rows = RowsHeld(str, width, height, components, bits);
        if (rows)
            PSOutputDev::drawImage(state, ref, str, width, *rows, colorMap, interpolate, maskColors, inlineImg);
    });
}

void DrawingOutputDev::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                       GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                                       int maskHeight, bool maskInvert, bool maskInterpolate)
{
    contained([&] {
        CaptureGraphicsState(state);
        if (!HasRows(width, colorMap->getNumPixelComps(), colorMap->getBits()))
            return;
        if (ExportsImages(*this))
            ExportPageImage(str, width, height, colorMap, false,
                            PictureMask{.stream = maskStr, .width = maskWidth, .height = maskHeight,
                                        .invert = maskInvert});
        std::optional<int> rows = height;
        if (IsDeviceN(colorMap))
            rows = RowsHeld(str, width, height, colorMap->getNumPixelComps(), colorMap->getBits());
        const std::optional<int> maskRows = RowsHeld(maskStr, maskWidth, maskHeight, 1, 1);
        if (rows && maskRows)
            PSOutputDev::drawMaskedImage(state, ref, str, width, *rows, colorMap, interpolate, maskStr, maskWidth,
                                         *maskRows, maskInvert, maskInterpolate);
    });
}
