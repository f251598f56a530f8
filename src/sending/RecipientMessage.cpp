#include "sending/RecipientMessage.h"

#include "profilewrites/ProfileAddresses.h"
#include "settings/AppState.h"

namespace {

const QString kSelectDefaultLanguage =
    QStringLiteral("SELECT Label, NoProfileFoundMessage, IllogicalActionMessage FROM Languages "
                   "WHERE DefaultLanguage = 'TRUE'");
const QString kSelectIllogicalAction =
    QStringLiteral("SELECT IllogicalActionMessage FROM Languages WHERE Label = ?");

using ListRows = QHash<QString, PlaceholderList>;

// Every Lists row by label. A mailing asks for the same lists for each recipient, so
// the rows are kept while the lists database stays unchanged (never inside an open
// transaction, whose writes may still be rolled back).
bool LoadLists(ListRows& rows) {
    thread_local struct {
        quint64 stamp = 0;
        ListRows rows;
    } kept;
    Database& db = App().DBMailingLists;
    const quint64 stamp = db.Marks().ChangeStamp();
    if (stamp != 0 && stamp == kept.stamp) {
        rows = kept.rows;
        return true;
    }
    bool fine = false;
    const auto found = db.Select(QStringLiteral("SELECT Label, Description, InternalList FROM Lists"), {}, &fine);
    if (!fine) return false;
    rows.clear();
    for (const DatabaseRow& row : found) {
        const PlaceholderList list{row.Text(QStringLiteral("Label")), row.Text(QStringLiteral("Description")),
                                   row.Text(QStringLiteral("InternalList")) != QLatin1String("FALSE")};
        rows.insert(list.label, list);
    }
    kept.stamp = db.InTransaction() ? 0 : stamp;
    kept.rows = rows;
    return true;
}

}  // namespace

bool ReadRecipientData(const QString& recipient, const QString& commandError, RecipientData& data) {
    bool fine = true;
    data.profile = ProfileAddresses::Find(App().DBUserProfiles, QStringLiteral("*"), recipient, &fine);
    if (!fine) return false;
    if ((data.profile && (data.used & kUsesProfileSummary)) || (data.used & kUsesListValues))
        fine = LoadLists(data.lists);
    if (!data.profile) {
        bool read = false;
        const auto rows = App().DBMailingLanguages.Select(kSelectDefaultLanguage, {}, &read);
        if (!rows.isEmpty()) {
            data.defaultLanguage = rows.first().Text(QStringLiteral("Label"));
            data.noProfileFoundMessage = rows.first().Text(QStringLiteral("NoProfileFoundMessage"));
            data.defaultIllogicalAction = rows.first().Text(QStringLiteral("IllogicalActionMessage"));
        }
        return fine && read;
    }
    if (commandError.isEmpty() && (data.used & kUsesCommandErrors)) {
        bool read = false;
        const auto rows = App().DBMailingLanguages.Select(
            kSelectIllogicalAction, {data.profile->Text(QStringLiteral("Language"))}, &read);
        if (!rows.isEmpty()) data.illogicalAction = rows.first().Text(QStringLiteral("IllogicalActionMessage"));
        fine = fine && read;
    }
    return fine;
}

OutgoingMessage BuildEmailMessage(const QString& recipient, const QString& subject, const QString& bodyText,
                                  const QString& bodyHtml, bool preview, const QString& couponCode,
                                  const QString& listLabel, const MailAttachments& attachments,
                                  const QString& commandError) {
    // The command links carry a token per recipient and some values need a read: only those
    // the texts name are made.
    RecipientData data;
    data.used = PlaceholdersUsedIn(subject, bodyText, bodyHtml);
    if (!preview && !ReadRecipientData(recipient, commandError, data))
        return OutgoingMessage::Failure(QStringLiteral("The recipient's data could not be read."));
    return BuildPersonalMessage(data, recipient, subject, bodyText, bodyHtml, preview, couponCode, listLabel,
                                attachments, commandError);
}
