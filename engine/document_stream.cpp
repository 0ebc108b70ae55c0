/*
 * Implements a small cache of 64 KiB file blocks and a stream over it that behaves like the
 * library's file stream. FileBlockCache::read splits a request at block boundaries and gets each
 * block through blockAt, which reuses a held block or refills the one used longest ago with pread.
 * Each DocumentStream keeps its own 256-byte buffer, which fillBuf refills from the shared cache
 * at offset_, while bufPos_ holds the file position of the buffer's first byte for getPos. reset()
 * saves offset_ and rewinds to start_, and close() restores the saved offset without emptying the
 * buffer.
 */
#include "engine/document_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

FileBlockCache::FileBlockCache(int fd) : fd_(fd) {}

FileBlockCache::~FileBlockCache()
{
    close(fd_);
}

Goffset FileBlockCache::size() const
{
    struct stat status;
    return fstat(fd_, &status) == 0 ? static_cast<Goffset>(status.st_size) : -1;
}

const FileBlockCache::Block* FileBlockCache::blockAt(Goffset start)
{
    for (Block& block : blocks_) {
        if (block.start == start) {
            block.lastUse = ++uses_;
            return &block;
        }
    }
    // Blocks never read have lastUse 0, so they are taken first; with uses 3, 5, 0 and 7, the
    // third block is refilled.
    Block& block = *std::min_element(std::begin(blocks_), std::end(blocks_),
                                     [](const Block& a, const Block& b) { return a.lastUse < b.lastUse; });
    if (!block.bytes)
        block.bytes = std::make_unique<char[]>(kBlockSize);
    // Whatever the block held is gone from here on.
    block.start = -1;
    block.lastUse = 0;
    int got = 0;
    // pread may give fewer bytes than asked, so reading goes on until the block is full or the
    // file ends; a block shorter than kBlockSize marks the end of the file.
    while (got < kBlockSize) {
        const ssize_t n = pread(fd_, block.bytes.get() + got, static_cast<size_t>(kBlockSize - got), start + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return nullptr;
        if (n == 0)
            break;
        got += static_cast<int>(n);
    }
    block.start = start;
    block.size = got;
    block.lastUse = ++uses_;
    return &block;
}

int FileBlockCache::read(char* to, int count, Goffset offset)
{
    if (offset < 0)
        return -1;
    int copied = 0;
    while (copied < count) {
        // The block holding offset: offset 70000 gives block 65536 and, below, from = 4464.
        const Block* block = blockAt(offset - offset % kBlockSize);
        // A failure after some bytes are copied returns those bytes as a short read.
        if (!block)
            return copied > 0 ? copied : -1;
        const int from = static_cast<int>(offset - block->start);
        // The end of the file.
        if (from >= block->size)
            break;
        const int n = std::min(count - copied, block->size - from);
        std::memcpy(to + copied, block->bytes.get() + from, static_cast<size_t>(n));
        copied += n;
        offset += n;
    }
    return copied;
}

DocumentStream::DocumentStream(FileBlockCache* file, Goffset start, bool limited, Goffset length, Object&& dict)
    : BaseStream(std::move(dict), length), file_(file), offset_(start), start_(start), limited_(limited),
      bufPos_(start)
{
}

BaseStream* DocumentStream::copy()
{
    return new DocumentStream(file_, start_, limited_, length, dict.copy());
}

Stream* DocumentStream::makeSubStream(Goffset start, bool limited, Goffset length, Object&& dict)
{
    return new DocumentStream(file_, start, limited, length, std::move(dict));
}

void DocumentStream::reset()
{
    savePos_ = offset_;
    offset_ = start_;
    saved_ = true;
    bufPtr_ = bufEnd_ = buf_;
    bufPos_ = start_;
}

void DocumentStream::close()
{
    if (saved_) {
        offset_ = savePos_;
        saved_ = false;
    }
}

bool DocumentStream::fillBuf()
{
    bufPos_ += bufEnd_ - buf_;
    bufPtr_ = bufEnd_ = buf_;
    // A limited stream ends at start_ + length, and reads stop there.
    if (limited_ && bufPos_ >= start_ + length)
        return false;
    // What is left of a limited stream, without adding to a position that
    // may be anywhere.
    int n = kBufferSize;
    // For example, start 0, length 300 and bufPos_ 256 give n = 44.
    if (limited_ && start_ + length - bufPos_ < kBufferSize)
        n = static_cast<int>(start_ + length - bufPos_);
    // Reads from offset_, not bufPos_, so after close() restores offset_ the next buffer comes
    // from the saved place while getPos goes on from bufPos_.
    n = file_->read(buf_, n, offset_);
    if (n < 0)
        return false;
    offset_ += n;
    bufEnd_ = buf_ + n;
    return bufPtr_ < bufEnd_;
}

int DocumentStream::getChars(int nChars, unsigned char* buffer)
{
    int n = 0;
    while (n < nChars) {
        if (bufPtr_ >= bufEnd_ && !fillBuf())
            break;
        const int m = std::min(static_cast<int>(bufEnd_ - bufPtr_), nChars - n);
        std::memcpy(buffer + n, bufPtr_, static_cast<size_t>(m));
        bufPtr_ += m;
        n += m;
    }
    return n;
}

void DocumentStream::setPos(Goffset pos, int dir)
{
    if (dir >= 0) {
        // A forward seek moves both positions and drops the buffer.
        offset_ = bufPos_ = pos;
    } else {
        // From the end of the file, no further back than its start.
        const Goffset size = file_->size();
        // Size 100 and pos 10 give 90, and pos 500 gives 0.
        offset_ = bufPos_ = size - std::min(pos, size);
    }
    bufPtr_ = bufEnd_ = buf_;
}

void DocumentStream::moveStart(Goffset delta)
{
    start_ += delta;
    bufPtr_ = bufEnd_ = buf_;
    bufPos_ = start_;
}
