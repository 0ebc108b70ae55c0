/*
 * Maps Windows-style colour, font and text-drawing calls onto Qt. COLORREF values are unpacked
 * into QColor, and system colour roles are read from the application palette. Font handles point
 * at QFonts whose attributes are copied into and out of LOGFONTA, and DrawText format flags become
 * Qt alignment and text flags.
 */
#include "shell/gdi.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>

QColor ToQColor(COLORREF colour)
{
    // Low byte red, then green, then blue: 0xC00000 becomes (0, 0, 192).
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

COLORREF GetSysColor(int index)
{
    const QPalette palette = QApplication::palette();
    QColor colour;
    switch (index) {
    case COLOR_WINDOWTEXT:
        colour = palette.color(QPalette::Active, QPalette::WindowText);
        break;
    case COLOR_GRAYTEXT:
        colour = palette.color(QPalette::Disabled, QPalette::WindowText);
        break;
    // Every role other than the two text ones, COLOR_BTNFACE included, gets the window background.
    default:
        colour = palette.color(QPalette::Active, QPalette::Window);
        break;
    }
    return RGB(colour.red(), colour.green(), colour.blue());
}

HFONT DefaultGuiFont()
{
    // One font for the process, copied from the application font on the first call; the returned
    // pointer stays valid until exit.
    static const QFont font = QApplication::font();
    return &font;
}

LOGFONTA GetLogFont(HFONT font)
{
    const QFontInfo info(*font);
    LOGFONTA logFont;
    // A font sized in points reports no pixel size, so the pixel size resolved by QFontInfo is
    // used; the height is stored negated.
    logFont.lfHeight = -(font->pixelSize() > 0 ? font->pixelSize() : info.pixelSize());
    // Bold and heavier maps to FW_BOLD, normal and lighter to FW_NORMAL; weights in between pass
    // through as Qt reports them.
    logFont.lfWeight = font->weight() >= QFont::Bold ? FW_BOLD : font->weight() <= QFont::Normal ? FW_NORMAL : font->weight();
    logFont.lfItalic = font->italic() ? 1 : 0;
    logFont.lfUnderline = font->underline() ? 1 : 0;
    logFont.lfFaceName = font->family().toStdString();
    return logFont;
}

BOOL CFont::CreateFontA(LONG height, LONG weight, BYTE italic, BYTE underline, const std::string& faceName)
{
    m_font = QFont(QString::fromStdString(faceName));
    // Zero keeps the face's default size; either sign is a pixel size, so -13 and 13 both give 13.
    if (height != 0)
        m_font.setPixelSize(height < 0 ? -height : height);
    // Only two weights survive: anything below FW_BOLD is drawn normal.
    m_font.setWeight(weight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    m_font.setItalic(italic != 0);
    m_font.setUnderline(underline != 0);
    m_bValid = true;
    return TRUE;
}

BOOL CFont::Attach(HFONT font)
{
    if (font == nullptr)
        return FALSE;
    m_font = *font;
    m_bValid = true;
    return TRUE;
}

void DrawTextA(QPainter& painter, const std::string& text, const QRect& rect, UINT format)
{
    int flags = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical centring applies only to single-line text; everything else starts at the top.
    flags |= (format & DT_VCENTER) && (format & DT_SINGLELINE) ? Qt::AlignVCenter : Qt::AlignTop;
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    else if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;

    QString shown = QString::fromLocal8Bit(text);
    // Elision measures with the painter's current font, so the caller sets the font before
    // calling.
    if (format & DT_END_ELLIPSIS)
        shown = QFontMetrics(painter.font()).elidedText(shown, Qt::ElideRight, rect.width(), flags);
    painter.drawText(rect, flags, shown);
}

QSize GetTextExtentPoint32A(HFONT font, const std::string& text)
{
    const QFontMetrics metrics(*font);
    return {metrics.horizontalAdvance(QString::fromLocal8Bit(text)), metrics.height()};
}
