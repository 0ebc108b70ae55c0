/*
 * Resolves the file names the drawing kit asks for. A name that exists, or whose hint is not a
 * font, shape or drawing lookup, comes back unchanged. Otherwise the bare file name is tried in
 * each font folder in order, and a font found nowhere falls back to a big font in those folders.
 * The host services class forwards every lookup here, and g_fontSearchFolders is the list it
 * reads.
 */
#include "engine/host_file_lookup.h"

#include "engine/path_functions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

std::vector<OdString> g_fontSearchFolders;

namespace {

bool Exists(const OdString& path)
{
    std::error_code error;
    // The error_code overload reports a failed check as false rather than throwing, so an
    // unreadable path counts as missing.
    return std::filesystem::exists(path, error);
}

// File names are case-sensitive here, so only the suffix test ignores case.
bool EndsWithIgnoringCase(const OdString& text, const char* suffix)
{
    const std::string_view tail(suffix);
    if (text.size() < tail.size())
        return false;
    return std::equal(tail.begin(), tail.end(), text.end() - tail.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool IsFontOrDrawingHint(int hint)
{
    return hint == OdDbHostAppServices::kFontFile || hint == OdDbHostAppServices::kCompiledShapeFile ||
           hint == OdDbHostAppServices::kTrueTypeFontFile || hint == OdDbHostAppServices::kXRefDrawing;
}

// A name of at least five characters, so that ".ttf" alone does not count.
bool HasSuffix(const OdString& name, const char* suffix)
{
    return name.size() >= 5 && EndsWithIgnoringCase(name, suffix);
}

}  // namespace

OdString FindHostFile(const OdString& name, OdDbDatabase* /*database*/, int hint)
{
    if (Exists(name) || !IsFontOrDrawingHint(hint))
        return name;

    const OdString fileName = GetPathFileName(name);
    // TrueType names come back bare without any folder search: "/x/arial.ttf" gives "arial.ttf".
    if (HasSuffix(fileName, ".ttf") || HasSuffix(fileName, ".ttc"))
        return fileName;

    const bool isDrawing = hint == OdDbHostAppServices::kXRefDrawing;
    for (const OdString& folder : g_fontSearchFolders) {
        OdString candidate = folder + fileName;
        // Font and shape lookups add ".shx" unless it is already there: folder "f/" and name "txt"
        // try "f/txt.shx".
        if (!isDrawing && candidate.size() >= 5 && !EndsWithIgnoringCase(candidate, ".shx"))
            candidate += ".shx";
        if (Exists(candidate))
            return candidate;
    }
    // A referenced drawing found in no folder comes back as its bare name, without the big-font
    // fallback.
    if (isDrawing)
        return fileName;

    // The first folder that holds gbcbig.shx answers for any font found nowhere.
    for (const OdString& folder : g_fontSearchFolders) {
        const OdString bigFont = folder + "gbcbig.shx";
        if (Exists(bigFont))
            return bigFont;
    }
    return fileName;
}

OdString LumetraHostAppServices::findFile(const OdString& name, OdDbDatabase* database, FindFileHint hint)
{
    return FindHostFile(name, database, hint);
}
