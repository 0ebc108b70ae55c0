// Checks of what the readers saw against what a test put in the drawing.
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "dwg_readers.h"
#include "reader_tools.h"

namespace dwg_readers {
namespace {

// The types GDAL's CAD driver turns into features; it leaves out hatches and
// images, and 2D polylines it cannot draw.
const std::set<std::string> kGdalTypes = {"LINE", "MTEXT"};

// The colour every drawing's layer "0" has; GDAL resolves "by layer" to it.
constexpr int kLayerZeroColor = 7;

// Each point is prefixed with a space so the result can follow a type name directly; an empty list
// gives "".
std::string Points(const std::vector<Point>& points) {
    std::string s;
    for (const Point& p : points) s += " " + Xy(p);
    return s;
}

// The points an entity is identified by, in the order Expected lists them.
std::vector<Point> KeyPoints(const Entity& e) {
    // A line is keyed by both ends in drawing order, so a line with its ends swapped does not
    // match.
    if (e.type == "LINE") return {e.start, e.end};
    if (e.type == "MTEXT" || e.type == "TEXT") return {e.insertion};
    if (e.type == "IMAGE") return {e.origin};
    std::vector<Point> points;
    if (e.type == "POLYLINE_2D")
        for (const Vertex& v : e.vertices) points.push_back(v.point);
    // For each edge only its start is taken; in a closed ring of line edges every corner is the
    // start of one edge, so the four edges of a square yield its four corners once each, as
    // SolidHatch lists them.
    if (e.type == "HATCH")
        for (const HatchLoop& loop : e.loops) {
            for (const HatchEdge& edge : loop.edges) points.push_back(edge.start);
            points.insert(points.end(), loop.vertices.begin(), loop.vertices.end());
        }
    // Other types, and polylines or hatches with nothing collected, fall back to the generic point
    // list, which is where the GDAL parser leaves its WKT coordinates.
    return points.empty() ? e.points : points;
}

// Order matters and each axis is held to the tolerance separately, so the check is a box rather
// than a distance; z is never compared.
bool SamePoints(const std::vector<Point>& a, const std::vector<Point>& b, double tolerance) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > tolerance || std::fabs(a[i].y - b[i].y) > tolerance) return false;
    return true;
}

// libdxfrw-web walks a file's objects in hash order and drops every VERTEX
// it meets before its polyline, so that it lists the polylines of AutoCAD's
// own drawings without vertices. Such a 2D polyline is held to its type and
// colour only; when the reader does list vertices, they are compared.
bool VerticesDropped(const ReaderReport& report, const Entity& e) {
    return report.reader == kLibDxfrw && e.type == "POLYLINE_2D" && e.vertices.empty();
}

// Colour is left out here so that an entity with the right shape but the wrong colour is still
// matched and reported as wrongly coloured rather than as missing. Text is compared only when the
// expectation carries some.
bool SameShape(const Entity& e, const Expected& x, double tolerance) {
    if (e.type != x.type || !SamePoints(KeyPoints(e), x.points, tolerance)) return false;
    if (!x.text.empty() && e.text != x.text) return false;
    return true;
}

// What is wrong with the colour, or "" when it is right.
std::string ColorMismatch(const ReaderReport& report, const Entity& e, const Expected& x) {
    // GDAL gives only RGB, so the expected index is turned into RGB. By-layer becomes index 7
    // first; for example, kByLayer looks up PaletteRgb(7), which the comparison tests expect to be
    // "#FFFFFF".
    if (report.reader == kGdal) {
        int shown = x.color == kByLayer ? kLayerZeroColor : x.color;
        std::string want = PaletteRgb(shown);
        // Without a palette the check fails rather than passing unchecked.
        if (want.empty()) return "no palette to check GDAL's colour " + e.rgb + " against";
        return e.rgb == want ? "" : "colour " + e.rgb + ", expected " + want + " (index " + std::to_string(x.color) + ")";
    }
    // The other readers report indices, so by-layer and by-block must appear as those exact
    // values.
    return e.color == x.color ? ""
                              : "colour index " + std::to_string(e.color) + ", expected " + std::to_string(x.color);
}

std::string Describe(const Expected& x) {
    std::string s = x.type + Points(x.points) + " colour " + std::to_string(x.color);
    if (!x.text.empty()) s += " \"" + x.text + "\"";
    return s;
}

std::string Describe(const Entity& e) {
    std::string s = e.type + (e.handle.empty() ? "" : " #" + e.handle) + Points(KeyPoints(e)) + " colour " +
                    std::to_string(e.color) + (e.rgb.empty() ? "" : " " + e.rgb);
    if (!e.text.empty()) s += " \"" + e.text + "\"";
    return s;
}

// Inclusive: a difference equal to the tolerance still counts as near.
bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

// An empty text means the text is not checked, which is why every non-MText factory passes "".
Expected Line(Point start, Point end, int color) { return {"LINE", {start, end}, color, ""}; }
Expected Polyline2D(std::vector<Point> vertices, int color) { return {"POLYLINE_2D", std::move(vertices), color, ""}; }
Expected SolidHatch(std::vector<Point> corners, int color) { return {"HATCH", std::move(corners), color, ""}; }
Expected MText(Point insertion, std::string contents, int color) {
    return {"MTEXT", {insertion}, color, std::move(contents)};
}
Expected Image(Point origin, int color) { return {"IMAGE", {origin}, color, ""}; }

::testing::AssertionResult AllAccept(const ReadBack& back) {
    // Every reader is checked, and all failures are collected before returning. A reader that
    // accepts the file but reports a version other than AC1015 still fails it.
    std::string failures;
    for (const ReaderReport& r : back.reports) {
        if (!r.ok)
            failures += "\n" + r.reader + " rejects it: " + r.error;
        else if (r.version != "AC1015")
            failures += "\n" + r.reader + " sees version \"" + r.version + "\", not AC1015";
    }
    if (failures.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << back.path << ":" << failures;
}

::testing::AssertionResult AllReadersAccept(const std::string& dwgPath) {
    return AllAccept(ReadWithAllReaders(dwgPath));
}

::testing::AssertionResult Sees(const ReaderReport& report, const std::vector<Expected>& expected,
                                double tolerance) {
    // A rejected drawing fails at once, without any entity comparison.
    if (!report.ok) return ::testing::AssertionFailure() << report.reader << " rejects the drawing: " << report.error;
    bool gdal = report.reader == kGdal;
    // For GDAL only LINE and MTEXT entities become candidates, so the other features it lists are
    // never reported as unexpected.
    std::vector<const Entity*> unmatched;
    for (const Entity& e : report.entities)
        if (!gdal || kGdalTypes.count(e.type)) unmatched.push_back(&e);

    std::string problems;
    for (const Expected& x : expected) {
        // Expectations of types that GDAL does not produce are skipped, so they are never reported
        // as missing from its report.
        if (gdal && !kGdalTypes.count(x.type)) continue;
        auto found = std::find_if(unmatched.begin(), unmatched.end(),
                                  [&](const Entity* e) { return SameShape(*e, x, tolerance); });
        // A second pass is needed only when no exact shape match was found. It accepts a libdxfrw
        // polyline without vertices of the same type, but only if its colour is right, so a
        // wrongly coloured one is reported as missing.
        if (found == unmatched.end())
            found = std::find_if(unmatched.begin(), unmatched.end(), [&](const Entity* e) {
                return e->type == x.type && VerticesDropped(report, *e) && ColorMismatch(report, *e, x).empty();
            });
        if (found == unmatched.end()) {
            problems += "\n  missing: " + Describe(x);
            continue;
        }
        // A wrong colour is reported, but the entity stays matched so that it is not listed a
        // second time as unexpected.
        if (std::string wrong = ColorMismatch(report, **found, x); !wrong.empty())
            problems += "\n  " + Describe(**found) + ": " + wrong;
        // A solid hatch needs both the pattern name "SOLID" and the solid flag; either one alone
        // is reported.
        if (x.type == "HATCH" && ((*found)->pattern != "SOLID" || !(*found)->solid))
            problems += "\n  " + Describe(**found) + ": pattern \"" + (*found)->pattern + "\"" +
                        ((*found)->solid ? " solid" : " not solid") + ", expected \"SOLID\" solid";
        // Removing the match lets each seen entity answer at most one expectation, so two
        // identical expectations need two identical entities.
        unmatched.erase(found);
    }
    // Whatever is left unmatched fails the check, so an empty expectation list fails on any
    // drawing that has entities.
    for (const Entity* e : unmatched) problems += "\n  unexpected: " + Describe(*e);
    if (problems.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << report.reader << " sees otherwise:" << problems;
}

::testing::AssertionResult AllSee(const ReadBack& back, const std::vector<Expected>& expected, double tolerance) {
    std::string failures;
    for (const ReaderReport& r : back.reports)
        if (::testing::AssertionResult seen = Sees(r, expected, tolerance); !seen) failures += "\n" + std::string(seen.message());
    if (failures.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << back.path << ":" << failures;
}

::testing::AssertionResult AllShowViewport(const ReadBack& back, Point center, double height, double width,
                                           double tolerance) {
    std::string failures;
    for (const ReaderReport& r : back.reports) {
        // The GDAL parser never fills a viewport, so GDAL is skipped rather than failed.
        if (r.reader == kGdal) continue;
        if (!r.viewport) {
            failures += "\n" + r.reader + " finds no *Active viewport";
            continue;
        }
        const Viewport& v = *r.viewport;
        // Each of the four values is held to the tolerance on its own.
        if (!Near(v.center.x, center.x, tolerance) || !Near(v.center.y, center.y, tolerance) ||
            !Near(v.height, height, tolerance) || !Near(v.width, width, tolerance)) {
            std::ostringstream s;
            // Ten digits, so that values differing only beyond the default six are still shown
            // apart.
            s.precision(10);
            s << "\n" << r.reader << " sees centre " << Xy(v.center) << " height " << v.height << " width " << v.width
              << ", expected centre " << Xy(center) << " height " << height << " width " << width;
            failures += s.str();
        }
    }
    if (failures.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << back.path << ":" << failures;
}

// Returns copies in report order; an unknown type gives an empty vector.
std::vector<Entity> OfType(const ReaderReport& report, const std::string& type) {
    std::vector<Entity> found;
    for (const Entity& e : report.entities)
        if (e.type == type) found.push_back(e);
    return found;
}

}  // namespace dwg_readers
