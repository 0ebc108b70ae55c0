// Two writes of one database differ only in the creation and update dates:
// those of the header variables and those of the auxiliary header.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

inline void ExpectSameOutsideTheDates(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second) {
  ASSERT_EQ(first.size(), second.size());
  // A section's locator in the file header: record number, address, size.
  auto located = [&](int record) {
    uint32_t address, size;
    std::memcpy(&address, first.data() + 0x1A + 9 * record, 4);
    std::memcpy(&size, first.data() + 0x1E + 9 * record, 4);
    return std::pair{address, size};
  };
  const auto [variables, variablesSize] = located(0);
  const auto [aux, auxSize] = located(5);
  ASSERT_LE(variables + variablesSize, first.size());
  ASSERT_EQ(auxSize, 123u);
  const uint32_t auxDates = aux + 63, auxDatesSize = 16;
  for (size_t i = 0; i < first.size(); ++i) {
    if (i >= variables && i < variables + variablesSize) continue;
    if (i >= auxDates && i < auxDates + auxDatesSize) continue;
    ASSERT_EQ(first[i], second[i]) << "at byte " << i;
  }
}
