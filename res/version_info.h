// Reading a program's version resource, as the Windows version API does:
// the size of the version data, a copy of it, and queries into the copy by
// sub-block path. On this platform only the running program has version
// data, its compiled-in version block.
#pragma once

#include <cstdint>

// The fixed part of the version data.
struct VS_FIXEDFILEINFO {
    std::uint32_t dwSignature;          // 0xFEEF04BD
    std::uint32_t dwStrucVersion;
    std::uint32_t dwFileVersionMS;      // major << 16 | minor
    std::uint32_t dwFileVersionLS;      // patch << 16 | build
    std::uint32_t dwProductVersionMS;
    std::uint32_t dwProductVersionLS;
    std::uint32_t dwFileFlagsMask;
    std::uint32_t dwFileFlags;
    std::uint32_t dwFileOS;
    std::uint32_t dwFileType;
    std::uint32_t dwFileSubtype;
    std::uint32_t dwFileDateMS;
    std::uint32_t dwFileDateLS;
};

// Bytes of version data of the file at `path`; 0 when it has none. `handle`
// (may be null) is set to 0.
std::uint32_t GetFileVersionInfoSizeA(const char* path, std::uint32_t* handle);

// Copies the version data of `path` into `data`, which holds `size` bytes;
// false when the file has none or `size` is too small.
bool GetFileVersionInfoA(const char* path, std::uint32_t handle, std::uint32_t size, void* data);

// Finds a value in version data copied by GetFileVersionInfoA:
//   "\"                          the VS_FIXEDFILEINFO;
//   "\VarFileInfo\Translation"   the translations, one 32-bit value each,
//                                language in the low half, code page in the high;
//   "\StringFileInfo\llllcccc\Key"  a null-terminated string of the string
//                                table of that translation (hex digits of any case).
// Sets `buffer` to the value inside `block` and `length` to its size (in
// characters, terminator included, for strings); false when not found.
bool VerQueryValueA(const void* block, const char* subBlock, void** buffer, unsigned* length);
