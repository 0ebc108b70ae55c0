// With the visual-styles module loaded (this test runs with a stand-in for it
// on the library path), a text control paints the parent's themed background.
#include <QImage>

#include <gtest/gtest.h>

#include "shell/static_text.h"
#include "shell/theme_library.h"
#include "shell/window_messages.h"

namespace {

class Parent : public CWnd {
public:
    Parent()
    {
        m_window.resize(200, 50);
        Attach(&m_window);
        m_window.show();
    }
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override
    {
        return message == WM_GETFONT ? reinterpret_cast<LRESULT>(&m_font) : 0;
    }

private:
    QWidget m_window;
    QFont m_font;
};

TEST(ThemedBackgroundTest, TheTextIsDrawnOverTheParentsThemedBackground)
{
    ASSERT_TRUE(g_uxTheme.IsAppThemed());
    Parent parent;
    CStaticText text;
    ASSERT_TRUE(text.Create("Text", WS_CHILD | WS_VISIBLE, RECT{0, 0, 120, 20}, &parent, 1));
    const QImage image = text.GetWidget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(119, 19), QColor(0, 128, 0));
}

} // namespace
