#include "htmleditorwindows/WHTMLValidateLinks.h"

#include "contenttools/UrlCleanup.h"
#include "contentwindows/LinkResultsView.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ControlMaking.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include "widgets/WindowPerOwner.h"
#include <QPainter>

namespace {
// The open validator of each element window.
WindowPerOwner<WHTMLValidateLinks>& OpenWindows() {
    static WindowPerOwner<WHTMLValidateLinks> open;
    return open;
}

constexpr QSize kDesignSize(550, 357);
const QColor kRunningBlue(0x16, 0x3E, 0xFF);
}  // namespace

LinkVerification::Options& WHTMLValidateLinks::CheckOptions() {
    static LinkVerification::Options options{4, true, true, HeaderCheck::kTimeoutMs};
    return options;
}

WHTMLValidateLinks* WHTMLValidateLinks::instance(QWidget* caller) {
    const QWidget* key = caller ? caller->window() : nullptr;
    return OpenWindows().Get(key, [&] { return new WHTMLValidateLinks(caller); });
}

WHTMLValidateLinks::WHTMLValidateLinks(QWidget* caller)
    : FormWindow(kDesignSize, Qt::WindowCloseButtonHint),
      m_verification(new LinkVerification(CheckOptions(), this)),
      m_timer(new QTimer(this)),
      m_wheelTurn(new QTimer(this)) {
    setObjectName(QStringLiteral("WHTMLValidateLinks"));
    if (caller) {
        // A sheet of the element window: modal for it alone, placed over it.
        setParent(caller->window(), windowFlags());
        setWindowModality(Qt::WindowModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle()));
    setAttribute(Qt::WA_DeleteOnClose);
    SetFormLimits(kDesignSize, QSize(32000, 32000));

    ControlTable::Apply(Registry(), ValidateLinksControls::Table());
    ControlTable::ApplyFocusOrder(this);
    m_ui.Resolve(Registry());
    m_ui.PWTaskRunning->hide();
    BindHandlers();

    m_timer->setObjectName(QStringLiteral("TimerVerifyLinks"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &WHTMLValidateLinks::TimerVerifyLinks_Action);
    m_wheelTurn->setInterval(80);
    connect(m_wheelTurn, &QTimer::timeout, this, [this] {
        m_wheelStep = (m_wheelStep + 1) % 12;
        m_ui.PWTaskRunning->update();
    });
}

void WHTMLValidateLinks::Open(QWidget* caller, const QStringList& links) {
    // One run per opening; a second call while a run goes on replaces it.
    m_verification->Kill();
    ControlMaking::SetTextColour(m_ui.STStatus, kRunningBlue);
    m_ui.STStatus->setText(SayProject::ValidatingLinks());
    m_ui.LBLinks->setRowCount(0);
    m_ui.BBCancelClose->setText(Say1::Cancel());
    MyHyperlinks = links;
    ClearUpURLs(MyHyperlinks);
    m_timer->start();
    m_verification->Run(MyHyperlinks);
    if (caller) {
        const QRect area = caller->window()->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

bool WHTMLValidateLinks::ShowMe(QWidget* caller, const QStringList& links) {
    Open(caller, links);
    // Waits with the event loop running: the check, the timer and the other windows go on.
    exec();
    return true;
}

void WHTMLValidateLinks::TimerVerifyLinks_Action() {
    const int status = m_verification->Communication.value(QStringLiteral("Status"), 0).toInt();
    if (status == 0) {
        SetWheelVisible(true);
        return;
    }
    if (status != 1) return;
    m_timer->stop();
    LinkResultsView::ShowResults(m_ui.LBLinks, m_verification->Repository, m_ui.STStatus, m_ui.BBCancelClose);
    SetWheelVisible(false);
}

void WHTMLValidateLinks::SetWheelVisible(bool visible) {
    m_ui.PWTaskRunning->setVisible(visible);
    if (visible && !m_wheelTurn->isActive()) m_wheelTurn->start();
    if (!visible) m_wheelTurn->stop();
}

void WHTMLValidateLinks::closeEvent(QCloseEvent* event) {
    // Stopped at once: every request under way is aborted and nothing more is listed.
    m_verification->Kill();
    m_timer->stop();
    m_wheelTurn->stop();
    FormWindow::closeEvent(event);
}

// --- handlers -------------------------------------------------------------------------

void WHTMLValidateLinks::LBLinks_Open(Listbox* control) {
    control->setHorizontalHeaderLabels({SayLBResults0(), SayLBResults1(), SayLBResults2()});
}

void WHTMLValidateLinks::BBCancelClose_Action(BevelButton*) { close(); }

bool WHTMLValidateLinks::LBLinks_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column) {
    return LinkResultsView::PaintRowBackground(control, g, row, column);
}

bool WHTMLValidateLinks::LBLinks_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int) {
    return LinkResultsView::PaintVerdict(control, g, row, column, x);
}

void WHTMLValidateLinks::PWTaskRunning_Paint(Canvas* control, QPainter& g) {
    LinkResultsView::PaintWheel(control, g, m_wheelStep);
}
