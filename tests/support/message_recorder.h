// Records the message boxes the program would show, for the life of the
// object, and answers each with a chosen button.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"

class MessageRecorder {
public:
    struct Shown {
        std::string text;
        std::string caption;
        unsigned type;
    };

    explicit MessageRecorder(int answer = IDNO);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The texts of the boxes shown so far, in order.
    std::vector<std::string> texts() const;

    std::vector<Shown> shown;

private:
    MessageBoxHook m_previous;
};
