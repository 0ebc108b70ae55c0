// Two of Unicode's general categories (Unicode 15.0), which text shown in a
// drawing treats apart: separators, which stand for space, and format
// characters, which are not seen at all.
#pragma once

// Separators: the classes Zs, Zl and Zp (the space, the no-break and
// typographic spaces, the line and paragraph separators).
bool IsUnicodeSeparator(char32_t character);

// Format characters: the class Cf (the soft hyphen, zero-width characters,
// direction marks, the byte order mark, tags).
bool IsUnicodeFormat(char32_t character);
