// GDAL's CAD driver through ogrinfo. It reports model-space entities as
// features of one layer per drawing layer, with the entity kind in the field
// "cadgeom_type", the colour resolved to RGB in "color", and the geometry as
// WKT; the header variables come as "$NAME=value" metadata lines.
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "dwg_readers.h"
#include "reader_tools.h"
#include "run_program.h"

namespace dwg_readers {
namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// "CADLine" -> "LINE", "CADLWPolyline" -> "LWPOLYLINE", "CADPolyline3D" -> "POLYLINE_3D".
std::string EntityType(std::string cadType) {
    if (StartsWith(cadType, "CAD")) cadType = cadType.substr(3);
    std::string type;
    for (char c : cadType) type += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (type == "POLYLINE3D") return "POLYLINE_3D";
    if (type == "POLYLINE2D") return "POLYLINE_2D";
    return type;
}

// All coordinate tuples of a WKT geometry, whatever its nesting.
std::vector<Point> WktPoints(const std::string& wkt) {
    std::vector<Point> points;
    size_t open = wkt.find('(');
    if (open == std::string::npos) return points;
    std::string body;
    for (char c : wkt.substr(open)) body += (c == '(' || c == ')') ? ' ' : c;
    std::stringstream tuples(body);
    std::string tuple;
    while (std::getline(tuples, tuple, ',')) {
        std::stringstream coords(tuple);
        Point p;
        if (coords >> p.x >> p.y) {
            if (!(coords >> p.z)) p.z = 0;
            points.push_back(p);
        }
    }
    return points;
}

bool IsWktLine(const std::string& trimmed) {
    static const char* kinds[] = {"POINT", "LINESTRING", "CIRCULARSTRING", "POLYGON", "MULTI", "GEOMETRYCOLLECTION",
                                  "COMPOUNDCURVE", "CURVEPOLYGON"};
    for (const char* k : kinds)
        if (StartsWith(trimmed, k)) return true;
    return false;
}

// GDAL gives colours as RGB; the lowest index of that colour stands for it.
int PaletteIndex(const std::string& rgb) {
    for (int i = 1; i < 256; ++i)
        if (PaletteRgb(i) == rgb) return i;
    return -1;
}

// Gives the entity the type-specific fields the other readers fill.
void Complete(Entity& e) {
    if (e.type == "LINE" && e.points.size() == 2) {
        e.start = e.points[0];
        e.end = e.points[1];
    }
    if ((e.type == "MTEXT" || e.type == "TEXT") && !e.points.empty()) e.insertion = e.points[0];
}

void ParseOgrinfo(const std::string& out, ReaderReport& report) {
    std::stringstream lines(out);
    std::string line, layer;
    Entity* current = nullptr;
    while (std::getline(lines, line)) {
        std::string trimmed = Trim(line);
        if (StartsWith(trimmed, "$ACADVER=")) {
            report.version = trimmed.substr(9);
        } else if (StartsWith(line, "Layer name: ")) {
            layer = line.substr(12);
        } else if (StartsWith(line, "OGRFeature(")) {
            report.entities.push_back(Entity{});
            current = &report.entities.back();
            current->layer = layer;
        } else if (current && StartsWith(trimmed, "cadgeom_type (String) = ")) {
            current->type = EntityType(trimmed.substr(24));
        } else if (current && StartsWith(trimmed, "color (String) = #")) {
            current->rgb = trimmed.substr(17, 7);  // "#RRGGBB", the alpha dropped
        } else if (current && StartsWith(trimmed, "text (String) = ")) {
            current->text = line.substr(line.find(" = ") + 3);
        } else if (current && IsWktLine(trimmed)) {
            current->points = WktPoints(trimmed);
        }
    }
    for (Entity& e : report.entities) {
        Complete(e);
        e.color = PaletteIndex(e.rgb);
    }
}

// Anything GDAL or its DWG library says is an error: ogrinfo's "ERROR n:"
// and "FAILURE:" (whose reason follows on the next line), and libopencad's
// "File is corrupted (...)".
std::string ErrorLines(const std::string& text) {
    std::stringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        std::string trimmed = Trim(line);
        if (StartsWith(trimmed, "FAILURE") && std::getline(lines, line)) trimmed += " " + Trim(line);
        if (trimmed.find("ERROR") != std::string::npos || StartsWith(trimmed, "FAILURE") ||
            trimmed.find("is corrupted") != std::string::npos)
            found += (found.empty() ? "" : "; ") + trimmed;
    }
    return found;
}

std::string GdalVersion() {
    static std::once_flag once;
    static std::string version;
    std::call_once(once, [] { version = Trim(RunProgram({QUORVANE_OGRINFO, "--version"}).out); });
    return version;
}

}  // namespace

ReaderReport ReadWithGdal(const std::string& dwgPath) {
    ReaderReport report;
    report.reader = kGdal;
    report.readerVersion = GdalVersion();
    std::vector<std::string> command = {QUORVANE_OGRINFO, "-ro", "-al", dwgPath};
    if (std::getenv("DWG_READER_DEBUG")) command.insert(command.begin() + 1, {"--debug", "on"});
    ProgramOutput run = RunProgram(command);
    ParseOgrinfo(run.out, report);
    std::stringstream err(run.err);
    for (std::string line; std::getline(err, line);)
        if (!Trim(line).empty()) report.messages.push_back(Trim(line));
    std::string errorLine = ErrorLines(run.err + "\n" + run.out);
    if (errorLine.empty() && run.exitStatus == 0 && run.out.find("using driver `CAD' successful") == std::string::npos)
        errorLine = "not opened by the CAD driver";
    if (run.exitStatus != 0)
        report.error = "ogrinfo exited with " + std::to_string(run.exitStatus) +
                       (errorLine.empty() ? std::string() : ": " + errorLine);
    else if (!errorLine.empty())
        report.error = errorLine;
    report.ok = report.error.empty();
    return report;
}

}  // namespace dwg_readers
