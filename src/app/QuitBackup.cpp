#include "app/QuitBackup.h"

#include "platform/CooperativeThread.h"
#include "storage/DatabaseBackup.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

WQuitBackup::WQuitBackup() : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("WQuitBackup"));
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle()));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    m_message = new QLabel(SayMessage(), this);
    m_message->setObjectName(QStringLiteral("STQuitBackupMessage"));
    m_message->setWordWrap(true);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("PBQuitBackup"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    layout->addWidget(m_message);
    layout->addWidget(m_bar);
    setFixedSize(420, 110);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WQuitBackup::SetPercent(int percent) {
    if (m_bar->value() != percent) m_bar->setValue(percent);
}

void WQuitBackup::closeEvent(QCloseEvent* event) {
    // The backup is not broken off from its window; it closes by itself when done.
    event->ignore();
}

namespace QuitBackup {
namespace {
// Lets through only the timers of the backup's own thread and window.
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

bool Run(const std::function<void()>& beforeStart) {
    DatabaseBackupRun run(false);
    // Nothing else uses the files now: each is analysed and compacted aside, then copied.
    run.SetCompactAside(true);
    if (!run.Step() || !run.Working()) return run.Made();
    if (beforeStart) beforeStart();

    WQuitBackup window;
    CooperativeThread thread(QStringLiteral("ThreadQuitBackup"));
    QEventLoop loop;
    thread.SetStep([&run, &window] {
        const bool more = run.Step();
        window.SetPercent(run.Percent());
        return more;
    });
    QObject::connect(&thread, &CooperativeThread::Finished, &loop, &QEventLoop::quit);
    const OtherTimersHeld held(&thread, &window);
    window.show();
    thread.Run();
    if (thread.IsRunning()) loop.exec();
    window.hide();
    return run.Made();
}
}  // namespace QuitBackup
