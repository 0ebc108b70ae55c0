/*
 * Keeps the string table in a function-local static map that is built on first use, so strings can
 * be registered during start-up in any order; a repeated id replaces the earlier text.
 */
#include "platform/string_resources.h"

#include <map>

namespace {

std::map<UINT, std::string>& StringTable()
{
    static std::map<UINT, std::string> table;
    return table;
}

} // namespace

void AddStringResource(UINT id, std::string text)
{
    StringTable()[id] = std::move(text);
}

bool LoadStringResource(UINT id, std::string& text)
{
    auto found = StringTable().find(id);
    if (found == StringTable().end())
        return false;
    text = found->second;
    return true;
}
