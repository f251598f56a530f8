#pragma once
// How callers join localized texts with the values they show. Texts carry no
// placeholders of a formatting engine; these functions are the only ways in which
// texts and values are combined:
//  - text, blank, value                       TextWithValue
//  - count, blank, singular or plural text    CountWithText
//  - a heading line with one line per item    ListQuestion
//  - statistics templates with digit slots    FillStatisticsTemplate and the three lines
//  - a marker replaced by a value             ReplaceMarker ("€1€")
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace TextComposition {

// "Saved as:" + " " + "Weekly".
QString TextWithValue(const QString& text, const QString& value);

// "5 recipients selected."; the singular text only for a count of exactly 1. Grouped, the
// count has the thousands separators of the interface language ("300,203 members ...").
enum class CountForm { Digits, Grouped };
QString CountWithText(qint64 count, const QString& singular, const QString& plural,
                      CountForm form = CountForm::Digits);

// The size of a file as the attachment lists show it: "45 bytes" below one kilobyte,
// "12.50 KB" below one megabyte, else "1.50 MB" (kilo and mega counting 1024; two
// decimals and the separators of the interface language), so that no file that holds
// anything shows as 0.00.
QString SizeText(qint64 bytes);

// The heading followed by one line per item; every line, the last included, ends
// with the program's line end. Items keep their own indentation.
QString ListQuestion(const QString& heading, const QStringList& items);

// A whole-number percentage of part in whole, rounded half up; 0 when whole is 0. A part
// that is neither none nor the whole reads 1 to 99, never 0 or 100.
qint64 WholePercent(qint64 part, qint64 whole);

// The pieces of text between the slots of a statistics template, as captured by the
// template's fixed expression; empty when the template does not match it.
std::optional<QStringList> SplitStatisticsTemplate(const QString& templateText, const QString& expression);

// Builds a statistics line: the expression (such as "^3(.*)2(.*)1(.*)0(.*)$") is read
// as a sequence of literal slot digits and greedy groups; each group gives the piece
// captured from the template, each slot the next value. When the (translated)
// template does not match, the English template is used; when that fails too (a
// caller error), the result is empty.
QString FillStatisticsTemplate(const QString& templateText, const QString& englishTemplate,
                               const QString& expression, const QStringList& values);

// The fixed expressions of the three templates.
inline constexpr const char* ListStatisticsExpression = "^3(.*)2(.*)1(.*)0(.*)$";
inline constexpr const char* ArchiveStatisticsExpression = "^(.*)1(.*)2(.*)3(.*)$";
inline constexpr const char* LanguageStatisticsExpression = "^1(.*)50(.*)$";
inline constexpr const char* DeliveryStatisticsExpression = "^(.*)1(.*)2(.*)3(.*)4(.*)$";
inline constexpr const char* DeliveryStatisticsNotSentExpression = "^(.*)1(.*)2(.*)3(.*)4(.*)5(.*)$";

// "5 members: 4 subscribers, 1 opt-in, 0 opt-out" for a mailing list.
QString ListStatisticsLine(qint64 members, qint64 subscribers, qint64 optIn, qint64 optOut);

// The counts of one archived mailing: its MailsTotal and MailsSent as the row holds them
// (digits, or whatever a foreign file holds), and how many of its recipients were
// delivered, refused by the server and not sent (a resume found they had withdrawn).
struct MailingCounts {
    QString total;
    QString sent;
    qint64 delivered = 0;
    qint64 failed = 0;
    qint64 notSent = 0;
};
// The counts of a row: its two counters as stored, the entries of its lists of delivered
// and refused recipients ("a|b|"), and its recipients not sent.
MailingCounts CountsOfRow(const QString& mailsTotal, const QString& mailsSent, const QString& success,
                          const QString& failed, qint64 notSent);
// The counts that a settled send writes into its row: every recipient pending,
// delivered, refused or not sent is one of the total; all but the pending are sent.
MailingCounts CountsOfSettled(qint64 pending, qint64 delivered, qint64 failed, qint64 notSent);

// The statistics line of an archived mailing, the same wherever its counts show (the
// archive page, its delivery report, the activity window at the end of its send). With
// recipients refused or not sent it counts them: "Status: Completed | 1003 recipients
// (978 delivered, 22 failed, 3 not sent)", the not sent only when there are some.
// Otherwise it gives the share sent in the place's own template of the shape
// "Status: 1 | 2 recipients (3 % processed)" (English form as fallback): the WholePercent
// of MailsSent in MailsTotal (0 % for a total of 0 or no number).
// The status word is shown as given, the total as the row holds it.
QString MailingStatisticsLine(const QString& statusWord, const MailingCounts& counts, const QString& shareTemplate,
                              const QString& englishShareTemplate);
// The line of the archive page (and of the activity window): the status word of the
// stored MailingStatus ("OK", "ACTIVE", "PAUSED"; any other adds nothing) and the share
// "processed": "Status: Paused | 200 recipients (25 % processed)".
QString ArchiveStatisticsLine(const QString& mailingStatus, const MailingCounts& counts);

// "3 profiles with this language preset (25 % of total profiles)."; empty when there
// are no profiles at all.
QString LanguageStatisticsLine(qint64 profilesWithLanguage, qint64 allProfiles);

// The first question of a list's deletion: the record's deletion message, then each on a
// line of its own what goes with the list: "20 members of the list lose their subscription
// to it." when it has members, "1 paused mailing ... will not be sent on." when the archive
// holds paused mailings to it.
QString ListDeletionMessage(qint64 members, qint64 pausedMailings);

// The marker that texts hold where their caller puts a value (the subscription link
// of the invitation body).
inline constexpr const char* ValueMarker = "€1€";
// Every occurrence of the marker replaced by the value, taken literally (a "$" or
// "\" in the value stays as it is).
QString ReplaceMarker(const QString& text, const QString& value);

// ---- Lists of the quit question and the start page's status box -----------------

// The running-task question's message: heading, then self-service, mailing, data
// exchange, each only when running.
QString RunningTasksMessage(bool selfService, bool mailing, bool dataExchange);

// Pages with unsaved changes, in the order in which the question lists them.
struct UnsavedPages {
    bool mailing = false;
    bool userProfiles = false;
    bool lists = false;
    bool languages = false;
    bool templates = false;
    bool scheduler = false;
    bool Any() const { return mailing || userProfiles || lists || languages || templates || scheduler; }
};
QString UnsavedChangesMessage(const UnsavedPages& pages);

// The start page's status box: "Ready to use." (with the no-network line when the
// network is unreachable) or the list of running tasks.
QString StatusBoxText(bool mailing, bool selfService, bool dataExchange, bool networkConnected);

}  // namespace TextComposition
