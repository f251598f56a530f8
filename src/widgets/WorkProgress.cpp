#include "widgets/WorkProgress.h"

#include "platform/CooperativeThread.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

WWorkProgress::WWorkProgress(const QString& name, const QString& title, const QString& message,
                             const QString& messageName, const QString& barName)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(name);
    setWindowTitle(WindowPlacement::PrefixedTitle(title));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    m_message = new QLabel(message, this);
    m_message->setObjectName(messageName);
    m_message->setWordWrap(true);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(barName);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    layout->addWidget(m_message);
    layout->addWidget(m_bar);
    setFixedSize(420, 110);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WWorkProgress::SetPercent(int percent) {
    if (m_bar->value() != percent) m_bar->setValue(percent);
}

void WWorkProgress::closeEvent(QCloseEvent* event) {
    // The work is not broken off from its window; it closes by itself when done.
    event->ignore();
}

namespace WorkProgress {
namespace {
// Lets through only the timers of the work's own thread and window.
class OtherTimersHeld : public QObject {
public:
    OtherTimersHeld(QObject* thread, QObject* window) : m_thread(thread), m_window(window) {
        qApp->installEventFilter(this);
    }
    ~OtherTimersHeld() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Timer) return false;
        for (QObject* o = watched; o; o = o->parent())
            if (o == m_thread || o == m_window) return false;
        return true;
    }

private:
    QObject* m_thread;
    QObject* m_window;
};
}  // namespace

void Run(WWorkProgress& window, const QString& threadName, const std::function<bool()>& step,
         const std::function<int()>& percent, bool untilDone) {
    CooperativeThread thread(threadName);
    QEventLoop loop;
    thread.SetStep([&] {
        const bool more = step();
        window.SetPercent(percent());
        return more;
    });
    QObject::connect(&thread, &CooperativeThread::Finished, &loop, &QEventLoop::quit);
    const OtherTimersHeld held(&thread, &window);
    window.setWindowModality(Qt::ApplicationModal);
    window.SetPercent(percent());
    QApplication::setOverrideCursor(Qt::BusyCursor);
    window.show();
    thread.Run();
    if (thread.IsRunning()) loop.exec();
    // A quit ends every event loop; work that must not be left half-way goes on here.
    while (untilDone && thread.IsRunning()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::restoreOverrideCursor();
    window.hide();
}
}  // namespace WorkProgress
