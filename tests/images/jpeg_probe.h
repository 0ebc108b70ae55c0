// Reading back the JPEG files the tests make: size and decoded RGB samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodedJpeg {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width x height x 3

    // The three samples of the pixel at (x, y), y = 0 the top row.
    std::vector<int> pixel(int x, int y) const;
};

// The decoded picture, or nothing when `path` is not a readable JPEG file.
std::optional<DecodedJpeg> DecodeJpeg(const std::string& path);
