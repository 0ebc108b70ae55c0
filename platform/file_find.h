// File search over one folder: the entries whose names match a pattern, in
// the order the file system lists them, "." and ".." included. Names match
// without regard to letter case; "*" stands for any run of characters, "?"
// for one, and "*.*" for every name.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_types.h"

class CFileFind {
public:
    CFileFind() = default;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // Starts a search for folder + "/" + name pattern; the folder may be
    // relative to the current folder, and wildcards stand only in the last
    // part. TRUE when at least one entry matches. Call FindNextFile before
    // asking for the first entry.
    BOOL FindFile(const char* pattern);

    // Moves to the next entry; FALSE when that entry is the last one (it can
    // still be asked for).
    BOOL FindNextFile();

    // The searched folder as an absolute path ending with "/".
    std::string GetRoot() const { return m_root; }
    std::string GetFileName() const;
    std::string GetFilePath() const { return m_root + GetFileName(); }
    BOOL IsDots() const;
    BOOL IsDirectory() const;

    void Close();

private:
    struct Entry {
        std::string name;
        bool directory;
    };

    std::string m_root;
    std::vector<Entry> m_entries;
    size_t m_next = 0; // index of the entry FindNextFile moves to
};

// Whether a name matches a search pattern, as the search matches them.
bool MatchesFilePattern(const std::string& name, const std::string& pattern);
