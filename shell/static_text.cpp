/*
 * Implements a static control that draws its own text. The display font is kept as face, height
 * and bold, italic and underline members. They are taken from the parent's font at initialisation,
 * changed through style bits, and rebuilt into a CFont for each measurement or paint. Font or text
 * changes resize the window to the text when the auto-size bit is set, and otherwise repaint it.
 * Painting composes background and text in an off-screen pixmap, then copies it to the window in
 * one draw.
 */
#include "shell/static_text.h"

#include <QPixmap>

#include "shell/theme_library.h"
#include "shell/window_messages.h"

namespace {

// Either bit, as in SS_LEFTNOWORDWRAP (0xC), keeps the text on one line.
constexpr DWORD kSingleLineBits = 0x4 | 0x8;

} // namespace

UINT DrawTextFormatForStyle(DWORD style)
{
    UINT format = DT_LEFT;
    if (style & SS_CENTER)
        format |= DT_CENTER;
    else if (style & SS_RIGHT)
        format |= DT_RIGHT;
    // SS_CENTER | SS_CENTERIMAGE gives DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK;
    // DrawTextA keeps one line because single-line wins over word break.
    if ((style & SS_CENTERIMAGE) || (style & kSingleLineBits))
        format |= DT_VCENTER | DT_SINGLELINE;
    if (!(style & kSingleLineBits))
        format |= DT_WORDBREAK;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // Both ellipsis styles map to the end ellipsis.
    if (style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS))
        format |= DT_END_ELLIPSIS;
    return format;
}

CStaticText::CStaticText()
    : m_crText(GetSysColor(COLOR_WINDOWTEXT))
{
}

CStaticText::~CStaticText() = default;

void CStaticText::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Controls made through Create run InitControl themselves, so only controls attached otherwise
    // initialise here, and only once.
    if (!m_bCreated && !m_bInitialized)
        InitControl();
}

BOOL CStaticText::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Set first so the PreSubclassWindow call below skips InitControl, which runs explicitly at
    // the end.
    m_bCreated = TRUE;
    QWidget* parentWidget = parent != nullptr ? parent->GetWidget() : nullptr;
    if (parentWidget == nullptr)
        return FALSE;
    auto* window = new StaticWindow(parentWidget, QString::fromLocal8Bit(text), QPixmap());
    const HWND handle = HandleFromWidget(window);
    SetWindowId(handle, static_cast<int>(id));
    SetWindowStyle(handle, style);
    window->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    window->setVisible((style & WS_VISIBLE) != 0);
    Attach(window);
    PreSubclassWindow();
    return InitControl();
}

BOOL CStaticText::InitControl()
{
    // The parent's font comes back as the message result; without one the stock font is used.
    auto font = reinterpret_cast<HFONT>(SendMessageA(GetParentHwnd(), WM_GETFONT, 0, 0));
    SetTextFont(font != nullptr ? font : DefaultGuiFont());
    m_bInitialized = TRUE;
    return TRUE;
}

BOOL CStaticText::SetTextFont(HFONT font)
{
    const LOGFONTA logFont = GetLogFont(font);
    m_strFaceName = logFont.lfFaceName;
    m_nFontHeight = logFont.lfHeight;
    m_bBold = logFont.lfWeight >= FW_BOLD;
    m_bItalic = logFont.lfItalic;
    m_bUnderline = logFont.lfUnderline;
    FitOrInvalidate(FALSE);
    return TRUE;
}

BOOL CStaticText::CreateDisplayFont(CFont& font) const
{
    // m_nFontHeight is negative from GetLogFont, and CreateFontA takes its magnitude: -13 gives 13
    // pixels.
    if (font.CreateFontA(m_nFontHeight, m_bBold ? FW_BOLD : FW_NORMAL, m_bItalic ? 1 : 0, m_bUnderline ? 1 : 0,
                         m_strFaceName))
        return TRUE;
    // When creation fails, a copy of the stock font is drawn with instead.
    return font.Attach(DefaultGuiFont());
}

void CStaticText::SizeToText()
{
    QWidget* window = GetWidget();
    if (window == nullptr)
        return;
    CFont font;
    CreateDisplayFont(font);
    const QSize extent = GetTextExtentPoint32A(font.GetSafeHandle(), GetWindowText());
    // Two extra pixels each way: text measuring 80 by 15 gives an 82 by 17 window.
    window->resize(extent.width() + 2, extent.height() + 2);
    Invalidate(FALSE);
}

BOOL CStaticText::ModifyFontStyle(DWORD remove, DWORD add)
{
    m_dwStyleFlags = (m_dwStyleFlags & ~remove) | add;
    // Bits outside the font bits, such as auto-size, change only the flags, with no repaint or
    // resize.
    if (!((remove | add) & STATIC_TEXT_FONT_BITS))
        return TRUE;
    // All three members are reloaded from the flags, so bold or italic taken from the parent's
    // font by SetTextFont gives way to the flags' state.
    m_bBold = (m_dwStyleFlags & STATIC_TEXT_BOLD) ? TRUE : FALSE;
    m_bItalic = (m_dwStyleFlags & STATIC_TEXT_ITALIC) ? TRUE : FALSE;
    m_bUnderline = (m_dwStyleFlags & STATIC_TEXT_UNDERLINE) ? TRUE : FALSE;
    FitOrInvalidate(FALSE);
    return TRUE;
}

BOOL CStaticText::SetUnderline(BOOL on)
{
    return on ? ModifyFontStyle(0, STATIC_TEXT_UNDERLINE) : ModifyFontStyle(STATIC_TEXT_UNDERLINE, 0);
}

BOOL CStaticText::SetForeColor(COLORREF colour)
{
    m_crText = colour;
    Invalidate(TRUE);
    return TRUE;
}

void CStaticText::FitOrInvalidate(BOOL erase)
{
    if (m_dwStyleFlags & STATIC_TEXT_AUTOSIZE)
        SizeToText();
    else
        Invalidate(erase);
}

LRESULT CStaticText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        return 0;
    case WM_SETTEXT:
        return OnSetText(wParam, lParam);
    default:
        return CStatic::WindowProc(message, wParam, lParam);
    }
}

void CStaticText::OnPaint()
{
    QWidget* window = GetWidget();
    const DWORD style = GetStyle();
    RECT client = GetClientRect();
    // An empty client area leaves nothing to draw.
    if (window == nullptr || client.right == 0 || client.bottom == 0)
        return;

    // The whole client area is composed off screen and copied in one step.
    QPixmap memory(window->size() * window->devicePixelRatio());
    memory.setDevicePixelRatio(window->devicePixelRatio());
    QPainter memoryDc(&memory);
    // With a theme, the parent's background is drawn behind the text; otherwise the dialog face
    // colour is used.
    if (g_uxTheme.IsAppThemed())
        g_uxTheme.DrawThemeParentBackground(GetSafeHwnd(), reinterpret_cast<HDC>(&memoryDc), &client);
    else
        memoryDc.fillRect(0, 0, client.right, client.bottom, ToQColor(GetSysColor(COLOR_BTNFACE)));

    CFont font;
    CreateDisplayFont(font);
    memoryDc.setFont(*font.GetSafeHandle());
    // Disabled controls draw grey while m_crText is kept for when the control is enabled again.
    memoryDc.setPen(ToQColor(IsWindowEnabled() ? m_crText : GetSysColor(COLOR_GRAYTEXT)));
    client = GetClientRect();
    DrawTextA(memoryDc, GetWindowText(), QRect(0, 0, client.right, client.bottom), DrawTextFormatForStyle(style));
    memoryDc.end();

    QPainter screen(window);
    screen.drawPixmap(0, 0, memory);
}

void CStaticText::OnEnable(BOOL)
{
    // The enabled state picks the text colour, so the control repaints.
    Invalidate(TRUE);
}

LRESULT CStaticText::OnSetText(WPARAM wParam, LPARAM lParam)
{
    // The default handler stores the text first, so the resize or repaint uses the new text.
    DefWindowProc(WM_SETTEXT, wParam, lParam);
    FitOrInvalidate(TRUE);
    return 1;
}
