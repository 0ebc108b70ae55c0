#include "engine/drawing_file_writer.h"

#include "engine/path_functions.h"
#include "engine/unique_file.h"
#include "platform/system.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The drawing cannot be made, for the system's reason `error`.
[[noreturn]] void CantOpen(const std::string& dwgPath, int error)
{
    throw OdError_FileException(eCantOpenFile,
                                WithSystemReason(odResultDescription(eCantOpenFile) + " " + dwgPath, error));
}

// What the partial file's name adds to the drawing's: the leading dot, the
// longest counter of a taken name ("_9999") and ".partial".
constexpr std::size_t kPartialNameExtra = 1 + kUniqueCounterBytes + 8;

// The drawing written through the descriptor that created the partial file,
// fully buffered. Errors name the drawing, not the partial file.
class DrawingStream : public OdStreamBuf {
public:
    DrawingStream(FileDescriptor& fd, std::string dwgPath) : dwgPath_(std::move(dwgPath))
    {
        file_ = fdopen(fd.get(), "wb");
        if (!file_)
            CantOpen(dwgPath_, errno);
        fd.release();
        std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
    }
    ~DrawingStream() override
    {
        if (file_)
            std::fclose(file_);
    }
    DrawingStream(const DrawingStream&) = delete;
    DrawingStream& operator=(const DrawingStream&) = delete;

    void putBytes(const void* bytes, size_t count) override
    {
        if (std::fwrite(bytes, 1, count, file_) != count)
            fail();
    }
    uint64_t tell() override
    {
        const long position = std::ftell(file_);
        if (position < 0)
            fail();
        return static_cast<uint64_t>(position);
    }
    void seek(uint64_t position) override
    {
        if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0)
            fail();
    }
    // Writes out what is buffered and closes the file.
    void close()
    {
        const bool failed = std::fclose(file_) != 0;
        file_ = nullptr;
        if (failed)
            fail();
    }

private:
    static constexpr std::size_t kBufferSize = 65536;

    [[noreturn]] void fail() const
    {
        throw OdError_FileException(eFileWriteError,
                                    WithSystemReason(odResultDescription(eFileWriteError) + " " + dwgPath_, errno));
    }

    std::FILE* file_ = nullptr;
    std::string dwgPath_;
};

// A file that may not be replaced: one nobody may write to, or that this
// process may not write to.
bool IsReadOnly(const std::string& path, const struct stat& info)
{
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

// True when `path` itself, not a file it links to, is the file `made`.
bool IsSameFile(const std::string& path, const struct stat& made)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && info.st_dev == made.st_dev && info.st_ino == made.st_ino;
}

} // namespace

void WriteDrawingFile(OdDbDatabase* database, const std::string& dwgPath)
{
    struct stat target;
    const bool exists = stat(dwgPath.c_str(), &target) == 0;
    if (exists && IsReadOnly(dwgPath, target))
        CantOpen(dwgPath, EACCES);

    // A new file beside the target, hidden: "<folder>/.<name>.partial".
    const std::string folder = GetPathFolder(dwgPath);
    const std::string name = folder.empty() ? dwgPath : GetPathFileName(dwgPath);
    std::string partialPath;
    const std::string stem = folder + "." + CutName(name, kMaxNameBytes - kPartialNameExtra);
    FileDescriptor fd(CreateUniqueFile(stem, ".partial", 0666, partialPath));
    if (fd.get() < 0)
        CantOpen(dwgPath, errno);
    RemovedUnlessKept partial(partialPath);
    struct stat made;
    if (fstat(fd.get(), &made) != 0)
        CantOpen(dwgPath, errno);
    // A replaced drawing passes on its read and write bits, nothing more; a
    // new one has what the umask gives.
    if (exists)
        fchmod(fd.get(), target.st_mode & 0666);

    DrawingStream stream(fd, dwgPath);
    database->writeFile(&stream, OdDb::kDwg, OdDb::vAC15, false, 16);
    stream.close();
    // Only the file written becomes the drawing, not one put in its place.
    // A neighbour may still swap the partial name between the check and the
    // move: what the move put in place is checked too, so that success is
    // never reported for a drawing that is not the one written.
    if (!IsSameFile(partial.path(), made))
        throw OdError_CantOpenFile(dwgPath);
    if (std::rename(partial.path().c_str(), dwgPath.c_str()) != 0)
        CantOpen(dwgPath, errno);
    partial.keep();
    if (!IsSameFile(dwgPath, made))
        throw OdError_CantOpenFile(dwgPath);
}
