/*
 * Installs a hook that records each message box and returns the chosen answer, and restores the
 * replaced hook on destruction, so recorders nest and unwind in reverse order.
 */
#include "message_recorder.h"

MessageRecorder::MessageRecorder(int answer)
{
    m_previous = SetMessageBoxHook([this, answer](const std::string& text, const std::string& caption, unsigned type) {
        shown.push_back({text, caption, type});
        return answer;
    });
}

MessageRecorder::~MessageRecorder()
{
    SetMessageBoxHook(m_previous);
}

std::vector<std::string> MessageRecorder::texts() const
{
    std::vector<std::string> result;
    for (const Shown& box : shown)
        result.push_back(box.text);
    return result;
}
