// Colours, fonts and text drawing for controls that paint themselves, with
// the values and meanings of the Windows drawing calls they stand for. A
// font handle (HFONT) is a QFont; a device context handed on (HDC) is the
// QPainter that draws into it.
#pragma once

#include <string>

#include <QFont>
#include <QPainter>
#include <QSize>

#include "platform/windows_types.h"

using COLORREF = DWORD; // 0x00BBGGRR
using HFONT = const QFont*;

constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>(red & 0xFF) | static_cast<COLORREF>(green & 0xFF) << 8 |
           static_cast<COLORREF>(blue & 0xFF) << 16;
}
QColor ToQColor(COLORREF colour);

constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_GRAYTEXT = 17;

// The desktop's colour for a role: window text, the face of dialogs and
// buttons, grey (disabled) text.
COLORREF GetSysColor(int index);

// The stock font for controls without one of their own.
HFONT DefaultGuiFont();

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// The attributes of a font that the controls take over.
struct LOGFONTA {
    LONG lfHeight; // negative: character height in pixels
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    std::string lfFaceName;
};
LOGFONTA GetLogFont(HFONT font);

// A font made for one measurement or paint; it goes with the object.
class CFont {
public:
    // The font of these attributes; FALSE when none could be made.
    BOOL CreateFontA(LONG height, LONG weight, BYTE italic, BYTE underline, const std::string& faceName);
    // Takes a copy of an existing font, the stock font included.
    BOOL Attach(HFONT font);
    HFONT GetSafeHandle() const { return m_bValid ? &m_font : nullptr; }

private:
    QFont m_font;
    bool m_bValid = false;
};

// DrawText format flags.
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

// Draws text into the rectangle in the painter's font and pen: aligned,
// broken at words or kept on one line, "&" marking the next character as the
// mnemonic (unless DT_NOPREFIX), cut with "..." (DT_END_ELLIPSIS).
void DrawTextA(QPainter& painter, const std::string& text, const QRect& rect, UINT format);

// Width and height of the text as one line, "&" counting as a character.
QSize GetTextExtentPoint32A(HFONT font, const std::string& text);
