/*
 * Lists the files handed to ShowMe and runs one of two tasks on them: giving them to the operating
 * system or copying them into a folder. A menu choice reaches BBTasks_Action, which runs the
 * member function paired with it in TaskRows, and that function asks AskWhich for the paths to
 * work on. The full list lives in m_files, while each row also carries its own path, so that a
 * selection can be turned back into files.
 */
#include "archivewindows/WMailingAttachments.h"
#include "windowing/WindowBuild.h"

#include "contentwindows/WPreviewHTML.h"
#include "dialogs/OwnFileNote.h"
#include "dialogs/WGenericDialogues.h"
#include "platform/AttachmentExport.h"
#include "codecs/PackedAttachments.h"
#include "archivewindows/EmptyRowStripes.h"
#include "storage/LastNativePath.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"
#include "widgets/WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QUrl>

namespace {
constexpr QSize kDesignSize(550, 357);

// The folder dialog, or a test's answer.
FolderChoice& FolderSlot() {
    // One chooser for the whole program: a replacement set through SetFolderChooser holds for
    // every window of this class, open or new.
    static FolderChoice choice;
    return choice;
}

// Binary kilobytes with the default locale's separators: 1,572,864 bytes give 1,536.00 in an
// English locale.
QString Kilobytes(qint64 bytes) { return QLocale().toString(double(bytes) / 1024.0, 'f', 2); }
}  // namespace

void WMailingAttachments::SetFolderChooser(FolderChooser chooser) { FolderSlot().Set(std::move(chooser)); }

WMailingAttachments::WMailingAttachments()
    : FormWindow(kDesignSize, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("WMailingAttachments"));
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle()));
    // close() also deletes the window, so it must be created with new, and a pointer kept to it
    // dangles after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    SetFormLimits(kDesignSize, QSize(32000, 32000));
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        EmptyRowStripes::Install(m_ui.LBAttachments);
    });
    BBTasks_Open(m_ui.BBTasks);
}

QString WMailingAttachments::StatisticsLine(int count, qint64 totalBytes) {
    const QString counted = QString::number(count) + u' ' + (count == 1 ? SayAttachment() : SayAttachments()) +
                            QStringLiteral(": ");
    // Below a megabyte the total in megabytes would read 0.00 for files that hold
    // something: it is told as each row is.
    if (totalBytes > 0 && totalBytes < 1024 * 1024) return counted + TextComposition::SizeText(totalBytes);
    // A total of 0 lands here too, because the test above asks for more than zero. The first other
    // total told in both units is 1,048,576 bytes, with 1,024.00 KB in the parentheses.
    return counted + PackedAttachments::SizeInMegabytes(totalBytes) + QStringLiteral(" MB (") + Kilobytes(totalBytes) +
           QStringLiteral(" KB)");
}

// Meant for one call per window: the rows are appended to those the list already has, while
// m_files is replaced.
void WMailingAttachments::ShowMe(const QStringList& files) {
    m_files = files;
    LBAttachments_Open(m_ui.LBAttachments);
    Listbox* list = m_ui.LBAttachments;
    qint64 total = 0;  // 64 bits: attachments together may pass 2 GiB
    for (const QString& file : m_files) {
        // QFileInfo gives 0 for a file that no longer exists, so such a file still gets its row
        // and adds nothing to the total.
        const qint64 size = QFileInfo(file).size();
        // The count before the list grows is the index of the new row.
        const int row = list->rowCount();
        list->setRowCount(row + 1);
        auto* sizeItem = new QTableWidgetItem(TextComposition::SizeText(size));
        // The second column shows only the file name, so the full path is kept here, on the item
        // of column 0, where AskWhich reads it.
        sizeItem->setData(Qt::UserRole, file);
        list->setItem(row, 0, sizeItem);
        list->setItem(row, 1, new QTableWidgetItem(QFileInfo(file).fileName()));
        total += size;
    }
    m_ui.STStatistics->setText(StatisticsLine(list->rowCount(), total));
    m_ui.BBTasks->setEnabled(list->rowCount() > 0);
    show();
    raise();
}

// --- handlers -------------------------------------------------------------------------

void WMailingAttachments::BBClose_Action(BevelButton*) { close(); }

void WMailingAttachments::LBAttachments_Open(Listbox* control) {
    control->setHorizontalHeaderLabels({SayLBResults0(), SayProject::FileName()});
}

bool WMailingAttachments::LBAttachments_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column) {
    g.fillRect(QRect(0, 0, control->columnWidth(column), control->rowHeight(row)),
               row % 2 == 0 ? QColor(0xF4, 0xF4, 0xF4) : QColor(0xFF, 0xFF, 0xFF));
    return false;
}

// The one place that ties a task to its menu text and its function. The menu and BBTasks_Action
// both use this list, so its order must not differ between the two calls.
QList<WMailingAttachments::TaskRow> WMailingAttachments::TaskRows() {
    return {{Task::OpenAttachments, SayBBTasksMenu1(), &WMailingAttachments::OpenAttachments},
            {Task::SaveAttachments, SayBBTasksMenu2(), &WMailingAttachments::SaveAttachments}};
}

void WMailingAttachments::BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }

QStringList WMailingAttachments::AskWhich(bool save) {
    Listbox* list = m_ui.LBAttachments;
    QList<int> selected;
    // A row counts as marked when its cell in column 0 is selected. Going through the rows in
    // order keeps the files in list order, whatever order they were clicked in.
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 0) && list->item(row, 0)->isSelected()) selected << row;
    const QString headline = save ? SayProject::WindowConfirmExportAttachmentsHeadline()
                                  : SayProject::WindowConfirmExecuteAttachmentsHeadline();
    // With nothing marked there is only "all" to offer, so two buttons are enough. Declining gives
    // an empty list, which both callers treat as nothing to do.
    if (selected.isEmpty()) {
        const bool all = WGenericTwoButtonDialogue::Confirm(this, headline,
                                                            save ? SayProject::WindowConfirmExportAllAttachments()
                                                                 : SayProject::WindowConfirmExecuteAllAttachments(),
                                                            Say1::Proceed(), Say1::Cancel());
        return all ? m_files : QStringList();
    }
    // The counts go on the buttons: with 5 rows and 2 of them marked, the first ends in "(5)" and
    // the second in "(2)".
    const QString n = QString::number(list->rowCount());
    const QString m = QString::number(selected.size());
    const QuestionButton answer = WGenericThreeButtonDialogue::Choose(
        this, headline,
        save ? SayProject::WindowConfirmExportAttachmentsMessage() : SayProject::WindowConfirmExecuteAttachmentsMessage(),
        (save ? SayProject::ExportAllAttachments() : SayProject::ExecuteAllAttachments()) + QStringLiteral(" (") + n + u')',
        (save ? SayProject::ExportSelectedOnly() : SayProject::ExecuteSelectedOnly()) + QStringLiteral(" (") + m + u')',
        Say1::Cancel(), QuestionButton::Third);
    if (answer == QuestionButton::First) return m_files;
    // Every answer other than the first two buttons counts as a cancel.
    if (answer != QuestionButton::Second) return {};
    QStringList files;
    for (int row : selected) files << list->item(row, 0)->data(Qt::UserRole).toString();
    return files;
}

void WMailingAttachments::BBTasks_Action(BevelButton* control, QAction* item) {
    // The task runs inside this handler, dialogs included, so the disabled button is painted at
    // once by repaint() instead of waiting for the event loop. Disabling it keeps a second task
    // from being started meanwhile.
    control->setEnabled(false);
    control->repaint();
    TaskMenus::RunChosen(this, TaskRows(), item);
    control->setEnabled(true);
}

void WMailingAttachments::OpenAttachments() {
    // Opening is the task asked for: the files go to the operating system at once.
    for (const QString& file : AskWhich(false)) WPreviewHTML::OpenExternally(QUrl::fromLocalFile(file));
}

void WMailingAttachments::SaveAttachments() {
    const QStringList files = AskWhich(true);
    // A cancelled question ends here, before a folder is asked for.
    if (files.isEmpty()) return;
    const QString folder = FolderSlot()(this, GetLastNativePath());
    // A folder of the program's own is refused, and not remembered.
    if (!OwnFileNote::Accepts(this, folder)) return;
    SetLastNativePath(folder);
    // Copying needs an existing folder: an empty answer or a path that is not a directory ends the
    // task without a message.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    // The result names the files that were not copied, so an empty one means full success and the
    // user sees no note.
    const QStringList notSaved = AttachmentExport::SaveInto(files, folder);
    if (!notSaved.isEmpty())
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowConfirmExportAttachmentsHeadline(),
                                                      SayNotSavedMessage() + u'\n' + notSaved.join(u'\n'), Say1::Okay());
}
