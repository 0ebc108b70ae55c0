/*
 * Decodes a JPEG file into packed RGB rows with libjpeg, turning any libjpeg error into an empty
 * result. DecodeJpeg owns the FILE and closes it on both outcomes, while Decode owns the
 * decompressor and its error escape.
 */
#include "jpeg_probe.h"

#include "modules/pj/jpeg_error_escape.h"

namespace {

// Decodes into `out`, which the caller owns, since libjpeg leaves this frame
// by longjmp on an error.
bool Decode(std::FILE* file, DecodedJpeg& out)
{
    jpeg_decompress_struct decompressor;
    JpegErrorEscape errors;
    decompressor.err = InstallJpegErrorEscape(errors);
    // A nonzero return means the error handler jumped back here, so the decompressor is destroyed
    // before reporting failure.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    jpeg_create_decompress(&decompressor);
    jpeg_stdio_src(&decompressor, file);
    jpeg_read_header(&decompressor, TRUE);
    // Asks for three samples per pixel even from a greyscale file, which the rgb sizing relies on.
    decompressor.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decompressor);
    out.width = static_cast<int>(decompressor.output_width);
    out.height = static_cast<int>(decompressor.output_height);
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    while (decompressor.output_scanline < decompressor.output_height) {
        // Each row starts at scanline times width times 3.
        JSAMPLE* row = out.rgb.data() + static_cast<std::size_t>(decompressor.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&decompressor, &row, 1);
    }
    jpeg_finish_decompress(&decompressor);
    jpeg_destroy_decompress(&decompressor);
    return true;
}

}  // namespace

std::vector<int> DecodedJpeg::pixel(int x, int y) const
{
    // Example: width 160, pixel (20, 20) starts at (20 * 160 + 20) * 3 = 9660.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

std::optional<DecodedJpeg> DecodeJpeg(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    DecodedJpeg picture;
    const bool decoded = Decode(file, picture);
    // Closed before the result is checked, so neither outcome leaks the file.
    std::fclose(file);
    if (!decoded)
        return std::nullopt;
    return picture;
}
