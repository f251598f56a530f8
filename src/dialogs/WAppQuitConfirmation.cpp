#include "dialogs/WAppQuitConfirmation.h"

#include "storage/MyLog.h"
#include "widgets/WindowPlacement.h"

WAppQuitConfirmation* WAppQuitConfirmation::instance() {
    static QPointer<WAppQuitConfirmation> open;
    return OpenOrCreate(open);
}

WAppQuitConfirmation::WAppQuitConfirmation() : DialogueWindow(QSize(450, 160), SayDefaultWindowHeadline()) {
    _CreateControls0();
    move(WindowPlacement::RaisedCentrePosition(WindowPlacement::MainScreenSize(), size()));
}

void WAppQuitConfirmation::_CreateControls0() {
    m_background = MakeArtCanvas(QRect(340, 8, 100, 100), QStringLiteral("SingleZint_PellwynMedium_151x152"));
    m_headline = MakeLabel("LHeadline", QRect(20, 13, 412, 20), true);
    m_headline->setText(SayDefaultHeadline());
    m_message = MakeLabel("LMessage", QRect(20, 46, 412, 67), false);
    m_message->setText(SayDefaultMessage());
    m_quit = MakeButton("BBQuit", QRect(20, 118, 260, 22), true, QStringLiteral("Button_QuitApp_258x20"), 35);
    m_quit->setText(SayButtonQuit());
    m_cancel = MakeButton("BBCancel", QRect(292, 118, 140, 22), false, QStringLiteral("Button_Cancel_138x20"), 35);
    m_cancel->setText(SayButtonCancel());
    m_line = MakeLine("MyLine1", QRect(20, 34, 410, 1));
    setTabOrder(m_quit, m_cancel);
    connect(m_quit, &QPushButton::clicked, this, &WAppQuitConfirmation::BBQuit_Action);
    connect(m_cancel, &QPushButton::clicked, this, &WAppQuitConfirmation::BBCancel_Action);
}

void WAppQuitConfirmation::BBQuit_Action() {
    UserInput = QStringLiteral("1");
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("User confirmed to quit the application now."));
    Answer(QStringLiteral("1"));
}

void WAppQuitConfirmation::BBCancel_Action() { Answer(QStringLiteral("0")); }

QVariant WAppQuitConfirmation::ShowMe(const QString& windowTitle, const QString& headline, const QString& message) {
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle.isEmpty() ? SayDefaultWindowHeadline() : windowTitle));
    m_headline->setText(headline.isEmpty() ? SayDefaultHeadline() : headline);
    m_message->setText(message.isEmpty() ? SayDefaultMessage() : message);
    return ExecModal(nullptr);
}
