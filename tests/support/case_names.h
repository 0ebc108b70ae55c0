// Readable names for the cases of table-driven tests. Left alone, gtest names
// a case by its index and prints its parameter as raw bytes; with these a
// failing case says which one it is, in the test name and in the
// "GetParam() =" line (each table defines a PrintTo that shows its case).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace case_names {

// A test-name part made of the case's index, "_" and its text: letters and
// digits kept, every other run of characters one "_", the text cut after 40
// characters. The index keeps the names of similar texts apart
// ("3_docs_plan_pdf"), and a name is never the bare number that CMake's test
// discovery would replace by the printed parameter.
inline std::string Numbered(std::size_t index, std::string_view text)
{
    std::string name = std::to_string(index) + '_';
    for (char c : text.substr(0, 40)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (name.back() != '_')
            name += '_';
    }
    return name;
}

// Name generator from one text of each case: `case_names::ByField<&PathCase::path>()`.
template <auto field>
struct ByField {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return Numbered(info.index, std::string_view(info.param.*field));
    }
};

// Name generator for cases that carry a name written as a test name.
struct ByName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

// A text as a quoted, escaped literal, for PrintTo: "\x00$".
inline std::string Quoted(std::string_view text)
{
    return testing::PrintToString(std::string(text));
}

} // namespace case_names
