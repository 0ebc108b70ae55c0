/*
 * Creates a new JPEG file from an AreaResampler's rows. WriteJpeg makes the file and a stdio
 * stream over it, and Encode pulls one target row at a time into a single shared buffer and hands
 * it to libjpeg. Any failure along the way removes the file.
 */
#include "jpeg_writer.h"

#include "jpeg_error_escape.h"

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kQuality = 90;
static_assert(kMaxJpegSide == JPEG_MAX_DIMENSION);

// Only trivially destructible objects live in this frame, since libjpeg
// leaves it by longjmp on an error.
bool Encode(std::FILE* file, AreaResampler& picture, JSAMPLE* row)
{
    jpeg_compress_struct compressor;
    JpegErrorEscape errors;
    compressor.err = InstallJpegErrorEscape(errors);
    // A libjpeg error lands here a second time with a non-zero result, through the escape's
    // longjmp.
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&compressor);
        return false;
    }
    jpeg_create_compress(&compressor);
    jpeg_stdio_dest(&compressor, file);
    compressor.image_width = static_cast<JDIMENSION>(picture.width());
    compressor.image_height = static_cast<JDIMENSION>(picture.height());
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, kQuality, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    for (int y = 0; y < picture.height(); ++y) {
        if (!picture.fillRow(row)) {
            jpeg_destroy_compress(&compressor);
            return false;
        }
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    return true;
}

}  // namespace

bool WriteJpeg(const std::string& path, AreaResampler& picture)
{
    std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.width()) * 3);
    // O_EXCL with O_NOFOLLOW makes open fail on any existing name, a symbolic link included, so
    // nothing already there is overwritten.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(path.c_str());
        return false;
    }
    const bool encoded = Encode(file, picture, row.data());
    // libjpeg writes through the stream, so buffered bytes and write errors only show up once the
    // stream is flushed.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    if (encoded && flushed && closed)
        return true;
    unlink(path.c_str());
    return false;
}
