#include "kit/cm_color.h"

#include <array>

#include "kit/od_error.h"

namespace {

using Palette = std::array<OdAciRgb, 256>;

constexpr uint16_t kBackgroundContrast = 7;

// Indices 10 to 249 run through 24 hues, 15 degrees apart, ten shades
// each: the full colour and its half-white tint, each at full value, 80 %,
// 60 %, 50 % and 30 %, every component truncated.
OdAciRgb shadeOfHue(int hueIndex, int shade) {
  const double degrees = 15.0 * hueIndex;
  const int sector = static_cast<int>(degrees / 60.0);
  const double rising = (degrees - 60.0 * sector) / 60.0;
  double rgb[3];
  switch (sector) {
    case 0: rgb[0] = 1, rgb[1] = rising, rgb[2] = 0; break;
    case 1: rgb[0] = 1 - rising, rgb[1] = 1, rgb[2] = 0; break;
    case 2: rgb[0] = 0, rgb[1] = 1, rgb[2] = rising; break;
    case 3: rgb[0] = 0, rgb[1] = 1 - rising, rgb[2] = 1; break;
    case 4: rgb[0] = rising, rgb[1] = 0, rgb[2] = 1; break;
    default: rgb[0] = 1, rgb[1] = 0, rgb[2] = 1 - rising; break;
  }
  static constexpr double kValues[] = {1.0, 0.8, 0.6, 0.5, 0.3};
  const double value = kValues[shade / 2];
  const bool tint = shade % 2 == 1;
  uint8_t out[3];
  for (int i = 0; i < 3; ++i) {
    const double component = 255.0 * (tint ? (1.0 + rgb[i]) / 2.0 : rgb[i]) * value;
    out[i] = static_cast<uint8_t>(component);
  }
  return {out[0], out[1], out[2]};
}

Palette makePalette() {
  Palette palette{};
  const OdAciRgb first[10] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                              {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  for (int i = 0; i < 10; ++i) palette[i] = first[i];
  for (int i = 10; i < 250; ++i) palette[i] = shadeOfHue(i / 10 - 1, i % 10);
  const uint8_t greys[6] = {51, 91, 132, 173, 214, 255};
  for (int i = 0; i < 6; ++i) palette[250 + i] = {greys[i], greys[i], greys[i]};
  return palette;
}

const Palette& makePaletteOnce() {
  static const Palette palette = makePalette();
  return palette;
}

}  // namespace

const OdAciRgb& odAciPaletteEntry(uint16_t index) {
  if (index > 255) throw OdError(eInvalidIndex);
  return makePaletteOnce()[index];
}

// Nearest by squared Euclidean distance over red, green and blue, among
// entries 1 to 255 but 7; of equally near entries the lowest index wins.
// Index 7 is white only on a dark background and black on a white one;
// index 255 is the same white on every background and takes its place.
// Drawings use few colours, one after another: the last answer is kept.
uint16_t odNearestAciIndex(uint8_t red, uint8_t green, uint8_t blue) {
  static const Palette& palette = makePaletteOnce();
  thread_local uint32_t lastColour = 0xFFFFFFFF;
  thread_local uint16_t lastIndex = 0;
  const uint32_t colour = static_cast<uint32_t>(red) << 16 | green << 8 | blue;
  if (colour == lastColour) return lastIndex;
  uint16_t best = 1;
  int bestDistance = 1 << 30;
  for (uint16_t index = 1; index <= 255; ++index) {
    if (index == kBackgroundContrast) continue;
    const OdAciRgb& entry = palette[index];
    const int dr = entry.red - red, dg = entry.green - green, db = entry.blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = index;
    }
  }
  lastColour = colour;
  lastIndex = best;
  return best;
}

void OdCmColor::setRGB(uint8_t red, uint8_t green, uint8_t blue) {
  method_ = kByColor;
  red_ = red;
  green_ = green;
  blue_ = blue;
}

void OdCmColor::setColorIndex(uint16_t index) {
  if (index > 256) throw OdError(eInvalidIndex);
  method_ = index == 256 ? kByLayer : index == 0 ? kByBlock : kByACI;
  index_ = index;
}

uint16_t OdCmColor::colorIndex() const {
  return method_ == kByColor ? odNearestAciIndex(red_, green_, blue_) : index_;
}
