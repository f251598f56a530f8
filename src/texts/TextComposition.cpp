/*
 * Builds the sentences, statistics lines and status lists of the interface by joining localized
 * texts with counts and values. A statistics line takes one path: its counts become strings,
 * SplitStatisticsTemplate cuts the template at its slots, and Fill joins pieces and values again
 * in the order of the expression. If the template in effect does not fit, the English one is
 * tried, and an empty string is the last resort. No result is kept between calls, so the functions
 * need no order among themselves.
 */
#include "texts/TextComposition.h"

#include "values/ValueForms.h"
#include "texts/SayProject.h"
#include "texts/TextValues.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <QRegularExpression>

namespace TextComposition {
namespace {
// A piece of a template whose leading word follows the count before it: the template
// holds the plural, and for a count of one the singular takes its place.
struct CountWord {
    // Zero-based index among the groups only; slots are not counted. In "^3(.*)2(.*)1(.*)0(.*)$"
    // piece 0 is the text after the first value.
    qsizetype piece;
    // Both words are read through accessors at fill time, so they can be asked for in the same
    // language as the template being filled.
    QString (*plural)(const QString&);
    QString (*singular)(const QString&);
};

// Changes the word only when it directly follows the blank after the count and ends there. With
// "members" and "member", " members: " becomes " member: ", while a longer word that merely starts
// with the plural stays. Replacing from position 1 keeps the blank. An empty plural is refused,
// since it would match any piece that starts with a blank.
QString WithSingular(QString piece, const QString& plural, const QString& singular) {
    const QString leading = u' ' + plural;
    if (!plural.isEmpty() && piece.startsWith(leading) &&
        (piece.size() == leading.size() || !piece.at(leading.size()).isLetter()))
        piece.replace(1, plural.size(), singular);
    return piece;
}

// Splits a template expression such as "^3(.*)2(.*)1(.*)0(.*)$" into its parts:
// true for a group, false for a literal slot.
QList<bool> ExpressionParts(const QString& expression) {
    // A run of digits is one slot, so the "50" in "^1(.*)50(.*)$" takes one value, not two. The
    // anchors match neither alternative and are skipped.
    static const QRegularExpression part(QStringLiteral(R"(\(\.\*\)|\d+)"));
    QList<bool> parts;
    auto it = part.globalMatch(expression);
    while (it.hasNext()) parts << it.next().captured(0).startsWith(u'(');
    return parts;
}

// Returns nothing when the template does not match or when there are fewer values than slots, so
// that the caller can fall back. Values beyond the last slot are ignored. The language applies to
// the words only and must be that of templateText, or the plural will not be found in the piece.
std::optional<QString> Fill(const QString& templateText, const QString& expression, const QStringList& values,
                            const QList<CountWord>& words = {}, const QString& language = QString()) {
    const auto pieces = SplitStatisticsTemplate(templateText, expression);
    if (!pieces) return std::nullopt;
    QString line;
    qsizetype piece = 0, value = 0;
    for (bool isGroup : ExpressionParts(expression)) {
        if (isGroup) {
            QString text = pieces->value(piece);
            // The value just placed is at value - 1; a group before the first slot has none. The
            // test compares shown text, so only the exact string "1" calls for the singular.
            if (value > 0 && values.value(value - 1) == u"1")
                for (const CountWord& word : words)
                    if (word.piece == piece) text = WithSingular(text, word.plural(language), word.singular(language));
            line += text;
            ++piece;
        } else {
            if (value >= values.size()) return std::nullopt;
            line += values.at(value++);
        }
    }
    return line;
}

}  // namespace

QString TextWithValue(const QString& text, const QString& value) { return text + u' ' + value; }

// Zero and negative counts take the plural text, and the form affects only how the digits are
// written.
QString CountWithText(qint64 count, const QString& singular, const QString& plural, CountForm form) {
    return (form == CountForm::Grouped ? ShownCount(count) : QString::number(count)) + u' ' +
           (count == 1 ? singular : plural);
}

QString SizeText(qint64 bytes) {
    constexpr qint64 kKilobyte = 1024;
    constexpr qint64 kMegabyte = 1024 * 1024;
    if (bytes < kKilobyte) return ShownCount(bytes) + u' ' + SayProject::SizeBytes();
    // Just below a megabyte the kilobytes would round to 1024.00: a megabyte it is.
    if (bytes < kMegabyte && std::llround(double(bytes) * 100.0 / double(kKilobyte)) < 1024 * 100)
        return QLocale().toString(double(bytes) / double(kKilobyte), 'f', 2) + QStringLiteral(" KB");
    // Sizes from 1,048,571 to 1,048,575 bytes also end here: 1,048,571 * 100 / 1024 is about
    // 102,399.51, which rounds to 102,400 and fails the test above, so "1.00 MB" is shown.
    return QLocale().toString(double(bytes) / double(kMegabyte), 'f', 2) + QStringLiteral(" MB");
}

QString ListQuestion(const QString& heading, const QStringList& items) {
    QString text = heading + ValueForms::LineEnd();
    for (const QString& item : items) text += item + ValueForms::LineEnd();
    return text;
}

// Unlike ListQuestion, this puts line ends only between the lines, so the message does not end
// with one. A count of zero or less adds no line.
QString ListDeletionMessage(qint64 members, qint64 pausedMailings) {
    QStringList facts;
    if (members > 0)
        facts << CountWithText(members, SayProject::WindowDeleteListMemberFact(), SayProject::WindowDeleteListMembersFact(),
                               CountForm::Grouped);
    if (pausedMailings > 0)
        facts << CountWithText(pausedMailings, SayProject::WindowDeleteListPausedMailingFact(),
                               SayProject::WindowDeleteListPausedMailingsFact(), CountForm::Grouped);
    const QString message = SayProject::WindowDeleteRecordMessage();
    return facts.isEmpty() ? message : message + ValueForms::LineEnd() + facts.join(ValueForms::LineEnd());
}

qint64 WholePercent(qint64 part, qint64 whole) {
    if (whole <= 0 || part <= 0) return 0;
    // Integer form of part * 100 / whole + 1/2: for 1 of 8 it is (200 + 8) / 16 = 13, from 12.5.
    // The product part * 200 has to fit in a qint64.
    const qint64 rounded = (part * 200 + whole) / (whole * 2);
    // Must come before the clamp, which would turn a full 100 into 99. A part above the whole is
    // not capped: 3 of 2 gives 150.
    if (part >= whole) return rounded;
    // A share that rounds to a bound still is not all or none: 1,354 of 1,355 is 99 %.
    return std::clamp<qint64>(rounded, 1, 99);
}

std::optional<QStringList> SplitStatisticsTemplate(const QString& templateText, const QString& expression) {
    // The option lets a group run across line breaks in a template. The groups are greedy, so if a
    // slot digit occurs more than once, the last occurrence that still lets the rest match becomes
    // the slot.
    const QRegularExpression pattern(expression, QRegularExpression::DotMatchesEverythingOption);
    const auto match = pattern.match(templateText);
    if (!match.hasMatch()) return std::nullopt;
    QStringList pieces;
    // Capture 0 is the whole match, so the pieces start at 1. A group that captured no text still
    // yields an empty piece, which keeps the indexes aligned with the expression.
    for (int i = 1; i <= pattern.captureCount(); ++i) pieces << match.captured(i);
    return pieces;
}

QString FillStatisticsTemplate(const QString& templateText, const QString& englishTemplate,
                               const QString& expression, const QStringList& values) {
    if (auto line = Fill(templateText, expression, values)) return *line;
    if (auto line = Fill(englishTemplate, expression, values)) return *line;
    return QString();
}

namespace {
// A statistics line of the interface language's template, else of the English one, with
// the words after a count of one in the singular.
QString CountedLine(QString (*templateText)(const QString&), const char* expression, const QStringList& values,
                    const QList<CountWord>& words) {
    // The template and its words switch to English together; mixing languages would leave the
    // plural after a count of one.
    const QString english = QStringLiteral("english");
    if (auto line = Fill(templateText(QString()), QString::fromLatin1(expression), values, words)) return *line;
    if (auto line = Fill(templateText(english), QString::fromLatin1(expression), values, words, english)) return *line;
    return QString();
}
}  // namespace

// The values follow the slots from left to right, whatever their digits say: members fill slot 3
// and optOut fills slot 0. Only pieces 0 and 1 have a singular, so 1, 1, 0, 0 reads "1 member: 1
// subscriber, 0 opt-in, 0 opt-out".
QString ListStatisticsLine(qint64 members, qint64 subscribers, qint64 optIn, qint64 optOut) {
    using namespace SayProject;
    return CountedLine(&SayProject::ListStatisticsTemplate, ListStatisticsExpression,
                       {ShownCount(members), ShownCount(subscribers), ShownCount(optIn), ShownCount(optOut)},
                       {{0, &ListStatisticsMembersWord, &ListStatisticsMemberWord},
                        {1, &ListStatisticsSubscribersWord, &ListStatisticsSubscriberWord}});
}

namespace {
// The entries of a recipient list ("a|b|"; empty entries dropped, as ValueForms reads
// them), counted without making them: a list of 300,000 holds megabytes of text.
qint64 EntryCount(const QString& list) {
    // Counts the starts of entries, not the bars: "a||b|" gives 2, and so does "a|b" without a
    // closing bar.
    qint64 entries = 0;
    bool inEntry = false;
    for (const QChar c : list) {
        if (c == u'|') {
            inEntry = false;
        } else if (!inEntry) {
            inEntry = true;
            ++entries;
        }
    }
    return entries;
}
}  // namespace

MailingCounts CountsOfRow(const QString& mailsTotal, const QString& mailsSent, const QString& success,
                          const QString& failed, qint64 notSent) {
    return {mailsTotal, mailsSent, EntryCount(success), EntryCount(failed), notSent};
}

// With 2 pending, 5 delivered, 1 failed and 1 not sent, the total is 9 and the sent count 7.
MailingCounts CountsOfSettled(qint64 pending, qint64 delivered, qint64 failed, qint64 notSent) {
    return {QString::number(pending + delivered + failed + notSent), QString::number(delivered + failed + notSent),
            delivered, failed, notSent};
}

namespace {
// A row's total as the line shows it: grouped when it is a number, else as the row holds it.
QString ShownTotal(const QString& total) {
    const std::optional<qint64> number = ValueForms::ParseInteger(total);
    return number ? ShownCount(*number) : total;
}
}  // namespace

QString MailingStatisticsLine(const QString& statusWord, const MailingCounts& counts, const QString& shareTemplate,
                              const QString& englishShareTemplate) {
    // One refused or unsent recipient is enough to replace the percentage by counts; the share
    // template is then not used.
    if (counts.failed > 0 || counts.notSent > 0) {
        const QStringList values = {statusWord, ShownTotal(counts.total), ShownCount(counts.delivered),
                                    ShownCount(counts.failed)};
        // The not-sent template has a fifth slot, and the extra value is appended last to fill it.
        if (counts.notSent > 0)
            return FillStatisticsTemplate(SayProject::DeliveryStatisticsNotSentTemplate(),
                                          SayProject::DeliveryStatisticsNotSentTemplate(QStringLiteral("english")),
                                          QString::fromLatin1(DeliveryStatisticsNotSentExpression),
                                          values + QStringList{ShownCount(counts.notSent)});
        return FillStatisticsTemplate(SayProject::DeliveryStatisticsTemplate(),
                                      SayProject::DeliveryStatisticsTemplate(QStringLiteral("english")),
                                      QString::fromLatin1(DeliveryStatisticsExpression), values);
    }
    // A count that is no number counts as 0, and a total of 0 gives 0 %.
    const qint64 total = ValueForms::ParseInteger(counts.total).value_or(0);
    const qint64 sent = ValueForms::ParseInteger(counts.sent).value_or(0);
    // The total appears as the row holds it even when it is no number, while the percentage uses
    // the parsed 0. For 50 sent of 200 the third slot gets 25.
    return FillStatisticsTemplate(shareTemplate, englishShareTemplate, QString::fromLatin1(ArchiveStatisticsExpression),
                                  {statusWord, ShownTotal(counts.total), QString::number(WholePercent(sent, total))});
}

QString ArchiveStatisticsLine(const QString& mailingStatus, const MailingCounts& counts) {
    return MailingStatisticsLine(TextValues::MailingStatusWord(mailingStatus), counts,
                                 SayProject::ArchiveStatisticsTemplate(),
                                 SayProject::ArchiveStatisticsTemplate(QStringLiteral("english")));
}

QString LanguageStatisticsLine(qint64 profilesWithLanguage, qint64 allProfiles) {
    // Leaves before the template is filled, so no line claims a share of nothing. For 3 of 12
    // profiles the two values are "3" and "25".
    if (allProfiles <= 0) return QString();
    using namespace SayProject;
    return CountedLine(&SayProject::LanguageStatisticsTemplate, LanguageStatisticsExpression,
                       {ShownCount(profilesWithLanguage), QString::number(WholePercent(profilesWithLanguage, allProfiles))},
                       {{0, &LanguageStatisticsProfilesWord, &LanguageStatisticsProfileWord}});
}

QString ReplaceMarker(const QString& text, const QString& value) {
    // QString::replace changes the string it is called on, hence the copy. The marker is decoded
    // as UTF-8 because its euro signs take several bytes each.
    QString result = text;
    return result.replace(QString::fromUtf8(ValueMarker), value);
}

// With no task running the result is still the heading and its line end, so the caller decides
// whether there is anything to ask.
QString RunningTasksMessage(bool selfService, bool mailing, bool dataExchange) {
    QStringList items;
    if (selfService) items << SayProject::ThreadRunningSelfService();
    if (mailing) items << SayProject::ThreadRunningMailings();
    if (dataExchange) items << SayProject::ThreadRunningDataExchange();
    return ListQuestion(SayProject::ThreadRunningMessage(), items);
}

// The order of these tests is the order shown. UnsavedPages::Any tells beforehand whether the list
// would be empty.
QString UnsavedChangesMessage(const UnsavedPages& pages) {
    QStringList items;
    if (pages.mailing) items << SayProject::UnsavedActionMailing();
    if (pages.userProfiles) items << SayProject::UnsavedActionUserProfiles();
    if (pages.lists) items << SayProject::UnsavedActionLists();
    if (pages.languages) items << SayProject::UnsavedActionLanguages();
    if (pages.templates) items << SayProject::UnsavedActionTemplates();
    if (pages.scheduler) items << SayProject::UnsavedActionScheduler();
    return ListQuestion(SayProject::UnsavedActionsMessage(), items);
}

QString StatusBoxText(bool mailing, bool selfService, bool dataExchange, bool networkConnected) {
    // The line end comes first in the indent, so each entry opens its own line and the text ends
    // without a line break.
    const QString indent = ValueForms::LineEnd() + QStringLiteral("     ");
    // The network state matters only in this idle branch; while a task runs, a missing connection
    // is not mentioned.
    if (!mailing && !selfService && !dataExchange) {
        QString text = SayProject::OverallStatsReadyToUse();
        if (!networkConnected) text += indent + SayProject::OverallStatsNoNetworkConnection();
        return text;
    }
    QString text = SayProject::OverallStatsActiveThreads();
    if (mailing) text += indent + SayProject::OverallStatsActiveThreadsMailing();
    if (selfService) text += indent + SayProject::OverallStatsActiveThreadsSelfService();
    if (dataExchange) text += indent + SayProject::OverallStatsActiveThreadsDataExchange();
    return text;
}

}  // namespace TextComposition
