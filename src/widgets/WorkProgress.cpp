#include "widgets/WorkProgress.h"

#include "platform/CooperativeThread.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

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
    m_bar->setRange(0, kBarSteps);
    m_bar->setValue(0);
    layout->addWidget(m_message);
    layout->addWidget(m_bar);
    setFixedSize(420, 110);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WWorkProgress::SetPercent(double percent) {
    const int value = int(std::lround(std::clamp(percent, 0.0, 100.0) * kBarSteps / 100.0));
    if (m_bar->value() != value) m_bar->setValue(value);
}

void WWorkProgress::closeEvent(QCloseEvent* event) {
    // The work is not broken off from its window; it closes by itself when done.
    event->ignore();
}

namespace WorkProgress {
OtherTimersHeld::OtherTimersHeld(QList<const QObject*> through) : m_through(std::move(through)) {
    qApp->installEventFilter(this);
}

OtherTimersHeld::~OtherTimersHeld() { qApp->removeEventFilter(this); }

bool OtherTimersHeld::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Timer) return false;
    // The modal window in front (a note shown once the work is done) keeps its timers too.
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QObject* o = watched; o; o = o->parent())
        if (m_through.contains(o) || (modal && o == modal)) return false;
    return true;
}

namespace {

// How long the work waits for its window's first paint at most: a display that never
// exposes the window (a locked screen) does not hold the work up for longer.
constexpr int kFirstPaintLimitMs = 3000;
// How often the window is told how far the work has come besides after each step: the
// steps rest while the work waits on a worker (a compaction, a copy, a sync), and the
// progress should move as that work does.
constexpr int kProgressIntervalMs = 50;

// Ends `loop` once the window (or a part of it) has been painted.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, QEventLoop* loop) : m_window(window), m_loop(loop) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_painted || event->type() != QEvent::Paint) return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window) return false;
        // The paint is flushed to the screen before the loop hands out its next event.
        m_painted = true;
        m_loop->quit();
        return false;
    }

private:
    QWidget* m_window;
    QEventLoop* m_loop;
    bool m_painted = false;
};

// Shows the window and lets it be painted before the first step: on a real display its
// first paint comes only with the window system's expose, which the event loop would
// hand out behind the steps that are already due, and a heavy first step left the
// window empty (or unmapped) for as long as it ran.
void ShowPainted(QWidget& window) {
    QEventLoop painting;
    const FirstPaint paint(&window, &painting);
    window.show();
    if (paint.Painted()) return;
    QTimer limit(&window);  // a timer of the window's own: the held timers let it through
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &painting, &QEventLoop::quit);
    limit.start(kFirstPaintLimitMs);
    painting.exec();
}
}  // namespace

void Run(WWorkProgress& window, const QString& threadName, const std::function<bool()>& step,
         const std::function<double()>& percent, bool untilDone, const std::function<void()>& afterWork) {
    CooperativeThread thread(threadName);
    QEventLoop loop;
    thread.SetStep([&] {
        const bool more = step();
        window.SetPercent(percent());
        return more;
    });
    QObject::connect(&thread, &CooperativeThread::Finished, &loop, &QEventLoop::quit);
    // Only the work's own thread and window go on.
    const OtherTimersHeld held({&thread, &window});
    window.setWindowModality(Qt::ApplicationModal);
    window.SetPercent(percent());
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ShowPainted(window);
    QTimer progress(&window);  // a timer of the window's own: the held timers let it through
    QObject::connect(&progress, &QTimer::timeout, &window, [&window, &percent] { window.SetPercent(percent()); });
    progress.start(kProgressIntervalMs);
    thread.Run();
    if (thread.IsRunning()) loop.exec();
    // A quit ends every event loop; work that must not be left half-way goes on here.
    while (untilDone && thread.IsRunning()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    progress.stop();
    QApplication::restoreOverrideCursor();
    window.hide();
    if (afterWork) afterWork();
}
}  // namespace WorkProgress
