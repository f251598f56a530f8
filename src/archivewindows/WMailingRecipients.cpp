/*
 * Shows how each recipient of a mailing fared and prints, saves or exports that result. ShowMe
 * keeps copies of the data and fills the list; the tasks later work from those copies and not from
 * the rows. ReportLines sorts the recipients into four sections, which ReportText and PrintReport
 * each lay out, while ExportText goes through the recipients itself. The order of SectionWords
 * ties it together: a state word's index is its section number, and a recipient with any other
 * word is left out of list and report alike.
 */
#include "archivewindows/WMailingRecipients.h"
#include "windowing/WindowBuild.h"

#include "archivewindows/EmptyRowStripes.h"
#include "dialogs/OwnFileNote.h"
#include "dialogs/PrinterChoice.h"
#include "settings/FileTypes.h"
#include "storage/LastNativePath.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"
#include "texts/TextValues.h"
#include "values/ValueForms.h"
#include "widgets/ControlMaking.h"
#include "widgets/SaveFileNames.h"
#include "widgets/WindowPlacement.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

namespace {
constexpr QSize kDesignSize(580, 357);
constexpr int kLinesPerPage = 85;

WMailingRecipients::SaveChooser& SaveSlot() {
    // The starting chooser, used until SetSaveChooser replaces it. It opens at the last remembered
    // path with no suggested file name.
    static WMailingRecipients::SaveChooser chooser = [](QWidget* parent, const QString& filter) {
        return SaveFileNames::ChooseSaveFile(parent, QString(), GetLastNativePath(), filter);
    };
    return chooser;
}

// Matches the displayed word itself, so the list must hold exactly the texts these functions
// return. Any other word gives an invalid colour, which LBRecipients_CellTextPaint takes as the
// sign not to paint.
QColor StateColour(const QString& word) {
    if (word == Say1::Okay()) return QColor(0, 153, 114);
    if (word == Say1::Pending()) return QColor(96, 96, 96);
    if (word == Say1::Error()) return QColor(255, 0, 0);
    if (word == DeliveryRecipients::NotSent()) return QColor(204, 102, 0);
    return QColor();
}

// The state words in the order of the report's sections.
QStringList SectionWords() { return {Say1::Okay(), Say1::Pending(), Say1::Error(), DeliveryRecipients::NotSent()}; }

// The address field of a report line that carries a note: 60 characters (cut to 57 and "...").
QString AddressField(const QString& address) {
    // Both forms come out 60 characters wide, so the notes line up in a fixed-width font: an
    // address of 45 characters gets 15 blanks, and one of 61 keeps 57 and gains three dots.
    return address.size() > 60 ? address.left(57) + QStringLiteral("...") : address.leftJustified(60);
}
}  // namespace

void WMailingRecipients::SetPrinterChooser(PrinterChooser chooser) { PrinterChoice::SetChooser(std::move(chooser)); }
// SaveAsked calls whatever is stored here without testing it, so the chooser must not be empty.
void WMailingRecipients::SetSaveChooser(SaveChooser chooser) { SaveSlot() = std::move(chooser); }

WMailingRecipients::WMailingRecipients()
    : FormWindow(kDesignSize, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("WMailingRecipients"));
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle()));
    // Closing deletes the window, so it must live on the heap and nobody may use a pointer to it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    SetFormLimits(kDesignSize, QSize(32000, 32000));
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        EmptyRowStripes::Install(m_ui.LBRecipients);
    });
    MoveFormTo(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), kDesignSize));
}

void WMailingRecipients::ShowMe(const DeliveryRecipients& recipients, const TextComposition::MailingCounts& counts,
                                const QString& mailingStatus, const QString& mailingOrigin) {
    // The tasks run long after this call has returned, so the window keeps its own copies instead
    // of referring to the caller's data. One call per window is expected, since the rows below are
    // appended.
    m_recipients = recipients;
    m_counts = counts;
    m_mailingStatus = mailingStatus;
    m_mailingOrigin = mailingOrigin;
    Listbox* list = m_ui.LBRecipients;
    const QStringList words = SectionWords();
    // Recipients that a resume did not send to, and refused ones whose refusal the
    // server explained, get a column with the reason.
    const bool reasons = m_recipients.HasReasons();
    // Has to come before LBRecipients_Open, which adds the fourth heading only when it finds more
    // than three columns.
    if (reasons) list->setColumnCount(4);
    LBRecipients_Open(list);

    bool coupons = false;
    for (const auto& [address, value] : m_recipients.Entries()) {
        const auto [word, code] = DeliveryRecipients::Fields(value);
        // The same rule as in ReportLines, so that the list and the report show the same
        // recipients.
        if (!words.contains(word)) continue;
        const int row = list->rowCount();
        list->setRowCount(row + 1);
        list->setItem(row, 0, new QTableWidgetItem(word));
        list->setItem(row, 1, new QTableWidgetItem(address));
        list->setItem(row, 2, new QTableWidgetItem(code.isEmpty() ? QStringLiteral("-") : code));
        if (reasons) {
            // A server's reply is often longer than the column: it wraps onto further
            // lines of its row, and shows whole under the pointer too.
            auto* reason = new QTableWidgetItem(m_recipients.ReasonOf(address));
            reason->setToolTip(reason->text());
            list->setItem(row, 3, reason);
            // Only rows with a text are remembered. FitReasonRows measures these alone, and the
            // others keep the default height.
            if (!reason->text().isEmpty()) m_reasonRows << row;
        }
        // A single code is enough to keep the coupon column and to offer the export.
        coupons = coupons || !code.isEmpty();
    }
    // The percentages multiply before they divide, because 20 / 100 alone would be 0 in integers:
    // a viewport of 500 pixels gives 100 for the first column. With codes but no reasons neither
    // branch below runs, and the widths stay as they were built.
    const int width = list->viewport()->width();
    if (!coupons) {
        // "20%,80%,0%": the coupon column is hidden, the address column takes the rest
        // (with reasons "20%,35%,0%,45%": a server's reply is long).
        list->setColumnWidth(0, width * 20 / 100);
        // Hidden and not removed, so that the reason keeps its column index 3.
        list->setColumnHidden(2, true);
        if (reasons) list->setColumnWidth(1, width * 35 / 100);
    } else if (reasons) {
        // "20%,30%,15%,35%".
        list->setColumnWidth(1, width * 30 / 100);
        list->setColumnWidth(2, width * 15 / 100);
    }
    if (!m_reasonRows.isEmpty()) {
        list->setWordWrap(true);
        // Comes after the widths are set, because the height of a wrapped text depends on the
        // width of its column. The connection follows the first fit, so the width changes above do
        // not each set off another.
        FitReasonRows();
        // The reason column stretches with the window and gives way to the others.
        connect(list->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { FitReasonRows(); });
    }
    // The menu offers the coupon export only when at least one listed recipient has a code.
    TaskMenus::Fill(m_ui.BBTasks, TaskRows(coupons));
    m_ui.STStatistics->setText(StatisticsLine(m_mailingStatus, m_mailingOrigin, m_counts));
    m_ui.BBTasks->setEnabled(list->rowCount() > 0);
    show();
    raise();
}

void WMailingRecipients::FitReasonRows() {
    Listbox* list = m_ui.LBRecipients;
    // No row lower than the others: a short reason keeps the list's own row height.
    const int least = list->verticalHeader()->defaultSectionSize();
    for (const int row : std::as_const(m_reasonRows)) {
        // The row is first fitted and then raised if needed: with a default height of 20, a fitted
        // 17 becomes 20 and a fitted 45 stays. Changing heights concerns the vertical header only,
        // so it does not trigger the horizontal header's signal that calls this method.
        list->resizeRowToContents(row);
        if (list->rowHeight(row) < least) list->setRowHeight(row, least);
    }
}

QString WMailingRecipients::StatisticsLine(const QString& status, const QString& origin,
                                           const TextComposition::MailingCounts& counts) {
    QString word = TextValues::MailingStatusWord(status);
    // Only this origin is told to the reader, in parentheses after the status word; any other
    // leaves the word alone.
    if (origin == u"SCHEDULER") word += QStringLiteral(" (") + SayProject::SchedulerShort() + u')';
    return TextComposition::MailingStatisticsLine(word, counts, StatisticsTemplate(),
                                                  StatisticsTemplate(QStringLiteral("english")));
}

QString WMailingRecipients::ReportLine(const QString& address, const QString& code) {
    // Without a note there is nothing to line up, so the address stays whole, however long it is.
    if (code.isEmpty()) return address;
    return AddressField(address) + QStringLiteral(" [") + SayProject::CouponCode() + QStringLiteral(": ") + code + u']';
}

QString WMailingRecipients::ReasonLine(const QString& address, const QString& reason) {
    if (reason.isEmpty()) return address;
    return AddressField(address) + QStringLiteral(" [") + reason + u']';
}

std::array<QStringList, 4> WMailingRecipients::ReportLines() const {
    std::array<QStringList, 4> lines;
    const QStringList words = SectionWords();
    for (const auto& [address, value] : m_recipients.Entries()) {
        const auto [word, code] = DeliveryRecipients::Fields(value);
        const int section = int(words.indexOf(word));
        // indexOf gives -1 for an unknown word. It must be dropped before the cast to size_t
        // below, which would turn it into a huge index.
        if (section < 0) continue;
        const QString reason = m_recipients.ReasonOf(address);
        // A reason takes precedence: a recipient with both a reason and a code appears with the
        // reason only.
        lines[size_t(section)] << (!reason.isEmpty() ? ReasonLine(address, reason) : ReportLine(address, code));
    }
    return lines;
}

namespace {
QString SectionHeader(const QString& word) {
    return SayProject::RecipientsList() + QStringLiteral(" | ") + SayProject::Status() + QStringLiteral(": ") + word;
}
}  // namespace

QString WMailingRecipients::ReportText() const {
    const QString eol = ValueForms::LineEnd();
    const auto lines = ReportLines();
    const QStringList words = SectionWords();
    QString text;
    for (size_t section = 0; section < lines.size(); ++section) {
        // A state that no recipient has leaves no trace in the text, not even its header.
        if (lines[section].isEmpty()) continue;
        if (section > 0) text += eol;
        text += SectionHeader(words[int(section)]) + eol + eol;
        for (const QString& line : lines[section]) text += line + eol;
    }
    return text;
}

QString WMailingRecipients::ExportText() const {
    QString text;
    for (const auto& [address, value] : m_recipients.Entries()) {
        const auto [word, code] = DeliveryRecipients::Fields(value);
        // Delivered recipients only, as address, tab and code. A missing code becomes "-", so each
        // line keeps its two fields.
        if (word == Say1::Okay())
            text += address + u'\t' + (code.isEmpty() ? QStringLiteral("-") : code) + ValueForms::LineEnd();
    }
    return text;
}

bool WMailingRecipients::PrintReport(QPrinter& printer) const {
    // A copy that may be changed: the lines are taken out of it as they are printed, and an empty
    // list ends its section.
    auto lines = ReportLines();
    QPainter painter;
    bool started = false;
    const QString eol = ValueForms::LineEnd();
    const QStringList words = SectionWords();
    for (size_t section = 0; section < lines.size(); ++section) {
        QStringList& list = lines[section];
        bool first = true;
        while (!list.isEmpty()) {
            // Each section starts on a page of its own; the header only on its first page.
            if (!started) {
                // The painter begins only once there is a line to print. A report without lines
                // therefore starts no print job and still returns true; false means that the
                // printer could not be started.
                if (!painter.begin(&printer)) return false;
                // Units of points, whatever the printer's resolution.
                const double scale = printer.resolution() / 72.0;
                // At 600 dots per inch the factor is about 8.33, so the 20 points of margin below
                // become some 167 device units.
                painter.scale(scale, scale);
                painter.setFont(QFont(QStringLiteral("Courier New"), 8));
                started = true;
            } else {
                // Beginning the painter already opened the first page, so a new one is asked for
                // only from the second on.
                printer.newPage();
            }
            QString page = first ? SectionHeader(words[int(section)]) + eol + eol : QString();
            // Counts recipients and not printed lines: a section of 200 takes pages of 85, 85 and
            // 30, and the header with its blank line comes on top of the first 85.
            for (int n = 0; n < kLinesPerPage && !list.isEmpty(); ++n) page += list.takeLast() + eol;
            // The height of the rectangle is no real limit; the count above alone decides where a
            // page ends.
            painter.drawText(QRectF(20, 20, 520, 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, page);
            first = false;
        }
    }
    // Only a painter that has begun may be ended, and ending it completes the print job.
    if (started) painter.end();
    return true;
}

bool WMailingRecipients::WriteFile(const QString& path, const QString& text) {
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure on the way
    // leaves an existing file at this path as it was.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    // Only a negative result is an error. An empty text writes 0 bytes and still gives a valid,
    // empty file.
    if (ok) ok = file.write(text.toUtf8()) >= 0;
    if (ok) ok = file.commit();
    else file.cancelWriting();
    if (ok) return true;
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WMailingRecipients.BBTasks.Action: Serious error while writing export file... ") +
                     QString::number(int(file.error())),
                 true);
    return false;
}

// --- handlers -------------------------------------------------------------------------

void WMailingRecipients::BBClose_Action(BevelButton*) { close(); }

void WMailingRecipients::LBRecipients_Open(Listbox* control) {
    QStringList headings = {SayLBResults0(), SayProject::EMailAddress(), SayProject::CouponCode()};
    if (control->columnCount() > 3) headings << SayLBResults3();
    control->setHorizontalHeaderLabels(headings);
}

bool WMailingRecipients::LBRecipients_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column) {
    g.fillRect(QRect(0, 0, control->columnWidth(column), control->rowHeight(row)),
               row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
    return false;
}

bool WMailingRecipients::LBRecipients_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int) {
    // Only the state word has a colour of its own. The result is true only where this method has
    // drawn the text itself.
    if (column != 0) return false;
    const QTableWidgetItem* item = control->item(row, column);
    const QColor colour = item ? StateColour(item->text()) : QColor();
    if (!colour.isValid()) return false;
    const QRect cell(0, 0, control->columnWidth(column), control->rowHeight(row));
    g.setFont(control->font());
    g.setPen(colour);
    // The text starts at x and stops 2 pixels before the right edge, and it is shortened to the
    // same space: a column of 100 with x at 4 leaves 94 pixels.
    g.drawText(cell.adjusted(x, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
               g.fontMetrics().elidedText(item->text(), Qt::ElideRight, cell.width() - x - 2));
    return true;
}

QList<WMailingRecipients::TaskRow> WMailingRecipients::TaskRows(bool coupons) {
    QList<TaskRow> rows = {{Task::PrintReport, SayBBTasksMenu1(), &WMailingRecipients::PrintReportAsked},
                           {Task::SaveReport, SayBBTasksMenu2(), &WMailingRecipients::SaveReport},
                           TaskRow::Separator()};
    // Appended last, so the other rows keep their indexes with or without it: print 0, save 1,
    // separator 2, export 3.
    if (coupons) rows.append({Task::ExportCoupons, SayBBTasksMenu3(), &WMailingRecipients::ExportCoupons});
    return rows;
}

void WMailingRecipients::BBTasks_Action(BevelButton* control, QAction* item) {
    control->setEnabled(false);
    control->repaint();
    // The full list serves both forms of the menu, because the shorter one has the same rows at
    // the same places.
    TaskMenus::RunChosen(this, TaskRows(true), item);
    control->setEnabled(true);
}

void WMailingRecipients::PrintReportAsked() {
    // The resolution depends on the printer, which is why PrintReport scales its drawing to
    // points.
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog in a window of its own; its note within this one.
    if (PrinterChoice::Ask(printer, nullptr, this)) PrintReport(printer);
}

void WMailingRecipients::SaveAsked(bool report) {
    const QString filter = report ? FileTypes::UnicodeText().NameFilter() : FileTypes::TextFilter();
    // The suffix is added before the check below, so that the check sees the name that would
    // really be written.
    const QString path = SaveFileNames::WithTypeSuffix(SaveSlot()(this, filter), filter);
    // A list over one of the program's own files is refused, its folder not remembered.
    if (!OwnFileNote::Accepts(this, path)) return;
    SetLastNativePath(path);
    // The text is put together only now, when there is a path to write it to.
    if (!path.isEmpty()) WriteFile(path, report ? ReportText() : ExportText());
}
