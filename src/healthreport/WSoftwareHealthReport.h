#pragma once
// The software health report: a document window with two tabs, the log viewer
// ("Software Logfiles") and the system data report ("System Data").
#include "healthreport/SoftwareHealthReportControls.h"
#include "platform/Localized.h"
#include "storage/SystemDataReport.h"
#include "widgets/TaskMenus.h"

#include <QWidget>

class NetworkCheck;
class QPrinter;

class WSoftwareHealthReport : public QWidget {
    Q_OBJECT
public:
    // The window's one implicit instance: the open window when there is one, otherwise a
    // new one (whose log view and system data report are built by then, the report's network
    // line once its ping has answered). The caller shows it.
    static WSoftwareHealthReport* instance();

    const SoftwareHealthReportControls& ui() const { return m_ui; }

    // Reads the log chosen in the pop-up into the view, styles it and rewrites the summary.
    bool ReadLog();
    // The tasks with their target given instead of asked for.
    bool PrintLog(QPrinter* printer);              // with the print header; re-reads afterwards
    bool SaveLogCopy(const QString& path);         // the view's text, UTF-8, no header
    QString SuggestedLogCopyName() const;          // by the chosen row
    int ChosenLogIndex() const;                    // 0..3 by the chosen row's text
    bool PrintSystemData(QPrinter* printer);
    bool SaveSystemData(const QString& path);
    void CopySystemData();

    // The task menus of the two tabs, with their dialogs.
    enum class LogTask { Print, Save };
    enum class SystemDataTask { Print, Save, Copy };
    using LogTaskRow = TaskMenus::Row<LogTask, void (WSoftwareHealthReport::*)()>;
    using SystemDataTaskRow = TaskMenus::Row<SystemDataTask, void (WSoftwareHealthReport::*)()>;
    static QList<LogTaskRow> LogTaskRows();
    static QList<SystemDataTaskRow> SystemDataTaskRows();

    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayWindowHeadline, "Software Health Report")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayCurrentLog, "Active standard logfile")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayLog1, "Log - Backup 1")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayLog2, "Log - Backup 2")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayLog3, "Log - Backup 3 (oldest)")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SaySave, "Save as file...")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayLSummary1, "Total entries: ")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayLSummary2, "Warnings: ")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayLSummary3, "Errors: ")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SaySaveDialogTitle1, "Save copy of selected log file...")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayClipboardCopy, "Copy to clipboard")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayInfoSensitiveData,
                    "System data may contain sensitive information; please share responsibly.")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SaySaveDialogTitle2, "Save system data as a file...")

public Q_SLOTS:
    // The log choice: its rows, and a read of the chosen log.
    void Tab0PMAvailableLogs_Open(PopupMenu* control);
    void Tab0PMAvailableLogs_Change(PopupMenu* control);
    void Tab0BBRefreshView_Action(BevelButton* control);
    // The task menus: on tab 0 print and save the log view, on tab 1 print, save and
    // copy the system data (the items in this order).
    void Tab0BBTasks_Open(BevelButton* control);
    void Tab0BBTasks_Action(BevelButton* control, QAction* item);
    void Tab1BBTasks_Open(BevelButton* control);
    void Tab1BBTasks_Action(BevelButton* control, QAction* item);
    // The sensitive-data note shows while the pointer is over the tab 1 task button.
    void Tab1BBTasks_MouseEnter(BevelButton* control);
    void Tab1BBTasks_MouseExit(BevelButton* control);
    void Tab1TASystemData_Open(TextArea* control);
    // Each tab's controls show with their tab.
    void TabPanel1_Change(TabPanel* control);
    void BBClose_Action(BevelButton* control);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WSoftwareHealthReport();

    void Layout();
    void CreateControls();
    void Event_Open();
    void ShowTab(int index);
    void InsertPrintHeader();
    void AskAndPrint(bool logView);
    void PrintLogAsked() { AskAndPrint(true); }
    void SaveLogAsked();
    void PrintSystemDataAsked() { AskAndPrint(false); }
    void SaveSystemDataAsked();
    QString AskSaveTarget(const QString& title, const QString& suggestedName);
    // Writes the system data report from its facts into its text area.
    void ShowSystemData();

    ControlRegistry m_controls;
    SoftwareHealthReportControls m_ui;
    QList<QWidget*> m_tab0Controls;
    QList<QWidget*> m_tab1Controls;
    // The system data report's facts, collected once as the window is made; its network
    // check's ping answers later, and the report is written again with its code.
    SystemDataReport::Facts m_systemFacts;
    NetworkCheck* m_networkCheck = nullptr;
};
