#include "dialogs/WSoftwareErrorMessage.h"

#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QThread>

namespace {
QPointer<WSoftwareErrorMessage>& OpenSlot() {
    static QPointer<WSoftwareErrorMessage> open;
    return open;
}
}  // namespace

WSoftwareErrorMessage* WSoftwareErrorMessage::instance() { return OpenOrCreate(OpenSlot()); }

WSoftwareErrorMessage* WSoftwareErrorMessage::openWindow() {
    auto& slot = OpenSlot();
    return (slot && !slot->IsClosed()) ? slot.data() : nullptr;
}

WSoftwareErrorMessage::WSoftwareErrorMessage() : DialogueWindow(QSize(540, 230), SayWindowHeadline()) {
    setAttribute(Qt::WA_DeleteOnClose);
    _CreateControls0();
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    // Modal for the application, but shown without waiting: the program runs on.
    setWindowModality(Qt::ApplicationModal);
    show();
}

void WSoftwareErrorMessage::_CreateControls0() {
    m_background = MakeArtCanvas(QRect(333, 8, 197, 173), QStringLiteral("XFrame_PellwynMedium_208x183"));
    m_headline = MakeLabel("LHeadline", QRect(20, 13, 502, 20), true);
    m_headline->setText(SayHeadline());
    QPalette red = m_headline->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    m_headline->setPalette(red);
    m_message = MakeLabel("LMessage", QRect(20, 46, 502, 130), false);
    m_quit = MakeButton("BBQuit", QRect(20, 188, 350, 22), true, QStringLiteral("Button_QuitApp_348x20"), 35);
    m_quit->setText(Say1::QuitAppNow());
    m_cancel = MakeButton("BBCancel", QRect(382, 188, 140, 22), false, QStringLiteral("Button_Cancel_138x20"), 35);
    m_cancel->setText(SayContinue());
    m_line = MakeLine("MyLine1", QRect(20, 34, 500, 1));
    setTabOrder(m_cancel, m_quit);
    connect(m_quit, &QPushButton::clicked, this, &WSoftwareErrorMessage::BBQuit_Action);
    connect(m_cancel, &QPushButton::clicked, this, &WSoftwareErrorMessage::BBCancel_Action);
}

void WSoftwareErrorMessage::ShowMe(const QString& message) {
    m_message->setText((message.isEmpty() ? SayDefaultMessage() : message) + QStringLiteral("\n\n") +
                       SayMessageFooter());
}

void WSoftwareErrorMessage::BBCancel_Action() { close(); }

void WSoftwareErrorMessage::BBQuit_Action() {
    App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("Runtime exception... a serious application error occurred. Please excuse, but I "
                                "have to quit."));
    ApplicationQuit::Request();
}

void InstallFatalErrorWindow() {
    MyLog::SetShowHandler([](const QString& message) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        auto show = [message] { WSoftwareErrorMessage::instance()->ShowMe(message); };
        if (QThread::currentThread() == app->thread())
            show();
        else
            QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
    });
}
