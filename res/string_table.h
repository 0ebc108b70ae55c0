// The program's string table.
#pragma once

// Adds the program's strings to the platform's string table; running it again
// changes nothing.
void RegisterStringResources();
