/*
 * Answers whether a character lies in the separator or format tables by a binary search over
 * sorted, disjoint ranges of code points.
 */
#include "engine/unicode_classes.h"

#include <algorithm>
#include <iterator>

namespace {

struct Range {
    char32_t first, last;
};

constexpr Range kSeparators[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
    {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

constexpr Range kFormats[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// The ranges are sorted and apart.
template <size_t N>
bool IsIn(const Range (&ranges)[N], char32_t character)
{
    // upper_bound finds the first range that starts above the character, so only the range before
    // it can hold the character. For 0x2005 that first range is {0x2028, 0x2029}, and the one
    // before is {0x2000, 0x200A}.
    const Range* after = std::upper_bound(std::begin(ranges), std::end(ranges), character,
                                          [](char32_t c, const Range& range) { return c < range.first; });
    // A character below the first range's start leaves after at begin, so no range holds it.
    return after != std::begin(ranges) && character <= std::prev(after)->last;
}

} // namespace

bool IsUnicodeSeparator(char32_t character)
{
    return IsIn(kSeparators, character);
}

bool IsUnicodeFormat(char32_t character)
{
    return IsIn(kFormats, character);
}
