// The text and link controls: fonts from the parent and the style bits,
// sizing to the text, painting, and the link's hover, capture and click.
#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "shell/cursor_and_capture.h"
#include "shell/static_link.h"
#include "shell/window_messages.h"

namespace {

// The control identifier that the host's recorded commands are checked against.
constexpr UINT kLinkId = 77;

// The parent window: answers WM_GETFONT with its font and records the
// commands its controls send.
class Host : public CWnd {
public:
    // The window is shown and waited on until exposed, so the link's pointer hit tests, capture
    // and grabbed pixels work on a real on-screen window.
    explicit Host(const QFont& font)
        : m_font(font)
    {
        m_window.resize(400, 120);
        Attach(&m_window);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // WM_GETFONT returns the address of the host's QFont as the result. WM_COMMAND splits wParam
    // into identifier (low word) and notification (high word). onCommand runs while the message is
    // still being sent, so it sees the link's state at the moment of the click.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_GETFONT)
            return reinterpret_cast<LRESULT>(&m_font);
        if (message == WM_COMMAND) {
            commands.push_back({LOWORD(wParam), HIWORD(wParam)});
            if (onCommand)
                onCommand();
        }
        return 0;
    }

    QWidget* Window() { return &m_window; }

    std::vector<std::pair<UINT, UINT>> commands; // id, notification code
    std::function<void()> onCommand;

private:
    QWidget m_window;
    QFont m_font;
};

// Exposes the link's or text's protected state. ExpectedSize is the text's extent in the control's
// own display font, plus 2 pixels in each direction.
template <class Base>
class Probed : public Base {
public:
    COLORREF Colour() const { return this->m_crText; }
    BOOL Hover() const { return this->m_bHover; }
    BOOL Captured() const { return this->m_bCaptured; }
    BOOL Bold() const { return this->m_bBold; }
    BOOL Underline() const { return this->m_bUnderline; }

    QSize ExpectedSize() const
    {
        CFont font;
        this->CreateDisplayFont(font);
        return GetTextExtentPoint32A(font.GetSafeHandle(), this->GetWindowText()) + QSize(2, 2);
    }
};
using ProbedLink = Probed<CStaticLink>;
using ProbedText = Probed<CStaticText>;

QFont ParentFont(bool bold)
{
    // A fixed pixel size keeps text extents independent of the screen's resolution.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

class StaticLinkTest : public testing::Test {
protected:
    StaticLinkTest()
    {
        // The link is created at 10,10, and cursor resource 207 is set for it; the hover test
        // checks that this cursor is the one left in use.
        EXPECT_TRUE(link.Create("www.quorvane.example", WS_CHILD | WS_VISIBLE, RECT{10, 10, 200, 30}, &host, kLinkId));
        link.SetLinkCursor(LoadCursorResource(207));
    }
    // Releases any capture a test leaves behind, so it does not carry over into the next test.
    ~StaticLinkTest() override { ReleaseCapture(); }

    // Coordinates are relative to the link, so a negative x lies just left of it.
    void Move(int x, int y) { SendMessageA(link.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    void Click() { SendMessageA(link.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2)); }

    // Hover and capture always change together. Without hover, the capture is either nobody's or
    // the given other window's. The colour follows hover, the underline never changes, and the
    // size always fits the text.
    void ExpectState(BOOL hover, HWND captureWithoutHover = nullptr)
    {
        EXPECT_EQ(link.Hover(), hover);
        EXPECT_EQ(link.Captured(), hover);
        EXPECT_EQ(GetCapture(), hover ? link.GetSafeHwnd() : captureWithoutHover);
        EXPECT_EQ(link.Colour(), hover ? kLinkHoverColour : kLinkColour);
        EXPECT_TRUE(link.Underline());
        EXPECT_EQ(link.GetWidget()->size(), link.ExpectedSize());
    }

    Host host{ParentFont(false)};
    ProbedLink link;
};

TEST_F(StaticLinkTest, HoverFollowsThePointerHoldingTheCaptureWhileOverTheLink)
{
    ExpectState(FALSE);
    EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);

    struct Step {
        const char* event;
        std::function<void()> run;
        BOOL hover;
        HWND otherCapture = nullptr;
    };
    QWidget other(host.Window());
    // Leaving twice checks that a second leave changes nothing. When another window takes the
    // capture, hover is dropped without any mouse move, and the next move over the link regains
    // it.
    const std::vector<Step> steps = {
        {"move onto the link", [&] { Move(3, 3); }, TRUE},
        {"move on the link", [&] { Move(5, 4); }, TRUE},
        {"move off the link", [&] { Move(-5, 4); }, FALSE},
        {"move off again", [&] { Move(-6, 4); }, FALSE},
        {"move back", [&] { Move(3, 3); }, TRUE},
        {"another window takes the capture", [&] { SetCapture(HandleFromWidget(&other)); }, FALSE,
         HandleFromWidget(&other)},
        {"move back once more", [&] { Move(3, 3); }, TRUE},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.event);
        step.run();
        ExpectState(step.hover, step.otherCapture);
    }
    EXPECT_EQ(GetCursor(), LoadCursorResource(207));
}

TEST_F(StaticLinkTest, AClickReachesTheParentAfterTheLinkTurnedDarkBlue)
{
    std::vector<COLORREF> coloursAtClick;
    host.onCommand = [&] { coloursAtClick.push_back(link.Colour()); };
    Move(3, 3);
    ExpectState(TRUE);
    // The click ends hover and capture. The parent is told after the colour is back to
    // kLinkColour. A second click without hover still notifies.
    Click();
    ExpectState(FALSE);
    Click();
    ExpectState(FALSE);
    EXPECT_EQ(host.commands, (std::vector<std::pair<UINT, UINT>>(2, {kLinkId, STN_CLICKED})));
    EXPECT_EQ(coloursAtClick, (std::vector<COLORREF>(2, kLinkColour)));
}

TEST_F(StaticLinkTest, ALinkCoveredByAnotherWindowAtThePointerIsNotHovered)
{
    QWidget cover(host.Window());
    cover.setGeometry(0, 0, 400, 120);
    cover.show();
    cover.raise();
    // The cover lies over the pointer's position, so the move over the link does not count as
    // hover.
    Move(3, 3);
    ExpectState(FALSE);
}

TEST_F(StaticLinkTest, TheLinkSizesItselfToItsTextAtEveryHoverChangeAndNewText)
{
    // Shrinking the widget to 1x1 before each hover change shows that every change re-sizes it to
    // its text.
    link.GetWidget()->resize(1, 1);
    Move(0, 0);
    ExpectState(TRUE);
    link.GetWidget()->resize(1, 1);
    Move(-3, 0);
    ExpectState(FALSE);
    const QSize before = link.GetWidget()->size();
    link.SetWindowText("support@quorvane.example, the longer text");
    EXPECT_EQ(link.GetWidget()->size(), link.ExpectedSize());
    EXPECT_GT(link.GetWidget()->width(), before.width());
    // Re-sizing for longer text widens the control while keeping its top-left corner.
    EXPECT_EQ(link.GetWidget()->pos(), QPoint(10, 10));
}

TEST(StaticTextTest, ABoldParentFontIsReplacedOnceAFontBitIsSet)
{
    Host host(ParentFont(true));
    ProbedText text;
    ASSERT_TRUE(text.Create("Bold", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &host, 1));
    EXPECT_TRUE(text.Bold());
    // Changing only the autosize bit keeps the parent's bold font. Setting underline makes the
    // control build its own font, which is not bold.
    text.ModifyFontStyle(0, STATIC_TEXT_AUTOSIZE);
    EXPECT_TRUE(text.Bold());
    text.SetUnderline(TRUE);
    EXPECT_FALSE(text.Bold());
    EXPECT_TRUE(text.Underline());
    EXPECT_EQ(text.GetWidget()->size(), text.ExpectedSize());
}

TEST(StaticTextTest, DisabledTextIsGreyOnTheDialogFace)
{
    Host host(ParentFont(true));
    ProbedText text;
    ASSERT_TRUE(text.Create("MMMM", WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 20}, &host, 1));
    text.SetForeColor(RGB(255, 0, 0));
    const QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
    const QColor grey = ToQColor(GetSysColor(COLOR_GRAYTEXT));
    // Pixels of the red text colour, and of the grey text colour.
    const auto count = [&] {
        const QImage image = text.GetWidget()->grab().toImage();
        EXPECT_EQ(image.pixelColor(79, 19), face);
        std::pair<int, int> redAndGrey;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                redAndGrey.first += pixel.red() > pixel.green() + 80;
                redAndGrey.second += pixel == grey;
            }
        return redAndGrey;
    };
    EXPECT_GT(count().first, 0);
    EXPECT_EQ(count().second, 0);
    text.EnableWindow(FALSE);
    // Once disabled, the red colour set with SetForeColor is not drawn at all, and the text is
    // grey instead.
    EXPECT_EQ(count().first, 0);
    EXPECT_GT(count().second, 0);
}

TEST(StaticTextTest, TheTextFormatFollowsTheWindowStyleBits)
{
    struct Case {
        DWORD style;
        UINT format;
    };
    for (const Case& c : {
             // Centre wins over right when both bits are set. Path ellipsis gives the same end
             // ellipsis as end ellipsis. The three raw values in the table give single-line,
             // vertically centred text without word break, while SS_CENTERIMAGE keeps the word
             // break.
             Case{0x0, DT_LEFT | DT_WORDBREAK},
             Case{SS_CENTER, DT_CENTER | DT_WORDBREAK},
             Case{SS_RIGHT, DT_RIGHT | DT_WORDBREAK},
             Case{SS_CENTER | SS_RIGHT, DT_CENTER | DT_WORDBREAK},
             Case{SS_CENTERIMAGE, DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK},
             Case{0xC, DT_VCENTER | DT_SINGLELINE},
             Case{0x4, DT_VCENTER | DT_SINGLELINE},
             Case{0x8, DT_VCENTER | DT_SINGLELINE},
             Case{SS_NOPREFIX, DT_NOPREFIX | DT_WORDBREAK},
             Case{SS_ENDELLIPSIS, DT_END_ELLIPSIS | DT_WORDBREAK},
             Case{SS_PATHELLIPSIS, DT_END_ELLIPSIS | DT_WORDBREAK},
             Case{SS_ENDELLIPSIS | SS_PATHELLIPSIS, DT_END_ELLIPSIS | DT_WORDBREAK},
         }) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(DrawTextFormatForStyle(c.style), c.format);
    }
}

} // namespace
