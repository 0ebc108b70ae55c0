// Reads a drawing back with three DWG readers written by others and checks
// what they saw. A drawing counts as valid only when every reader accepts it.
//
//   #include "dwg_readers.h"
//   using namespace dwg_readers;
//
//   ReadBack back = ReadWithAllReaders(path);
//   ASSERT_TRUE(AllAccept(back));
//   EXPECT_TRUE(AllSee(back, {
//       Line({0, 0}, {100, 50}, 1),
//       Polyline2D({{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 256),
//       SolidHatch({{0, 0}, {10, 0}, {10, 10}}, 5),
//       MText({72, 700}, "{\\fArial|b0|i0;Hello}", 256),
//       Image({10, 20}, 256)}));
//   EXPECT_TRUE(AllShowViewport(back, {306, 396}, 792, 612));
//
// Or, in one step, ASSERT_TRUE(AllReadersAccept(path)).
//
// The readers: GDAL's CAD driver (ogrinfo), and @mlightcad/libredwg-web and
// @mlightcad/libdxfrw-web run by node on tests/readers/read-dwg.mjs.
// `read-dwg <file.dwg>` prints the three reports for debugging.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dwg_readers {

inline constexpr const char* kGdal = "gdal";
inline constexpr const char* kLibreDwg = "libredwg-web";
inline constexpr const char* kLibDxfrw = "libdxfrw-web";

// Colour indexes with a meaning of their own.
inline constexpr int kByBlock = 0;
inline constexpr int kByLayer = 256;

struct Point {
    double x = 0, y = 0, z = 0;
};

struct Vertex {
    Point point;
    int flags = 0;
};

struct HatchEdge {
    std::string type;  // "LINE" (with start and end), "ARC", ...
    Point start, end;
};

struct HatchLoop {
    int flags = 0;
    std::vector<HatchEdge> edges;  // an edge-defined loop
    std::vector<Point> vertices;   // a polyline loop
};

// One model-space entity as a reader reports it. Which fields are filled
// depends on the type. GDAL fills type, layer, rgb, color (the lowest index
// of that RGB), text, points, and start/end of a LINE or insertion of an
// MTEXT.
struct Entity {
    std::string type;    // "LINE", "POLYLINE_2D", "HATCH", "MTEXT", "IMAGE", or the reader's own name
    std::string handle;  // upper-case hex; empty from GDAL
    std::string layer;
    int color = -1;      // colour index (kByLayer, kByBlock, 1..255); -1 when unknown
    std::string rgb;     // GDAL only: "#RRGGBB", the colour it resolved
    Point start, end;                 // LINE
    int flags = 0, curveType = 0;     // POLYLINE_2D
    std::vector<Vertex> vertices;     // POLYLINE_2D
    std::string pattern;              // HATCH
    bool solid = false;               // HATCH
    std::vector<HatchLoop> loops;     // HATCH
    std::string text;                 // MTEXT (and GDAL's TEXT)
    Point insertion;                  // MTEXT
    double height = 0, width = 0;     // MTEXT: text height, reference width
    int attachment = 0;               // MTEXT: 1 top left ... 7 bottom left ... 9 bottom right
    Point direction;                  // MTEXT: direction of the text's lines
    Point origin, u, v;               // IMAGE: insertion point, pixel vectors
    double pixelsWide = 0, pixelsHigh = 0;  // IMAGE
    bool clip = false;                // IMAGE
    std::string file;                 // IMAGE: file name of its definition
    std::vector<Point> points;        // GDAL: the geometry's points
};

struct ImageDef {
    std::string handle, file;
    double pixelsWide = 0, pixelsHigh = 0;
};

struct Viewport {  // the "*Active" viewport record
    Point center;
    double height = 0, width = 0;
};

struct ReaderReport {
    std::string reader;         // kGdal, kLibreDwg or kLibDxfrw
    std::string readerVersion;  // of the reader itself
    bool ok = false;            // accepted without any error
    std::string error;          // why not, when !ok
    std::string version;        // drawing version the reader saw, e.g. "AC1015"
    std::vector<Entity> entities;
    std::vector<ImageDef> imageDefs;
    std::optional<Viewport> viewport;  // GDAL reports none
    std::vector<std::string> messages;  // the reader's own diagnostics
};

struct ReadBack {
    std::string path;
    std::vector<ReaderReport> reports;  // GDAL, libredwg-web, libdxfrw-web
    const ReaderReport& report(const std::string& reader) const;
};

ReadBack ReadWithAllReaders(const std::string& dwgPath);
ReaderReport ReadWithGdal(const std::string& dwgPath);
ReaderReport ReadWithNode(const std::string& reader, const std::string& dwgPath);

// Human-readable dump of a report, as `read-dwg` prints it.
std::string Describe(const ReaderReport& report);

// ---- what a test put in -------------------------------------------------

// Points are compared in x and y. The first point is what the entity type
// is found by: LINE start then end; POLYLINE_2D all vertices in order
// (control and fit vertices alike); HATCH the corners of its one loop, in
// order; MTEXT the insertion point; IMAGE the origin.
struct Expected {
    std::string type;
    std::vector<Point> points;
    int color = kByLayer;
    std::string text;  // MTEXT contents, compared when not empty
};

Expected Line(Point start, Point end, int color = kByLayer);
Expected Polyline2D(std::vector<Point> vertices, int color = kByLayer);
Expected SolidHatch(std::vector<Point> corners, int color = kByLayer);
Expected MText(Point insertion, std::string contents, int color = kByLayer);
Expected Image(Point origin, int color = kByLayer);

inline constexpr double kTolerance = 1e-6;

// Each accepts the drawing: read without error, version "AC1015".
::testing::AssertionResult AllAccept(const ReadBack& back);
::testing::AssertionResult AllReadersAccept(const std::string& dwgPath);

// The reader's model space holds exactly the expected entities, in any
// order, with matching type, points and colour; a HATCH must be the solid
// fill "SOLID". GDAL, which leaves out hatches, images and 2D polylines, is
// held to LINE and MTEXT, its colours compared as RGB ("by layer" is layer
// "0"'s white). libdxfrw-web drops the vertices of polylines, AutoCAD's
// too: a 2D polyline it lists without vertices is held to type and colour.
::testing::AssertionResult Sees(const ReaderReport& report, const std::vector<Expected>& expected,
                                double tolerance = kTolerance);
::testing::AssertionResult AllSee(const ReadBack& back, const std::vector<Expected>& expected,
                                  double tolerance = kTolerance);

// The "*Active" viewport has this centre, height and width (GDAL skipped).
::testing::AssertionResult AllShowViewport(const ReadBack& back, Point center, double height,
                                           double width, double tolerance = kTolerance);

// The entities of one type in a report, in the reader's order.
std::vector<Entity> OfType(const ReaderReport& report, const std::string& type);

}  // namespace dwg_readers
