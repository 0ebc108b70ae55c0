// Profile (INI) files with the semantics the program relies on: section and
// key names match without regard to letter case; a missing file, section or
// key reads as the default; the first write creates the file; a write keeps
// every other section, key, comment and line as it stands.
#pragma once

#include "platform/windows_types.h"

// Copies the value of key in section of the file into buffer (at most
// size - 1 characters, always terminated when size > 0) and returns the
// number of characters copied. Spaces around the value and one pair of
// matching quotes enclosing it are removed. A missing file, section or key
// gives the default (null stands for the empty string). Section and key are
// never null here.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName);

// Sets key in section to value, adding the section and the key when they are
// missing and creating the file when it does not exist. False when the file
// could not be read or written, and, with the file untouched, when section,
// key or value holds a line break or another control character. Section,
// key and value are never null here.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);
