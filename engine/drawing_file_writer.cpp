#include "engine/drawing_file_writer.h"

#include "engine/unique_file.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the partial file on every way out but success.
class PartialFile {
public:
    explicit PartialFile(std::string path) : path_(std::move(path)) {}
    ~PartialFile()
    {
        if (!path_.empty())
            unlink(path_.c_str());
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    const std::string& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    std::string path_;
};

// A file that may not be replaced: one nobody may write to, or that this
// process may not write to.
bool IsReadOnly(const std::string& path, const struct stat& info)
{
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

// A new file beside the target, hidden: "<folder>/.<name>.partial".
std::string CreatePartialFile(const std::string& dwgPath, const struct stat* target)
{
    const size_t slash = dwgPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : dwgPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? dwgPath : dwgPath.substr(slash + 1);
    std::string path;
    const int fd = CreateUniqueFile(folder + "." + name, ".partial", 0666, path);
    if (fd < 0)
        throw OdError_CantOpenFile(dwgPath);
    if (target != nullptr)
        fchmod(fd, target->st_mode & 07777);
    close(fd);
    return path;
}

} // namespace

void WriteDrawingFile(OdDbDatabase* database, const std::string& dwgPath)
{
    struct stat target;
    const bool exists = stat(dwgPath.c_str(), &target) == 0;
    if (exists && IsReadOnly(dwgPath, target))
        throw OdError_CantOpenFile(dwgPath);

    PartialFile partial(CreatePartialFile(dwgPath, exists ? &target : nullptr));
    {
        OdWrFileBuf stream;
        try {
            stream.open(partial.path());
        } catch (const OdError_CantOpenFile&) {
            throw OdError_CantOpenFile(dwgPath);
        }
        database->writeFile(&stream, OdDb::kDwg, OdDb::vAC15, false, 16);
        stream.close();
    }
    if (std::rename(partial.path().c_str(), dwgPath.c_str()) != 0)
        throw OdError_CantOpenFile(dwgPath);
    partial.keep();
}
