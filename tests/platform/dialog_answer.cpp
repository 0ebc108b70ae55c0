#include "dialog_answer.h"

#include <QApplication>

DialogAnswer::DialogAnswer(std::function<void(QWidget*)> answer)
    : m_answer(std::move(answer))
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

void DialogAnswer::Poll()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible())
        return;
    m_timer.stop();
    m_answered = true;
    m_answer(dialog);
}
