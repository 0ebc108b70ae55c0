// Creating files that no one else can have prepared: a new file is made
// exclusively, never through a symbolic link, and a name already taken is
// varied with a counter instead of being reused.
#pragma once

#include <string>
#include <sys/types.h>

// Creates a new file named stem + suffix or, when that name is taken,
// stem + "_1" + suffix, stem + "_2" + suffix, ... Returns a descriptor open
// for writing and sets `path` to the name made; returns -1 (and leaves
// `path` empty) when no file could be made.
int CreateUniqueFile(const std::string& stem, const std::string& suffix, mode_t mode, std::string& path);
