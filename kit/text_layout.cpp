#include "kit/text_layout.h"

#include "kit/code_page_1252.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace {

const char* const kSubstituteFamily = "DejaVu Sans";

// Family names compare as fontconfig compares them: case and blanks ignored.
std::string FamilyKey(const std::string& family) {
    std::string key;
    for (unsigned char c : family)
        if (c != ' ') key += static_cast<char>(std::tolower(c));
    return key;
}

// The family list fontconfig makes of `family` once its configuration has
// added aliases and the generic fallbacks.
std::vector<std::string> SubstitutedFamilies(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    std::vector<std::string> families;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        families.push_back(FamilyKey(reinterpret_cast<const char*>(name)));
    FcPatternDestroy(pattern);
    return families;
}

// `family` and the aliases the font configuration names for it, without the
// generic fallbacks that every family gets (the tail it shares with an
// unnamed family).
std::vector<std::string> OwnFamilies(const std::string& family) {
    static const std::vector<std::string> fallbacks = SubstitutedFamilies("");
    std::vector<std::string> own = SubstitutedFamilies(family);
    auto fallback = fallbacks.rbegin();
    while (own.size() > 1 && fallback != fallbacks.rend() - 1 && own.back() == *fallback) {
        own.pop_back();
        ++fallback;
    }
    return own;
}

bool MatchesAnyFamily(FcPattern* font, const std::vector<std::string>& families) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (std::find(families.begin(), families.end(), FamilyKey(reinterpret_cast<const char*>(name))) !=
            families.end())
            return true;
    return false;
}

// The installed font fontconfig picks for a family and style; the caller
// destroys it.
FcPattern* MatchFont(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return font;
}

FT_Library FreeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// Opens each font file once; null when FreeType cannot read it.
FT_Face LoadFace(const std::string& file, int index) {
    static std::map<std::pair<std::string, int>, FT_Face> faces;
    auto found = faces.find({file, index});
    if (found != faces.end()) return found->second;
    FT_Face face = nullptr;
    if (FreeTypeLibrary() == nullptr || FT_New_Face(FreeTypeLibrary(), file.c_str(), index, &face) != 0 ||
        face->units_per_EM == 0) {
        if (face != nullptr) FT_Done_Face(face);
        face = nullptr;
    } else {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    }
    faces[{file, index}] = face;
    return face;
}

FT_Face LoadMatchedFace(FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (font == nullptr || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return LoadFace(reinterpret_cast<const char*>(file), index);
}

// The face of an installed font of `family` (or of an alias of it) in the
// style nearest to the one asked; null when there is none.
FT_Face InstalledFace(const std::string& family, bool bold, bool italic) {
    if (family.empty()) return nullptr;
    FcPattern* font = MatchFont(family, bold, italic);
    FT_Face face = nullptr;
    if (font != nullptr && MatchesAnyFamily(font, OwnFamilies(family))) face = LoadMatchedFace(font);
    if (font != nullptr) FcPatternDestroy(font);
    return face;
}

// A font name as PDF files give PostScript names: "ABCDEF+" of a subset,
// then the family, then after "-" or "," the style ("Times-Roman",
// "Arial-BoldMT", "ABCDEF+Arial,BoldItalic", "TimesNewRomanPSMT").
struct PostScriptName {
    std::string family;
    bool bold = false;
    bool italic = false;
};

PostScriptName ParsePostScriptName(std::string name) {
    if (name.size() > 7 && name[6] == '+' &&
        std::all_of(name.begin(), name.begin() + 6, [](unsigned char c) { return std::isupper(c); }))
        name.erase(0, 7);
    const size_t split = name.find_first_of("-,");
    PostScriptName parsed{name.substr(0, split)};
    for (const char* suffix : {"PSMT", "PS", "MT"}) {
        const std::string tail = suffix;
        if (parsed.family.size() > tail.size() && parsed.family.ends_with(tail)) {
            parsed.family.resize(parsed.family.size() - tail.size());
            break;
        }
    }
    const std::string style = split == std::string::npos ? std::string() : name.substr(split + 1);
    parsed.bold = style.find("Bold") != std::string::npos;
    parsed.italic = style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos;
    return parsed;
}

FT_Face ResolveFace(const std::string& family, bool bold, bool italic) {
    if (FT_Face face = InstalledFace(family, bold, italic)) return face;
    const PostScriptName postScript = ParsePostScriptName(family);
    if (postScript.family != family)
        if (FT_Face face = InstalledFace(postScript.family, bold || postScript.bold, italic || postScript.italic))
            return face;
    FcPattern* substitute = MatchFont(kSubstituteFamily, bold, italic);
    FT_Face face = LoadMatchedFace(substitute);
    if (substitute != nullptr) FcPatternDestroy(substitute);
    return face;
}

// The face for a family and style, resolved once per combination.
FT_Face FaceFor(const std::string& family, bool bold, bool italic) {
    static std::map<std::tuple<std::string, bool, bool>, FT_Face> resolved;
    auto key = std::make_tuple(family, bold, italic);
    auto found = resolved.find(key);
    if (found != resolved.end()) return found->second;
    FT_Face face = ResolveFace(family, bold, italic);
    resolved[key] = face;
    return face;
}

// Advance of a character in ems; a character the face lacks takes the
// advance of the face's missing-glyph box.
double AdvanceInEms(FT_Face face, char32_t character) {
    FT_Fixed advance = 0;
    if (face == nullptr || FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &advance) != 0)
        return 0;
    return static_cast<double>(advance) / face->units_per_EM;
}

struct TextStyle {
    std::string family;
    bool bold = false;
    bool italic = false;
    double height = 0;
    double widthFactor = 1;
};

// Reads the MTEXT contents once, from left to right.
class MTextMeasurer {
public:
    MTextMeasurer(const std::string& contents, double textHeight) : text_(contents) {
        style_.height = textHeight;
    }

    double widestLine() {
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '{') {
                groups_.push_back(style_);
            } else if (c == '}') {
                if (!groups_.empty()) {
                    style_ = groups_.back();
                    groups_.pop_back();
                }
            } else if (c == '\\' && pos_ < text_.size()) {
                readCode(text_[pos_++]);
            } else {
                addCharacter(FromCodePage1252(static_cast<unsigned char>(c)));
            }
        }
        return std::max(widest_, line_);
    }

private:
    void readCode(char code) {
        switch (code) {
        case '\\': case '{': case '}': addCharacter(static_cast<unsigned char>(code)); break;
        case 'P': case 'X': widest_ = std::max(widest_, line_); line_ = 0; break;
        case '~': addCharacter(0x00A0); break;
        case 'f': case 'F': setFont(argument(), code == 'F'); break;
        case 'H': style_.height = scaled(style_.height, argument()); break;
        case 'W': style_.widthFactor = scaled(style_.widthFactor, argument()); break;
        case 'S': addStack(argument()); break;
        case 'U': addUnicode(); break;
        // Codes that change only the look: underline, overline, strike-through
        // toggles, and oblique angle, tracking, alignment, colours, paragraph.
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;
        case 'Q': case 'T': case 'A': case 'C': case 'c': case 'p': argument(); break;
        default:  // not a code: the backslash is text, and so is what follows
            addCharacter('\\');
            --pos_;
        }
    }

    // The argument of a code, up to its ';' (or the end of the contents).
    std::string argument() {
        size_t end = text_.find(';', pos_);
        if (end == std::string::npos) end = text_.size();
        std::string arg = text_.substr(pos_, end - pos_);
        pos_ = std::min(end + 1, text_.size());
        return arg;
    }

    // "\fFamily|b1|i0|c0|p34" (a family name) or "\Ffile.shx|..." (a file).
    void setFont(const std::string& arg, bool isFileName) {
        size_t bar = arg.find('|');
        style_.family = arg.substr(0, bar);
        if (isFileName) style_.family = style_.family.substr(0, style_.family.rfind('.'));
        style_.bold = style_.italic = false;
        while (bar != std::string::npos) {
            size_t next = arg.find('|', bar + 1);
            std::string flag = arg.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
            if (flag.size() > 1 && flag[0] == 'b') style_.bold = flag[1] != '0';
            if (flag.size() > 1 && flag[0] == 'i') style_.italic = flag[1] != '0';
            bar = next;
        }
    }

    // "2.5" sets the value, "2.5x" multiplies it; anything else keeps it.
    static double scaled(double current, const std::string& arg) {
        double value = 0;
        auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
        if (error != std::errc() || value <= 0) return current;
        bool relative = end != arg.data() + arg.size() && (*end == 'x' || *end == 'X');
        return relative ? current * value : value;
    }

    // A stacked fraction or tolerance "top^bottom", "top/bottom" or
    // "top#bottom" is as wide as its wider part.
    void addStack(const std::string& arg) {
        size_t split = arg.find_first_of("^/#");
        double top = plainWidth(arg.substr(0, split));
        double bottom = split == std::string::npos ? 0 : plainWidth(arg.substr(split + 1));
        line_ += std::max(top, bottom);
    }

    double plainWidth(const std::string& part) {
        double width = 0;
        for (size_t i = 0; i < part.size(); ++i) {
            if (part[i] == '\\' && i + 1 < part.size()) ++i;
            width += characterWidth(FromCodePage1252(static_cast<unsigned char>(part[i])));
        }
        return width;
    }

    // "\U+20AC": one UTF-16 unit by its four hex digits; a character beyond
    // them takes two, a high surrogate and a low one.
    void addUnicode() {
        const std::optional<char32_t> unit = hexUnit();
        if (!unit) {
            addCharacter('\\');
            addCharacter('U');
            return;
        }
        char32_t character = *unit;
        if (character >= 0xD800 && character < 0xDC00 && text_.compare(pos_, 2, "\\U") == 0) {
            const size_t next = pos_;
            pos_ += 2;
            const std::optional<char32_t> low = hexUnit();
            if (low && *low >= 0xDC00 && *low < 0xE000)
                character = 0x10000 + ((character - 0xD800) << 10) + (*low - 0xDC00);
            else
                pos_ = next;
        }
        addCharacter(character);
    }

    // "+XXXX" at the reading position, read past when it is there.
    std::optional<char32_t> hexUnit() {
        unsigned value = 0;
        if (pos_ + 5 > text_.size() || text_[pos_] != '+') return std::nullopt;
        auto [end, error] = std::from_chars(text_.data() + pos_ + 1, text_.data() + pos_ + 5, value, 16);
        if (error != std::errc() || end != text_.data() + pos_ + 5) return std::nullopt;
        pos_ += 5;
        return value;
    }

    double characterWidth(char32_t character) {
        FT_Face face = FaceFor(style_.family, style_.bold, style_.italic);
        return AdvanceInEms(face, character) * style_.height * style_.widthFactor;
    }

    void addCharacter(char32_t character) { line_ += characterWidth(character); }

    const std::string& text_;
    size_t pos_ = 0;
    TextStyle style_;
    std::vector<TextStyle> groups_;
    double line_ = 0;
    double widest_ = 0;
};

}  // namespace

double MeasureMTextWidth(const std::string& contents, double textHeight) {
    return MTextMeasurer(contents, textHeight).widestLine();
}
