/*
 * Lists one folder eagerly. FindFile splits the pattern at its last "/", reads the whole folder
 * and keeps each matching name with a directory flag. FindNextFile then steps a cursor over that
 * list, and the getters read the entry just before the cursor; Close empties everything and runs
 * before each new search.
 */
#include "platform/file_find.h"

#include <dirent.h>

#include <cctype>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

bool Matches(const char* name, const char* pattern)
{
    for (; *pattern != '\0'; ++pattern, ++name) {
        if (*pattern == '*') {
            // "*" first matches nothing, then one more character each time: for "a*.TXT" against
            // "ab.txt" the tail "b.txt" fails and ".txt" matches.
            for (const char* rest = name;; ++rest) {
                if (Matches(rest, pattern + 1))
                    return true;
                if (*rest == '\0')
                    return false;
            }
        }
        if (*name == '\0')
            return false;
        if (*pattern != '?'
            && std::tolower(static_cast<unsigned char>(*pattern)) != std::tolower(static_cast<unsigned char>(*name)))
            return false;
    }
    return *name == '\0';
}

} // namespace

bool MatchesFilePattern(const std::string& name, const std::string& pattern)
{
    // "*.*" is taken as every name because the general rule would need a dot and would leave out
    // names such as "README".
    return pattern == "*.*" || Matches(name.c_str(), pattern.c_str());
}

BOOL CFileFind::FindFile(const char* pattern)
{
    Close();
    std::string text = pattern != nullptr ? pattern : "";
    size_t slash = text.rfind('/');
    // Without a "/", the current folder is searched; a pattern such as "/x" keeps "/" as its
    // folder.
    std::string folder = slash == std::string::npos ? "." : text.substr(0, slash + 1);
    std::string namePattern = slash == std::string::npos ? text : text.substr(slash + 1);
    if (folder.find_first_of("*?") != std::string::npos || namePattern.empty())
        return FALSE;

    std::error_code error;
    fs::path root = fs::absolute(folder, error).lexically_normal();
    if (error)
        return FALSE;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(root.c_str()), ::closedir);
    if (!listing)
        return FALSE;
    m_root = root.string();
    if (m_root.back() != '/')
        m_root += '/';
    while (const dirent* entry = ::readdir(listing.get())) {
        std::string name = entry->d_name;
        if (MatchesFilePattern(name, namePattern))
            m_entries.push_back({name, fs::is_directory(root / name, error)});
    }
    if (m_entries.empty())
        Close();
    return m_entries.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_next >= m_entries.size())
        return FALSE;
    ++m_next;
    // With three entries the calls return TRUE, TRUE and FALSE, the last one leaving the cursor on
    // the third entry; later calls return FALSE without moving it.
    return m_next < m_entries.size() ? TRUE : FALSE;
}

std::string CFileFind::GetFileName() const
{
    return m_next > 0 ? m_entries[m_next - 1].name : std::string();
}

BOOL CFileFind::IsDots() const
{
    std::string name = GetFileName();
    return name == "." || name == ".." ? TRUE : FALSE;
}

BOOL CFileFind::IsDirectory() const
{
    return m_next > 0 && m_entries[m_next - 1].directory ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_root.clear();
    m_entries.clear();
    m_next = 0;
}
