#include "widgets/AnswerWait.h"

#include <QDialog>
#include <QLabel>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {
// How often a waiting answer looks whether the later loops have ended.
constexpr int kPollMs = 20;
}  // namespace

AnswerWait::AnswerWait(QDialog* window) : QObject(window), m_window(window) {}

void AnswerWait::Exec() {
    m_level = QThread::currentThread()->loopLevel() + 1;
    m_window->exec();
    m_level = 0;
    Drop();
}

bool AnswerWait::LaterLoopRuns() const {
    return m_level > 0 && QThread::currentThread()->loopLevel() > m_level;
}

void AnswerWait::Deliver(const QList<QWidget*>& buttons, std::function<void()> deliver) {
    if (!LaterLoopRuns()) {
        deliver();
        return;
    }
    m_deliver = std::move(deliver);
    ShowWaiting(buttons);
    if (!m_poll) {
        // A timer of the window's own, so that it goes with the window.
        m_poll = new QTimer(this);
        m_poll->setInterval(kPollMs);
        connect(m_poll, &QTimer::timeout, this, &AnswerWait::Poll);
    }
    m_poll->start();
}

void AnswerWait::Drop() {
    m_deliver = nullptr;
    if (m_poll) m_poll->stop();
}

void AnswerWait::Poll() {
    if (LaterLoopRuns() || !m_deliver) return;
    m_poll->stop();
    const std::function<void()> deliver = std::exchange(m_deliver, nullptr);
    deliver();
}

void AnswerWait::ShowWaiting(const QList<QWidget*>& buttons) {
    QRect row;
    QWidget* parent = nullptr;
    for (QWidget* button : buttons) {
        if (!button) continue;
        button->setEnabled(false);
        button->hide();
        row = row.united(button->geometry());
        parent = button->parentWidget();
    }
    if (!parent) return;
    if (!m_line) {
        m_line = new QLabel(parent);
        m_line->setObjectName(QStringLiteral("LAnswerWaits"));
        m_line->setWordWrap(true);
        m_line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Opaque, so that a second line covers what stands above the buttons.
        m_line->setAutoFillBackground(true);
    }
    m_line->setText(SayWaiting());
    // The line takes the buttons' row and, when it needs more room, grows upwards.
    const int needed = qMax(row.height(), m_line->heightForWidth(row.width()));
    m_line->setGeometry(row.left(), row.bottom() + 1 - needed, row.width(), needed);
    m_line->raise();
    m_line->show();
}
