#pragma once
// The software health report: a document window with two tabs, the log viewer
// ("Software Logfiles") and the system data report ("System Data").
#include "platform/Localized.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTextEdit;
namespace MyStaticBasisTools {
class MyLine;
}

class WSoftwareHealthReport : public QWidget {
    Q_OBJECT
public:
    // The window's one implicit instance: the open window when there is one, otherwise a
    // new one (whose log view and system data report are built by then). The caller shows it.
    static WSoftwareHealthReport* instance();

    QTabWidget* TabPanel1() const { return m_tabPanel1; }
    QLabel* Tab0LSummary() const { return m_tab0LSummary; }
    QComboBox* Tab0PMAvailableLogs() const { return m_tab0PMAvailableLogs; }
    QPushButton* Tab0BBRefreshView() const { return m_tab0BBRefreshView; }
    QTextEdit* Tab0TALogContents() const { return m_tab0TALogContents; }
    QPushButton* Tab0BBTasks() const { return m_tab0BBTasks; }
    QPushButton* Tab1BBTasks() const { return m_tab1BBTasks; }
    QTextEdit* Tab1TASystemData() const { return m_tab1TASystemData; }
    QLabel* LTab1Headline() const { return m_lTab1Headline; }
    QLabel* Tab1LInfoMessages() const { return m_tab1LInfoMessages; }
    MyStaticBasisTools::MyLine* Tab0MyLine1() const { return m_tab0MyLine1; }
    MyStaticBasisTools::MyLine* Tab1MyLine1() const { return m_tab1MyLine1; }
    QPushButton* BBClose() const { return m_bbClose; }

    // Reads the log chosen in the pop-up into the view, styles it and rewrites the summary.
    bool ReadLog();
    // Menu items of the two task buttons: 0 print, 1 save, (tab 1 only) 2 copy.
    void Tab0BBTasks_Action(int item);
    void Tab1BBTasks_Action(int item);

    // The tasks with their target given instead of asked for.
    bool PrintLog(QPrinter* printer);              // with the print header; re-reads afterwards
    bool SaveLogCopy(const QString& path);         // the view's text, UTF-8, no header
    QString SuggestedLogCopyName() const;          // by the chosen row
    int ChosenLogIndex() const;                    // 0..3 by the chosen row's text
    bool PrintSystemData(QPrinter* printer);
    bool SaveSystemData(const QString& path);
    void CopySystemData();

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
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayRefreshView, "Refresh...")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayTab0, "Software Logfiles")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayTab1, "System Data")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayTab1Headline, "System Data (For Customer Service Use)")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayClipboardCopy, "Copy to clipboard")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SayInfoSensitiveData,
                    "System data may contain sensitive information; please share responsibly.")
    ONDR_SAY_MEMBER(WSoftwareHealthReport, SaySaveDialogTitle2, "Save system data as a file...")

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WSoftwareHealthReport();

    void Layout();
    void CreateControls();
    void CreateControls0();
    void Event_Open();
    void Tab0PMAvailableLogs_Open();
    void Tab0BBTasks_Open();
    void Tab1BBTasks_Open();
    void Tab1TASystemData_Open();
    void Tab1BBTasks_MouseEnter();
    void Tab1BBTasks_MouseExit();
    void ShowTab(int index);
    void InsertPrintHeader();
    void AskAndPrint(bool logView);
    QString AskSaveTarget(const QString& title, const QString& suggestedName);

    QList<QWidget*> m_tab0Controls;
    QList<QWidget*> m_tab1Controls;

    QTabWidget* m_tabPanel1 = nullptr;
    QLabel* m_tab0LSummary = nullptr;
    QComboBox* m_tab0PMAvailableLogs = nullptr;
    QPushButton* m_tab0BBRefreshView = nullptr;
    QTextEdit* m_tab0TALogContents = nullptr;
    QPushButton* m_tab0BBTasks = nullptr;
    QPushButton* m_tab1BBTasks = nullptr;
    QTextEdit* m_tab1TASystemData = nullptr;
    QLabel* m_lTab1Headline = nullptr;
    QLabel* m_tab1LInfoMessages = nullptr;
    MyStaticBasisTools::MyLine* m_tab0MyLine1 = nullptr;
    MyStaticBasisTools::MyLine* m_tab1MyLine1 = nullptr;
    QPushButton* m_bbClose = nullptr;
    QMenu* m_tab0Menu = nullptr;
    QMenu* m_tab1Menu = nullptr;
};
