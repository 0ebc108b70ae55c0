/*
 * A 5 ms timer polls for a visible modal widget. The first one found stops the timer and is handed
 * to the answer function, so each DialogAnswer answers at most one dialog.
 */
#include "dialog_answer.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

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
    // QPointer becomes null if the answer deletes the dialog, so the check below cannot read a
    // freed widget.
    QPointer<QWidget> shown(dialog);
    m_answer(dialog);
    // An answer that failed half-way must not leave the test waiting forever.
    if (shown != nullptr && shown->isVisible()) {
        if (auto* modal = qobject_cast<QDialog*>(shown.data()))
            modal->reject();
    }
}
