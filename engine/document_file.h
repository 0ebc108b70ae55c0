// The PDF being converted, opened here rather than by the library, so that
// it is read in large blocks: the library's own file stream reads 256 bytes
// at a time.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class FileBlockCache;
class PDFDoc;
class Stream;

class DocumentFile {
public:
    // Opens `path` and makes it the document being converted.
    explicit DocumentFile(const char* path);
    ~DocumentFile();
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;

    // The document, read through the file opened here in blocks; when it
    // could not be opened or is no plain file, the library opens it by
    // name, as it does without this, and says why it cannot. The document
    // must be gone before this object is.
    std::unique_ptr<PDFDoc> openDocument(const char* path, const std::function<void()>& rebuildListener) const;

private:
    std::unique_ptr<FileBlockCache> file_;
};

// The bytes of a stream from its current position on. Where the stream is
// a stretch of the document's file (a stream object neither encrypted nor
// filtered before this reader), they are read from the document's block
// cache a block at a time and the stream itself is not moved; otherwise
// from the stream, and one at a time through next(), so that nothing past
// what is taken is read.
class EncodedBytes {
public:
    explicit EncodedBytes(Stream* data);

    // The next byte, or -1 at the end.
    int next() { return blockNext_ < blockEnd_ ? block_[blockNext_++] : nextBlock(); }
    // Takes bytes up to the next one of `value` and returns it, or -1 at the
    // end; the bytes taken, that one included, are appended to `copy` when
    // one is given.
    int skipTo(unsigned char value, std::vector<unsigned char>* copy);
    // Up to `count` bytes into `to`; 0 or less at the end.
    int read(unsigned char* to, int count);

private:
    // next() once the block is used up; false from fillBlock() at the end.
    int nextBlock();
    bool fillBlock();

    Stream* data_;
    // The document's file when the bytes are a stretch of it.
    FileBlockCache* file_ = nullptr;
    long long offset_ = 0;
    long long end_ = 0;
    std::unique_ptr<unsigned char[]> block_;
    int blockNext_ = 0;
    int blockEnd_ = 0;
};
