#include "dialogs/WSoftwareErrorMessage.h"
#include "windowing/WindowBuild.h"

#include "windowing/Anchors.h"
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
}  // namespace

// Shown without waiting, the one window takes the newest message.
WSoftwareErrorMessage* WSoftwareErrorMessage::instance() {
    return SingleWindow<WSoftwareErrorMessage>::Get(&DialogueWindow::IsClosed,
                                                    [] { return new WSoftwareErrorMessage(); });
}

WSoftwareErrorMessage* WSoftwareErrorMessage::openWindow() {
    WSoftwareErrorMessage* open = SingleWindow<WSoftwareErrorMessage>::IfOpen();
    return (open && !open->IsClosed()) ? open : nullptr;
}

WSoftwareErrorMessage::WSoftwareErrorMessage() : DialogueWindow(kWindowSize, SayWindowHeadline()) {
    setAttribute(Qt::WA_DeleteOnClose);
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepFrame(m_ui, m_ui.BBQuit); });
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    // Modal for the application, but shown without waiting: the program runs on.
    setWindowModality(Qt::ApplicationModal);
    show();
}

void WSoftwareErrorMessage::ShowMe(const QString& message) {
    const QString text = (message.isEmpty() ? SayDefaultMessage() : message) + QStringLiteral("\n\n") + SayMessageFooter();
    m_ui.LMessage->setText(text);
    FitMessage(text);
}

void WSoftwareErrorMessage::FitMessage(const QString& text) {
    // The message wraps left of the picture, never across it, and a long one (a damaged
    // file's note, say) makes the window grow downwards until the whole message shows.
    Label* label = m_ui.LMessage;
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
    for (BevelButton* button : {m_ui.BBQuit, m_ui.BBCancel})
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
