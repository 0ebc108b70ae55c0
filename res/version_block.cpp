/*
 * Holds the program's compiled-in version block and the pointer that ProgramVersionBlock returns.
 * SetProgramVersionBlock swaps that pointer and returns the old one, so a test can install its own
 * block or null and later put the previous one back.
 */
#include "res/version_block.h"

namespace {

constexpr VersionString kStrings[] = {
    {"CompanyName", "Quorvane Software"},
    {"FileDescription", "Quorvane PDF to DWG Converter"},
    {"FileVersion", "2.5.0.1001"},
    {"InternalName", "quorvane"},
    {"LegalCopyright", "Copyright (C) 2026 Quorvane Software"},
    {"OriginalFilename", "quorvane"},
    {"PrivateBuild", "1001 (Linux x86-64)"},
    {"ProductName", "Quorvane PDF to DWG Converter"},
    {"ProductVersion", "2.5.0.1001"},
};

// File and product version both read 2.5.0.1001; language and code page form the one translation
// whose string table is kStrings.
constexpr VersionBlock kQuorvaneVersion = {
    {2, 5, 0, 1001}, {2, 5, 0, 1001}, 0x0409, 0x04B0, kStrings,
};

const VersionBlock* g_pProgramVersion = &kQuorvaneVersion;

}  // namespace

const VersionBlock* ProgramVersionBlock()
{
    return g_pProgramVersion;
}

const VersionBlock* SetProgramVersionBlock(const VersionBlock* block)
{
    const VersionBlock* previous = g_pProgramVersion;
    g_pProgramVersion = block;
    return previous;
}
