#include "dialogs/WSoftwareErrorMessage.h"

#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QThread>

namespace {
// The message comes with ShowMe.
// clang-format off
const QList<ControlSpec> kControls = {
    {"CBackground", "Canvas", "window", QRect(333, 8, 197, 173), "LT", "", "", "picture XFrame_PellwynMedium_208x183", -1},
    {"LHeadline", "Label", "window", QRect(20, 13, 502, 20), "LT", "WSoftwareErrorMessage.SayHeadline", "This problem needs your attention !", "bold; top; colour #FF0000", -1},
    {"LMessage", "Label", "window", QRect(20, 46, 502, 130), "LT", "", "", "multiline; selectable keyboard", -1},
    {"BBQuit", "BevelButton", "window", QRect(20, 188, 350, 22), "LT", "Say1.QuitAppNow", "Quit application now", "systemsize; bold; indent 35; icon Button_QuitApp_348x20", 1},
    {"BBCancel", "BevelButton", "window", QRect(382, 188, 140, 22), "LT", "WSoftwareErrorMessage.SayContinue", "Continue", "systemsize; indent 35; icon Button_Cancel_138x20", 0},
    {"MyLine1", "MyLine", "window", QRect(20, 34, 500, 1), "LT", "", "", "", -1},
};
// clang-format on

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
    Build(kControls, "BBQuit");
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    // Modal for the application, but shown without waiting: the program runs on.
    setWindowModality(Qt::ApplicationModal);
    show();
}

void WSoftwareErrorMessage::ShowMe(const QString& message) {
    LMessage()->setText((message.isEmpty() ? SayDefaultMessage() : message) + QStringLiteral("\n\n") +
                       SayMessageFooter());
}

void WSoftwareErrorMessage::BBCancel_Action(BevelButton*) { close(); }

void WSoftwareErrorMessage::BBQuit_Action(BevelButton*) {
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
