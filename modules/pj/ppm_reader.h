// Reading a binary PPM ("P6") picture into 8-bit RGB.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> samples;  // width x height x 3, row after row, top row first
};

// The picture in `path`, its samples scaled from the file's maximum (1 to
// 65535; two bytes a sample above 255) to 0..255; nothing when the file is
// missing, is not a P6 file, has a size of 0 or a maximum outside 1..65535,
// or holds fewer samples than its header announces.
std::optional<RgbPicture> ReadPpm(const std::string& path);
