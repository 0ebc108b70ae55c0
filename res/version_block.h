// The program's version block: what the version resource of a Windows
// program holds, compiled in.
#pragma once

#include <cstdint>
#include <span>

struct VersionString {
    const char* key;
    const char* value;
};

struct VersionBlock {
    std::uint16_t fileVersion[4];     // major, minor, patch, build
    std::uint16_t productVersion[4];
    std::uint16_t language;           // of the one translation
    std::uint16_t codePage;
    std::span<const VersionString> strings;  // the string table of that translation
};

// The version block of the running program; null when it has none.
const VersionBlock* ProgramVersionBlock();

// Replaces the program's version block (null: none) and returns the one it
// replaces. For tests of what shows the version.
const VersionBlock* SetProgramVersionBlock(const VersionBlock* block);
