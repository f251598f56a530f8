#include "activity/WThreadInformation.h"

#include "dialogs/WGenericDialogues.h"
#include "dialogs/WindowForm.h"
#include "platform/DateTimes.h"
#include "windowing/Anchors.h"
#include "windowing/WindowBuild.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/Artwork.h"
#include "widgets/ClearPlace.h"
#include "widgets/EscapeCloses.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>

namespace {
constexpr QSize kDesignSize(600, 171);  // a status line of two lines
// How far a freshly placed window's bottom and right edge lie from the screen's (20 more at most).
constexpr int kEdgeDistance = 40;
// What the self-service owner adds to the window's height for the run's longer texts.
constexpr int kSelfServiceExtraHeight = 120;
// The room kept between the information text and the cloud left of which it wraps.
constexpr int kCloudGap = 6;
// How often in a row a window that lands off the screen is moved back onto it.
constexpr int kMovesBackOnScreen = 3;
// An automatic self-service window closes itself this long after its run ended well.
constexpr double kAutoCloseDelayMicroseconds = 30'000'000.0;
}  // namespace

// A dialog of its owner: the window system keeps it above that window only (as a
// window that stays on top of all, it covered file dialogs and the buttons of the
// window the user worked in, and a click there did not bring that window in front).
WThreadInformation::WThreadInformation(ActivityLinks links, QWidget* owner)
    : QWidget(owner ? owner->window() : nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_links(std::move(links)),
      m_form(WindowForm::Make(this, kDesignSize, QColor(200, 200, 200), false)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WThreadInformation"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It comes up while the user works elsewhere: it shows without taking the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(SayTitle());
    WindowPlacement::PlacesItself(this);
    EscapeCloses::Install(this);
    Microseconds = [] { return MicrosecondClock(); };
    _CreateControls0();
    Event_Open();
}

WThreadInformation::~WThreadInformation() = default;

QString WThreadInformation::RefusalAdvice(ConnectionFailures::Refusal refused, bool resumable) {
    using ConnectionFailures::Refusal;
    const bool logIn = refused == Refusal::LogIn || refused == Refusal::LogInDenied;
    const QString check = logIn                        ? SayLogInRefusedAdvice()
                          : refused == Refusal::Sender ? SaySenderRefusedAdvice()
                                                       : SayConnectionRefusedAdvice();
    return resumable ? check + u' ' + SayMailingResumeAdvice() : check;
}

void WThreadInformation::_CreateControls0() {
    WindowBuild::Build(this, m_controls, m_ui, [this] {
        m_timerAutoClose = new QTimer(this);
        m_timerAutoClose->setInterval(1000);
        connect(m_timerAutoClose, &QTimer::timeout, this, [this] { TimerWindowAutoClose_Action(); });
        m_timerAutoClose->start();
    });
}

// --- placement ---------------------------------------------------------------------

void WThreadInformation::Event_Open() {
    const QRect area = WindowPlacement::MainScreenArea();
    // Two offsets of 0 to 20 pixels, so that windows opened one after another do not
    // cover each other exactly.
    QRandomGenerator* random = QRandomGenerator::system();
    const int top = area.bottom() + 1 - (height() + kEdgeDistance) + int(random->bounded(21));
    const int left = area.right() + 1 - (width() + kEdgeDistance) + int(random->bounded(21));
    setGeometry(QRect(QPoint(left, top), size()));
    m_placedAt = geometry().topLeft();
}

// The frame the window system gives the window; before it has given one (the window is
// not on screen yet), the owner's, which it gives alike.
QMargins WThreadInformation::FrameMargins() const {
    const auto of = [](const QWidget* window) {
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    };
    const QMargins own = of(this);
    if (!own.isNull() || !parentWidget()) return own;
    return of(parentWidget()->window());
}

void WThreadInformation::PlaceClear() {
    const QList<ClearPlace::Control> controls =
        m_links.ControlsOnScreen ? m_links.ControlsOnScreen() : QList<ClearPlace::Control>();
    const QMargins margins = FrameMargins();
    const QRect frame =
        ClearPlace::Frame(geometry().marginsAdded(margins), WindowPlacement::MainScreenArea(), controls);
    setGeometry(frame.marginsRemoved(margins));
    m_placedAt = geometry().topLeft();
}

void WThreadInformation::KeepOnArea() {
    const QMargins margins = FrameMargins();
    const QRect frame = geometry().marginsAdded(margins);
    const QPoint kept = WindowPlacement::KeptOnScreen(frame.topLeft(), frame.size(), WindowPlacement::MainScreenArea());
    if (kept != frame.topLeft()) setGeometry(geometry().translated(kept - frame.topLeft()));
}

void WThreadInformation::KeepClear() {
    if (!isVisible()) return;
    if (StandsWherePlaced()) PlaceClear();
    else KeepOnArea();
}

void WThreadInformation::KeepClearSoon() {
    if (m_keepClearQueued) return;
    m_keepClearQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_keepClearQueued = false;
        KeepClear();
    });
}

void WThreadInformation::SetHeightKeepingBottom(int height) {
    const QRect frame = geometry();
    if (height == frame.height()) return;
    const bool placed = StandsWherePlaced();
    setFixedSize(frame.width(), height);
    setGeometry(QRect(QPoint(frame.x(), frame.bottom() + 1 - height), QSize(frame.width(), height)));
    if (placed) PlaceClear();
    else KeepOnArea();
}

void WThreadInformation::PlaceSelfServiceWindow() { SetHeightKeepingBottom(height() + kSelfServiceExtraHeight); }

void WThreadInformation::FitInformation() {
    Label* information = m_ui.STThreadInformation;
    // The cloud stands in the text's lower right corner: a text with a line that would run
    // under it wraps left of it instead, over its whole height.
    const int fullWidth = kDesignSize.width() - 2 * information->x();
    const int besideCloud = m_ui.CBackground->x() - kCloudGap - information->x();
    const int width = information->heightForWidth(besideCloud) > information->heightForWidth(fullWidth) ? besideCloud
                                                                                                          : fullWidth;
    if (width != information->width()) {
        Anchors::Place(information, QRect(information->pos(), QSize(width, information->height())),
                       Anchors::LocksOf(information), information->parentWidget()->size());
    }
    const int missing = information->heightForWidth(width) - information->height();
    if (missing > 0) SetHeightKeepingBottom(height() + missing);
}

// The frame that the window system adds is known once the window is on the screen, and
// the menu bar takes its height as the window shows: then the window keeps to the area
// and its clear place with its whole frame.
void WThreadInformation::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWindow* handle = windowHandle(); handle && !m_exposed) handle->installEventFilter(this);
}

bool WThreadInformation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_keptAbove && event->type() == QEvent::Hide) KeepAboveOwner();
    if (event->type() == QEvent::Expose && watched == windowHandle() && !m_exposed && windowHandle()->isExposed()) {
        m_exposed = true;
        windowHandle()->removeEventFilter(this);
        // Where it opened is the program's choice, whatever the window system did with it.
        m_placedAt = geometry().topLeft();
        KeepClearSoon();
    }
    return QWidget::eventFilter(watched, event);
}

void WThreadInformation::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) KeepClearSoon();
}

// The window system may put the window elsewhere than asked (a window manager that adds
// its title bar below the place asked, a frame that arrives later) or the user drags it
// partly off the screen: the whole frame comes back onto the available area. A window
// system that moves it off again each time gets a few tries, not an endless dance.
void WThreadInformation::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!isVisible() || !m_exposed) return;
    if (WindowPlacement::MainScreenArea().contains(geometry().marginsAdded(FrameMargins()))) {
        m_movesOffScreen = 0;
        return;
    }
    if (++m_movesOffScreen <= kMovesBackOnScreen) KeepClearSoon();
}

// --- showing -----------------------------------------------------------------------

std::optional<SelfServiceRunState> WThreadInformation::SelfService() const {
    return m_links.SelfServiceState ? m_links.SelfServiceState() : std::nullopt;
}

void WThreadInformation::ShowMe(const QString& mode) {
    MyOrigin = mode;
    if (mode == ActivityTaskType::SelfService) {
        const std::optional<SelfServiceRunState> run = SelfService();
        if (run && run->automatic) CounterActivate = true;
    }
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    PlaceClear();
    show();
    // A task that starts while the user works in a dialog or another window of the
    // program (an automatic run, a task started from an add window) leaves it in front.
    QWidget* working = QApplication::activeModalWidget();
    if (!working) working = QApplication::activeWindow();
    if (working && working != this && working != parentWidget()) working->raise();
    else raise();
}

void WThreadInformation::KeepAbove(QWidget* window) {
    window = window ? window->window() : nullptr;
    if (!window || window == this || window == (parentWidget() ? parentWidget()->window() : nullptr) ||
        !window->isVisible() || !window->windowHandle() || !windowHandle())
        return;
    m_keptAbove = window;
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this] { KeepAboveOwner(); });
    windowHandle()->setTransientParent(window->windowHandle());
    raise();
}

void WThreadInformation::KeepAboveOwner() {
    if (m_keptAbove) m_keptAbove->removeEventFilter(this);
    m_keptAbove = nullptr;
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (windowHandle()) windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

void WThreadInformation::SetTaskTitle(const QString& taskTitleText) {
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle() + taskTitleText));
}

void WThreadInformation::SetStatusColour(const QColor& colour) {
    Label* status = m_ui.STThreadStatus;
    QPalette palette = status->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    status->setPalette(palette);
}

// --- the button --------------------------------------------------------------------

bool WThreadInformation::CaptionIs(const QString& text) const { return m_ui.BBCancelThread->text() == text; }

bool WThreadInformation::Ended() const { return CaptionIs(Say1::Close()); }

void WThreadInformation::BBCancelThread_Action(BevelButton* control) {
    if (CaptionIs(Say1::Cancel())) {
        // The task's watch timer ends this window once the task has ended.
        if (RequestTaskCancellation(m_links, MyOrigin)) control->setText(Say1::PleaseWait());
        control->setEnabled(false);
    } else if (CaptionIs(Say1::Close())) {
        close();
    }
    // Any other caption ("Please wait..." on a button an owner enabled again): nothing.
}

void WThreadInformation::CBackground_Paint(Canvas* control, QPainter& g) {
    PaintPictureScaled(g, Artwork::Picture(QStringLiteral("ServerCloud")), control->rect());
}

// --- closing -----------------------------------------------------------------------

bool WThreadInformation::Event_CancelClose(bool appQuitting) {
    if (appQuitting) return false;
    if (CaptionIs(Say1::Close())) return false;
    WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowTaskNoteHeadline(),
                                                 SayProject::WindowNotificationCancelTaskFirstMessage(), Say1::Okay());
    return true;
}

void WThreadInformation::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose(ApplicationQuit::IsQuitting())) {
        event->ignore();
        return;
    }
    m_timerAutoClose->stop();
    event->accept();
}

void WThreadInformation::TimerWindowAutoClose_Action() {
    if (!CounterActivate) return;
    if (CaptionIs(Say1::Close()) && CounterStop == 0) {
        // Only a run that ended well goes away by itself; a failure, a database or
        // network error or a cancellation stays on screen until the user has read it.
        const std::optional<SelfServiceRunState> run = SelfService();
        if (!run || !run->finished) {
            m_timerAutoClose->stop();
            CounterActivate = false;
            return;
        }
        CounterStop = Microseconds() + kAutoCloseDelayMicroseconds;
    }
    if (CounterStop > 0 && CounterStop < Microseconds()) {
        m_timerAutoClose->stop();
        close();
    }
}

// --- the pointer -------------------------------------------------------------------

void WThreadInformation::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    Event_MouseEnter();
}

// The pointer on the window of an automatic run: the user is looking at it, and from now
// on it stays until the user closes it.
void WThreadInformation::Event_MouseEnter() {
    if (!CounterActivate) return;
    m_timerAutoClose->stop();
    CounterActivate = false;
}
