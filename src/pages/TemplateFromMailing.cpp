#include "pages/TemplateFromMailing.h"

#include "pages/RecordPages.h"
#include "platform/DateTimes.h"
#include "platform/PackedAttachments.h"
#include "records/RecordWrites.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"
#include "widgets/MyTextArea.h"


namespace TemplateFromMailing {
namespace {

template <class T>
T* Find(ControlRegistry& controls, const char* name) {
    return qobject_cast<T*>(controls.Lookup(QString::fromLatin1(name)));
}

QString AreaText(ControlRegistry& controls, const char* name) {
    auto* area = Find<MyTextArea>(controls, name);
    return area ? area->Text() : QString();
}

// The stored subject and bodies of the row; empty when the row is gone.
bool ReadStored(Database& db, const QString& table, const QString& identifier, Source& out) {
    bool ok = false;
    const QVector<DatabaseRow> rows = db.Select(
        QStringLiteral("SELECT Subject, MessageBodyText, MessageBodyHTML FROM %1 WHERE Identifier = ?").arg(table),
        {identifier}, &ok);
    if (!ok) return false;
    if (!rows.isEmpty()) {
        out.subject = rows[0].Text(QStringLiteral("Subject"));
        out.bodyText = rows[0].Text(QStringLiteral("MessageBodyText"));
        out.bodyHtml = rows[0].Text(QStringLiteral("MessageBodyHTML"));
    }
    return true;
}

}  // namespace

bool PageSource(const QString& source, ControlRegistry& controls, Source& out) {
    if (source == u"WMain.TabMailing") {
        out.status = Find<Label>(controls, "Tab2STStatus");
        out.notice = SayProject::PleaseWaitDBAccessShort();
        auto* subject = Find<TextField>(controls, "Tab2TFSubject");
        out.subject = subject ? subject->text() : QString();
        out.bodyText = AreaText(controls, "Tab2TAMessageBodyText");
        out.bodyHtml = AreaText(controls, "Tab2TAMessageBodyHTML");
        out.folder = RecordPages::WorkFolder("NewMailing/Attachments");
        return true;
    }
    const bool archive = source == u"WMain.TabArchive";
    if (!archive && source != u"WMain.TabScheduler") return false;
    out.status = Find<Label>(controls, archive ? "Tab5STRecordStatistics" : "Tab8STStatus");
    out.notice = SayProject::PleaseWaitDBAccess();
    out.folder = RecordPages::WorkFolder(archive ? "CurrentArchive/Attachments" : "CurrentScheduledMailing/Attachments");
    auto* list = Find<Listbox>(controls, archive ? "Tab5LBRecords" : "Tab8LBRecords");
    const int row = list ? RecordPages::SelectedRow(list) : -1;
    if (row < 0) return true;
    const QString identifier = RecordPages::CellTag(list, row, archive ? 1 : 0).toString();
    if (!ReadStored(archive ? App().DBMailArchive : App().DBScheduler,
                    archive ? QStringLiteral("Archive") : QStringLiteral("Mailings"), identifier, out)) {
        RecordPages::LogFailure(QStringLiteral("Template from mailing"),
                                (archive ? App().DBMailArchive : App().DBScheduler).ErrorMessage());
    }
    return true;
}

QString CreateTemplateFromMailing(const Source& source, QObject* window, ControlRegistry& controls) {
    const QString failed = QStringLiteral("FALSE");
    if (source.status) {
        RecordPages::SetTextColour(source.status, QColor(22, 62, 255));
        source.status->setText(source.notice);
        source.status->repaint();
    }
    RecordWrites::MailingValues values;
    QString error;
    if (!RecordWrites::FreeTemplateLabel(App().DBMailingTemplates, values.label, &error)) {
        RecordPages::LogFailure(QStringLiteral("Template from mailing"), error);
        return failed;
    }
    values.saveTime = SqlDateTimeNow();
    values.subject = source.subject;
    values.bodyText = source.bodyText;
    values.bodyHtml = source.bodyHtml;
    const std::optional<QVariant> packed = PackedAttachments::PackAttachments(source.folder, &error);
    if (!packed) {
        RecordPages::LogFailure(QStringLiteral("Template from mailing"), error);
        return failed;
    }
    values.attachments = *packed;
    if (!RecordWrites::InsertTemplate(App().DBMailingTemplates, values, &error)) {
        RecordPages::LogFailure(QStringLiteral("Template from mailing"), error);
        return failed;
    }
    TakeInNewTemplate(window, controls);
    return values.label;
}

void TakeInNewTemplate(QObject* window, ControlRegistry& controls) {
    if (window)
        RecordPages::RefreshTabs(window->findChildren<Page*>(QString(), Qt::FindDirectChildrenOnly),
                                 {.templates = true, .scheduler = true});
    if (auto* popup = Find<PopupMenu>(controls, "Tab2PMMailingTemplate")) {
        QStringList labels;
        QString error;
        if (RecordQueries::LoadLabels(App().DBMailingTemplates, QStringLiteral("Templates"), labels, &error))
            RecordPages::FillPopup(popup, labels);
        else
            RecordPages::LogFailure(QStringLiteral("Template from mailing"), error);
    }
}

}  // namespace TemplateFromMailing
