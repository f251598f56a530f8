/*
 * Prints the configuration as text, saves it to a text file, and exports or imports the settings
 * database. The three file tasks share one path: a dialog gives a file name, SettingsExchange does
 * the work, and a note reports a failure. An empty name means that the user cancelled or the file
 * was refused, and ends the task quietly. Saving and exporting remember the chosen path for the
 * next dialog, but only after the file was written. Printing lays the text out for the chosen
 * printer and divides it into pages between lines.
 */
#include "preferences/ConfigurationSheet.h"

#include "settings/FileTypes.h"
#include "storage/LastNativePath.h"
#include "storage/SettingsExchange.h"
#include "texts/Say1.h"
#include "dialogs/OwnFileNote.h"
#include "dialogs/WGenericDialogues.h"
#include "texts/SayConfiguration.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include "widgets/SaveFileNames.h"

#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {
// All three are in points, 72 to the inch, and are multiplied by the printer's pixels per point
// before use. At 600 dpi the width of 520 points becomes about 4333 pixels.
constexpr double kTextWidth = 520;
constexpr double kBlockHeight = 760;
constexpr double kMargin = 20;

void ShowNote(QWidget* parent, const QString& headline, const QString& message) {
    WGenericOneButtonDialogue::instance()->ShowMe(parent, headline, message, Say1::Okay());
}

// Shared by saving, exporting and an import whose copy failed.
void ShowWriteFailure(QWidget* parent) {
    ShowNote(parent, SayConfiguration::ConfigFileErrorHeadline(), SayConfiguration::ConfigFileErrorMessage());
}

// The bottom of every laid-out line, in document coordinates and ascending order.
QVector<double> LineBottoms(QTextDocument& doc) {
    // The document's text width must be set before this runs, because the wrapping decides how
    // many lines there are.
    QVector<double> bottoms;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout) continue;
        // Line positions are relative to their block, so the block's top is added: a line ending
        // at 14 in a block that starts at 100 has its bottom at 114.
        const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i)
            bottoms << origin.y() + layout->lineAt(i).rect().bottom();
    }
    // The page division searches this list with upper_bound, which needs ascending order.
    std::sort(bottoms.begin(), bottoms.end());
    return bottoms;
}
}  // namespace

// Returns an empty string when the dialog is cancelled or a save onto the chosen file is refused;
// callers need to test only for that.
QString ChooseConfigurationFile(QWidget* parent, bool save, const QString& title, const QString& suggestedName,
                                const QString& nameFilter) {
    QFileDialog dialog(parent, title, GetLastNativePath());
    dialog.setObjectName(QStringLiteral("ConfigurationFileDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet; an open accepts only one that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!nameFilter.isEmpty()) dialog.setNameFilter(nameFilter);
    if (save) SaveFileNames::FollowChosenType(dialog);
    dialog.selectFile(suggestedName);
    if (parent) dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return QString();
    // value(0) gives an empty string for an empty list, which callers treat like a cancelled
    // dialog.
    if (!save) return QDir::fromNativeSeparators(dialog.selectedFiles().value(0));
    // A save onto one of the program's own files ends here, as a cancelled dialog does.
    const QString chosen = SaveFileNames::ChosenName(dialog);
    return OwnFileNote::Accepts(parent, chosen) ? chosen : QString();
}

// Returns the number of pages drawn, 0 when the painter cannot start on the printer. The printer
// must already carry the user's choices, as its resolution and page size decide the layout.
int PrintConfigurationText(QPrinter& printer, const QString& text) {
    QTextDocument doc;
    // The style hint asks for another typewriter font where Courier New is not installed, so
    // columns aligned with spaces stay aligned.
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    doc.setDefaultFont(font);
    // Lay out at the printer's resolution so that what is measured is what is drawn.
    doc.documentLayout()->setPaintDevice(&printer);
    doc.setPlainText(text);
    const double unit = printer.resolution() / 72.0;  // device pixels per point
    doc.setTextWidth(kTextWidth * unit);

    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    // At 600 dpi a block is 6333 pixels high. With only 6000 printable pixels it becomes 6000 less
    // the margin of 167, so 5833. The lower limit of one point keeps the height above zero even on
    // a tiny page; without it the loop below might not advance.
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // Blocks are 760 points high, or less where the page's printable area is smaller.
    const double blockHeight = std::max(unit, std::min(kBlockHeight * unit, printable.height() - kMargin * unit));
    const QVector<double> bottoms = LineBottoms(doc);
    const double total = doc.documentLayout()->documentSize().height();

    int pages = 0;
    double start = 0;
    while (start < total) {
        double end = start + blockHeight;
        // End the block after the last line that fits whole, so no line is cut in two.
        const auto fits = std::upper_bound(bottoms.cbegin(), bottoms.cend(), end);
        // With a block height of 100 and lines ending at 14, 28 and so on, the first page ends at
        // 98 and the second runs from 98 to 196. If no line ends inside the block, as with a line
        // taller than it, the full height is kept so that the loop still moves on.
        if (fits != bottoms.cbegin() && *(fits - 1) > start) end = *(fits - 1);
        // The printer starts on its first page by itself; a call before the first block would
        // leave an empty sheet.
        if (pages > 0) printer.newPage();
        painter.save();
        // Moves the block's start to the top margin: in points, a start of 98 and a margin of 20
        // shift by -78, so 98 lands on 20. The shift is undone after each page, as shifts would
        // otherwise add up.
        painter.translate(kMargin * unit, kMargin * unit - start);
        // The rectangle clips the drawing to this block, so lines of the next page do not appear
        // below it.
        doc.drawContents(&painter, QRectF(0, start, kTextWidth * unit, end - start));
        painter.restore();
        ++pages;
        start = end;
        // Only trailing space is left after the last line.
        if (!bottoms.isEmpty() && start >= bottoms.last()) break;
    }
    painter.end();
    return pages;
}

bool PrintConfigurationSheet(QWidget* parent) {
    return PrintConfigurationSheet(parent, SettingsExchange::ConfigurationSheetText());
}

// The dialog writes the user's choices into the printer, so the text is laid out only after it was
// accepted.
bool PrintConfigurationSheet(QWidget* parent, const QString& text) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ConfigurationPrintDialog"));
    if (dialog.exec() == QDialog::Accepted) PrintConfigurationText(printer, text);
    return true;
}

bool SaveConfigurationSheet(QWidget* parent) {
    // The text is taken before the dialog opens, so the file shows the settings as they were when
    // the task was chosen.
    const QString text = SettingsExchange::ConfigurationSheetText();
    const QString chosen = ChooseConfigurationFile(parent, true, SayConfiguration::BBTasksMenu4(),
                                                   QStringLiteral("Ondr.Configuration.txt"),
                                                   FileTypes::UnicodeText().NameFilter());
    if (chosen.isEmpty()) return false;
    if (!SettingsExchange::SaveConfigurationSheetTo(chosen, text)) {
        ShowWriteFailure(parent);
        return false;
    }
    SetLastNativePath(chosen);
    return true;
}

// Nothing is read beforehand here: the export takes the settings after the file was chosen.
bool ExportConfiguration(QWidget* parent) {
    const QString chosen = ChooseConfigurationFile(parent, true, SayConfiguration::BBTasksMenu5(),
                                                   QStringLiteral("Ondr.AppSettings.db"),
                                                   FileTypes::InternalDatabase().NameFilter());
    if (chosen.isEmpty()) return false;
    if (!SettingsExchange::ExportConfigurationTo(chosen)) {
        ShowWriteFailure(parent);
        return false;
    }
    SetLastNativePath(chosen);
    return true;
}

bool ImportConfiguration(QWidget* parent) {
    // The empty filter leaves the dialog unfiltered, so a settings file can be picked whatever its
    // extension.
    const QString chosen = ChooseConfigurationFile(parent, false, SayConfiguration::BBTasksMenu6(),
                                                   QStringLiteral("Ondr.AppSettings.db"), QString());
    if (chosen.isEmpty()) return false;
    // Only Imported counts as success. A missing file is passed over without a note, while the
    // other failures each have their own message.
    switch (SettingsExchange::ImportConfigurationFrom(chosen)) {
    case SettingsExchange::ImportOutcome::Imported: return true;
    case SettingsExchange::ImportOutcome::Missing: return false;
    case SettingsExchange::ImportOutcome::SameFile:
        ShowNote(parent, SayConfiguration::ImportConfigErrorHeadline(),
                 SayConfiguration::ImportConfigSameFileMessage());
        return false;
    case SettingsExchange::ImportOutcome::NotAuthentic:
        ShowNote(parent, SayConfiguration::ImportConfigErrorHeadline(), SayConfiguration::ImportConfigErrorMessage());
        return false;
    case SettingsExchange::ImportOutcome::CopyFailed: ShowWriteFailure(parent); return false;
    case SettingsExchange::ImportOutcome::LoadFailed: return false;  // its error line was shown already
    }
    // Reached only by a value outside the listed outcomes, which counts as a failure.
    return false;
}
