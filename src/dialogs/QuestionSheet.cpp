/*
 * Runs one question from showing to answer. ExecSheet blocks in AnswerWait until Answer has stored
 * UserInput and closed the dialog; buttons, Escape and close requests all meet in Answer. The
 * flags m_asking and m_answered mark the sheet as spent from the start of the wait onwards.
 */
#include "dialogs/QuestionSheet.h"

#include "dialogs/WindowForm.h"
#include "widgets/Controls.h"
#include "widgets/EarlyInput.h"
#include "widgets/ModalWindows.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QPushButton>

QuestionSheet::QuestionSheet(const QSize& designSize, const QString& objectName, const QString& title)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_controls(WindowForm::Make(this, designSize, QColor(232, 232, 232), false), designSize),
      m_wait(new AnswerWait(this)) {
    setObjectName(objectName);
    setWindowTitle(WindowPlacement::PrefixedTitle(title));
    EarlyInput::Install(this);
}

void QuestionSheet::KeepProceed(BevelButton* proceed) {
    m_proceed = proceed;
    // Return is handled here, so that a disabled Proceed is never pressed by it.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}


void QuestionSheet::Answer(const QVariant& answer) {
    // The first delivered answer stands; a later click or Escape cannot replace it.
    if (m_answered) return;
    const auto deliver = [this, answer] {
        UserInput = answer;
        m_answered = true;
        // Accepted is the result even for a cancel; callers go by UserInput.
        done(QDialog::Accepted);
    };
    if (answer == CancelAnswer()) {
        // Nothing waits on a cancel: the sheet goes at once, whatever stays open after it.
        m_wait->Drop();
        deliver();
        return;
    }
    if (m_wait->Waiting()) return;  // answered already
    const QList<BevelButton*> buttons = findChildren<BevelButton*>();
    m_wait->Deliver({buttons.cbegin(), buttons.cend()}, deliver);
}

void QuestionSheet::reject() { Answer(CancelAnswer()); }

void QuestionSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (m_proceed && m_proceed->isEnabled()) m_proceed->click();
        return;
    }
    QDialog::keyPressEvent(event);  // Escape: reject()
}

QVariant QuestionSheet::ExecSheet(QWidget* parent) {
    ModalWindows::Within(this, parent);
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    m_asking = true;
    // An answer given before the wait began is returned without waiting.
    if (!m_answered) m_wait->Exec();
    m_asking = false;
    // A wait that ended without an answer counts as a cancel.
    const QVariant answer = m_answered ? UserInput : CancelAnswer();
    // Keeps IsSpent() true until the event loop carries out the deletion.
    m_answered = true;
    deleteLater();
    return answer;
}
