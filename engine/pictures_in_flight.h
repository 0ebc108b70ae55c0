// Pictures whose PPM is written and whose JPEG is yet to be made: the
// drawing thread makes the JPEGs while the pages go on, so several PPMs can
// lie on the disk at once. A new one waits until there is room: at most
// kMaxPictures of them, and no more than kMaxBytes of PPM together, unless
// it would be the only one, so that a large picture takes no more disk
// than it would alone.
#pragma once

#include <cstdint>

class PictureInFlight {
public:
    static constexpr int kMaxPictures = 4;
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{64} << 20;

    // Waits for room for a PPM of `ppmBytes`, then counts it until the end
    // of this object's life.
    explicit PictureInFlight(std::uint64_t ppmBytes);
    ~PictureInFlight();
    PictureInFlight(const PictureInFlight&) = delete;
    PictureInFlight& operator=(const PictureInFlight&) = delete;

private:
    std::uint64_t bytes_;
};
