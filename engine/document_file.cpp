#include "engine/document_file.h"

#include "engine/document_stream.h"

#include <PDFDoc.h>
#include <Stream.h>
#include <goo/GooString.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Bytes taken from the file at once by next().
constexpr int kBlock = 65536;

}  // namespace

DocumentFile::DocumentFile(const char* path)
{
    // Without waiting on a pipe: anything but a plain file is left to the
    // library.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return;
    }
    file_ = std::make_unique<FileBlockCache>(fd);
}

DocumentFile::~DocumentFile() = default;

std::unique_ptr<PDFDoc> DocumentFile::openDocument(const char* path, const std::function<void()>& rebuildListener) const
{
    // No owner and no user password.
    if (!file_)
        return std::make_unique<PDFDoc>(std::make_unique<GooString>(path), std::optional<GooString>{},
                                        std::optional<GooString>{}, nullptr, rebuildListener);
    // As the library makes the stream of a file it opens itself.
    return std::make_unique<PDFDoc>(new DocumentStream(file_.get(), 0, false, file_->size(), Object(objNull)),
                                    std::optional<GooString>{}, std::optional<GooString>{}, nullptr,
                                    rebuildListener);
}

EncodedBytes::EncodedBytes(Stream* data) : data_(data)
{
    // Every file stream of the document is a stretch of its file. (An inline
    // image's data tell the kind of the content stream they are read from.)
    DocumentStream* stretch = dynamic_cast<DocumentStream*>(data);
    if (!stretch)
        return;
    file_ = stretch->file();
    offset_ = stretch->getPos();
    end_ = stretch->getStart() + stretch->getLength();
}

int EncodedBytes::read(unsigned char* to, int count)
{
    if (!file_)
        return data_->doGetChars(count, to);
    const long long wanted = std::min<long long>(count, end_ - offset_);
    if (wanted <= 0)
        return 0;
    const int got = file_->read(reinterpret_cast<char*>(to), static_cast<int>(wanted), offset_);
    if (got <= 0)
        return 0;
    offset_ += got;
    return got;
}

bool EncodedBytes::fillBlock()
{
    if (!block_)
        block_ = std::make_unique<unsigned char[]>(kBlock);
    blockNext_ = 0;
    blockEnd_ = std::max(read(block_.get(), kBlock), 0);
    return blockEnd_ > 0;
}

int EncodedBytes::nextBlock()
{
    if (!file_) {
        const int c = data_->getChar();
        return c < 0 ? -1 : c;
    }
    return fillBlock() ? block_[blockNext_++] : -1;
}

int EncodedBytes::skipTo(unsigned char value, std::vector<unsigned char>* copy)
{
    if (!file_) {
        int c = -1;
        do {
            c = next();
            if (c >= 0 && copy)
                copy->push_back(static_cast<unsigned char>(c));
        } while (c >= 0 && c != value);
        return c;
    }
    for (;;) {
        if (blockNext_ == blockEnd_ && !fillBlock())
            return -1;
        const unsigned char* from = block_.get() + blockNext_;
        const unsigned char* end = block_.get() + blockEnd_;
        const void* found = std::memchr(from, value, static_cast<std::size_t>(end - from));
        // Up to the byte found, that one included.
        const unsigned char* to = found ? static_cast<const unsigned char*>(found) + 1 : end;
        if (copy)
            copy->insert(copy->end(), from, to);
        blockNext_ = static_cast<int>(to - block_.get());
        if (found)
            return value;
    }
}
