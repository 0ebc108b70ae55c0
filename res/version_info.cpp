/*
 * Builds the Windows version API on the compiled-in version block. Serialize flattens a
 * VersionBlock into one byte string: the VS_FIXEDFILEINFO, a 32-bit translation, then key and
 * value strings closed by an empty key. GetFileVersionInfoSizeA and GetFileVersionInfoA each
 * serialize afresh, so the size from the first call sizes the buffer for the second.
 * VerQueryValueA then answers with pointers into that caller-owned copy, which stay valid only
 * while the caller's buffer lives.
 */
#include "res/version_info.h"

#include "res/version_block.h"
#include "platform/system.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

// Layout of the version data: the fixed part, the one translation, then the
// string table as key and value pairs, each null-terminated, ended by an empty
// key.

namespace {

constexpr std::uint32_t kSignature = 0xFEEF04BD;
constexpr std::uint32_t kStrucVersion = 0x00010000;
// The translation sits right after the fixed part and the strings right after the translation;
// VerQueryValueA reads both at these offsets.
constexpr std::uint32_t kTranslationOffset = sizeof(VS_FIXEDFILEINFO);
constexpr std::uint32_t kStringsOffset = kTranslationOffset + sizeof(std::uint32_t);

// Packs two 16-bit halves into one value, e.g. HighLow(2, 5) is 0x00020005, the form of major and
// minor in dwFileVersionMS.
std::uint32_t HighLow(std::uint16_t high, std::uint16_t low)
{
    return static_cast<std::uint32_t>(high) << 16 | low;
}

std::string Serialize(const VersionBlock& block)
{
    // Zero-initialised, so the flags, OS, type, subtype and date fields all stay 0.
    VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = kSignature;
    fixed.dwStrucVersion = kStrucVersion;
    fixed.dwFileVersionMS = HighLow(block.fileVersion[0], block.fileVersion[1]);
    fixed.dwFileVersionLS = HighLow(block.fileVersion[2], block.fileVersion[3]);
    fixed.dwProductVersionMS = HighLow(block.productVersion[0], block.productVersion[1]);
    fixed.dwProductVersionLS = HighLow(block.productVersion[2], block.productVersion[3]);
    // Code page goes high and language low: code page 0x04B0 with language 0x0409 gives
    // 0x04B00409.
    const std::uint32_t translation = HighLow(block.codePage, block.language);

    // The bytes are copied in host byte order, and VerQueryValueA reads them back with memcpy in
    // the same order.
    std::string data(reinterpret_cast<const char*>(&fixed), sizeof fixed);
    data.append(reinterpret_cast<const char*>(&translation), sizeof translation);
    for (const VersionString& entry : block.strings) {
        data.append(entry.key).push_back('\0');
        data.append(entry.value).push_back('\0');
    }
    // This extra null is the empty key that ends the string table; a block without strings ends
    // right after the translation with this one byte.
    data.push_back('\0');
    return data;
}

// The version data of `path`: only the running program has any.
const VersionBlock* BlockOf(const char* path)
{
    // The path must equal the running program's file name exactly; any other spelling of the same
    // file gets no data.
    if (path == nullptr || GetModuleFileNameA() != path)
        return nullptr;
    return ProgramVersionBlock();
}

// Points the caller into the block rather than copying, so the answer lives as long as the block
// does.
bool Answer(const void* value, unsigned length, void** buffer, unsigned* length_out)
{
    *buffer = const_cast<void*>(value);
    *length_out = length;
    return true;
}

}  // namespace

std::uint32_t GetFileVersionInfoSizeA(const char* path, std::uint32_t* handle)
{
    if (handle)
        *handle = 0;
    const VersionBlock* block = BlockOf(path);
    return block ? static_cast<std::uint32_t>(Serialize(*block).size()) : 0;
}

bool GetFileVersionInfoA(const char* path, std::uint32_t, std::uint32_t size, void* data)
{
    const VersionBlock* block = BlockOf(path);
    if (!block || data == nullptr)
        return false;
    const std::string bytes = Serialize(*block);
    if (bytes.size() > size)
        return false;
    std::memcpy(data, bytes.data(), bytes.size());
    return true;
}

bool VerQueryValueA(const void* block, const char* subBlock, void** buffer, unsigned* length)
{
    if (!block || !subBlock || !buffer || !length)
        return false;
    const char* data = static_cast<const char*>(block);
    if (std::strcmp(subBlock, "\\") == 0)
        return Answer(data, sizeof(VS_FIXEDFILEINFO), buffer, length);
    if (strcasecmp(subBlock, "\\VarFileInfo\\Translation") == 0)
        return Answer(data + kTranslationOffset, sizeof(std::uint32_t), buffer, length);

    const std::string prefix = "\\StringFileInfo\\";
    if (strncasecmp(subBlock, prefix.c_str(), prefix.size()) != 0)
        return false;
    const std::string rest = subBlock + prefix.size();
    const std::size_t slash = rest.find('\\');
    // The translation part must be exactly eight characters followed by a backslash; a path with
    // no further backslash gives npos and fails here too.
    if (slash != 8)
        return false;
    std::uint32_t translation;
    std::memcpy(&translation, data + kTranslationOffset, sizeof translation);
    char expected[9];
    // Rebuilds the language-first hex the caller must write, e.g. 0x04B00409 becomes "040904b0";
    // the case-insensitive comparison also accepts "040904B0".
    std::snprintf(expected, sizeof expected, "%04x%04x", translation & 0xFFFF, translation >> 16);
    if (strncasecmp(rest.c_str(), expected, 8) != 0)
        return false;
    const std::string key = rest.substr(slash + 1);
    // Walks key and value pairs until the empty key, relying on the layout Serialize wrote; the
    // first key matching case-insensitively wins.
    for (const char* entry = data + kStringsOffset; *entry;) {
        const char* value = entry + std::strlen(entry) + 1;
        if (strcasecmp(entry, key.c_str()) == 0)
            return Answer(value, static_cast<unsigned>(std::strlen(value) + 1), buffer, length);
        entry = value + std::strlen(value) + 1;
    }
    return false;
}
