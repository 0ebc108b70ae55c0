/*
 * Runs the three DWG readers on one file and turns their reports into text. ReadWithAllReaders
 * starts GDAL and the two node-based readers at the same time and collects their reports in a
 * fixed order. report() finds a report by reader name. Describe prints a report's header, each
 * entity through DescribeEntity, the image definitions, the active viewport and the reader's own
 * messages.
 */
#include "dwg_readers.h"
#include "reader_tools.h"

#include <future>
#include <sstream>
#include <stdexcept>

namespace dwg_readers {

// Prints only x and y, with ten significant digits, for example "(306, 396)".
std::string Xy(const Point& p) {
    std::ostringstream s;
    s.precision(10);
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

namespace {

// One indented line per entity with the fields of its type. Polyline vertices, hatch loops and
// GDAL points continue on further lines below it.
void DescribeEntity(std::ostream& s, const Entity& e) {
    s << "  " << e.type;
    if (!e.handle.empty()) s << " #" << e.handle;
    s << " layer \"" << e.layer << "\" colour " << e.color;
    if (!e.rgb.empty()) s << " " << e.rgb;
    if (e.type == "LINE") s << " " << Xy(e.start) << " -> " << Xy(e.end);
    if (e.type == "POLYLINE_2D") {
        s << " flags " << e.flags << " curve " << e.curveType << "\n   ";
        // Each vertex as its point and its flags, for example " (1, 2)/0".
        for (const Vertex& v : e.vertices) s << " " << Xy(v.point) << "/" << v.flags;
    }
    if (e.type == "HATCH") {
        s << " \"" << e.pattern << "\"" << (e.solid ? " solid" : "");
        for (const HatchLoop& loop : e.loops) {
            s << "\n    loop " << loop.flags << ":";
            for (const HatchEdge& edge : loop.edges) s << " " << edge.type << Xy(edge.start) << Xy(edge.end);
            for (const Point& p : loop.vertices) s << " " << Xy(p);
        }
    }
    if (e.type == "MTEXT" || e.type == "TEXT")
        s << " at " << Xy(e.insertion) << " height " << e.height << " width " << e.width << " \"" << e.text
          << "\"";
    if (e.type == "IMAGE")
        s << " at " << Xy(e.origin) << " u " << Xy(e.u) << " v " << Xy(e.v) << " " << e.pixelsWide << "x"
          << e.pixelsHigh << (e.clip ? " clipped" : "") << " \"" << e.file << "\"";
    // Point lists are printed for other types only. LINE, MTEXT and TEXT already show their start,
    // end or insertion on the line above.
    if (!e.points.empty() && e.type != "LINE" && e.type != "MTEXT" && e.type != "TEXT") {
        s << "\n   ";
        for (const Point& p : e.points) s << " " << Xy(p);
    }
    s << "\n";
}

}  // namespace

const ReaderReport& ReadBack::report(const std::string& reader) const {
    for (const ReaderReport& r : reports)
        if (r.reader == reader) return r;
    // A name that matches no report throws out_of_range.
    throw std::out_of_range("no report of " + reader);
}

// The three readers are separate programs; they read the file side by side.
ReadBack ReadWithAllReaders(const std::string& dwgPath) {
    auto gdal = std::async(std::launch::async, ReadWithGdal, dwgPath);
    auto libreDwg = std::async(std::launch::async, ReadWithNode, std::string(kLibreDwg), dwgPath);
    auto libDxfrw = std::async(std::launch::async, ReadWithNode, std::string(kLibDxfrw), dwgPath);
    ReadBack back;
    back.path = dwgPath;
    // Each get() waits for its reader and rethrows any exception that reader threw. The reports
    // are stored in the order GDAL, libredwg-web, libdxfrw-web.
    back.reports.push_back(gdal.get());
    back.reports.push_back(libreDwg.get());
    back.reports.push_back(libDxfrw.get());
    return back;
}

std::string Describe(const ReaderReport& r) {
    std::ostringstream s;
    // For a rejected file, the reader's error follows the word REJECTED.
    s << r.reader << " " << r.readerVersion << ": " << (r.ok ? "accepted" : "REJECTED: " + r.error) << "\n";
    s << "  drawing version \"" << r.version << "\", " << r.entities.size() << " model-space entities\n";
    for (const Entity& e : r.entities) DescribeEntity(s, e);
    for (const ImageDef& d : r.imageDefs)
        s << "  IMAGEDEF #" << d.handle << " \"" << d.file << "\" " << d.pixelsWide << "x" << d.pixelsHigh << "\n";
    // The viewport line is printed only when the reader reported the "*Active" viewport.
    if (r.viewport)
        s << "  *Active viewport centre " << Xy(r.viewport->center) << " height " << r.viewport->height << " width "
          << r.viewport->width << "\n";
    for (const std::string& m : r.messages) s << "  says: " << m << "\n";
    return s.str();
}

}  // namespace dwg_readers
