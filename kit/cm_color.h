// Colour values: an RGB colour, or an AutoCAD Color Index.
#pragma once

#include <cstdint>

class OdCmColor {
 public:
  enum ColorMethod { kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3 };

  // Puts the colour in the by-colour method.
  void setRGB(uint8_t red, uint8_t green, uint8_t blue);
  void setColorIndex(uint16_t index);
  ColorMethod colorMethod() const { return method_; }
  uint8_t red() const { return red_; }
  uint8_t green() const { return green_; }
  uint8_t blue() const { return blue_; }
  // The index itself, 256 by layer, 0 by block, and for an RGB colour the
  // nearest palette entry among 1 to 255, never 7 (white is 255).
  uint16_t colorIndex() const;

 private:
  ColorMethod method_ = kByLayer;
  uint16_t index_ = 256;
  uint8_t red_ = 0, green_ = 0, blue_ = 0;
};

// The standard 256-entry palette: red, green and blue of index 0 to 255.
struct OdAciRgb {
  uint8_t red, green, blue;
};
const OdAciRgb& odAciPaletteEntry(uint16_t index);
uint16_t odNearestAciIndex(uint8_t red, uint8_t green, uint8_t blue);
