/*
 * Splits path text separated by "/" by searching from the end for the last separator and, for the
 * title, the last dot.
 */
#include "engine/path_functions.h"

namespace {

constexpr char kSeparator = '/';

}  // namespace

std::string GetPathFileName(const std::string& path)
{
    const auto separator = path.rfind(kSeparator);
    if (separator == std::string::npos)
        return {};
    return path.substr(separator + 1);
}

std::string GetPathTitle(const std::string& path)
{
    const auto separator = path.rfind(kSeparator);
    if (separator == std::string::npos)
        return {};
    const auto dot = path.rfind('.');
    // A file name without a dot is its own title.
    if (dot == std::string::npos || dot < separator)
        return path.substr(separator + 1);
    return path.substr(separator + 1, dot - separator - 1);
}

std::string GetPathFolder(const std::string& path)
{
    const auto separator = path.rfind(kSeparator);
    if (separator == std::string::npos)
        return {};
    // The folder keeps its trailing "/", so a file name can be appended directly.
    return path.substr(0, separator + 1);
}
