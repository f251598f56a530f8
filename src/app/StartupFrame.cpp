#include "app/StartupFrame.h"

#include "mainwindow/WMain.h"
#include "pages/WMainTexts.h"
#include "widgets/WindowPlacement.h"

#include <QEventLoop>
#include <QTimer>

namespace {
// How often a wait looks whether its work has ended: far below what a user notices, and
// the derivations it waits for take a hundred times longer.
constexpr int kLookMs = 5;
constexpr int kDone = 1;
}  // namespace

StartupFrame::StartupFrame(std::function<void()> shown) : m_shown(std::move(shown)) {}

StartupFrame::~StartupFrame() = default;

void StartupFrame::Show() {
    if (m_frame) return;
    m_frame = std::make_unique<QWidget>();
    m_frame->setObjectName(QStringLiteral("WMainStartupFrame"));
    m_frame->setWindowTitle(WMainTexts::SayTitle());
    QPalette palette = m_frame->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));  // the main window's own background
    m_frame->setPalette(palette);
    m_frame->setAutoFillBackground(true);
    m_frame->setCursor(Qt::WaitCursor);
    m_frame->resize(WMain::DesignSize());
    m_frame->move(WMain::OpeningPosition(WindowPlacement::MainScreenSize(), WMain::DesignSize()));
    m_frame->show();
    if (m_shown) m_shown();
}

bool StartupFrame::WaitUntil(const std::function<bool()>& done) {
    if (done()) return true;
    Show();
    QEventLoop loop;
    QTimer look;
    look.setInterval(kLookMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&loop, &done] {
        if (done()) loop.exit(kDone);
    });
    look.start();
    // A quit asked meanwhile ends every loop (one asked before returns at once).
    return loop.exec() == kDone;
}
