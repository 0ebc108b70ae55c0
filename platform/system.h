// The operating-system calls the program makes, over POSIX. Free of Qt so
// that the conversion engine can use it.
#pragma once

#include <string>

#include "platform/windows_types.h"

// Temporary folder: $TMPDIR when set and not empty, else "/tmp/". Returned
// as the environment gives it (a trailing "/" is not added).
std::string GetTempPathA();

// Removes a file; false when it could not be removed.
bool DeleteFileA(const char* path);

// Full path of the running executable.
std::string GetModuleFileNameA();

// Shared-module loading: a handle, or null when the module cannot be loaded.
void* LoadLibraryA(const char* path);
void* GetProcAddress(void* module, const char* name);
bool FreeLibrary(void* module);

// Handle of the program's own module, for lookups in the program itself.
HINSTANCE AfxGetInstanceHandle();

// A message about a failed system call with its reason: `text`, ": " and the
// system's text for `error` (an errno value), "Can't open file /out/a.dwg:
// Permission denied". An error of 0 (no reason known) leaves `text` alone.
std::string WithSystemReason(const std::string& text, int error);
