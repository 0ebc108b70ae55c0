/*
 * Checks that a CWnd subclass bound to a widget with Attach receives messages sent to the widget's
 * handle. It also checks that the binding ends when either the object or the widget is destroyed.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Recorder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Returns message plus both arguments, so 0x400 + 2 + 3 = 0x405 shows the call arrived
        // with its arguments unchanged.
        return static_cast<LRESULT>(message + wParam + static_cast<WPARAM>(lParam));
    }
};

TEST(WindowTest, MessagesReachTheBoundObjectWhileBothLive)
{
    auto widget = std::make_unique<QWidget>();
    HWND window = HandleFromWidget(widget.get());
    {
        Recorder recorder;
        recorder.Attach(widget.get());
        EXPECT_EQ(recorder.GetSafeHwnd(), window);
        EXPECT_EQ(SendMessageA(window, 0x400, 2, 3), 0x405);
    }
    EXPECT_EQ(SendMessageA(window, 0x400, 2, 3), 0); // the object is gone

    Recorder recorder;
    recorder.Attach(widget.get());
    // Destroying the widget must clear the object's handle and the handle's lookup.
    widget.reset();
    EXPECT_EQ(recorder.GetSafeHwnd(), nullptr);
    EXPECT_EQ(WidgetFromHandle(window), nullptr);
    EXPECT_EQ(SendMessageA(window, 0x400, 2, 3), 0); // the window is gone
}

} // namespace
