/*
 * Implements the system calls over POSIX: environment lookup, unlink, /proc/self/exe, dlopen and
 * strerror.
 */
#include "platform/system.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

std::string GetTempPathA()
{
    const char* dir = std::getenv("TMPDIR");
    if (dir != nullptr && *dir != '\0')
        return dir;
    return "/tmp/";
}

bool DeleteFileA(const char* path)
{
    return ::unlink(path) == 0;
}

std::string GetModuleFileNameA()
{
    std::vector<char> buffer(4096);
    // readlink does not terminate the text, so the string is built from the length n it returns; a
    // failure or an empty result gives an empty path.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    return std::string(buffer.data(), static_cast<size_t>(n));
}

void* LoadLibraryA(const char* path)
{
    return ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

void* GetProcAddress(void* module, const char* name)
{
    return module != nullptr ? ::dlsym(module, name) : nullptr;
}

bool FreeLibrary(void* module)
{
    return module != nullptr && ::dlclose(module) == 0;
}

HINSTANCE AfxGetInstanceHandle()
{
    // dlopen with a null path gives a handle for the main program; it is made once, on the first
    // call, and kept.
    static void* const self = ::dlopen(nullptr, RTLD_NOW);
    return self;
}

std::string WithSystemReason(const std::string& text, int error)
{
    return error != 0 ? text + ": " + std::strerror(error) : text;
}
