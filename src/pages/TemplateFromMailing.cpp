/*
 * Stores a mailing as a template in two stages. A Source is first gathered, from the mailings
 * page's controls or from the selected archive row; CreateTemplateFromMailing then finds a label,
 * packs the attachment folder and inserts the row. The insert happens at once while the commit is
 * left to a worker, and the callback given to AsideCommit refreshes the pages and reports the
 * label. A failure at any of these stages is logged and reported as the label "FALSE".
 */
#include "pages/TemplateFromMailing.h"

#include "pages/RecordPages.h"
#include "database/AsideCommit.h"
#include "database/AsideSyncedTransaction.h"
#include "database/WorkerEnds.h"
#include "platform/DateTimes.h"
#include "codecs/PackedAttachments.h"
#include "records/RecordWrites.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"
#include "widgets/MyTextArea.h"

#include <QPointer>


namespace TemplateFromMailing {
namespace {

QString AreaText(const MyTextArea* area) { return area ? area->Text() : QString(); }

// The stored subject and bodies of the row; empty when the row is gone.
bool ReadStored(Database& db, const QString& table, const QString& identifier, Source& out) {
    bool ok = false;
    // The table's name is put into the text because SQL cannot bind a name as a parameter; the
    // identifier is bound.
    const QVector<DatabaseRow> rows = db.Select(
        QStringLiteral("SELECT Subject, MessageBodyText, MessageBodyHTML FROM %1 WHERE Identifier = ?").arg(table),
        {identifier}, &ok);
    if (!ok) return false;
    // A missing row still counts as a successful read and leaves the texts of out as they came;
    // false is kept for a query that failed.
    if (!rows.isEmpty()) {
        out.subject = rows[0].Text(QStringLiteral("Subject"));
        out.bodyText = rows[0].Text(QStringLiteral("MessageBodyText"));
        out.bodyHtml = rows[0].Text(QStringLiteral("MessageBodyHTML"));
    }
    return true;
}

}  // namespace

Source ComposedSource(const MailingsPageControls& mailings) {
    Source out;
    out.status = mailings.Tab2STStatus;
    out.notice = SayProject::PleaseWaitDBAccessShort();
    out.subject = mailings.Tab2TFSubject ? mailings.Tab2TFSubject->text() : QString();
    out.bodyText = AreaText(mailings.Tab2TAMessageBodyText);
    out.bodyHtml = AreaText(mailings.Tab2TAMessageBodyHTML);
    out.folder = RecordPages::WorkFolder("NewMailing/Attachments");
    return out;
}

Source ArchivedSource(Label* status, Listbox* records) {
    Source out;
    out.status = status;
    out.notice = SayProject::PleaseWaitDBAccess();
    out.folder = RecordPages::WorkFolder("CurrentArchive/Attachments");
    const int row = records ? RecordPages::SelectedRow(records) : -1;
    if (row < 0) return out;
    const QString identifier = RecordPages::CellTag(records, row, 1).toString();
    if (!ReadStored(App().DBMailArchive, QStringLiteral("Archive"), identifier, out))
        RecordPages::LogFailure(QStringLiteral("Template from mailing"), App().DBMailArchive.ErrorMessage());
    return out;
}

void CreateTemplateFromMailing(const Source& source, QObject* window, PopupMenu* templates, QObject* owner,
                               std::function<void(const QString& label)> ended) {
    const QString failed = QStringLiteral("FALSE");
    if (source.status) {
        RecordPages::SetTextColour(source.status, QColor(22, 62, 255));
        source.status->setText(source.notice);
        // Painted at once, because the packing and the insert below keep this thread busy before
        // the event loop can draw the notice.
        source.status->repaint();
    }
    const QString operation = QStringLiteral("Template from mailing");
    RecordWrites::MailingValues values;
    QString error;
    if (!RecordWrites::FreeTemplateLabel(App().DBMailingTemplates, values.label, &error)) {
        RecordPages::LogFailure(operation, error);
        return ended(failed);
    }
    values.saveTime = SqlDateTimeNow();
    values.subject = source.subject;
    values.bodyText = source.bodyText;
    values.bodyHtml = source.bodyHtml;
    // Packed before anything is written, so a folder that cannot be read leaves no half-made
    // template. It also means the folder's files are no longer needed once this function returns.
    const std::optional<QVariant> packed = PackedAttachments::PackAttachments(source.folder, &error);
    if (!packed) {
        RecordPages::LogFailure(operation, error);
        return ended(failed);
    }
    values.attachments = *packed;
    // Written now, committed by a worker: the pages take the template in once it is on the disk.
    const QPointer<QObject> pages(window);
    // Guarded pointers, as the window or the pop-up may be destroyed before the commit ends; each
    // then reads as null, which TakeInNewTemplate accepts.
    const QPointer<PopupMenu> popup(templates);
    // Captures by value, since it may run after this function has returned and its locals are
    // gone.
    const auto stored = [=](bool committed, const QString& failure) {
        if (!committed) {
            RecordPages::LogFailure(operation, failure);
            return ended(failed);
        }
        TakeInNewTemplate(pages, popup);
        ended(values.label);
    };
    QString failure;
    if (AsideCommit::Start(
            App().DBMailingTemplates,
            [&] { return RecordWrites::InsertTemplate(App().DBMailingTemplates, values, &error); }, stored, owner,
            &failure))
        return;
    // The insert's own message comes first; the one from Start stands in when the insert left
    // none.
    RecordPages::LogFailure(operation, error.isEmpty() ? failure : error);
    ended(failed);
}

namespace {
void FillTemplatesPopup(const QPointer<PopupMenu>& templates) {
    if (!templates) return;
    // Another template's commit may be in the engine: the labels are read at the end of that
    // work, not by waiting for its sync on the window's thread.
    if (AsideSyncedTransaction::ReadWaits(App().DBMailingTemplates)) {
        // The callback starts the function over, so both tests are made again: a pop-up destroyed
        // meanwhile ends the waiting, and a further commit under way prolongs it.
        WorkerEnds::TellNextAsideEnd(templates, [templates] { FillTemplatesPopup(templates); });
        return;
    }
    QStringList labels;
    QString error;
    if (RecordQueries::LoadLabels(App().DBMailingTemplates, QStringLiteral("Templates"), labels, &error))
        RecordPages::FillPopup(templates, labels);
    else
        RecordPages::LogFailure(QStringLiteral("Template from mailing"), error);
}
}  // namespace

// The pop-up is filled apart from the pages because its labels may have to wait for another
// commit.
void TakeInNewTemplate(QObject* window, PopupMenu* templates) {
    if (window)
        RecordPages::RefreshTabs(window->findChildren<Page*>(QString(), Qt::FindDirectChildrenOnly),
                                 {.templates = true, .scheduler = true});
    FillTemplatesPopup(templates);
}

}  // namespace TemplateFromMailing
