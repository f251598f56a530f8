/*
 * Asks one question as a single blocking call: ShowMe stays in exec() until a button slot hands
 * its string to Answer, which stores it in UserInput and ends the loop through done().
 */
#include "contentwindows/WPrintMailing.h"
#include "windowing/WindowBuild.h"

#include "widgets/EarlyInput.h"
#include "widgets/ModalWindows.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>

namespace {
QPointer<WPrintMailing>& OpenSlot() {
    return SingleWindow<WPrintMailing>::Slot();
}

constexpr QSize kDesignSize(450, 148);

// The name of the archive page, whichever page opened the dialog (the main window's text).
ONDR_SAY(WMain, SayTab5, "Mailing Archive")
QString SayArchivePage() { return SayTab5(); }
}  // namespace

WPrintMailing* WPrintMailing::instance() {
    return SingleWindow<WPrintMailing>::Get([] { return new WPrintMailing(); });
}

WPrintMailing::WPrintMailing() : FormWindow(kDesignSize, {}) {
    setObjectName(QStringLiteral("WPrintMailing"));
    setWindowTitle(WindowPlacement::PrefixedTitle(SayArchivePage()));
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        m_ui.RBTextMessage->setChecked(true);
    });
    EarlyInput::Install(this);
}

QString WPrintMailing::ShowMe(QWidget* parent) {
    ModalWindows::Within(this, parent);
    MoveFormTo(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), kDesignSize));
    exec();
    const QString answer = UserInput.toString();
    deleteLater();
    // deleteLater only queues the deletion, so the old dialog still exists here; with the slot
    // emptied now, the next instance() does not hand it out again.
    OpenSlot() = nullptr;
    return answer;
}

void WPrintMailing::Answer(const QString& answer) {
    UserInput = answer;
    // Set before done(), because closeEvent ignores a close request for as long as this is false.
    m_answered = true;
    done(QDialog::Accepted);
}

void WPrintMailing::closeEvent(QCloseEvent* event) {
    if (m_answered) event->accept();
    else event->ignore();
}

void WPrintMailing::BBAction1_Action(BevelButton*) {
    // With two choices one button is enough to test: anything but a checked RBTextMessage answers
    // "HTML".
    Answer(m_ui.RBTextMessage->isChecked() ? QStringLiteral("Text") : QStringLiteral("HTML"));
}

void WPrintMailing::BBAction2_Action(BevelButton*) { Answer(QStringLiteral("2")); }
