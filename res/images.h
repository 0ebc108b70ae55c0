// The program's pictures: compiled in as Qt resources, found by identifier.
#pragma once

#include <span>

struct ImageResource {
    int id;
    std::span<const char* const> files;  // Qt resource paths; an icon has one file per size
    int hotSpotX = 0;                    // cursors only
    int hotSpotY = 0;
};

// The picture with the given identifier; null when there is none.
const ImageResource* FindImageResource(int id);
