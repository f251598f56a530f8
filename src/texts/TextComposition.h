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

// A whole-number percentage of part in whole, rounded half up; 0 when whole is 0.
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

// "Status: Paused | 200 recipients (25 % processed)" for an archived mailing. The
// status word is that of the stored MailingStatus ("OK", "ACTIVE", "PAUSED"); any
// other status adds nothing. With no messages at all the share is 0 %.
QString ArchiveStatisticsLine(const QString& mailingStatus, qint64 mailsTotal, qint64 mailsSent);
// The same line built on another template of the same shape (the delivery report
// window's "Status: 1 | 2 recipients (3 % sent)"), with its English form as fallback.
QString ArchiveStatisticsLine(const QString& templateText, const QString& englishTemplate,
                              const QString& statusWord, qint64 mailsTotal, qint64 mailsSent);

// "Status: Completed | 1003 recipients (998 delivered, 5 failed)": the line of a mailing
// whose recipients were partly refused, which says how many were delivered and how many
// failed where the other lines give the share processed. The status word is shown as
// given, the total as the record holds it. With recipients that a resume did not send
// to (they had withdrawn) it counts those too: "... (497 delivered, 0 failed, 3 not sent)".
QString DeliveryStatisticsLine(const QString& statusWord, const QString& mailsTotal, qint64 delivered, qint64 failed,
                               qint64 notSent = 0);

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
