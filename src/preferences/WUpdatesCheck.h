#pragma once
// The update window: runs a release query when it opens, shows its outcome and, when a
// newer release is published, names it and downloads the verified package into the
// desktop folder (the home folder without one), naming the folder it used.
// One at most; instance() returns the open one or makes a new one, visible at once.
// WorkflowStatus drives the display: the query, the download and its events write it,
// a 100 ms timer shows it. The window never runs, opens or unpacks the package: it only
// shows the folder that holds it.
#include "platform/EngineStatus.h"
#include "platform/Localized.h"
#include "preferences/UpdatesCheckControls.h"
#include "updates/PackageDownload.h"

#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <functional>

class WUpdatesCheck : public QMainWindow {
    Q_OBJECT
public:
    // The open window, or a new one (which starts its own query).
    static WUpdatesCheck* instance();
    // instance(), brought to the front.
    static void ShowWindow();
    static bool IsOpen();

    // Opens a web page or a folder; by default through the operating system.
    static std::function<void(const QUrl&)> Opener;
    // The folder the package goes to; by default the desktop folder, the home folder without one.
    static std::function<QString()> DownloadFolder;

    EngineStatus WorkflowStatus = EngineStatus::SearchingUpdates;
    // Why the release server could not be reached (UpdateServerUnreachable): refused, time-out, TLS,
    // HTTP status; empty when the computer has no network at all.
    QString NetworkCause;
    QString DownloadFile;
    QString DownloadItem;
    QString OfferedRelease;  // the release the server offers ("Ondr2027")

    const UpdatesCheckControls& ui() const { return m_ui; }
    QTimer* TimerThreadWorkflow() { return &m_timer; }
    PackageDownload* SocketDownload() { return &m_download; }

    // Shows WorkflowStatus (one tick of the display timer).
    void TimerThreadWorkflow_Action();
    // The download's events.
    void SocketDownload_ReceiveProgress(qint64 received, qint64 total);
    void SocketDownload_Error(const QString& cause);
    void SocketDownload_DownloadComplete(const QString& path);

    // "1.5 MB / 3.0 MB", ".5 MB / 10.0 MB"; without a total "1.5 MB".
    static QString ProgressText(qint64 received, qint64 total);

    ONDR_SAY_MEMBER(WUpdatesCheck, SayWindowHeadline, "Software Update")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayHeadlineWait, "Checking for updates...")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayTextSearching, "I'm searching for updates. Please be patient, thank you.")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayButtonStartDownload, "Download software package...")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayHeadlineFoundUpdate, "A new release of the software is available !")
    // %1: the offered release as the server names it ("Ondr2027").
    ONDR_SAY_MEMBER(WUpdatesCheck, SayTextFound1,
                    "Release %1 of this software is ready.\n\nYou can download and install the new release from our "
                    "servers right now (or keep the package for later use).")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayHeadlineDownloading, "Download in progress...")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayDownloadProgress,
                    "I'm downloading the software package from the server.\r\rDepending upon your network type, this "
                    "may take some time. Please be patient.")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayHeadlineDownloadComplete, "Download successfully completed !")
    // %1: the folder that holds the package (the desktop, or the home folder without one).
    ONDR_SAY_MEMBER(WUpdatesCheck, SayDownloadComplete,
                    "The software package has been downloaded and saved in the folder %1.\r\rPlease "
                    "follow the installation instructions as shown in the readme file which is part of the download.")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayButtonComplete, "Show software package...")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayHeadlineLatestRelease, "The software is already up-to-date !")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayTextLatestRelease,
                    "Congratulations !\rYou are already using the latest release. :-)")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayHeadlineError, "No update information available...")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayTextErrorNetwork,
                    "Network connection could not be established.\r\rPlease check your physical network connection "
                    "or just try it again at a later time.")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayTextErrorServer,
                    "The update server could not be reached:\r%1\r\rPlease try it again at a later time.")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayTextErrorContents,
                    "Currently no update information is provided by the remote server.\n\nAlternatively, you may "
                    "visit the homepage of the software to look for the latest release by yourself or try it again "
                    "later.")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayButtonVisitWebsite, "Visit the software's website !")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayHeadlineDownloadFailed, "The download has failed...")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayTextErrorChecksum,
                    "The software package has been downloaded, but the download did not match its checksum and was "
                    "deleted.\r\rPlease try it again at a later time.")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayTextErrorNoChecksum,
                    "No checksum has been published for the software package, so its download could not be "
                    "verified and was stopped.\r\rPlease try it again at a later time.")
    ONDR_SAY_MEMBER(WUpdatesCheck, SayTextErrorDownload,
                    "The software package could not be downloaded or saved. The log holds the details.\r\rPlease "
                    "try it again at a later time.")

public Q_SLOTS:
    void BBCancel_Action(BevelButton* control);
    void BBAction_Action(BevelButton* control);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WUpdatesCheck();
    void Event_Open();
    void ThreadWorkflow_Run();
    void DownloadPackage();
    void SetCaption(BevelButton* button, const QString& caption, const QString& face = QString());

    QWidget* m_central;
    ControlRegistry m_controls;
    UpdatesCheckControls m_ui;
    QTimer m_timer;
    PackageDownload m_download;
};
