#pragma once
// The delivery report of one archived mailing: every recipient with its delivery state
// (delivered, pending, refused with the server's reply, not sent with the reason) and
// coupon code, a statistics line, and a task button
// that prints the report, saves it as a text file or exports the coupon codes of the
// delivered recipients. A new window for every report; it reads no database.
#include "archivewindows/DeliveryRecipients.h"
#include "archivewindows/MailingRecipientsControls.h"
#include "contentwindows/FormWindow.h"
#include "platform/Localized.h"
#include "texts/TextComposition.h"
#include "widgets/TaskMenus.h"

#include <array>
#include <functional>

class QPrinter;

class WMailingRecipients : public FormWindow {
    Q_OBJECT
public:
    WMailingRecipients();

    // Fills the list, the task menu and the statistics line (of the record's counts) and
    // shows the window.
    void ShowMe(const DeliveryRecipients& recipients, const TextComposition::MailingCounts& counts,
                const QString& mailingStatus, const QString& mailingOrigin);

    const MailingRecipientsControls& ui() const { return m_ui; }
    const DeliveryRecipients& MyRecipients() const { return m_recipients; }

    // The statistics line for a status, origin and the record's counts: the archive page's
    // line (TextComposition::MailingStatisticsLine) with the origin after the status word
    // and the share "sent" of this window's template (a template without its markers
    // falls back to English).
    static QString StatisticsLine(const QString& status, const QString& origin,
                                  const TextComposition::MailingCounts& counts);
    // One report line: the address, or with a code the address field of 60 characters
    // (cut to 57 and "..."), " [", the coupon label, ": ", the code and "]".
    static QString ReportLine(const QString& address, const QString& code);
    // The same for a recipient not sent or refused, with the reason in place of the code.
    static QString ReasonLine(const QString& address, const QString& reason);
    // The report lines of the delivered, pending, failed and not sent recipients, in map order.
    std::array<QStringList, 4> ReportLines() const;
    // The text of the saved report and of the coupon export.
    QString ReportText() const;
    QString ExportText() const;

    // The three tasks, without their dialogs: print on a printer set up by the caller
    // (false when it could not start), and write a file (false after a failure, which
    // is logged and shown).
    bool PrintReport(QPrinter& printer) const;
    static bool WriteFile(const QString& path, const QString& text);

    // Where the dialogs come from (tests answer them): the print dialog, which sets up
    // the printer (false: cancelled; the one of every print, dialogs/PrinterChoice), and
    // the save dialog, which returns a path ("": cancelled), shared by every report window.
    using PrinterChooser = std::function<bool(QPrinter& printer)>;
    using SaveChooser = std::function<QString(QWidget* parent, const QString& filter)>;
    static void SetPrinterChooser(PrinterChooser chooser);
    static void SetSaveChooser(SaveChooser chooser);

    ONDR_SAY_MEMBER(WMailingRecipients, SayTitle, "Delivery Report")
    ONDR_SAY_MEMBER(WMailingRecipients, SayLBResults0, "Status")
    ONDR_SAY_MEMBER(WMailingRecipients, SayBBTasksMenu1, "Print delivery report...")
    ONDR_SAY_MEMBER(WMailingRecipients, SayBBTasksMenu2, "Save delivery report...")
    ONDR_SAY_MEMBER(WMailingRecipients, StatisticsTemplate, "Status: 1 | 2 recipients (3 % sent)")
    ONDR_SAY_MEMBER(WMailingRecipients, SayBBTasksMenu3, "Export coupon codes...")
    ONDR_SAY_MEMBER(WMailingRecipients, SayLBResults3, "Reason")

    // The tasks of the task menu, with their dialogs; the coupon export only for a mailing
    // with coupon codes.
    enum class Task { PrintReport, SaveReport, ExportCoupons };
    using TaskRow = TaskMenus::Row<Task, void (WMailingRecipients::*)()>;
    static QList<TaskRow> TaskRows(bool coupons);

public Q_SLOTS:
    void BBClose_Action(BevelButton* control);
    void LBRecipients_Open(Listbox* control);
    bool LBRecipients_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    bool LBRecipients_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int y);
    void BBTasks_Action(BevelButton* control, QAction* item);

private:
    void PrintReportAsked();
    void SaveReport() { SaveAsked(true); }
    void ExportCoupons() { SaveAsked(false); }
    // The report (or the coupon export) written to the file the save dialog names.
    void SaveAsked(bool report);
    // The rows with a reason as high as their reason needs on its lines in the reason
    // column's width, which the window's and the columns' sizes decide.
    void FitReasonRows();

    MailingRecipientsControls m_ui;
    DeliveryRecipients m_recipients;
    TextComposition::MailingCounts m_counts;
    QString m_mailingStatus, m_mailingOrigin;
    QList<int> m_reasonRows;  // the rows that show a reason
};
