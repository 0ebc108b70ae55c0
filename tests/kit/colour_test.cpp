// RGB colours to colour indexes, and an entity's colour with its sub-entities.
#include <gtest/gtest.h>

#include "kit/kit.h"

namespace {

// Sets an exact RGB colour and returns the palette index the colour maps it to.
uint16_t indexOf(uint8_t r, uint8_t g, uint8_t b) {
  OdCmColor colour;
  colour.setRGB(r, g, b);
  return colour.colorIndex();
}

TEST(ColourTest, ExactPaletteColoursGetTheirOwnIndex) {
  // Indexes whose RGB another entry shares, such as 1 with 10 and 255 with 7, must give the one
  // listed here.
  for (uint16_t index : {1, 2, 3, 4, 5, 6, 8, 9, 12, 37, 154, 250, 254, 255}) {
    const OdAciRgb& entry = odAciPaletteEntry(index);
    EXPECT_EQ(indexOf(entry.red, entry.green, entry.blue), index) << index;
  }
}

// Index 7 shows black on a white background: white and near-white colours
// take 255, white on every background.
TEST(ColourTest, WhiteAndNearWhiteTake255NeverTheBackgroundContrastColour) {
  // Steps of 5 reach 255 on every channel, so pure white and its neighbours are among the 52 x 52
  // x 52 colours tried.
  for (int r = 0; r < 256; r += 5)
    for (int g = 0; g < 256; g += 5)
      for (int b = 0; b < 256; b += 5) EXPECT_NE(indexOf(r, g, b), 7) << r << " " << g << " " << b;
  for (const OdAciRgb rgb : {OdAciRgb{255, 255, 255}, OdAciRgb{250, 250, 250}, OdAciRgb{255, 255, 245}})
    EXPECT_EQ(indexOf(rgb.red, rgb.green, rgb.blue), 255);
}

TEST(ColourTest, PaletteHasTheStandardEntries) {
  struct Case {
    uint16_t index;
    OdAciRgb rgb;
  };
  // Indexes 1 and 10 share red, and 7 and 255 share white; this is why the conversions above must
  // choose between them.
  for (const Case& c : {Case{1, {255, 0, 0}}, Case{7, {255, 255, 255}}, Case{8, {128, 128, 128}},
                        Case{9, {192, 192, 192}}, Case{10, {255, 0, 0}}, Case{11, {255, 127, 127}},
                        Case{21, {255, 159, 127}}, Case{250, {51, 51, 51}}, Case{255, {255, 255, 255}}}) {
    const OdAciRgb& entry = odAciPaletteEntry(c.index);
    EXPECT_EQ(entry.red, c.rgb.red) << c.index;
    EXPECT_EQ(entry.green, c.rgb.green) << c.index;
    EXPECT_EQ(entry.blue, c.rgb.blue) << c.index;
  }
}

// Steps of 15 also end on 255 on each channel.
TEST(ColourTest, EveryRgbColourGetsAnIndexFrom1To255) {
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15) {
        const uint16_t index = indexOf(r, g, b);
        EXPECT_GE(index, 1);
        EXPECT_LE(index, 255);
      }
  // A colour one step off black, which the grid never reaches.
  const uint16_t nearlyBlack = indexOf(0, 0, 1);
  EXPECT_GE(nearlyBlack, 1);
  EXPECT_LE(nearlyBlack, 255);
}

TEST(ColourTest, EntityColourReachesThePolylinesVertices) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
  polyline->appendVertex(vertex.get());
  // The second argument decides whether the vertices follow: true copies 5 to them, and false
  // below leaves them at 5.
  polyline->setColorIndex(5, true);
  EXPECT_EQ(polyline->colorIndex(), 5);
  EXPECT_EQ(polyline->vertices()[0].colorIndex(), 5);

  polyline->setColorIndex(3, false);
  EXPECT_EQ(polyline->vertices()[0].colorIndex(), 5);
  // 257 lies outside the colour indexes and throws.
  EXPECT_THROW(polyline->setColorIndex(257), OdError);
}

}  // namespace
