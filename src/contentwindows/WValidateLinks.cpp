#include "contentwindows/WValidateLinks.h"

#include "contenttools/UrlCleanup.h"
#include "contentwindows/LinkResultsView.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ControlMaking.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>

namespace {
QPointer<WValidateLinks>& OpenSlot() {
    static QPointer<WValidateLinks> open;
    return open;
}

constexpr QSize kDesignSize(550, 357);
const QColor kRunningBlue(0x16, 0x3E, 0xFF);
}  // namespace

WValidateLinks* WValidateLinks::instance() {
    auto& slot = OpenSlot();
    if (!slot) slot = new WValidateLinks();
    return slot.data();
}

WValidateLinks::WValidateLinks()
    : FormWindow(kDesignSize, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_verification(new LinkVerification(this)),
      m_timer(new QTimer(this)),
      m_wheelTurn(new QTimer(this)) {
    setObjectName(QStringLiteral("WValidateLinks"));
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
    connect(m_timer, &QTimer::timeout, this, &WValidateLinks::TimerVerifyLinks_Action);
    m_wheelTurn->setInterval(80);
    connect(m_wheelTurn, &QTimer::timeout, this, [this] {
        m_wheelStep = (m_wheelStep + 1) % 12;
        m_ui.PWTaskRunning->update();
    });
}

bool WValidateLinks::ShowMe(const QStringList& links) {
    // One check at a time: a new request replaces one that still runs.
    m_verification->Kill();
    ControlMaking::SetTextColour(m_ui.STStatus, kRunningBlue);
    m_ui.STStatus->setText(SayProject::ValidatingLinks());
    MyHyperlinks = links;
    ClearUpURLs(MyHyperlinks);
    m_timer->start();
    m_verification->Run(MyHyperlinks);
    show();
    raise();
    activateWindow();
    return true;
}

void WValidateLinks::TimerVerifyLinks_Action() {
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

QColor WValidateLinks::VerdictColour(const QString& verdict) { return LinkResultsView::VerdictColour(verdict); }

void WValidateLinks::SetWheelVisible(bool visible) {
    m_ui.PWTaskRunning->setVisible(visible);
    if (visible && !m_wheelTurn->isActive()) m_wheelTurn->start();
    if (!visible) m_wheelTurn->stop();
}

void WValidateLinks::closeEvent(QCloseEvent* event) {
    // Stopped at once: the pending request is aborted and nothing more is shown.
    m_verification->Kill();
    m_timer->stop();
    m_wheelTurn->stop();
    FormWindow::closeEvent(event);
}

// --- handlers -------------------------------------------------------------------------

void WValidateLinks::LBLinks_Open(Listbox* control) {
    control->setHorizontalHeaderLabels({SayLBResults0(), SayLBResults1(), SayLBResults2()});
}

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
