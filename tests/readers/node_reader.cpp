// The two npm readers, run by node on read-dwg.mjs, which prints one JSON
// report per file.
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <mutex>

#include "dwg_readers.h"
#include "reader_tools.h"
#include "run_program.h"

namespace dwg_readers {
namespace {

using nlohmann::json;

// The script lies next to its node_modules directory in the readers directory.
const std::string kScript = std::string(QUORVANE_READERS_DIR) + "/read-dwg.mjs";
// Node 20 runs with V8's helper threads off: now and then its event loop
// waits for ever on a helper task that never wakes it (a lost wake-up in its
// platform's task queue, seen about once in 200 reads of a large drawing).
const std::string kSingleThreaded = "--single-threaded";
const std::string kModules = std::string(QUORVANE_READERS_DIR) + "/node_modules";

// A missing or non-array value gives a default Point. Coordinates are taken by position, and a
// slot that is not a number keeps its default: [1, "a"] sets x to 1 and leaves y untouched.
Point ToPoint(const json& j) {
    Point p;
    if (!j.is_array()) return p;
    if (j.size() > 0 && j[0].is_number()) p.x = j[0].get<double>();
    if (j.size() > 1 && j[1].is_number()) p.y = j[1].get<double>();
    if (j.size() > 2 && j[2].is_number()) p.z = j[2].get<double>();
    return p;
}

// An absent key, a null, or a value that cannot be converted to T all yield the fallback instead
// of throwing, so a partial or oddly typed report still loads.
template <typename T>
T Field(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}

std::vector<Point> ToPoints(const json& j) {
    std::vector<Point> points;
    if (j.is_array())
        for (const json& p : j) points.push_back(ToPoint(p));
    return points;
}

// Every key is optional. An absent colour becomes -1, outside the palette's 0..255, so it never
// passes as a real index.
Entity ToEntity(const json& j) {
    Entity e;
    e.type = Field<std::string>(j, "type", "");
    e.handle = Field<std::string>(j, "handle", "");
    e.layer = Field<std::string>(j, "layer", "");
    e.color = Field<int>(j, "color", -1);
    e.start = ToPoint(j.value("start", json()));
    e.end = ToPoint(j.value("end", json()));
    e.flags = Field<int>(j, "flags", 0);
    e.curveType = Field<int>(j, "curveType", 0);
    // Each vertex is an object holding its own point and flags.
    for (const json& v : j.value("vertices", json::array()))
        e.vertices.push_back({ToPoint(v.value("point", json())), Field<int>(v, "flags", 0)});
    e.pattern = Field<std::string>(j, "pattern", "");
    e.solid = Field<bool>(j, "solid", false);
    for (const json& l : j.value("loops", json::array())) {
        HatchLoop loop;
        loop.flags = Field<int>(l, "flags", 0);
        for (const json& edge : l.value("edges", json::array()))
            loop.edges.push_back({Field<std::string>(edge, "type", ""), ToPoint(edge.value("start", json())),
                                  ToPoint(edge.value("end", json()))});
        loop.vertices = ToPoints(l.value("vertices", json::array()));
        e.loops.push_back(std::move(loop));
    }
    e.text = Field<std::string>(j, "text", "");
    e.insertion = ToPoint(j.value("insertion", json()));
    e.height = Field<double>(j, "height", 0);
    e.width = Field<double>(j, "width", 0);
    e.attachment = Field<int>(j, "attachment", 0);
    e.direction = ToPoint(j.value("direction", json()));
    e.origin = ToPoint(j.value("origin", json()));
    e.u = ToPoint(j.value("u", json()));
    e.v = ToPoint(j.value("v", json()));
    // The image size arrives as a point-like array of width and height in pixels.
    Point size = ToPoint(j.value("size", json()));
    e.pixelsWide = size.x;
    e.pixelsHigh = size.y;
    e.clip = Field<bool>(j, "clip", false);
    e.file = Field<std::string>(j, "file", "");
    return e;
}

void FillFromJson(const json& j, ReaderReport& report) {
    report.readerVersion = Field<std::string>(j, "readerVersion", "");
    // "ok" defaults to false, so a report that lacks it counts as a rejection.
    report.ok = Field<bool>(j, "ok", false);
    report.error = Field<std::string>(j, "error", "");
    report.version = Field<std::string>(j, "version", "");
    for (const json& m : j.value("messages", json::array()))
        if (m.is_string()) report.messages.push_back(m.get<std::string>());
    for (const json& e : j.value("entities", json::array())) report.entities.push_back(ToEntity(e));
    for (const json& d : j.value("imageDefs", json::array())) {
        Point size = ToPoint(d.value("size", json()));
        report.imageDefs.push_back(
            {Field<std::string>(d, "handle", ""), Field<std::string>(d, "file", ""), size.x, size.y});
    }
    // The viewport stays unset unless an object is given; AllShowViewport reports that case as no
    // *Active viewport.
    const json vp = j.value("viewport", json());
    if (vp.is_object())
        report.viewport = Viewport{ToPoint(vp.value("center", json())), Field<double>(vp, "height", 0),
                                   Field<double>(vp, "width", 0)};
}

// An empty result means the modules are present.
std::string MissingModules() {
    if (std::filesystem::is_directory(kModules)) return "";
    return "missing " + kModules + " (run scripts/install-deps)";
}

}  // namespace

ReaderReport ReadWithNode(const std::string& reader, const std::string& dwgPath) {
    ReaderReport report;
    report.reader = reader;
    // Without the modules node is never run, and the error tells how to install them.
    if (std::string missing = MissingModules(); !missing.empty()) {
        report.error = missing;
        return report;
    }
    ProgramOutput run = RunProgram({QUORVANE_NODE, kSingleThreaded, kScript, reader, dwgPath});
    // Parsing does not throw: invalid output, or anything printed before or after the JSON on
    // stdout, gives a discarded value, and the error then shows node's exit status and stderr.
    json parsed = json::parse(run.out, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        report.error = "node gave no report (exit " + std::to_string(run.exitStatus) + "): " + run.err;
        return report;
    }
    FillFromJson(parsed, report);
    // The script's own verdict and its exit status must agree.
    if (report.ok && run.exitStatus != 0) {
        report.ok = false;
        report.error = "node exited with " + std::to_string(run.exitStatus);
    }
    // All of stderr is kept as one message, not split into lines.
    if (!run.err.empty()) report.messages.push_back(run.err);
    return report;
}

// The palette is fetched once per process. If node_modules is missing, node fails, or the array is
// shorter than 256, the table stays empty for the whole run and every lookup returns "".
// Non-string entries stay "" as well.
std::string PaletteRgb(int colorIndex) {
    static std::once_flag once;
    static std::array<std::string, 256> palette;
    std::call_once(once, [] {
        if (!MissingModules().empty()) return;
        ProgramOutput run = RunProgram({QUORVANE_NODE, kSingleThreaded, kScript, "palette"});
        json parsed = json::parse(run.out, nullptr, false);
        if (run.exitStatus != 0 || !parsed.is_array() || parsed.size() < palette.size()) return;
        for (size_t i = 0; i < palette.size(); ++i)
            if (parsed[i].is_string()) palette[i] = parsed[i].get<std::string>();
    });
    // Indices outside 0..255, such as the -1 given for an unknown colour, give "".
    if (colorIndex < 0 || colorIndex >= static_cast<int>(palette.size())) return "";
    return palette[static_cast<size_t>(colorIndex)];
}

}  // namespace dwg_readers
