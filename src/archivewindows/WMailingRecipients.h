#pragma once
// The delivery report of one archived mailing: every recipient with its delivery state
// (delivered, pending, refused, not sent with the reason) and coupon code, a statistics line, and a task button
// that prints the report, saves it as a text file or exports the coupon codes of the
// delivered recipients. A new window for every report; it reads no database.
#include "archivewindows/DeliveryRecipients.h"
#include "archivewindows/MailingRecipientsControls.h"
#include "contentwindows/FormWindow.h"
#include "platform/Localized.h"
#include "widgets/TaskMenus.h"

#include <array>
#include <functional>

class QPrinter;

class WMailingRecipients : public FormWindow {
    Q_OBJECT
public:
    WMailingRecipients();

    // Fills the list, the task menu and the statistics line and shows the window.
    void ShowMe(const DeliveryRecipients& recipients, const QString& mailsTotal, const QString& mailsSent,
                const QString& mailingStatus, const QString& mailingOrigin);

    const MailingRecipientsControls& ui() const { return m_ui; }
    const DeliveryRecipients& MyRecipients() const { return m_recipients; }

    // The statistics line for a status, origin, total and sent count (a total of 0 or
    // no number gives 0 %; a template without its markers falls back to English). With
    // failed recipients it counts the delivered and the failed ones instead of the share.
    // With recipients not sent (a resume found they had withdrawn) it counts the delivered,
    // the failed and the not sent ones.
    static QString StatisticsLine(const QString& status, const QString& origin, const QString& total,
                                  const QString& sent, qint64 delivered = 0, qint64 failed = 0, qint64 notSent = 0);
    // One report line: the address, or with a code the address field of 60 characters
    // (cut to 57 and "..."), " [", the coupon label, ": ", the code and "]".
    static QString ReportLine(const QString& address, const QString& code);
    // The same for a recipient not sent, with the reason in place of the code.
    static QString NotSentLine(const QString& address, const QString& reason);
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
    // the printer (false: cancelled), and the save dialog, which returns a path ("":
    // cancelled). Shared by every report window.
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

    MailingRecipientsControls m_ui;
    DeliveryRecipients m_recipients;
    QString m_mailsTotal, m_mailsSent, m_mailingStatus, m_mailingOrigin;
};
