// A static control that paints its text itself, without flicker, in a font
// made from its parent's font and its own bold, italic and underline bits,
// in its own colour (grey while disabled), on the parent's background; it
// can size itself to its text.
#pragma once

#include <string>

#include "shell/controls.h"
#include "shell/gdi.h"

// Bits of m_dwStyleFlags.
constexpr DWORD STATIC_TEXT_AUTOSIZE = 0x1;
constexpr DWORD STATIC_TEXT_BOLD = 0x10000;
constexpr DWORD STATIC_TEXT_ITALIC = 0x20000;
constexpr DWORD STATIC_TEXT_UNDERLINE = 0x40000;
constexpr DWORD STATIC_TEXT_FONT_BITS = STATIC_TEXT_BOLD | STATIC_TEXT_ITALIC | STATIC_TEXT_UNDERLINE;

// The DrawText format for the window style of a static control.
UINT DrawTextFormatForStyle(DWORD style);

class CStaticText : public CStatic {
public:
    CStaticText();
    ~CStaticText() override;

    void PreSubclassWindow() override;
    // Makes a new static control in the parent and initialises it.
    virtual BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Takes the parent's font as the display font.
    virtual BOOL InitControl();

    // Takes face, height, bold, italic and underline from the font.
    BOOL SetTextFont(HFONT font);
    // Makes the display font from the font members.
    BOOL CreateDisplayFont(CFont& font) const;
    // Resizes the window to the one-line extent of its text plus 2 pixels
    // each way, its top-left corner staying where it is.
    void SizeToText();
    BOOL ModifyFontStyle(DWORD remove, DWORD add);
    BOOL SetUnderline(BOOL on);
    BOOL SetForeColor(COLORREF colour);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint();
    void OnEnable(BOOL enable);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    // Resizes to the text with auto-size on, else repaints.
    void FitOrInvalidate(BOOL erase);

    BOOL m_bCreated = FALSE;
    BOOL m_bInitialized = FALSE;
    DWORD m_dwStyleFlags = 0;
    COLORREF m_crText;
    std::string m_strFaceName;
    LONG m_nFontHeight = 0;
    BOOL m_bBold = FALSE;
    BOOL m_bItalic = FALSE;
    BOOL m_bUnderline = FALSE;
};
