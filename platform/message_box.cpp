/*
 * Keeps the message-box hook in a function-local static, filled with the standard-error printer on
 * first use, so the hook is ready whatever order static objects are built in. Every box goes
 * through it.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <utility>

namespace {

int PrintToStandardError(const std::string& text, const std::string& caption, unsigned)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return IDOK;
}

MessageBoxHook& CurrentHook()
{
    static MessageBoxHook hook = PrintToStandardError;
    return hook;
}

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    if (!hook)
        hook = PrintToStandardError;
    return std::exchange(CurrentHook(), std::move(hook));
}

int MessageBoxA(const std::string& text, const std::string& caption, unsigned type)
{
    return CurrentHook()(text, caption, type);
}

int AfxMessageBox(const std::string& text, unsigned type)
{
    return MessageBoxA(text, "Quorvane PDF to DWG Converter", type);
}
