/*
 * Reads and rewrites INI-style profile files line by line. Each call reads the whole file,
 * FindSection locates the first section of the given name and the extent of its key lines, and
 * then either a value is returned or the line list is edited and every line written back. Nothing
 * is cached between calls, and names match without regard to letter case.
 */
#include "platform/profile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kBlanks = " \t\r";

// " a b \t" gives "a b"; an all-blank line gives an empty view.
std::string_view Trim(std::string_view text)
{
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Bytes go to std::tolower as unsigned char, which keeps values above 0x7F valid arguments.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The name of a section header line ("[name]"), or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    // "[Files] ; note" gives "Files": text after the first ']' is ignored, a line without ']' is
    // no header, and "[]" gives an empty name.
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// Whether a line is "key=value" for the given key; the value when it is.
std::optional<std::string_view> KeyValue(std::string_view line, std::string_view key)
{
    // Splits at the first '=', so "Path = a=b" for key "path" gives "a=b".
    size_t equals = line.find('=');
    if (equals == std::string_view::npos || !SameName(Trim(line.substr(0, equals)), key))
        return std::nullopt;
    return Trim(line.substr(equals + 1));
}

std::vector<std::string> ReadLines(const char* fileName, bool* readable)
{
    std::vector<std::string> lines;
    // Binary mode passes each \r to the loop, which drops a trailing one, so LF and CRLF files
    // read alike; a missing file gives no lines.
    std::ifstream in(fileName, std::ios::binary);
    *readable = static_cast<bool>(in);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Line range of a section: the index of its header and the index one past
// its last key line (blank lines and comments at its end excluded).
struct SectionRange {
    size_t header;
    size_t endOfKeys;
};

std::optional<SectionRange> FindSection(const std::vector<std::string>& lines, std::string_view section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name || !SameName(*name, section))
            continue;
        SectionRange range{i, i + 1};
        for (size_t j = i + 1; j < lines.size() && !SectionName(lines[j]); ++j) {
            std::string_view trimmed = Trim(lines[j]);
            // Only non-blank lines not starting with ';' extend the range. For "[A]", "x=1", "",
            // "[B]" the range is header 0 and endOfKeys 2, so a new key lands after x=1 and before
            // the blank line.
            if (!trimmed.empty() && trimmed.front() != ';')
                range.endOfKeys = j + 1;
        }
        return range;
    }
    return std::nullopt;
}

std::optional<std::string> LookUp(const char* section, const char* key, const char* fileName)
{
    bool readable = false;
    std::vector<std::string> lines = ReadLines(fileName, &readable);
    auto range = FindSection(lines, section);
    if (!range)
        return std::nullopt;
    for (size_t i = range->header + 1; i < range->endOfKeys; ++i) {
        if (auto value = KeyValue(lines[i], key)) {
            // 'abc' gives abc; "a' and a lone quote stay as they are.
            if (value->size() >= 2 && (value->front() == '"' || value->front() == '\'')
                && value->back() == value->front())
                *value = value->substr(1, value->size() - 2);
            return std::string(*value);
        }
    }
    return std::nullopt;
}

// Line breaks and the other control characters have no place in a line of
// the file: written, they would end the entry and start a stray line.
bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

} // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName)
{
    if (size == 0)
        return 0;
    std::string value = LookUp(section, key, fileName)
                            .value_or(defaultValue != nullptr ? defaultValue : "");
    // A value of "hello world" with size 6 copies "hello", terminates it and returns 5.
    DWORD count = static_cast<DWORD>(std::min<size_t>(value.size(), size - 1));
    std::memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
    return count;
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName)
{
    // Checked before reading, so a rejected call leaves the file untouched.
    if (HasControlCharacter(section) || HasControlCharacter(key) || HasControlCharacter(value))
        return FALSE;
    bool readable = false;
    std::vector<std::string> lines = ReadLines(fileName, &readable);
    std::error_code ignored;
    // A file that does not exist is fine here: lines stay empty and the write creates the file.
    if (!readable && std::filesystem::exists(fileName, ignored))
        return FALSE; // rewriting a file we cannot read would lose its other entries
    std::string entry = std::string(key) + "=" + value;

    auto range = FindSection(lines, section);
    if (!range) {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    } else {
        auto keyLine = std::find_if(lines.begin() + range->header + 1, lines.begin() + range->endOfKeys,
                                    [&](const std::string& line) { return KeyValue(line, key).has_value(); });
        // A matching key line is replaced whole; otherwise the entry follows the section's last
        // key line.
        if (keyLine != lines.begin() + range->endOfKeys)
            *keyLine = entry;
        else
            lines.insert(lines.begin() + range->endOfKeys, entry);
    }

    // The text is complete before the file is truncated, and every line, the last one included,
    // ends with \n.
    std::ostringstream text;
    for (const std::string& line : lines)
        text << line << '\n';
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.close();
    // close flushes; a failed open, write or flush leaves the stream failed and gives FALSE.
    return out ? TRUE : FALSE;
}
