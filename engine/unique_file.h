// Creating files that no one else can have prepared: a new file is made
// exclusively, never through a symbolic link, and a name already taken is
// varied with a counter instead of being reused.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// Creates a new file named stem + suffix or, when that name is taken,
// stem + "_1" + suffix, stem + "_2" + suffix, ... A name also counts as taken
// when `companionSuffix` is given and stem[_n] + companionSuffix exists (as
// anything, a dangling link included), so that the file and its companion
// share one name; such names stay taken, so a search with a companion starts
// after the name this thread last made for the same stem. Returns a descriptor open for writing and sets `path` to
// the name made; returns -1 (and leaves `path` empty, errno telling why) when
// no file could be made.
int CreateUniqueFile(const std::string& stem, const std::string& suffix, mode_t mode, std::string& path,
                     const std::string& companionSuffix = {});

// The longest file name the file systems take, in bytes.
constexpr std::size_t kMaxNameBytes = 255;
// What CreateUniqueFile may add to a stem: "_" and the longest counter.
constexpr std::size_t kUniqueCounterBytes = 5;

// `name` cut to at most `bytes` bytes, at a character boundary of UTF-8.
std::string CutName(const std::string& name, std::size_t bytes);

// Owns an open descriptor and closes it at the end of its scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Gives the descriptor up to a new owner.
    int release();

private:
    int fd_;
};

// Deletes the file it names at the end of its scope, unless kept.
class RemovedUnlessKept {
public:
    explicit RemovedUnlessKept(std::string path) : path_(std::move(path)) {}
    RemovedUnlessKept(RemovedUnlessKept&& other) noexcept : path_(std::move(other.path_)) { other.keep(); }
    ~RemovedUnlessKept();
    RemovedUnlessKept(const RemovedUnlessKept&) = delete;
    RemovedUnlessKept& operator=(const RemovedUnlessKept&) = delete;

    const std::string& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    std::string path_;
};
