// The drawing's code page, Windows 1252: how its 8-bit text codes map to
// Unicode and back.
#pragma once

#include <optional>

// The Unicode character of a code (the 32 codes 0x80 to 0x9F are mostly
// typographic characters; the five unassigned ones stay control codes).
char32_t FromCodePage1252(unsigned char code);

// The code of a Unicode character, or nothing when the code page lacks it.
std::optional<unsigned char> ToCodePage1252(char32_t character);
