#include "dialogs/DialogueWindow.h"

#include "windowing/Anchors.h"
#include "widgets/EarlyInput.h"
#include "widgets/ModalWindows.h"
#include "widgets/ShownTexts.h"

#include <QCloseEvent>
#include <QKeyEvent>

DialogueWindow::DialogueWindow(const QSize& size, const QString& title)
    : QDialog(nullptr), m_controls(this, size), m_wait(new AnswerWait(this)) {
    // A movable dialog with a title bar but no close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(pal);
    setWindowTitle(title);
    // The second click of a double click on the question before answers nothing here.
    EarlyInput::Install(this);
}

QuestionButton DialogueWindow::ButtonOf(const QVariant& answer, QuestionButton unanswered) {
    const QString text = answer.toString();
    if (text == u"1") return QuestionButton::First;
    if (text == u"2") return QuestionButton::Second;
    if (text == u"3") return QuestionButton::Third;
    return unanswered;
}

void DialogueWindow::FitHeadline() {
    Label* headline = m_skeleton.LHeadline;
    const QWidget* rule = m_skeleton.MyLine1;
    if (!headline || !rule) return;
    const int right = rule->geometry().right();
    if (headline->geometry().right() > right) {
        QRect room = headline->geometry();
        room.setRight(right);
        // Placed again, so that the anchoring keeps the narrower room.
        Anchors::Place(headline, room, Anchors::LocksOf(headline));
    }
    m_headlineDesign = headline->geometry();
    ShownLine::Wrap(headline, [this] { FitHeadlineHeight(); });
    if (m_skeleton.LMessage) m_messageDesignHeight = m_skeleton.LMessage->height();
}

void DialogueWindow::FitHeadlineHeight() {
    Label* headline = m_skeleton.LHeadline;
    const int extra = ShownLine::WrappedHeight(headline, m_headlineDesign.height()) - m_headlineDesign.height();
    const int delta = extra - m_headlineExtra;
    if (delta == 0) return;
    m_headlineExtra = extra;
    // What stands under the headline (rule, message, buttons) moves down with its further
    // lines, the artwork beside it stays.
    GrowUnder(m_headlineDesign.bottom(), delta, headline);
    Anchors::Place(headline, m_headlineDesign.adjusted(0, 0, 0, extra), Anchors::LocksOf(headline));
}

void DialogueWindow::FitMessageHeight() {
    Label* message = m_skeleton.LMessage;
    if (!message || !message->wordWrap() || m_messageDesignHeight <= 0) return;
    const int extra =
        ShownLine::WrappedHeight(message, m_messageDesignHeight) - m_messageDesignHeight;
    const int delta = extra - m_messageExtra;
    if (delta == 0) return;
    m_messageExtra = extra;
    const QRect room = message->geometry();
    // The buttons under the message move down with its further lines.
    GrowUnder(room.bottom(), delta, message);
    Anchors::Place(message, QRect(room.topLeft(), QSize(room.width(), m_messageDesignHeight + extra)),
                   Anchors::LocksOf(message));
}

void DialogueWindow::RenewMessage(const QString& message) {
    Label* shown = m_skeleton.LMessage;
    if (!shown || shown->text() == message) return;
    shown->setText(message);
    FitMessageHeight();
}

void DialogueWindow::GrowUnder(int y, int delta, const QWidget* except) {
    setFixedSize(width(), height() + delta);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == except || control->y() <= y) continue;
        Anchors::Place(control, control->geometry().translated(0, delta), Anchors::LocksOf(control));
    }
}

void DialogueWindow::SetReturnButton(BevelButton* button) {
    Q_ASSERT_X(button, "DialogueWindow::SetReturnButton", "no return button");
    m_returnButton = button;
}

void DialogueWindow::Answer(const QVariant& answer) {
    if (m_closed) return;  // answered (or closed) already
    m_closed = true;
    const QList<BevelButton*> buttons = findChildren<BevelButton*>();
    m_wait->Deliver({buttons.cbegin(), buttons.cend()}, [this, answer] {
        UserInput = answer;
        done(QDialog::Accepted);
        hide();
    });
}

QVariant DialogueWindow::ExecModal(QWidget* parent) {
    const QPoint position = pos();
    ModalWindows::Within(this, parent);
    move(position);
    m_asking = true;
    m_wait->Exec();
    m_asking = false;
    m_closed = true;
    const QVariant answer = UserInput;
    deleteLater();
    return answer;
}

void DialogueWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // What the first button does, however the focus lies.
        if (m_returnButton) m_returnButton->click();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // As the close box: no answer, which every reader counts as the button that
        // changes nothing - never as the action.
        close();
        return;
    }
    // Not handled: every other key leaves the window and its answer alone.
    event->ignore();
}

void DialogueWindow::showEvent(QShowEvent* event) {
    // Its text is in place now; room made before the first paint is never seen being made.
    FitMessageHeight();
    QDialog::showEvent(event);
}

void DialogueWindow::closeEvent(QCloseEvent* event) {
    m_closed = true;
    // An answer still waiting for a later window goes with the window: unanswered.
    if (m_wait->Waiting()) {
        m_wait->Drop();
        UserInput = QVariant();
    }
    QDialog::closeEvent(event);
}
