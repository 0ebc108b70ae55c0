// A small file system of its own mounted on a folder for the object's life,
// for the tests of full and read-only folders. Mounting needs root; tests
// skip with error() when it fails.
#pragma once

#include <cstddef>
#include <string>

class TmpfsMount {
public:
    // Mounts a tmpfs of `bytes` bytes (0: the system's default size).
    explicit TmpfsMount(const std::string& folder, std::size_t bytes = 0);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

    // Makes the file system read-only, for root too; false (error() says
    // why) when it cannot.
    bool makeReadOnly();

private:
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};
