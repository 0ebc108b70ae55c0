// Opening the PPM picture the module reads.
#pragma once

#include <string>

// Opens `path` for reading and returns its descriptor, or -1. A symbolic
// link is never followed, with one exception: "/proc/self/fd/N", the name
// of this process's own open descriptor N, opens the very file that
// descriptor holds, whatever has been put under the file's name since; it
// must be a regular file.
int OpenPictureFile(const std::string& path);
