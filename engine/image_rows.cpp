/*
 * Reads an image stream one row at a time into a raw byte buffer, pads whatever the stream did not
 * supply, and unpacks the packed samples into one byte each. Each next() call consumes exactly one
 * row's bytes, so rows stay aligned with the stream.
 */
#include "engine/image_rows.h"

#include <GfxState.h>
#include <Stream.h>

#include <algorithm>

namespace {

// What the library's reader puts where the data have ended.
constexpr unsigned char kPadding = 0xFF;

}  // namespace

// Rows are whole bytes: for example, 3 pixels of 3 components at 4 bits give 9 values and (36 + 7)
// / 8 = 5 bytes.
ImageRows::ImageRows(Stream* str, int width, int components, int bits)
    : str_(str), values_(static_cast<std::int64_t>(width) * components), bits_(bits),
      rowBytes_((values_ * bits + 7) / 8)
{
    str_->reset();
}

ImageRows::~ImageRows()
{
    str_->close();
}

unsigned char* ImageRows::next()
{
    readRaw();
    unpack();
    return samples_.data();
}

void ImageRows::readRaw()
{
    raw_.resize(static_cast<std::size_t>(rowBytes_));
    // Once the data have ended, the stream is not read again, and a negative count counts as
    // nothing read.
    const int got = ended_ ? 0 : std::max(str_->doGetChars(static_cast<int>(rowBytes_), raw_.data()), 0);
    ended_ = ended_ || got < rowBytes_;
    // A short read leaves the row's tail as 0xFF, and every later row is filled the same way.
    std::fill(raw_.begin() + got, raw_.end(), kPadding);
}

void ImageRows::unpack()
{
    samples_.resize(static_cast<std::size_t>(values_));
    if (bits_ == 8) {
        std::copy_n(raw_.begin(), values_, samples_.begin());
        return;
    }
    // Packed samples of any other depth up to 16 bits; one deeper than 8
    // bits keeps its high byte.
    const unsigned mask = (1u << bits_) - 1;
    const int dropped = std::max(bits_ - 8, 0);
    unsigned buffer = 0;
    int buffered = 0;
    std::size_t next = 0;
    for (std::int64_t i = 0; i < values_; ++i) {
        while (buffered < bits_) {
            // Bytes are taken only as needed, so a row uses exactly rowBytes_ bytes.
            buffer = (buffer << 8) | raw_[next++];
            buffered += 8;
        }
        const unsigned sample = (buffer >> (buffered - bits_)) & mask;
        // At 16 bits, dropped is 8 and only the high byte is kept; at 1, 2 or 4 bits the value is
        // not scaled.
        samples_[i] = static_cast<unsigned char>(sample >> dropped);
        buffered -= bits_;
    }
}
