// The document's file as the PDF library reads it: in blocks of 64 KiB
// shared by all the streams of the document, where the library's own file
// stream reads 256 bytes at a time.
#pragma once

#include <Object.h>
#include <Stream.h>

#include <memory>

// A few blocks of a plain file, each 64 KiB at a multiple of that size; the
// block used longest ago makes room for the next one read. One per document,
// shared by every stream of it, so that its memory does not grow with the
// number of streams the library keeps. The library reads a document on one
// thread only (the conversion's), so nothing here is locked.
class FileBlockCache {
public:
    // Takes over `fd`, open for reading.
    explicit FileBlockCache(int fd);
    ~FileBlockCache();
    FileBlockCache(const FileBlockCache&) = delete;
    FileBlockCache& operator=(const FileBlockCache&) = delete;

    // Up to `count` bytes from `offset` on, into `to`, as one pread of the
    // file gives them: fewer only at its end, -1 before its start or when
    // it cannot be read.
    int read(char* to, int count, Goffset offset);
    // The file's size now, -1 when it cannot be told.
    Goffset size() const;

private:
    static constexpr int kBlockSize = 65536;
    static constexpr int kBlocks = 4;

    struct Block {
        Goffset start = -1;
        int size = 0;
        unsigned long long lastUse = 0;
        std::unique_ptr<char[]> bytes;
    };

    // The block at `start`, read from the file unless it is held; null
    // when it cannot be read.
    const Block* blockAt(Goffset start);

    int fd_;
    Block blocks_[kBlocks];
    unsigned long long uses_ = 0;
};

// A stretch of the document's file, or the whole of it, read through the
// document's block cache. It answers every call as the library's file
// stream does, position, saved position across reset() and close(), and
// limits included, so that the library reads the same bytes either way.
// The cache must outlive it and every stream made of it.
class DocumentStream final : public BaseStream {
public:
    DocumentStream(FileBlockCache* file, Goffset start, bool limited, Goffset length, Object&& dict);

    BaseStream* copy() override;
    Stream* makeSubStream(Goffset start, bool limited, Goffset length, Object&& dict) override;
    // As the library's file stream, for whatever tells streams by kind.
    StreamKind getKind() const override { return strFile; }
    void reset() override;
    void close() override;
    int getChar() override { return (bufPtr_ >= bufEnd_ && !fillBuf()) ? EOF : (*bufPtr_++ & 0xff); }
    int lookChar() override { return (bufPtr_ >= bufEnd_ && !fillBuf()) ? EOF : (*bufPtr_ & 0xff); }
    Goffset getPos() override { return bufPos_ + (bufPtr_ - buf_); }
    void setPos(Goffset pos, int dir = 0) override;
    Goffset getStart() override { return start_; }
    void moveStart(Goffset delta) override;
    int getUnfilteredChar() override { return getChar(); }
    void unfilteredReset() override { reset(); }

    FileBlockCache* file() const { return file_; }

private:
    // The library's file stream's buffer size: after close() the bytes
    // still buffered are read before those at the restored position, so
    // the size shows in what is read.
    static constexpr int kBufferSize = 256;

    bool fillBuf();
    bool hasGetChars() override { return true; }
    int getChars(int nChars, unsigned char* buffer) override;

    FileBlockCache* file_;
    // Where the next buffer is read from; the position getPos() tells is
    // kept apart, as the library keeps it.
    Goffset offset_;
    Goffset start_;
    bool limited_;
    char buf_[kBufferSize];
    char* bufPtr_ = buf_;
    char* bufEnd_ = buf_;
    Goffset bufPos_;
    Goffset savePos_ = 0;
    bool saved_ = false;
};
