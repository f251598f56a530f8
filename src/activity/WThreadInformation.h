#pragma once
// The "Activity" window: a small floating window in which one background task (a send,
// a preview, a self-service run, an import or export, the special-mail queue) shows
// that it runs, how far it has come and how it ended, and through which the user
// cancels it. Every task opens a new one; it is not modal. It belongs to the window that
// opened it (the main window): for the window system it is a dialog of that window, kept
// above it, but never above every window: a file dialog, a question or an add window the
// user works in stays in front of it. Escape closes it as its close box does.
//
// The window holds no task logic. Its owner (the task's starter and watch timer) makes
// it, calls ShowMe with the task type, sets the title (SetTaskTitle) and writes the
// status line, the information text, the bar and the button through the accessors.
// The button's caption is the contract between them: Say1::Cancel while the task runs,
// Say1::Close once the owner has ended it; only then may the window be closed (or when
// the application quits).
//
// It opens wholly on the available area of the main screen, where it covers none of its
// owner's controls on screen (ActivityLinks::ControlsOnScreen): at the bottom right of
// the main screen when that place is free, else at the nearest free place, within the
// main window or beside it, else where it covers the least of them. It keeps to that
// once the window system has given it its frame, when it grows or shrinks, and when what
// lies under it changes (KeepClear: the owner's page switch, resize or move), as long as
// the user has not moved it. Wherever the window system or the user puts it, its whole
// frame comes back onto the available area.
//
// An automatic self-service window (its run was started by the scheduler) opens
// like the others; left alone, it closes itself about 30 s after its run ended
// successfully, and once the pointer has entered it, it stays.
#include "activity/ActivityLinks.h"
#include "activity/ThreadInformationControls.h"
#include "platform/Localized.h"
#include "transport/ConnectionFailures.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>

class QTimer;

class WThreadInformation : public QWidget {
    Q_OBJECT
public:
    // A new window for one task, placed at the bottom right of the main screen (ShowMe
    // moves it clear of its owner's controls); it shows with ShowMe. It is released when
    // it closes, or with its owner.
    explicit WThreadInformation(ActivityLinks links, QWidget* owner = nullptr);
    ~WThreadInformation() override;

    ONDR_SAY_MEMBER(WThreadInformation, SayTitle, "Activity")
    ONDR_SAY_MEMBER(WThreadInformation, SayTitleSendMailing, " - Send Mailing")
    ONDR_SAY_MEMBER(WThreadInformation, SayTitleSendMailingPreview, " - Send Preview")
    ONDR_SAY_MEMBER(WThreadInformation, SayTitleSelfService, " - Self-Service Remote User Management")
    ONDR_SAY_MEMBER(WThreadInformation, SayTitleDataExchange, " - Data Exchange")
    ONDR_SAY_MEMBER(WThreadInformation, SayTitleQueueSpecialMails, " - Manual Self-Service Mails")
    // The status of a send that reached its end while the server refused some recipients.
    ONDR_SAY_MEMBER(WThreadInformation, SayStatusSomeRefused, "Task completed; not every message could be delivered.")
    // The outcome of a mail task that the server's refusal of the mail (the sender, the
    // connection, relaying) ended, where the network did not fail; the server's words
    // follow it, then what the user can do (RefusalAdvice).
    ONDR_SAY_MEMBER(WThreadInformation, SayServerRefused,
                    "The mail server refused to take the mail; no recipient was counted as refused.")
    // The same where the server refused the log-in itself.
    ONDR_SAY_MEMBER(WThreadInformation, SayLogInRefused,
                    "The mail server refused the log-in; no recipient was counted as refused.")
    ONDR_SAY_MEMBER(WThreadInformation, SayLogInRefusedAdvice,
                    "Please check the log-in of the outgoing mail server in the preferences.")
    ONDR_SAY_MEMBER(WThreadInformation, SaySenderRefusedAdvice,
                    "Please check the sender address and the outgoing mail server in the preferences.")
    ONDR_SAY_MEMBER(WThreadInformation, SayConnectionRefusedAdvice,
                    "Please check the outgoing mail server and its connection method in the preferences.")
    ONDR_SAY_MEMBER(WThreadInformation, SayMailingResumeAdvice,
                    "Then send the mailing on with \"Resume delivery\" in the archive: the recipients not reached are "
                    "still pending.")
    // What the user can do after such a refusal: check what the server refused (the
    // log-in only where it refused the log-in), and for a mailing, which waits in the
    // archive (resumable), send it on. One line.
    static QString RefusalAdvice(ConnectionFailures::Refusal refused, bool resumable);

    // The task type given to ShowMe; it selects the task that Cancel marks.
    QString MyOrigin;
    // When an automatic self-service window closes itself, on the window's microsecond
    // clock; 0 while not scheduled.
    double CounterStop = 0;
    // The self-closing of an automatic self-service window is armed.
    bool CounterActivate = false;
    // The window's microsecond clock (DateTimes' MicrosecondClock); tests put their own.
    std::function<double()> Microseconds;

    // The window's controls, for the owners.
    const ThreadInformationControls& ui() const { return m_ui; }
    QTimer* TimerWindowAutoClose() const { return m_timerAutoClose; }

    // Keeps the task type, arms the self-closing of an automatic self-service run, puts
    // "Ondrelo | " before the title and shows the window, not modally, clear of its
    // owner's controls: in front of its owner, but behind another window of the program
    // that the user works in.
    void ShowMe(const QString& mode);

    // For the owners: the title "Ondrelo | Activity" followed by the task's title text
    // (SayTitleSendMailing ...), and the colour of the status line.
    void SetTaskTitle(const QString& taskTitleText);
    void SetStatusColour(const QColor& colour);
    // For the self-service owner, right after ShowMe: the window becomes 120 pixels taller
    // for the run's longer texts, upwards (its bottom edge stays), the added height going
    // to the information text.
    void PlaceSelfServiceWindow();
    // For the owners, after a longer information text (a failure and its cause): the window
    // grows, its bottom edge staying, until the text fits; it never shrinks here. A text
    // with lines that would run under the cloud in its lower right corner wraps left of it.
    void FitInformation();
    // For the owners: the window takes this height, its bottom edge staying.
    void SetHeightKeepingBottom(int height);
    // For the owner, when what lies under the window changed (the page shown, the owner's
    // size or place): a window that stands where it was placed moves to the nearest place
    // clear of the owner's controls now on screen (or covering the least of them); one
    // that the user moved stays where the user put it.
    void KeepClear();
    // The owner has ended the task (the caption is Say1::Close).
    bool Ended() const;
    // For a task asked for in another of the program's windows (a preview from an editor):
    // the window comes up in front of that one and is kept above it as a dialog of it,
    // as long as that one shows; then it is kept above its owner again. Nothing for the
    // owner itself or no window.
    void KeepAbove(QWidget* window);

    // The window's events.
    void Event_Open();
    void Event_MouseEnter();
    // True refuses the closing; appQuitting: the application is quitting.
    bool Event_CancelClose(bool appQuitting);
    void TimerWindowAutoClose_Action();

public Q_SLOTS:
    void BBCancelThread_Action(BevelButton* control);
    void CBackground_Paint(Canvas* control, QPainter& g);

protected:
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _CreateControls0();
    bool CaptionIs(const QString& text) const;
    std::optional<SelfServiceRunState> SelfService() const;
    // Moves the window clear of its owner's controls, wholly on the main screen's area.
    void PlaceClear();
    bool StandsWherePlaced() const { return geometry().topLeft() == m_placedAt; }
    // A window the user moved: only as far as needed to lie wholly on the area.
    void KeepOnArea();
    // Once the events of the moment are through (a resize settles, the frame arrives).
    void KeepClearSoon();
    QMargins FrameMargins() const;
    // Kept above its owner's window again (the window it was kept above went).
    void KeepAboveOwner();

    ActivityLinks m_links;
    QWidget* m_form;
    ControlRegistry m_controls;
    ThreadInformationControls m_ui;
    QTimer* m_timerAutoClose = nullptr;
    // Where the window was placed last: a window the user moved since stays put.
    QPoint m_placedAt;
    bool m_exposed = false;  // the window system has shown it with its frame
    bool m_keepClearQueued = false;
    int m_movesOffScreen = 0;  // moves in a row that left the frame off the available area
    QPointer<QWidget> m_keptAbove;  // the window the task was asked for in, while it shows
};
