#pragma once
// The answer to a question ends the question's modal loop, and the code that asked goes
// on only once that loop has returned. A window opened after the question (a question of
// another window, a sheet) runs its own loop inside the question's, so an answer given
// meanwhile cannot act before that window has closed. Such an answer waits here, and the
// question says so: it stays on screen with its buttons resting, a line in their place
// tells why, and the answer is delivered the moment the later loops have ended. A close
// of the question meanwhile (Escape, its close box, a quit) drops the answer: the
// question ends unanswered.
#include "platform/Localized.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;
class QLabel;
class QTimer;
class QWidget;

class AnswerWait : public QObject {
public:
    ONDR_SAY_MEMBER(AnswerWait, SayWaiting,
                    "Your answer takes effect as soon as the window opened after this question is closed.")

    explicit AnswerWait(QDialog* window);

    // Runs the window's modal loop (QDialog::exec) and notes the level it runs at.
    void Exec();
    // Whether a loop that began after the window's own runs now, inside it.
    bool LaterLoopRuns() const;
    // Calls deliver at once when no later loop runs; otherwise the buttons rest, the
    // waiting line stands in their place, and deliver is called once the later loops
    // have ended - unless Drop came first.
    void Deliver(const QList<QWidget*>& buttons, std::function<void()> deliver);
    // Whether an answer waits to be delivered.
    bool Waiting() const { return bool(m_deliver); }
    // Forgets a waiting answer (the question closed without it).
    void Drop();

private:
    void Poll();
    void ShowWaiting(const QList<QWidget*>& buttons);

    QDialog* m_window;
    int m_level = 0;  // the level of the window's own loop while it runs
    std::function<void()> m_deliver;
    QTimer* m_poll = nullptr;
    QPointer<QLabel> m_line;
};
