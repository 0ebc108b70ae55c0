/*
 * Reads a binary P6 picture one row at a time. The constructor opens the file, sizes a stdio
 * buffer to it and parses the header, after which readRow fills the caller's row from one file row
 * held in raw_. A failed header closes the file, and isOpen reports that.
 */
#include "ppm_reader.h"

#include "picture_file.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Numbers above this are refused, so width and height fit an int and stay below 2^29.
constexpr long kMaxDimension = std::numeric_limits<int>::max() / 4;

constexpr std::size_t kReadBlock = std::size_t{1} << 20;

} // namespace

PpmReader::PpmReader(const std::string& path)
{
    const int fd = OpenPictureFile(path);
    if (fd < 0)
        return;
    file_.reset(fdopen(fd, "rb"));
    if (!file_) {
        close(fd);
        return;
    }
    struct stat info;
    // A file below 1 MiB gets a buffer one byte larger than itself, 1001 bytes for 1000, and an
    // empty file gets 1 byte rather than 0; larger files, or a failed fstat, get 1 MiB.
    const std::size_t bufferSize = fstat(fd, &info) == 0 && info.st_size >= 0
                                       ? std::min<std::size_t>(kReadBlock, static_cast<std::size_t>(info.st_size) + 1)
                                       : kReadBlock;
    buffer_.reset(new char[bufferSize]);
    std::setvbuf(file_.get(), buffer_.get(), _IOFBF, bufferSize);
    if (!readHeader())
        file_.reset();
}

bool PpmReader::readHeader()
{
    if (std::fgetc(file_.get()) != 'P' || std::fgetc(file_.get()) != '6')
        return false;
    const long width = number();
    const long height = number();
    const long maximum = number();
    // The single white-space byte that ends the header.
    const int end = std::fgetc(file_.get());
    if (width <= 0 || height <= 0 || maximum < 1 || maximum > 65535 || end == EOF || !std::isspace(end))
        return false;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    maximum_ = maximum;

    // The samples announced must be there: below 2^29 x 2^29 x 6 bytes, the
    // count cannot overflow.
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * 3 * (maximum > 255 ? 2 : 1);
    // Offset where the samples begin; bytes after the last row are allowed, and only a shortfall
    // fails.
    const long start = std::ftell(file_.get());
    struct stat info;
    if (start < 0 || fstat(fileno(file_.get()), &info) != 0 || info.st_size < start ||
        static_cast<std::uint64_t>(info.st_size - start) < rowBytes * static_cast<std::uint64_t>(height))
        return false;
    raw_.resize(rowBytes);
    return true;
}

long PpmReader::number()
{
    int c = std::fgetc(file_.get());
    while (c != EOF && (std::isspace(c) || c == '#')) {
        if (c == '#') {
            while (c != EOF && c != '\n')
                c = std::fgetc(file_.get());
        }
        c = std::fgetc(file_.get());
    }
    // Starts at -1 so that a number without digits yields -1; the first digit replaces it. A value
    // past kMaxDimension also yields -1, with its remaining digits left unread.
    long value = -1;
    while (c != EOF && std::isdigit(c)) {
        value = std::max(value, 0L) * 10 + (c - '0');
        if (value > kMaxDimension)
            return -1;
        c = std::fgetc(file_.get());
    }
    // The byte after the digits, such as the white space that ends the header, is put back for the
    // next read.
    if (c != EOF)
        std::ungetc(c, file_.get());
    return value;
}

bool PpmReader::readRow(std::uint8_t* row)
{
    if (!file_ || std::fread(raw_.data(), 1, raw_.size(), file_.get()) != raw_.size())
        return false;
    const std::size_t count = static_cast<std::size_t>(width_) * 3;
    if (maximum_ == 255) {
        std::copy_n(raw_.data(), count, row);
        return true;
    }
    const bool wide = maximum_ > 255;
    const std::uint8_t* in = raw_.data();
    for (std::size_t i = 0; i < count; ++i, in += wide ? 2 : 1) {
        const long sample = wide ? (in[0] << 8) | in[1] : in[0];
        const long value = std::min(sample, maximum_);
        // Samples above the maximum are clamped, then rounded to the nearest level: with a maximum
        // of 1023, 512 gives (130560 + 511) / 1023 = 128.
        row[i] = static_cast<std::uint8_t>((value * 255 + maximum_ / 2) / maximum_);
    }
    return true;
}
