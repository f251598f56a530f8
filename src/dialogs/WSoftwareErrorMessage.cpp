#include "dialogs/WSoftwareErrorMessage.h"

#include "platform/gui/Anchors.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QThread>

namespace {
constexpr QSize kWindowSize(540, 230);
constexpr int kMessageLeft = 20;
constexpr QSize kMessageSize(502, 130);  // as designed; the text keeps left of the picture
constexpr int kPictureLeft = 333;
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

WSoftwareErrorMessage::WSoftwareErrorMessage() : DialogueWindow(kWindowSize, SayWindowHeadline()) {
    setAttribute(Qt::WA_DeleteOnClose);
    Build(kControls, "BBQuit");
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    // Modal for the application, but shown without waiting: the program runs on.
    setWindowModality(Qt::ApplicationModal);
    show();
}

void WSoftwareErrorMessage::ShowMe(const QString& message) {
    const QString text = (message.isEmpty() ? SayDefaultMessage() : message) + QStringLiteral("\n\n") + SayMessageFooter();
    LMessage()->setText(text);
    FitMessage(text);
}

void WSoftwareErrorMessage::FitMessage(const QString& text) {
    // The message wraps left of the picture, never across it, and a long one (a damaged
    // file's note, say) makes the window grow downwards until the whole message shows.
    Label* label = LMessage();
    const QFontMetrics metrics(label->font());
    const int width = kPictureLeft - kMessageLeft - 10;
    const int needed =
        metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::AlignLeft, text).height();
    const int grow = qMax(0, needed - kMessageSize.height());
    const int shift = grow - m_grown;
    setFixedSize(kWindowSize.width(), kWindowSize.height() + grow);
    Anchors::Apply(this);
    // Placed anew, so that the anchors keep the new places on later resizes.
    Anchors::Place(label, QRect(label->pos(), QSize(width, kMessageSize.height() + grow)), Anchors::LocksOf(label));
    for (BevelButton* button : {BBQuit(), BBCancel()})
        Anchors::Place(button, button->geometry().translated(0, shift), Anchors::LocksOf(button));
    m_grown = grow;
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
