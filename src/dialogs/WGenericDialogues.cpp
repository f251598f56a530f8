#include "dialogs/WGenericDialogues.h"

#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

namespace {
const char* kExclamationMark = "ExclamationMark_PellwynMedium_96x174";

// Title prefix and placement, once the window has been built.
void OpenAtUpperPosition(QWidget* window) {
    window->setWindowTitle(WindowPlacement::PrefixedTitle(window->windowTitle()));
    window->move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), window->size()));
}
}  // namespace

// --- one button --------------------------------------------------------------

WGenericOneButtonDialogue* WGenericOneButtonDialogue::instance() {
    static QPointer<WGenericOneButtonDialogue> open;
    return OpenOrCreate(open);
}

WGenericOneButtonDialogue::WGenericOneButtonDialogue()
    : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    _CreateControls0();
    OpenAtUpperPosition(this);
}

void WGenericOneButtonDialogue::_CreateControls0() {
    m_background = MakeArtCanvas(QRect(386, 8, 54, 100), QString::fromLatin1(kExclamationMark));
    m_headline = MakeLabel("LHeadline", QRect(20, 13, 412, 20), true);
    m_message = MakeLabel("LMessage", QRect(20, 46, 412, 67), false);
    m_action = MakeButton("BBAction", QRect(20, 119, 412, 22), true, QStringLiteral("Button_Choice_410x20"), 30);
    m_line = MakeLine("MyLine1", QRect(20, 34, 410, 1));
    connect(m_action, &QPushButton::clicked, this, &WGenericOneButtonDialogue::BBAction_Action);
}

void WGenericOneButtonDialogue::BBAction_Action() { Answer(QStringLiteral("1")); }

QVariant WGenericOneButtonDialogue::ShowMe(QWidget* parent, const QString& headline, const QString& message,
                                           const QString& caption) {
    m_headline->setText(headline);
    m_message->setText(message);
    m_action->setText(caption);
    return ExecModal(parent);
}

// --- note --------------------------------------------------------------------

WGenericOneButtonNote* WGenericOneButtonNote::instance() {
    static QPointer<WGenericOneButtonNote> open;
    return OpenOrCreate(open);
}

QVariant WGenericOneButtonNote::ShowMe(const QString& headline, const QString& message, const QString& caption) {
    return WGenericOneButtonDialogue::ShowMe(nullptr, headline, message, caption);
}

// --- two buttons -------------------------------------------------------------

WGenericTwoButtonDialogue* WGenericTwoButtonDialogue::instance() {
    static QPointer<WGenericTwoButtonDialogue> open;
    return OpenOrCreate(open);
}

WGenericTwoButtonDialogue::WGenericTwoButtonDialogue()
    : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    _CreateControls0();
    OpenAtUpperPosition(this);
}

void WGenericTwoButtonDialogue::_CreateControls0() {
    m_background = MakeArtCanvas(QRect(386, 8, 54, 100), QString::fromLatin1(kExclamationMark));
    m_headline = MakeLabel("LHeadline", QRect(20, 13, 412, 20), true);
    m_message = MakeLabel("LMessage", QRect(20, 46, 412, 67), false);
    m_action1 = MakeButton("BBAction1", QRect(20, 119, 267, 22), true, QStringLiteral("Button_Choice1_265x20"), 25);
    m_action2 = MakeButton("BBAction2", QRect(299, 119, 133, 22), false, QStringLiteral("Button_Choice2_131x20"), 25);
    m_line = MakeLine("MyLine1", QRect(18, 34, 414, 1));
    setTabOrder(m_action1, m_action2);
    connect(m_action1, &QPushButton::clicked, this, &WGenericTwoButtonDialogue::BBAction1_Action);
    connect(m_action2, &QPushButton::clicked, this, &WGenericTwoButtonDialogue::BBAction2_Action);
}

void WGenericTwoButtonDialogue::BBAction1_Action() { Answer(QStringLiteral("1")); }
void WGenericTwoButtonDialogue::BBAction2_Action() { Answer(QStringLiteral("2")); }

QVariant WGenericTwoButtonDialogue::ShowMe(QWidget* parent, const QString& headline, const QString& message,
                                           const QString& caption1, const QString& caption2) {
    m_headline->setText(headline);
    m_message->setText(message);
    m_action1->setText(caption1);
    m_action2->setText(caption2);
    return ExecModal(parent);
}

// --- three buttons -----------------------------------------------------------

WGenericThreeButtonDialogue* WGenericThreeButtonDialogue::instance() {
    static QPointer<WGenericThreeButtonDialogue> open;
    return OpenOrCreate(open);
}

WGenericThreeButtonDialogue::WGenericThreeButtonDialogue()
    : DialogueWindow(QSize(461, 160), Say1::Notification()) {
    _CreateControls0();
    OpenAtUpperPosition(this);
}

void WGenericThreeButtonDialogue::_CreateControls0() {
    m_background = MakeArtCanvas(QRect(397, 8, 54, 100), QString::fromLatin1(kExclamationMark));
    m_headline = MakeLabel("LHeadline", QRect(20, 13, 423, 20), true);
    m_message = MakeLabel("LMessage", QRect(20, 46, 423, 67), false);
    m_action1 = MakeButton("BBAction1", QRect(20, 119, 133, 22), true, QStringLiteral("Button_Choice1_131x20"), 25);
    m_action3 = MakeButton("BBAction3", QRect(310, 119, 133, 22), false, QStringLiteral("Button_Choice3_131x20"), 25);
    m_action2 = MakeButton("BBAction2", QRect(165, 119, 133, 22), false, QStringLiteral("Button_Choice2_131x20"), 25);
    m_line = MakeLine("MyLine1", QRect(20, 34, 421, 1));
    setTabOrder(m_action1, m_action2);
    setTabOrder(m_action2, m_action3);
    connect(m_action1, &QPushButton::clicked, this, &WGenericThreeButtonDialogue::BBAction1_Action);
    connect(m_action3, &QPushButton::clicked, this, &WGenericThreeButtonDialogue::BBAction3_Action);
    connect(m_action2, &QPushButton::clicked, this, &WGenericThreeButtonDialogue::BBAction2_Action);
}

void WGenericThreeButtonDialogue::BBAction1_Action() { Answer(QStringLiteral("1")); }
void WGenericThreeButtonDialogue::BBAction3_Action() { Answer(QStringLiteral("3")); }
void WGenericThreeButtonDialogue::BBAction2_Action() { Answer(QStringLiteral("2")); }

QVariant WGenericThreeButtonDialogue::ShowMe(QWidget* parent, const QString& headline, const QString& message,
                                             const QString& caption1, const QString& caption2,
                                             const QString& caption3) {
    m_headline->setText(headline);
    m_message->setText(message);
    m_action1->setText(caption1);
    m_action2->setText(caption2);
    m_action3->setText(caption3);
    return ExecModal(parent);
}
