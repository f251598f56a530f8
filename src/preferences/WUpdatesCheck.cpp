/*
 * Looks for a newer release, offers it and fetches its package, showing every stage in one small
 * window. The query's callback and the download's events mostly just record what happened in
 * WorkflowStatus and a few fields beside it; a timer tick turns that state into headline, message,
 * bar and buttons. The tick stops the timer once it has drawn a state that waits for the user, so
 * code that sets a new status after that must start the timer again. The action button has one
 * handler, which picks its task by the caption the tick gave it. Closing the window cancels a
 * running transfer, but not a running query.
 */
#include "preferences/WUpdatesCheck.h"

#include "menus/MenuBarMain.h"
#include "transport/ConnectionFailures.h"
#include "platform/Localized.h"
#include "platform/Paths.h"
#include "windowing/WindowBuild.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "updates/ReleaseIdentity.h"
#include "updates/UpdatesCheck.h"
#include "widgets/Artwork.h"
#include "widgets/ControlMaking.h"
#include "widgets/MyStaticBasisTools.h"
#include "widgets/ShownTexts.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <optional>

namespace {
// Used twice, for the control registry and for the fixed size of the central widget; the two must
// agree or controls would be placed for a different area.
constexpr QSize kDesignSize(480, 230);
const QColor kBlue(22, 62, 255);
const QColor kGreen(0, 153, 114);
const QColor kRed(255, 0, 0);

// The slot is a QPointer, so it turns null by itself when the window is destroyed. No code here
// has to clear it, and the next instance() then builds a new window.
QPointer<WUpdatesCheck>& OpenSlot() {
    return SingleWindow<WUpdatesCheck>::Slot();
}

// The texts keep their carriage returns; a label breaks lines at line feeds.
QString Shown(const QString& text) {
    // A copy is needed because replace() changes the string in place. "a\r\rb" becomes "a\n\nb", a
    // blank line between two paragraphs; line feeds already in a text stay as they are.
    QString shown = text;
    return shown.replace(u'\r', u'\n');
}

// The "#.0" pattern: one decimal, no leading zero before the separator.
QString Megabytes(qint64 bytes) {
    // One MB is 1048576 bytes here: 1572864 gives "1.5", 524288 gives "0.5" and then ".5", and 0
    // gives ".0". A value such as "10.0" doesn't start with "0." and keeps all its digits.
    QString text = QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 1);
    // QString::number writes a point in every locale, so this test holds only before ShownDecimal
    // gets the text.
    if (text.startsWith(QStringLiteral("0."))) text.remove(0, 1);
    return ShownDecimal(text);
}
}  // namespace

// Both hooks are static and shared by every window of this class. They are called without a test,
// so whatever is assigned must be callable: an empty std::function throws when called.
std::function<void(const QUrl&)> WUpdatesCheck::Opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
// The desktop when there is one, the home folder otherwise, as for every other file the
// program offers to save: a desktop folder made here would be where every file dialog
// starts from then on.
std::function<QString()> WUpdatesCheck::DownloadFolder = [] { return Paths::DesktopFolder(); };

// A second call while the window is open returns the same object and starts no second query; only
// a newly made window goes through Event_Open.
WUpdatesCheck* WUpdatesCheck::instance() {
    auto& slot = OpenSlot();
    if (!slot) {
        // The slot is filled before show() and Event_Open, so a call to instance() made while they
        // run finds this window and doesn't build a second one.
        slot = new WUpdatesCheck();
        slot->show();
        slot->Event_Open();
    }
    return slot.data();
}

// instance() leaves a window that was already open where it is; the three calls make it visible,
// lift it above the others and give it the keyboard focus.
void WUpdatesCheck::ShowWindow() {
    WUpdatesCheck* window = instance();
    window->show();
    window->raise();
    window->activateWindow();
}

// Only looks at the slot and never creates a window. The slot empties when the object is
// destroyed, which Qt does from the event loop some time after close().
bool WUpdatesCheck::IsOpen() { return !OpenSlot().isNull(); }

// The window has no parent, so WA_DeleteOnClose is what frees it. CustomizeWindowHint drops the
// default title bar buttons and the flags after it name the wanted ones; there is no maximise
// button, in keeping with the fixed size. m_central must stay declared before m_controls, which is
// constructed from it.
WUpdatesCheck::WUpdatesCheck()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::WindowMinimizeButtonHint),
      m_central(new QWidget(this)),
      m_controls(m_central, kDesignSize) {
    setObjectName(QStringLiteral("WUpdatesCheck"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_central->setFixedSize(kDesignSize);
    setCentralWidget(m_central);
    // The lines below reach through the pointers in m_ui, so the controls have to be built first.
    WindowBuild::Build(this, m_controls, m_ui);
    m_ui.LMessage->setText(Shown(SayTextSearching()));
    QFont courier(QStringLiteral("Courier"));
    // Where no Courier is installed, the hint makes Qt choose another fixed-width font, so the
    // changing digits of the progress text keep their width.
    courier.setStyleHint(QFont::Monospace);
    m_ui.LDownloadStatus->setFont(courier);
    m_ui.CBackground->setFocusPolicy(Qt::NoFocus);

    // Layout: a document window of fixed size, light grey.
    setWindowTitle(SayWindowHeadline());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    setPalette(palette);
    setAutoFillBackground(true);

    // The timer is only set up here; Event_Open starts it. The connections have this window as
    // receiver, so Qt removes them together with it.
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &WUpdatesCheck::TimerThreadWorkflow_Action);
    connect(&m_download, &PackageDownload::Progress, this, &WUpdatesCheck::SocketDownload_ReceiveProgress);
    connect(&m_download, &PackageDownload::Failed, this, &WUpdatesCheck::SocketDownload_Error);
    connect(&m_download, &PackageDownload::Completed, this, &WUpdatesCheck::SocketDownload_DownloadComplete);
}

// The order matters from the menu bar on: where the bar sits inside the window it adds to the
// height, so the size is fixed after it is installed, and the position is worked out from that
// final size.
void WUpdatesCheck::Event_Open() {
    m_timer.start();
    ThreadWorkflow_Run();
    MenuBarMain::instance().InstallOn(menuBar());
    menuBar()->setVisible(true);
    adjustSize();
    setFixedSize(sizeHint());
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    m_ui.PBDownloadStatus->BackgroundColour = QColor(200, 200, 200);
    m_ui.PBDownloadStatus->update();
}

// Starts the query and returns; the outcome arrives later in the callback, and until then the tick
// shows the searching state.
void WUpdatesCheck::ThreadWorkflow_Run() {
    WorkflowStatus = EngineStatus::SearchingUpdates;
    // The query outlives a closed window: it still finishes and logs its outcome.
    QPointer<WUpdatesCheck> window(this);
    // The application object is passed as context instead of this window, and the callback holds a
    // QPointer instead of a bare this, since the window may be gone when the answer comes.
    MyIdentity::UpdatesCheck(QCoreApplication::instance(), [window](const Dictionary& result) {
        const QString error = result.value(QStringLiteral("Error")).toString();
        const bool available = result.value(QStringLiteral("UpdateAvailable")).toBool();
        // Stays empty when the answer fits none of the branches, and the window is then left
        // untouched. A new error word therefore needs a branch of its own. The update flag counts
        // only together with "Success": a set flag with "Network" still ends as
        // UpdateServerUnreachable.
        std::optional<EngineStatus> status;
        if (available && error == u"Success") {
            status = EngineStatus::UpdateAvailable;
            MyLog::Write(QStringLiteral("Info"),
                         QStringLiteral("A new release of the software is available and ready for download."));
        } else if (!available && error == u"Success") {
            status = EngineStatus::LatestReleaseInstalled;
            MyLog::Write(QStringLiteral("Info"), QStringLiteral("The latest software release is already installed."));
        } else if (error == u"Network") {
            status = EngineStatus::UpdateServerUnreachable;
        } else if (error == u"Contents") {
            status = EngineStatus::NoUpdateInformation;
        }
        // A closed window shows nothing more.
        if (!window || !status) return;
        // The release name, the file name and the cause are stored before WorkflowStatus, because
        // the tick that sees the new status builds its message from them.
        if (status == EngineStatus::UpdateAvailable) {
            window->DownloadFile = result.value(QStringLiteral("DownloadFile")).toString();
            window->OfferedRelease = result.value(QStringLiteral("LatestSoftwareRelease")).toString();
        }
        if (status == EngineStatus::UpdateServerUnreachable)
            window->NetworkCause = result.value(QStringLiteral("ErrorCause")).toString();
        window->WorkflowStatus = *status;
    });
}

// The caption decides whether anything happens: with an unchanged caption a different face is
// ignored too. An empty face changes the text and keeps the present picture.
void WUpdatesCheck::SetCaption(BevelButton* button, const QString& caption, const QString& face) {
    if (button->text() == caption) return;
    button->setText(caption);
    if (!face.isEmpty()) button->SetFacePicture(Artwork::Picture(face));
}

// Draws the present state from scratch and may run any number of times for it. Only searching and
// downloading keep the timer going among the states listed; the others stop it, as one drawing is
// enough until the user acts.
void WUpdatesCheck::TimerThreadWorkflow_Action() {
    auto headline = [this](const QColor& colour, const QString& text) {
        ControlMaking::SetTextColour(m_ui.LHeadline, colour);
        m_ui.LHeadline->setText(text);
    };
    // Maximum and Value are plain fields, so writing them repaints nothing; the update() at the
    // end does that for all listed states.
    auto& bar = *m_ui.PBDownloadStatus;
    switch (WorkflowStatus) {
    case EngineStatus::SearchingUpdates:
        // Zero selects the moving display, as the length of the search is unknown. The end states
        // set 100 again to stop it.
        bar.Maximum = 0;
        break;
    case EngineStatus::UpdateAvailable:
        // Nothing changes now until the button is pressed; BBAction_Action starts the timer again
        // for the download.
        m_timer.stop();
        headline(kBlue, SayHeadlineFoundUpdate());
        m_ui.LMessage->setText(Shown(SayTextFound1().arg(OfferedRelease)));
        bar.Maximum = 100;
        SetCaption(m_ui.BBAction, SayButtonStartDownload());
        m_ui.BBAction->setEnabled(true);
        break;
    // The bar's values are left alone here because SocketDownload_ReceiveProgress sets them. The
    // button is off so that no second download starts during the first.
    case EngineStatus::DownloadingUpdate:
        headline(Qt::black, SayHeadlineDownloading());
        m_ui.LMessage->setText(Shown(SayDownloadProgress()));
        m_ui.BBAction->setEnabled(false);
        break;
    case EngineStatus::UpdateDownloaded:
        m_timer.stop();
        headline(kBlue, SayHeadlineDownloadComplete());
        // Only the folder part of DownloadItem is shown: "/home/me/Desktop/package.zip" gives
        // "/home/me/Desktop", written with the separators of the platform.
        m_ui.LMessage->setText(
            Shown(SayDownloadComplete().arg(UnbrokenPath(QDir::toNativeSeparators(QFileInfo(DownloadItem).absolutePath())))));
        SetCaption(m_ui.BBCancel, Say1::Close());
        SetCaption(m_ui.BBAction, SayButtonComplete());
        m_ui.BBAction->setEnabled(true);
        break;
    case EngineStatus::LatestReleaseInstalled:
        m_timer.stop();
        headline(kGreen, SayHeadlineLatestRelease());
        m_ui.LMessage->setText(Shown(SayTextLatestRelease()));
        bar.Maximum = 100;
        SetCaption(m_ui.BBCancel, Say1::Close());
        m_ui.BBAction->setEnabled(false);
        break;
    // Reached from the query and from a download that lost its connection; both store their cause
    // in NetworkCause first.
    case EngineStatus::UpdateServerUnreachable:
        m_timer.stop();
        headline(kRed, SayHeadlineError());
        // With the computer offline the general advice fits; otherwise the cause is named.
        m_ui.LMessage->setText(
            Shown(NetworkCause.isEmpty() ? SayTextErrorNetwork()
                                         : SayTextErrorServer().arg(ConnectionFailures::Shown(NetworkCause))));
        bar.Maximum = 100;
        SetCaption(m_ui.BBCancel, Say1::Close());
        m_ui.BBAction->setEnabled(false);
        break;
    // The three failures differ only in their message. Bar and progress text are cleared, because
    // they may still show how far the transfer had come.
    case EngineStatus::DownloadChecksumMismatch:
    case EngineStatus::DownloadChecksumMissing:
    case EngineStatus::DownloadFailed:
        m_timer.stop();
        headline(kRed, SayHeadlineDownloadFailed());
        m_ui.LMessage->setText(Shown(WorkflowStatus == EngineStatus::DownloadChecksumMismatch  ? SayTextErrorChecksum()
                                     : WorkflowStatus == EngineStatus::DownloadChecksumMissing ? SayTextErrorNoChecksum()
                                                                                                : SayTextErrorDownload()));
        bar.Maximum = 100;
        bar.Value = 0;
        m_ui.LDownloadStatus->setText(QString());
        SetCaption(m_ui.BBCancel, Say1::Close());
        m_ui.BBAction->setEnabled(false);
        break;
    case EngineStatus::NoUpdateInformation:
        m_timer.stop();
        headline(kRed, SayHeadlineError());
        m_ui.LMessage->setText(Shown(SayTextErrorContents()));
        bar.Maximum = 100;
        SetCaption(m_ui.BBCancel, Say1::Close());
        // The only state that also changes the button's picture. The caption set here is what
        // leads BBAction_Action to the product page.
        SetCaption(m_ui.BBAction, SayButtonVisitWebsite(), QStringLiteral("Button_Zint_288x20"));
        m_ui.BBAction->setEnabled(true);
        break;
    // A status not listed above changes nothing, skips the repaint and leaves the timer running.
    default:
        return;
    }
    bar.update();
}

// The caption is the button's state, so it must be set from the same Say functions that are
// compared here, and the three texts must differ in every language: with two equal texts the
// earlier branch would win.
void WUpdatesCheck::BBAction_Action(BevelButton* control) {
    const QString caption = control->text();
    if (caption == SayButtonStartDownload()) {
        // The timer has been stopped since the offer was shown. DownloadPackage sets the new
        // status before it starts the transfer, so the following ticks show the download.
        m_timer.start();
        DownloadPackage();
    } else if (caption == SayButtonVisitWebsite()) {
        Opener(ReleaseIdentity::ProductPage());
        close();
    } else if (caption == SayButtonComplete()) {
        // Only the folder is shown: the package is never opened or run from here.
        Opener(QUrl::fromLocalFile(QFileInfo(DownloadItem).absolutePath()));
        close();
    }
}

// The same button reads "Close" in the end states, so Cancel() is also called when no transfer
// runs, and once more by closeEvent; it has to bear both.
void WUpdatesCheck::BBCancel_Action(BevelButton*) {
    // Cancel during the download aborts it; the engine removes the part file.
    m_download.Cancel();
    close();
}

void WUpdatesCheck::closeEvent(QCloseEvent* event) {
    // Closing by any way during the transfer aborts it; nothing half written stays.
    m_download.Cancel();
    // The object outlives this call until Qt deletes it, and without the stop the timer could go
    // on ticking for a closed window.
    m_timer.stop();
    QMainWindow::closeEvent(event);
}

// Relies on DownloadFile, which the query's callback fills only when an update is available; the
// download caption is set in that same state alone.
void WUpdatesCheck::DownloadPackage() {
    const QString folder = DownloadFolder();
    // A provisional path made from folder and file name; SocketDownload_DownloadComplete replaces
    // it by the one the download reports.
    DownloadItem = folder + u'/' + DownloadFile;
    // Set before Start(), so that a failure reported while Start() still runs is not overwritten
    // by the downloading state.
    WorkflowStatus = EngineStatus::DownloadingUpdate;
    m_download.Start(DownloadFile, folder);
}

// A total of zero or less counts as unknown and leaves out the second half, so the text never
// reads as progress towards nothing.
QString WUpdatesCheck::ProgressText(qint64 received, qint64 total) {
    if (total <= 0) return Megabytes(received) + QStringLiteral(" MB");
    return Megabytes(received) + QStringLiteral(" MB / ") + Megabytes(total) + QStringLiteral(" MB");
}

void WUpdatesCheck::SocketDownload_ReceiveProgress(qint64 received, qint64 total) {
    auto& bar = *m_ui.PBDownloadStatus;
    // The test also guards the division below against a total of zero.
    if (total > 0) {
        bar.Maximum = 100;
        // Whole percent, rounded down: 1572864 of 3145728 gives 50, and 999 of 1000 gives 99. The
        // product is computed in 64 bits, since 30 MB times 100 already exceeds a 32-bit int. qMin
        // holds the bar at 100 if more arrives than was announced.
        bar.Value = int(qMin<qint64>(100, received * 100 / total));
    } else {
        bar.Maximum = 0;  // no announced length: the moving display
    }
    bar.update();
    m_ui.LDownloadStatus->setText(ProgressText(received, total));
}

// The cause passed in is not used; the kind of failure is asked from m_download and translated
// into a status, whose message the next tick shows.
void WUpdatesCheck::SocketDownload_Error(const QString&) {
    // The engine has logged the cause and removed the part file; the window says what
    // kind of failure it was.
    switch (m_download.LastFailure()) {
    case PackageDownload::FailureKind::Checksum: WorkflowStatus = EngineStatus::DownloadChecksumMismatch; break;
    case PackageDownload::FailureKind::NoChecksum: WorkflowStatus = EngineStatus::DownloadChecksumMissing; break;
    case PackageDownload::FailureKind::Network:
        // Overwrites whatever an earlier step left, so the message names the cause of this
        // failure; an empty cause selects the advice for a computer without network.
        NetworkCause = m_download.LastNetworkCause();
        WorkflowStatus = EngineStatus::UpdateServerUnreachable;
        break;
    // Every other kind of failure gets the general message that points to the log.
    default: WorkflowStatus = EngineStatus::DownloadFailed; break;
    }
    // Starting a timer that already runs merely begins its interval anew, so this works whether or
    // not the tick had stopped it.
    m_timer.start();
}

// From here on DownloadItem is the path the download reported, and both the message and the button
// that shows the folder use it.
void WUpdatesCheck::SocketDownload_DownloadComplete(const QString& path) {
    DownloadItem = path;
    m_ui.LDownloadStatus->setText(QString());
    m_ui.PBDownloadStatus->Maximum = 100;
    // The bar is filled here because the tick for UpdateDownloaded sets neither field; that tick
    // does the repaint.
    m_ui.PBDownloadStatus->Value = 100;
    WorkflowStatus = EngineStatus::UpdateDownloaded;
    m_timer.start();
}
