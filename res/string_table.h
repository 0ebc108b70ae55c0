// The program's string table.
#pragma once

// The string with the given identifier; null when there is none.
const char* FindResourceString(int id);
