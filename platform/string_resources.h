// The program's string table. The resources register their strings once at
// start-up; dialogs and messages load them by id.
#pragma once

#include <string>

#include "platform/windows_types.h"

// Adds a string to the table, replacing one of the same id.
void AddStringResource(UINT id, std::string text);

// The string of the given id; false, and text unchanged, when there is none.
bool LoadStringResource(UINT id, std::string& text);
