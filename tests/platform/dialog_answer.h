// Answers the program's modal dialogs without a person: once a modal dialog
// is on screen, the given function receives it and accepts, rejects or clicks
// it. A dialog the function leaves open is rejected, so that a failed answer
// ends the dialog instead of the test waiting for it. Works under the
// offscreen platform.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(QWidget*)> answer);
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    // Whether a dialog came up and was handed to the function.
    bool answered() const { return m_answered; }

private:
    void Poll();

    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
    bool m_answered = false;
};

// Finds the one child of the given type, for answering.
template <typename T>
T* Child(QWidget* dialog)
{
    return dialog->findChild<T*>();
}
