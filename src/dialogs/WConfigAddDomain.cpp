/*
 * Asks for one line of text and hands it back through ShowMe, which blocks until the dialog
 * closes. Both buttons end in Answer, which stores the result in UserInput and ends the modal
 * loop; ShowMe then reads UserInput and schedules the dialog for deletion. Each dialog therefore
 * serves one question, and m_closed tells instance() when a new one is needed.
 */
#include "dialogs/WConfigAddDomain.h"

#include "dialogs/WindowForm.h"
#include "windowing/WindowBuild.h"
#include "widgets/ModalWindows.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QPointer>

namespace {
constexpr QSize kDesignSize(450, 165);
}  // namespace

WConfigAddDomain* WConfigAddDomain::instance() {
    return SingleWindow<WConfigAddDomain>::Get([](const WConfigAddDomain& open) { return open.m_closed; },
                                               [] { return new WConfigAddDomain(); });
}

WConfigAddDomain::WConfigAddDomain()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), false)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WConfigAddDomain"));
    // Must precede Event_Open, which reads the title back to prefix it.
    setWindowTitle(SayTitle());
    WindowBuild::Build(this, m_controls, m_ui, [this] { m_ui.TFListEntry->setFocus(); });
    Event_Open();
}

void WConfigAddDomain::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
}

void WConfigAddDomain::TFListEntry_TextChange(TextField* control) {
    // Any text counts, blanks too: the dialog does not judge what a domain looks like.
    m_ui.BBAction1->setEnabled(!control->text().isEmpty());
}

void WConfigAddDomain::BBAction1_Action(BevelButton* /*control*/) { Answer(m_ui.TFListEntry->text()); }

void WConfigAddDomain::BBAction2_Action(BevelButton* /*control*/) { Answer(QStringLiteral("*2")); }

void WConfigAddDomain::Answer(const QVariant& answer) {
    UserInput = answer;
    m_closed = true;
    done(QDialog::Accepted);
}

void WConfigAddDomain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With an empty field the button is disabled, so Return does nothing; it is still
        // consumed, so that QDialog cannot press a default button.
        if (m_ui.BBAction1->isEnabled()) m_ui.BBAction1->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and any other way of dismissing the dialog mean Cancel.
void WConfigAddDomain::reject() { m_ui.BBAction2->click(); }

QVariant WConfigAddDomain::ShowMe(QWidget* parent) {
    // Kept across Within, so that the place chosen in Event_Open holds whatever Within does to the
    // window.
    const QPoint position = pos();
    ModalWindows::Within(this, parent);
    move(position);
    exec();
    // Also covers a loop that ended without Answer.
    m_closed = true;
    const QVariant answer = UserInput;
    deleteLater();
    return answer;
}
