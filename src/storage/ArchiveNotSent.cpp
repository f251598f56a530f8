/*
 * Translates reasons into fixed words and back, and keeps pairs of address and word for a mailing
 * through ArchiveRecipientNotes, under kNotSent.
 */
#include "storage/ArchiveNotSent.h"

#include "storage/ArchiveRecipientNotes.h"

namespace ArchiveNotSent {
namespace {
struct Named {
    Reason reason;
    const char* word;
};
// These words are what Record() stores: after changing one, ReasonOf() no longer recognises notes
// already written.
constexpr Named kWords[] = {{Reason::ProfileDeleted, "DELETED"},
                            {Reason::ProfileBlocked, "BLOCKED"},
                            {Reason::ProfileDisabled, "DISABLED"},
                            {Reason::NotSubscribed, "UNSUBSCRIBED"},
                            {Reason::ListDeleted, "LISTDELETED"}};
}  // namespace

// A reason without a row in the table gives a null string, which Record() passes on as it is.
QString Word(Reason reason) {
    for (const Named& named : kWords)
        if (named.reason == reason) return QString::fromLatin1(named.word);
    return QString();
}

// The match is exact, including case: "deleted" gives no reason.
std::optional<Reason> ReasonOf(const QString& word) {
    for (const Named& named : kWords)
        if (word == QLatin1String(named.word)) return named.reason;
    return std::nullopt;
}

bool Record(Database& archive, const QString& mailing, const QList<std::pair<QString, Reason>>& recipients) {
    QList<std::pair<QString, QString>> notes;
    notes.reserve(recipients.size());
    for (const auto& [address, reason] : recipients) notes.append({address, Word(reason)});
    return ArchiveRecipientNotes::Record(archive, ArchiveRecipientNotes::kNotSent, mailing, notes);
}

// Returns the stored words untranslated; ReasonOf() turns them into reasons.
QList<std::pair<QString, QString>> Read(Database& archive, const QString& mailing, bool* ok) {
    return ArchiveRecipientNotes::Read(archive, ArchiveRecipientNotes::kNotSent, mailing, ok);
}

qint64 Count(Database& archive, const QString& mailing) {
    return ArchiveRecipientNotes::Count(archive, ArchiveRecipientNotes::kNotSent, mailing);
}
}  // namespace ArchiveNotSent
