/*
 * Open hands the cleaned links to a LinkVerification and starts m_timer, whose ticks poll the
 * check's status from the window's event loop. While the status is Waiting, a second timer turns
 * the wheel; the tick that finds LinksChecked ends the polling and has LinkResultsView fill the
 * list. Closing the window kills the check and stops both timers.
 */
#include "contentwindows/WValidateLinks.h"
#include "windowing/WindowBuild.h"

#include "contentwindows/LinkResultsView.h"
#include "platform/EngineStatus.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ControlMaking.h"
#include "widgets/ModalWindows.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>

namespace {
constexpr QSize kDesignSize(550, 357);
const QColor kRunningBlue(0x16, 0x3E, 0xFF);
}  // namespace

WValidateLinks* WValidateLinks::instance() {
    return SingleWindow<WValidateLinks>::Get([] {
        // The values follow the order of Owner's fields; the false is sheet, and the null caller
        // is fine with it, since the constructor reads caller only for a sheet.
        return new WValidateLinks({QStringLiteral("WValidateLinks"),
                                   &SayTitle,
                                   {&SayLBResults0, &SayLBResults1, &SayLBResults2},
                                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint,
                                   LinkVerification::Options{},
                                   false,
                                   LinkEndings::Pages},
                                  nullptr);
    });
}

WValidateLinks::WValidateLinks(const Owner& owner, QWidget* caller)
    : FormWindow(kDesignSize, owner.buttons),
      m_owner(owner),
      m_verification(new LinkVerification(owner.check, this)),
      m_timer(new QTimer(this)),
      m_wheelTurn(new QTimer(this)) {
    setObjectName(owner.objectName);
    // A sheet of the caller's window: modal for it alone, placed over it.
    if (owner.sheet) ModalWindows::Within(this, caller);
    setWindowTitle(WindowPlacement::PrefixedTitle(owner.title(QString())));
    // A pointer to this window must not be kept past an accepted close, which deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    SetFormLimits(kDesignSize, QSize(32000, 32000));

    WindowBuild::Build(this, Registry(), m_ui, [&] {
        m_ui.PWTaskRunning->hide();
    });

    m_timer->setObjectName(QStringLiteral("TimerVerifyLinks"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &WValidateLinks::TimerVerifyLinks_Action);
    m_wheelTurn->setInterval(80);
    connect(m_wheelTurn, &QTimer::timeout, this, [this] {
        // The step runs from 0 to 11 and wraps (11 + 1 gives 0), so at 80 ms a step one turn takes
        // 960 ms.
        m_wheelStep = (m_wheelStep + 1) % 12;
        m_ui.PWTaskRunning->update();
    });
}

bool WValidateLinks::ShowMe(const QStringList& links) {
    Open(nullptr, links);
    return true;
}

void WValidateLinks::Open(QWidget* caller, const QStringList& links) {
    // One check at a time: a new request replaces one that still runs.
    m_verification->Kill();
    ControlMaking::SetTextColour(m_ui.STStatus, kRunningBlue);
    m_ui.STStatus->setText(SayProject::ValidatingLinks());
    // In a window that is no sheet, the rows of an earlier check stay listed until ShowResults
    // runs for the new one.
    if (m_owner.sheet) {
        m_ui.LBLinks->setRowCount(0);
        m_ui.BBCancelClose->setText(Say1::Cancel());
    }
    MyHyperlinks = links;
    // Cleans the member's copy in place: the caller's list stays as it was, and Run gets the
    // cleaned one.
    ClearUpURLs(MyHyperlinks, m_owner.endings);
    m_timer->start();
    m_verification->Run(MyHyperlinks);
    if (caller) {
        const QRect area = caller->window()->frameGeometry();
        // Centres on the caller: a frame at x = 100, 1000 wide, has its centre at 599, so a window
        // 550 wide goes to 599 - 275 = 324.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void WValidateLinks::TimerVerifyLinks_Action() {
    const EngineStatus status = m_verification->Progress.status;
    if (status == EngineStatus::Waiting) {
        SetWheelVisible(true);
        return;
    }
    // Any other status leaves the timer running, and the next tick looks again.
    if (status != EngineStatus::LinksChecked) return;
    m_timer->stop();
    LinkResultsView::ShowResults(m_ui.LBLinks, m_verification->Repository, m_ui.STStatus, m_ui.BBCancelClose);
    SetWheelVisible(false);
}

QColor WValidateLinks::VerdictColour(const QString& verdict) { return LinkResultsView::VerdictColour(verdict); }

void WValidateLinks::SetWheelVisible(bool visible) {
    m_ui.PWTaskRunning->setVisible(visible);
    // Called on each 100 ms tick while the check waits; starting an active timer restarts its 80
    // ms, which would slow the wheel to one step per tick.
    if (visible && !m_wheelTurn->isActive()) m_wheelTurn->start();
    if (!visible) m_wheelTurn->stop();
}

void WValidateLinks::closeEvent(QCloseEvent* event) {
    // Stopped at once: every request under way is aborted and nothing more is shown.
    m_verification->Kill();
    // The deletion follows the close only later, so a tick left running could still come in
    // between.
    m_timer->stop();
    m_wheelTurn->stop();
    FormWindow::closeEvent(event);
}

// --- handlers -------------------------------------------------------------------------

void WValidateLinks::LBLinks_Open(Listbox* control) {
    control->setHorizontalHeaderLabels(
        {m_owner.headings[0](QString()), m_owner.headings[1](QString()), m_owner.headings[2](QString())});
}

// Goes through closeEvent, so the button ends a running check and a finished one the same way.
void WValidateLinks::BBCancelClose_Action(BevelButton*) { close(); }

bool WValidateLinks::LBLinks_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column) {
    return LinkResultsView::PaintRowBackground(control, g, row, column);
}

bool WValidateLinks::LBLinks_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int) {
    return LinkResultsView::PaintVerdict(control, g, row, column, x);
}

void WValidateLinks::PWTaskRunning_Paint(Canvas* control, QPainter& g) {
    LinkResultsView::PaintWheel(control, g, m_wheelStep);
}
