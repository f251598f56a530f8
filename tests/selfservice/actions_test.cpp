// The command actions over real encrypted databases: each row is a profile before, the
// settings, and a command mail that the analysis turns into the record the action gets;
// it expects the profile after and the queued replies. Then the unit of work (a failed
// insert changes nothing, the run's own record joins the unit), a stored reply sent as
// stored through the SMTP test server, and the tokenized links inside the replies.
#include "SelfServiceFixture.h"
#include "mail/OutgoingMessage.h"
#include "platform/DateTimes.h"
#include "transport/SmtpSocket.h"
#include "selfservice/CommandActions.h"
#include "selfservice/CommandMailAnalysis.h"
#include "selfservice/CommandReplies.h"
#include "selfservice/HandledMails.h"
#include "selfservice/ReceivedMail.h"
#include "selfservice/SelfServiceClock.h"
#include "support/MailServers.h"
#include "support/ProfileRowsByHand.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QThread>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using namespace SelfServiceFixture;

namespace {
// Anna's row, the default sender in Analyse and the tokens made by Token share this address, and a
// token proves only the address it was made for, so the three must stay the same.
const QString kAnna = QStringLiteral("anna@example.org");
// Three different times let a test see where a date came from: kT is the fixed "now" of a run, kD
// the date of a subscription entry stored beforehand, kOld the profile's UpdateDate before the
// action.
const QString kT = QStringLiteral("2026-03-04 10:11:12");
const QString kD = QStringLiteral("2024-01-01 00:00:00");
const QString kOld = QStringLiteral("2024-05-06 07:08:09");

// Tables write {T} and {D} for the dates, so "Sports,OK,{D}|" becomes "Sports,OK,2024-01-01
// 00:00:00|". Text without a placeholder, such as "-", comes back as it is.
QString Fill(QString text) { return text.replace(QLatin1String("{T}"), kT).replace(QLatin1String("{D}"), kD); }

// Reads the secret through the settings, so it gives a usable token only after ResetWorld has run.
// The label stays empty for a command that names no list, such as DeleteProfile.
QString Token(const QString& command, const QString& label = QString(), const QString& address = kAnna) {
    return CommandTokens::Make(address, command, label);
}

// The subject of every reply shows its kind, its list and the profile's lists by state.
QString ReplySubject(const QString& prefix, const QString& kind) {
    // The placeholders are filled when the reply is made, after the action changed the lists. "DE
    // OptIn:News:Sports/News/" thus reads: German texts, an opt-in request for News, with Sports
    // OK, News OPTIN and nothing OPTOUT.
    return prefix + kind + QStringLiteral(":<.ListLabel>:<.SubscribedLists>/<.OptInLists>/<.OptOutLists>");
}

// The prefix goes into each subject and is how a test tells which language's texts were taken.
// Exactly one language should be the default, because a new profile without a language of its own
// gets that one.
bool AddReplyLanguage(const QString& label, const QString& prefix, bool isDefault) {
    // Four kinds of reply share this body. Its opt-out link is the one LinksInRepliesProveTheOwner
    // reads back and sends in again.
    const QString body = QStringLiteral("Hello <.FirstName>.\nConfirm: <.OptOutConfirmLink>\n");
    return App().DBMailingLanguages.Exec(
        QStringLiteral("INSERT INTO Languages (Label, OptInSubject, OptInMessageBody, WelcomeSubject, WelcomeMessageBody, "
                       "OptOutSubject, OptOutMessageBody, GoodbyeSubject, GoodbyeMessageBody, ProfileDataSubject, "
                       "ProfileDataMessageBody, NoProfileFoundMessage, IllogicalActionMessage, DefaultLanguage) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {label, ReplySubject(prefix, "OptIn"), body, ReplySubject(prefix, "Welcome"), body, ReplySubject(prefix, "OptOut"),
         body, ReplySubject(prefix, "Goodbye"), body, ReplySubject(prefix, "Profile"),
         QStringLiteral("Your data:\n<.BasicProfileText>"), label + QStringLiteral(": no profile"),
         label + QStringLiteral(": illogical"), isDefault ? QStringLiteral("TRUE") : QStringLiteral("FALSE")});
}

// Two statements, because the row is made first and then gets its flags by label; a failed insert
// skips the update. The flags are stored as the words TRUE and FALSE, not as numbers.
bool AddList(const QString& label, bool welcome, bool goodbye, bool requireOptOut) {
    const auto flag = [](bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); };
    return MailDatabases::AddList(label, label + QStringLiteral(" list")) &&
           App().DBMailingLists.Exec(
               QStringLiteral("UPDATE Lists SET SendWelcomeMail = ?, SendGoodbyeMail = ?, RequireOptOut = ? WHERE Label = ?"),
               {flag(welcome), flag(goodbye), flag(requireOptOut), label});
}

// Every field is filled with a value of its own, so that a field the action cleared, overwrote or
// swapped shows up in the comparison. Quality 50 differs from the 100 a newly created profile
// gets. An empty lists text means a profile without subscriptions, not a missing profile.
bool AddAnna(const QString& lists, const QString& status = QStringLiteral("OK"), int quality = 50) {
    return ProfileRowsByHand::Exec(App().DBUserProfiles, 
        QStringLiteral("INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, CustomField1, "
                       "CustomField2, CustomField3, CustomField4, CustomField5, CustomField6, SubscribedLists, Language, "
                       "ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                       "VALUES (?, 'Mr', 'Old', 'Name', 'c1', 'c2', 'c3', 'c4', 'c5', 'c6', ?, 'English', ?, ?, "
                       "'2024-01-02 03:04:05', ?)"),
        {kAnna, lists, status, quality, kOld});
}

// "Key=value;..." into the settings (1/0 as flags).
void ApplySettings(const QString& settings) {
    // Empty parts are skipped, so an empty settings column changes nothing.
    for (const QString& pair : settings.split(u';', Qt::SkipEmptyParts)) {
        const QString key = pair.section(u'=', 0, 0);
        // Takes everything after the first "=". "CopiesOfCommandMailRepliesRecipient=" therefore
        // sets the recipient to empty text instead of leaving the old one.
        const QString value = pair.section(u'=', 1);
        // "1" and "0" become real booleans and anything else stays text, so a setting that needs
        // the text "1" can't be given this way.
        App().ConfigDetails[key] = value == u"1" ? QVariant(true) : value == u"0" ? QVariant(false) : QVariant(value);
    }
}

// Empties what the actions write, but leaves languages and lists alone, since initTestCase makes
// them once for all tests. The settings are reset before the values below are put in, which also
// drops what ApplySettings changed for the row before. A failed QVERIFY leaves only this function,
// not its caller.
void ResetWorld() {
    MailDatabases::ResetSettings();
    Dictionary& c = App().ConfigDetails;
    c[QStringLiteral("CommandTokenSecret")] = Secret();
    c[QStringLiteral("AdminEMailAddress")] = QStringLiteral("admin@example.org");
    c[QStringLiteral("SystemMailAccountAddress")] = QStringLiteral("system@example.org");
    c[QStringLiteral("CopiesOfCommandMailRepliesRecipient")] = QStringLiteral("copy@example.org");
    c[QStringLiteral("ForwardAllMails")] = false;
    c[QStringLiteral("AllowProfileAccess")] = true;
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")));
    QVERIFY(App().DBMailArchive.Exec(QStringLiteral("DELETE FROM CommandMails; DELETE FROM HandledMails")));
    // With the clock standing at kT, every date an action writes can be compared exactly instead
    // of within a tolerance.
    SelfServiceClock::Set(ParseSqlDateTime(kT));
}

// The record the analysis makes of a command mail from the sender.
CommandMailInfo Analyse(const QString& commandText, const QByteArray& from = "Anna <anna@example.org>") {
    // Goes through a raw mail and the real analysis, so the actions get the record a received mail
    // would give them. It reads the settings and the profiles as they are at the call, so both
    // must be in place first. The counts are needed for the call only and are dropped.
    CommandMailInfo info;
    CommandMailCounts run;
    const AnalysisResult result =
        AnalyzeCommandMail(ReceivedMail::FromRaw(RawMail(from, CommandSubject(commandText))), info, run);
    // The refusal is told by the result, so it is copied into the record's flag; callers then have
    // one flag to look at.
    if (result != AnalysisResult::Accepted) info.ErrorFlag = true;  // refused
    return info;
}

// A copy of Anna's row as text. "status" joins status and quality, as in "OK/50", and "fields"
// joins the ten personal fields with "|". When there is no row, exists is false and the texts are
// empty.
struct Profile {
    bool exists = false;
    QString lists, updated, status, fields;
};

// Reads the database anew on each call, so a copy taken before an action can be compared with one
// taken after it.
Profile Anna() {
    const auto rows = App().DBUserProfiles.Select(QStringLiteral("SELECT * FROM UserProfiles WHERE EMailAddress = ?"), {kAnna});
    if (rows.isEmpty()) return {};
    const DatabaseRow& r = rows.first();
    // The order of the columns is the order of the expected texts in the table, such as
    // "Mr|Old|Name|c1|c2|c3|c4|c5|c6|English". A column added or moved here has to be moved in
    // every row too.
    QStringList fields;
    for (const char* column : {"Salutation", "FirstName", "LastName", "CustomField1", "CustomField2", "CustomField3",
                               "CustomField4", "CustomField5", "CustomField6", "Language"})
        fields << r.Text(QString::fromLatin1(column));
    return {true, r.Text("SubscribedLists"), r.Text("UpdateDate"),
            r.Text("ProfileStatus") + u'/' + r.Text("ProfileQuality"), fields.join(u'|')};
}

// Keeps the stored bytes beside the parsed message: the headers are checked on the parsed one,
// while the sending test needs exactly what was stored.
struct Reply {
    QString identifier, added;
    QByteArray raw;
    OutgoingMessage message;
};

// Sorted by rowid, which is the order of queueing here. The expected subjects are compared as one
// joined text, so a different order would fail rows with several replies.
QList<Reply> Replies() {
    QList<Reply> replies;
    for (const DatabaseRow& row : App().DBMailArchive.Select(
             QStringLiteral("SELECT Identifier, RawMessage, AdditionDate FROM CommandMails ORDER BY rowid"))) {
        const QByteArray raw = row.Text("RawMessage").toUtf8();
        replies.append({row.Text("Identifier"), row.Text("AdditionDate"), raw, OutgoingMessage::Parse(raw)});
    }
    return replies;
}

// The decoded link of a "mailto:" link's subject.
QString SubjectOfLink(const QString& link) {
    // Skips the nine characters of "?Subject=" and undoes the percent encoding, which a Base64
    // text needs for characters such as "+", "/" and "=". A plain "+" is not turned into a space.
    // A link without a subject gives an empty text.
    const qsizetype at = link.indexOf(QLatin1String("?Subject="));
    return at < 0 ? QString() : QUrl::fromPercentEncoding(link.mid(at + 9).toLatin1());
}

// The link runs up to the next white space, and only the first one in the text is taken. Without a
// link the result is empty.
QString FirstLink(const QString& text) {
    static const QRegularExpression mailto(QStringLiteral("mailto:\\S+"));
    return mailto.match(text).captured(0);
}
}  // namespace

// Databases, languages and lists last for the whole class, while profiles, queue and settings
// start afresh for each test and each row. A test that changes something in the databases beyond
// that, such as a trigger, has to undo it itself.
class ActionsTest : public QObject {
    Q_OBJECT
    MailDatabases databases;

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY(databases.Open());
        ResetWorld();  // the secret, before the rows make their tokens
        QVERIFY(HandledMails::EnsureTable(App().DBMailArchive));
        QVERIFY(AddReplyLanguage("English", "", true));
        QVERIFY(AddReplyLanguage("Deutsch", "DE ", false));
        // News sends welcome and goodbye mails; NewsLetter and ANews share its letters.
        QVERIFY(AddList("News", true, true, false));
        // The flags choose the paths: NewsLetter asks for an opt-out confirmation even when a
        // leave command has a valid token, and sends no letters of its own, while ANews leaves at
        // once and silently. Sports has all three flags on.
        QVERIFY(AddList("NewsLetter", false, false, true));
        QVERIFY(AddList("ANews", false, false, false));
        QVERIFY(AddList("Sports", true, true, true));
    }

    // Qt Test calls this before every row of Actions as well, so no row sees the profile, replies
    // or settings of another.
    void init() { ResetWorld(); }
    void cleanupTestCase() { SelfServiceClock::Set(QDateTime()); }

    // Qt Test calls this after initTestCase but before init, so the tokens in the rows are made
    // with the secret set there. ResetWorld later sets the same secret again, which keeps them
    // valid.
    void Actions_data() {
        QTest::addColumn<QString>("command");   // the command text of the mail's subject
        QTest::addColumn<QString>("settings");  // "Key=value;..."
        QTest::addColumn<QString>("before");    // Anna's subscriptions; "-": no profile
        QTest::addColumn<QString>("beforeStatus");
        QTest::addColumn<QString>("after");     // "-": no profile
        QTest::addColumn<bool>("updated");      // UpdateDate became T
        QTest::addColumn<QString>("status");    // "status/quality" after
        QTest::addColumn<QString>("fields");    // the ten fields after; empty: not checked
        QTest::addColumn<QString>("replies");   // subjects of the queued replies, ";"-joined

        // A subscribe command has the form "*command*list*token*fields"; the token is empty here.
        // The eleven fields are separated by tabs: salutation, two names, six custom fields,
        // language and status.
        const QString full = "*SubscribeList*News**Mrs\tAnna\tSmith\tx1\tx2\tx3\tx4\tx5\tx6\tDeutsch\t0";
        const QString kept = "Mr|Old|Name|c1|c2|c3|c4|c5|c6|English";
        // A text of one NUL character, made from a QChar because a NUL inside a plain C string
        // literal would end it there.
        const QString nul(QChar(u'\0'));
        // Takes beforeStatus last so that it can have a default, but streams it in fourth place,
        // where its column is. The order of the values streamed must follow the addColumn calls.
        auto row = [](const char* name, const QString& command, const QString& settings, const QString& before,
                      const QString& after, bool updated, const QString& status, const QString& fields,
                      const QString& replies, const QString& beforeStatus = "OK/50") {
            QTest::newRow(name) << command << settings << Fill(before) << beforeStatus << Fill(after) << updated
                                << status << fields << replies;
        };

        // Subscribe.
        row("subscribe creates the profile", full, "", "-", "News,OPTIN,{T}|", true, "OK/100",
            "Mrs|Anna|Smith|x1|x2|x3|x4|x5|x6|Deutsch", "DE OptIn:News:/News/");
        // An existing profile takes over the names and the language, and the last field "0" turns
        // OK into DISABLED while the quality stays 50. The custom fields x1 to x6 are ignored,
        // because after the reset they are marked for internal use.
        row("subscribe appends, access on", full, "", "Sports,OK,{D}|", "Sports,OK,{D}|News,OPTIN,{T}|", true,
            "DISABLED/50", "Mrs|Anna|Smith|c1|c2|c3|c4|c5|c6|Deutsch", "DE OptIn:News:Sports/News/");
        // Opening one field lets only x2 through and leaves the other five as stored.
        row("subscribe, a custom field open to commands", full, "CustomField2InternalUseFlag=0", "", "News,OPTIN,{T}|",
            true, "DISABLED/50", "Mrs|Anna|Smith|c1|x2|c3|c4|c5|c6|Deutsch", "DE OptIn:News:/News/");
        // Nothing personal is written without profile access, yet the request still speaks the
        // language the command carried: the profile stays English and the subject starts with
        // "DE".
        row("subscribe with access off changes the entry only", full, "AllowProfileAccess=0", "Sports,OK,{D}|",
            "Sports,OK,{D}|News,OPTIN,{T}|", true, "OK/50", kept, "DE OptIn:News:Sports/News/");
        // A field carried empty gives no value: a profile keeps what it stores there (the
        // source-code assistant's link carries the names empty, the language and "1"); a
        // new profile gets it empty, the default language, "OK". A plain subscribe
        // carries no fields at all.
        const auto subscribe = [](const QStringList& fields) { return "*SubscribeList*News**" + fields.join(u'\t'); };
        const QStringList link{"", "", "", "", "", "", "", "", "", "Deutsch", "1"};
        // Eleven empty fields joined give ten tabs, which is not the same command as a plain
        // subscribe, where nothing follows the last star.
        const QStringList empty(11, QString());
        const QStringList some{"", "Anna", "", "", "x2", "", "", "", "", "", ""};
        const QStringList someWithStatus{"", "", "Tester", "", "", "", "", "", "", "", "0"};
        // The link's language is the assistant's, not the member's choice: she keeps hers, and
        // the request speaks it; its status "1" makes her profile active.
        row("basic-profile link keeps the names and the language", subscribe(link), "", "Sports,OK,{D}|",
            "Sports,OK,{D}|News,OPTIN,{T}|", true, "OK/50", kept, "OptIn:News:Sports/News/", "DISABLED/50");
        // The profile starts as DISABLED here, so an empty status taken for "OK" would be noticed.
        row("eleven empty fields keep the profile", subscribe(empty), "CustomField2InternalUseFlag=0", "",
            "News,OPTIN,{T}|", true, "DISABLED/50", kept, "OptIn:News:/News/", "DISABLED/50");
        row("some fields given change those only", subscribe(some), "CustomField2InternalUseFlag=0", "",
            "News,OPTIN,{T}|", true, "DISABLED/50", "Mr|Anna|Name|c1|x2|c3|c4|c5|c6|English", "OptIn:News:/News/",
            "DISABLED/50");
        row("a name and the status given", subscribe(someWithStatus), "", "", "News,OPTIN,{T}|", true, "DISABLED/50",
            "Mr|Old|Tester|c1|c2|c3|c4|c5|c6|English", "OptIn:News:/News/");
        // The same link that leaves a member's language alone does set it for a new profile, as
        // there is no earlier choice to keep.
        row("basic-profile link creates the profile", subscribe(link), "", "-", "News,OPTIN,{T}|", true, "OK/100",
            "|||||||||Deutsch", "DE OptIn:News:/News/");
        row("eleven empty fields create the profile", subscribe(empty), "", "-", "News,OPTIN,{T}|", true, "OK/100",
            "|||||||||English", "OptIn:News:/News/");
        row("some fields given create the profile", subscribe(some), "", "-", "News,OPTIN,{T}|", true, "OK/100",
            "|Anna|||x2|||||English", "OptIn:News:/News/");
        row("plain subscribe changes the entry only", "*SubscribeList*News**", "", "Sports,OK,{D}|",
            "Sports,OK,{D}|News,OPTIN,{T}|", true, "DISABLED/50", kept, "OptIn:News:Sports/News/", "DISABLED/50");
        // The unchanged-field marker keeps a stored field as an empty one does; a new profile gets it empty.
        row("subscribe keeps marked fields",
            "*SubscribeList*News**" + nul + "\tAnna\t" + nul + "\t\t" + nul + "\t\t\t\t\tDeutsch\t1",
            "CustomField1InternalUseFlag=0;CustomField2InternalUseFlag=0", "", "News,OPTIN,{T}|", true, "OK/50",
            "Mr|Anna|Name|c1|c2|c3|c4|c5|c6|Deutsch", "DE OptIn:News:/News/");
        // x2 to x6 are stored although no internal-use flag was opened: the flags hold back
        // changes to an existing profile, not the first values of a new one. The status "0" has no
        // effect on a new profile either, which is OK/100.
        row("subscribe creates the profile with marked fields empty",
            "*SubscribeList*News**" + nul + "\tAnna\t" + nul + "\t" + nul + "\tx2\tx3\tx4\tx5\tx6\tDeutsch\t0", "", "-",
            "News,OPTIN,{T}|", true, "OK/100", "|Anna|||x2|x3|x4|x5|x6|Deutsch", "DE OptIn:News:/News/");
        // An entry that is already OK is not written again: its date and UpdateDate stay and no
        // request is queued. The next row expects the same of an entry waiting for its opt-out, so
        // a subscribe does not cancel a pending leave.
        row("subscribe keeps an OK entry", "*SubscribeList*News**", "AllowProfileAccess=0", "News,OK,{D}|",
            "News,OK,{D}|", false, "OK/50", kept, "");
        row("subscribe keeps an OPTOUT entry", "*SubscribeList*News**", "AllowProfileAccess=0", "News,OPTOUT,{D}|",
            "News,OPTOUT,{D}|", false, "OK/50", kept, "");
        // A repeated request gives the entry a new date and sends another letter, but the entry
        // keeps its place between its neighbours.
        row("subscribe renews an OPTIN entry in place", "*SubscribeList*News**", "AllowProfileAccess=0",
            "Sports,OK,{D}|News,OPTIN,{D}|ANews,OK,{D}|", "Sports,OK,{D}|News,OPTIN,{T}|ANews,OK,{D}|", true, "OK/50",
            kept, "OptIn:News:Sports, ANews/News/");
        // News must be looked up as a whole label. A plain text search would find it inside
        // "NewsLetter" and "ANews" and take the member for subscribed.
        row("subscribe beside prefix-sharing labels", "*SubscribeList*News**", "AllowProfileAccess=0",
            "NewsLetter,OK,{D}|ANews,OK,{D}|", "NewsLetter,OK,{D}|ANews,OK,{D}|News,OPTIN,{T}|", true, "OK/50", kept,
            "OptIn:News:NewsLetter, ANews/News/");
        // Confirm opt-in.
        row("confirm opt-in with welcome", "*ConfirmOptIn*News*" + Token("ConfirmOptIn", "News") + "**", "",
            "Sports,OK,{D}|News,OPTIN,{D}|ANews,OK,{D}|", "Sports,OK,{D}|News,OK,{T}|ANews,OK,{D}|", true, "OK/50", kept,
            "Welcome:News:Sports, News, ANews//");
        row("confirm opt-in without welcome", "*ConfirmOptIn*NewsLetter*" + Token("ConfirmOptIn", "NewsLetter") + "**",
            "", "NewsLetter,OPTIN,{D}|", "NewsLetter,OK,{T}|", true, "OK/50", kept, "");
        // The first of two News entries becomes OK with the new date and the later one is dropped,
        // so one entry per list is left.
        row("confirm opt-in over duplicate entries", "*ConfirmOptIn*News*" + Token("ConfirmOptIn", "News") + "**", "",
            "News,OPTIN,{D}|Sports,OK,{D}|News,OK,{D}|", "News,OK,{T}|Sports,OK,{D}|", true, "OK/50", kept,
            "Welcome:News:News, Sports//");
        // Leave a list.
        row("remove with token, goodbye", "*RemoveFromList*News*" + Token("RemoveFromList", "News") + "**", "",
            "Sports,OK,{D}|News,OK,{D}|ANews,OK,{D}|", "Sports,OK,{D}|ANews,OK,{D}|", true, "OK/50", kept,
            "Goodbye:News:Sports, ANews//");
        row("remove with token, no goodbye", "*RemoveFromList*ANews*" + Token("RemoveFromList", "ANews") + "**", "",
            "ANews,OK,{D}|", "", true, "OK/50", kept, "");
        // The list's own opt-out rule outweighs the valid token: the entry becomes OPTOUT and a
        // confirmation is requested, where the same command for News deletes at once.
        row("remove with token, opt-out required",
            "*RemoveFromList*NewsLetter*" + Token("RemoveFromList", "NewsLetter") + "**", "",
            "News,OK,{D}|NewsLetter,OK,{D}|", "News,OK,{D}|NewsLetter,OPTOUT,{T}|", true, "OK/50", kept,
            "OptOut:NewsLetter:News//NewsLetter");
        // Without a token the sender is not proven, so the leave has to be confirmed even on a
        // list that does not require it. The subject shows News already moved to the third group.
        row("remove without token takes the opt-out path", "*RemoveFromList*News**", "", "News,OK,{D}|ANews,OK,{D}|",
            "News,OPTOUT,{T}|ANews,OK,{D}|", true, "OK/50", kept, "OptOut:News:ANews//News");
        // An entry never confirmed goes at once, without a token and although Sports requires an
        // opt-out confirmation.
        row("remove an OPTIN entry deletes it", "*RemoveFromList*Sports**", "", "Sports,OPTIN,{D}|News,OK,{D}|",
            "News,OK,{D}|", true, "OK/50", kept, "Goodbye:Sports:News//");
        // Duplicates are merged as in the opt-in: the first entry becomes OPTOUT and the second
        // disappears.
        row("remove over duplicate entries", "*RemoveFromList*ANews**", "", "ANews,OK,{D}|News,OK,{D}|ANews,OK,{D}|",
            "ANews,OPTOUT,{T}|News,OK,{D}|", true, "OK/50", kept, "OptOut:ANews:News//ANews");
        // Confirm opt-out.
        row("confirm opt-out with goodbye", "*ConfirmOptOut*News*" + Token("ConfirmOptOut", "News") + "**", "",
            "NewsLetter,OK,{D}|News,OPTOUT,{D}|", "NewsLetter,OK,{D}|", true, "OK/50", kept, "Goodbye:News:NewsLetter//");
        row("confirm opt-out without goodbye", "*ConfirmOptOut*ANews*" + Token("ConfirmOptOut", "ANews") + "**", "",
            "ANews,OPTOUT,{D}|", "", true, "OK/50", kept, "");
        // Edit profile: fields, markers, internal-use fields, status without quality.
        row("edit fields and markers",
            "*EditProfile**" + nul + "\t\tZ\ty1\ty2\t" + nul + "\ty4\ty5\ty6\tDeutsch\t\t\t" + nul,
            "CustomField2InternalUseFlag=0;CustomField3InternalUseFlag=0", "News,OK,{D}|", "News,OK,{D}|", true, "OK/50",
            "Mr||Z|c1|y2|c3|c4|c5|c6|Deutsch", "DE Profile::News//");
        // An edit command has thirteen fields: the ten personal ones, lists to join, lists to
        // leave, and the status. An empty name clears the stored one, unlike in a subscribe, as
        // "Mr||Z" in the row above shows; the empty custom fields here are for internal use and
        // stay.
        row("edit status 0 keeps the quality", "*EditProfile**a\tb\tc\t\t\t\t\t\t\tEnglish\t\t\t0", "", "", "", true,
            "DISABLED/50", "a|b|c|c1|c2|c3|c4|c5|c6|English", "Profile:://");
        row("edit status 1 keeps the quality", "*EditProfile**a\tb\tc\t\t\t\t\t\t\tEnglish\t\t\t1", "", "", "", true,
            "OK/5", "", "Profile:://", "DISABLED/5");
        // News is already OK and Sports waits for its opt-out, so neither changes. ANews is named
        // twice and queues two requests. Joins are handled before leaves: the first two subjects
        // still show NewsLetter as OK, the third shows it as OPTOUT. The profile reply comes last.
        row("edit list changes",
            "*EditProfile**" + nul + "\t" + nul + "\t" + nul + "\t\t\t\t\t\t\tEnglish\tNews,Sports,ANews,ANews\tNewsLetter\t" + nul,
            "", "News,OK,{D}|Sports,OPTOUT,{D}|NewsLetter,OK,{D}|ANews,OPTIN,{D}|",
            "News,OK,{D}|Sports,OPTOUT,{D}|NewsLetter,OPTOUT,{T}|ANews,OPTIN,{T}|", true, "OK/50", kept,
            "OptIn:ANews:News, NewsLetter/ANews/Sports;OptIn:ANews:News, NewsLetter/ANews/Sports;"
            "OptOut:NewsLetter:News/ANews/Sports, NewsLetter;Profile::News/ANews/Sports, NewsLetter");
        row("edit leaves an OPTIN list",
            "*EditProfile**" + nul + "\t" + nul + "\t" + nul + "\t\t\t\t\t\t\t" + nul + "\t\tSports\t" + nul, "",
            "Sports,OPTIN,{D}|News,OK,{D}|", "News,OK,{D}|", true, "OK/50", kept, "Goodbye:Sports:News//;Profile::News//");
        // Show and delete.
        row("show profile", "*ShowProfile**", "", "News,OK,{D}|", "News,OK,{D}|", false, "OK/50", kept,
            "Profile::News//");
        row("show profile with copies", "*ShowProfile**", "ForwardAllMails=1", "News,OK,{D}|", "News,OK,{D}|", false,
            "OK/50", kept, "Profile::News//");
        // Copies are switched on but the recipient is empty; the reply must then have no Cc header
        // at all, not an empty one.
        row("show profile with copies to nobody", "*ShowProfile**",
            "ForwardAllMails=1;CopiesOfCommandMailRepliesRecipient=", "News,OK,{D}|", "News,OK,{D}|", false, "OK/50",
            kept, "Profile::News//");
        // The reply shows no lists, since the profile is gone by then. The status and field
        // columns are not looked at when no profile is expected.
        row("delete with token", "*DeleteProfile*" + Token("DeleteProfile") + "**", "", "News,OK,{D}|", "-", false,
            "", "", "Profile:://");
        // Without a token nothing is deleted; the member gets the profile reply, which then
        // carries a link to confirm the deletion.
        row("delete without token keeps the profile", "*DeleteProfile**", "", "News,OK,{D}|", "News,OK,{D}|", false,
            "OK/50", kept, "Profile::News//");
    }

    // Settings and profile have to be in place before the analysis, because it already depends on
    // both. The action is committed before anything is read back, so the checks see what is really
    // stored.
    void Actions() {
        QFETCH(QString, command);
        QFETCH(QString, settings);
        QFETCH(QString, before);
        QFETCH(QString, beforeStatus);
        QFETCH(QString, after);
        QFETCH(bool, updated);
        QFETCH(QString, status);
        QFETCH(QString, fields);
        QFETCH(QString, replies);
        ApplySettings(settings);
        // "-" leaves the table empty, while "" adds Anna without subscriptions. "DISABLED/5" is
        // split into the status and the number 5.
        if (before != u"-") QVERIFY(AddAnna(before, beforeStatus.section(u'/', 0, 0), beforeStatus.section(u'/', 1).toInt()));

        const CommandMailInfo info = Analyse(command);
        // A command the analysis refuses stops the row here, with its message, instead of showing
        // up later as an action that changed nothing.
        QVERIFY2(!info.ErrorFlag, qPrintable(info.ErrorMessage));
        QCOMPARE(SelfServiceFixture::InOwnUnit(ExecuteCommandMail, info), ActionOutcome::Done);

        const Profile anna = Anna();
        QCOMPARE(anna.exists, after != u"-");
        if (anna.exists) {
            QCOMPARE(anna.lists, after);
            // Either the fixed clock's time or the untouched old one; any other date is an error,
            // as is an update where the row expects none.
            QCOMPARE(anna.updated, updated ? kT : kOld);
            QCOMPARE(anna.status, status);
            if (!fields.isEmpty()) QCOMPARE(anna.fields, fields);
        }

        const QList<Reply> queued = Replies();
        QStringList subjects;
        // The expected copies come from the settings now in force, so the rows need no column for
        // them.
        const bool forward = App().ConfigDetails.value("ForwardAllMails").toBool();
        const QString copy = App().ConfigDetails.value("CopiesOfCommandMailRepliesRecipient").toString();
        for (const Reply& reply : queued) {
            QVERIFY(!reply.message.IsNull());
            subjects << reply.message.Subject();
            QCOMPARE(reply.identifier, reply.message.MailerIDTag());
            QCOMPARE(reply.added, kT);
            QCOMPARE(reply.message.ToAddresses(), QStringList{kAnna});
            QCOMPARE(reply.message.CopyAddresses(), forward && !copy.isEmpty() ? QStringList{copy} : QStringList());
            // Looks at the header names as well, because an empty Cc header would not show up in
            // the list of copy addresses.
            QVERIFY(!reply.message.HeaderNames().contains("Cc") || (forward && !copy.isEmpty()));
        }
        // An empty queue joins to an empty text, which is what the rows without replies expect.
        QCOMPARE(subjects.join(u';'), replies);
    }

    // The reply's insert fails: the profile stays exactly as it was, alone and inside the
    // run's unit, which is rolled back as a whole.
    void FailedReplyInsertChangesNothing() {
        QVERIFY(AddAnna(Fill("Sports,OK,{D}|")));
        // The trigger makes SQLite refuse every insert into the queue, so the action fails after
        // its profile change has been prepared. It lives in the database file until dropped, and
        // no reply can be queued before that.
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral(
            "CREATE TRIGGER RefuseReplies BEFORE INSERT ON CommandMails BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        const Profile before = Anna();
        const CommandMailInfo subscribe = Analyse("*SubscribeList*News**Mrs\tAnna\tSmith\tx1\tx2\tx3\tx4\tx5\tx6\tDeutsch\t0");
        QCOMPARE(SelfServiceFixture::InOwnUnit(ExecuteSubscribeList, subscribe), ActionOutcome::Failed);
        QCOMPARE(Anna().lists, before.lists);
        QCOMPARE(Anna().fields, before.fields);
        QCOMPARE(Anna().updated, before.updated);

        CommandUnit unit;
        // The record of the handled mail is written first and the action fails after it, in the
        // same unit. The failure closes the unit, so a later commit is refused and the record
        // disappears together with the profile change.
        QVERIFY(unit.Begin());
        QVERIFY(HandledMails::Record(unit.Connection(), "box", "uid-0", ParseSqlDateTime(kT)));
        QCOMPARE(ExecuteSubscribeList(subscribe, unit), ActionOutcome::Failed);
        QVERIFY(!unit.IsOpen());
        QVERIFY(!SelfServiceFixture::Committed(unit));
        QCOMPARE(Anna().lists, before.lists);
        QCOMPARE(Anna().status, before.status);
        // The expected value is a definite "not known". An empty optional, which is no answer at
        // all, would not be equal to it.
        QCOMPARE(HandledMails::IsKnown(App().DBMailArchive, "box", "uid-0"), std::optional<bool>(false));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("DROP TRIGGER RefuseReplies")));

        // A new profile is not left behind without its opt-in request either.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral(
            "CREATE TRIGGER RefuseReplies BEFORE INSERT ON CommandMails BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QCOMPARE(SelfServiceFixture::InOwnUnit(ExecuteSubscribeList, Analyse("*SubscribeList*News**")), ActionOutcome::Failed);
        QVERIFY(!Anna().exists);
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("DROP TRIGGER RefuseReplies")));
    }

    // The run's record joins the action's unit: both commit or neither does. A language
    // without texts is "not carried out" and leaves the unit to the run.
    void RunRecordJoinsTheUnit() {
        QVERIFY(AddAnna(Fill("News,OK,{D}|")));
        // The unit writes to both files. SQLite keeps a transaction over several attached files
        // atomic through a crash with rollback journals, but not in WAL mode, so both files must
        // report "delete".
        QCOMPARE(App().DBUserProfiles.SelectValue("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
        QCOMPARE(App().DBMailArchive.SelectValue("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
        // The same record is used for both units. The first is rolled back, so the second finds
        // the profile it was analysed for.
        const CommandMailInfo leave = Analyse("*RemoveFromList*News**");
        {
            CommandUnit unit;
            QVERIFY(unit.Begin());
            QCOMPARE(ExecuteRemoveFromList(leave, unit), ActionOutcome::Done);
            QVERIFY(HandledMails::Record(unit.Connection(), "box", "uid-1", ParseSqlDateTime(kT)));
            // The action was Done and the record written, yet without a commit the profile, the
            // queue and the table of handled mails must all look untouched.
            unit.Rollback();
        }
        QCOMPARE(Anna().lists, Fill("News,OK,{D}|"));
        QCOMPARE(Replies().size(), 0);
        QCOMPARE(HandledMails::IsKnown(App().DBMailArchive, "box", "uid-1"), std::optional<bool>(false));
        {
            CommandUnit unit;
            QVERIFY(unit.Begin());
            QCOMPARE(ExecuteRemoveFromList(leave, unit), ActionOutcome::Done);
            QVERIFY(HandledMails::Record(unit.Connection(), "box", "uid-1", ParseSqlDateTime(kT)));
            QVERIFY(SelfServiceFixture::Committed(unit));
        }
        QCOMPARE(Anna().lists, Fill("News,OPTOUT,{T}|"));
        QCOMPARE(Replies().size(), 1);
        QCOMPARE(HandledMails::IsKnown(App().DBMailArchive, "box", "uid-1"), std::optional<bool>(true));

        CommandMailInfo noTexts = Analyse("*SubscribeList*Sports**");
        // Set after the analysis, so that the action itself meets a language that has no texts.
        noTexts.Language = "Klingon";
        CommandUnit unit;
        QVERIFY(unit.Begin());
        // Unlike Failed, this outcome keeps the unit open. The record can still be committed, so
        // the mail counts as handled although the profile and the queue did not change.
        QCOMPARE(ExecuteSubscribeList(noTexts, unit), ActionOutcome::NotCarriedOut);
        QVERIFY(HandledMails::Record(unit.Connection(), "box", "uid-2", ParseSqlDateTime(kT)));
        QVERIFY(SelfServiceFixture::Committed(unit));
        QCOMPARE(Anna().lists, Fill("News,OPTOUT,{T}|"));
        QCOMPARE(Replies().size(), 1);
        QCOMPARE(HandledMails::IsKnown(App().DBMailArchive, "box", "uid-2"), std::optional<bool>(true));
    }

    // The opt-out request of a leave without token carries Anna's confirmation link: the
    // analysis accepts it from her and refuses it from anyone else. The profile-data reply
    // to a deletion without token ends with her deletion link, which then deletes.
    void LinksInRepliesProveTheOwner() {
        QVERIFY(AddAnna(Fill("News,OK,{D}|")));
        QCOMPARE(SelfServiceFixture::InOwnUnit(ExecuteRemoveFromList, Analyse("*RemoveFromList*News**")), ActionOutcome::Done);
        QList<Reply> queued = Replies();
        QCOMPARE(queued.size(), 1);
        const QString optOutLink = FirstLink(ReceivedMail::FromRaw(queued.first().raw).BodyPlainText);
        QVERIFY(optOutLink.startsWith("mailto:system@example.org?Subject="));
        const QString subject = SubjectOfLink(optOutLink);
        QVERIFY(subject.startsWith("#!"));
        // The first two characters, "#!", mark a command subject; the rest is the Base64 of the
        // command text.
        const QString commandText = QString::fromUtf8(QByteArray::fromBase64(subject.mid(2).toLatin1()));
        QCOMPARE(commandText, "*ConfirmOptOut*News*" + Token("ConfirmOptOut", "News") + "**");
        QVERIFY(Analyse(commandText, "bert@example.org").ErrorFlag);
        // Mallory has a profile and the same pending opt-out, so the only thing left to refuse her
        // for is that the token was made for Anna's address. Bert above has no profile at all.
        QVERIFY(AddProfile("mallory@example.org", "English", Fill("News,OPTOUT,{D}|")));
        QVERIFY(Analyse(commandText, "mallory@example.org").ErrorFlag);
        const CommandMailInfo confirm = Analyse(commandText);
        QVERIFY(!confirm.ErrorFlag);
        QCOMPARE(SelfServiceFixture::InOwnUnit(ExecuteConfirmOptOut, confirm), ActionOutcome::Done);
        QCOMPARE(Anna().lists, QString());

        // Empties the queue so that the single reply counted below is the one to the deletion.
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("DELETE FROM CommandMails")));
        QCOMPARE(SelfServiceFixture::InOwnUnit(ExecuteDeleteProfile, Analyse("*DeleteProfile**")), ActionOutcome::Done);
        QVERIFY(Anna().exists);
        queued = Replies();
        QCOMPARE(queued.size(), 1);
        const QString body = ReceivedMail::FromRaw(queued.first().raw).BodyPlainText.replace("\r\n", "\n");
        QVERIFY2(body.contains("Your profile has not been deleted yet."), qPrintable(body));
        // The profile-data text contains no link placeholder, so the first link in the body is the
        // one the deletion added.
        const QString deleteText =
            QString::fromUtf8(QByteArray::fromBase64(SubjectOfLink(FirstLink(body)).mid(2).toLatin1()));
        QCOMPARE(deleteText, "*DeleteProfile*" + Token("DeleteProfile") + "**");
        QVERIFY(body.contains(CommandMailSubjectText(deleteText)));
        // Looks at the token flag and not at ErrorFlag: a deletion with a wrong token need not be
        // refused, since without a valid token it only asks for confirmation.
        QVERIFY(!Analyse(deleteText, "mallory@example.org").CommandTokenValidFlag);
        const CommandMailInfo remove = Analyse(deleteText);
        QVERIFY(remove.CommandTokenValidFlag);
        QCOMPARE(SelfServiceFixture::InOwnUnit(ExecuteDeleteProfile, remove), ActionOutcome::Done);
        QVERIFY(!Anna().exists);

        // A German language label gets the German paragraph.
        QVERIFY(DeletionConfirmationParagraph(kAnna, "Deutsch").startsWith(u"Ihr Profil wurde noch nicht gel\u00F6scht."));
    }

    // A queued reply sent as stored reaches the server with its headers and body unchanged.
    void QueuedReplySentAsStored() {
        TestCertificates certificates;
        QVERIFY2(certificates.IsValid(), qPrintable(certificates.Error()));
        // Brings a copy recipient into the stored message, so the sending has to serve two
        // addresses.
        App().ConfigDetails["ForwardAllMails"] = true;
        QVERIFY(AddAnna(Fill("News,OK,{D}|")));
        QCOMPARE(SelfServiceFixture::InOwnUnit(ExecuteShowProfile, Analyse("*ShowProfile**")), ActionOutcome::Done);
        const QList<Reply> queued = Replies();
        QCOMPARE(queued.size(), 1);

        SmtpTestServer::Options options;
        // The server's plain connection and SetSecure(false) on the socket belong together;
        // changing only one of them breaks the connection.
        options.tls = false;
        SmtpTestServer server(certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        SmtpSocket socket;
        socket.SetAddress(QStringLiteral("127.0.0.1"));
        socket.SetPort(server.Port());
        socket.SetSecure(false);
        socket.SetTimeouts(5000, 5000);
        QStringList events;
        QObject::connect(&socket, &SmtpSocket::MailSent, [&events] { events << "all-sent"; });
        QObject::connect(&socket, &SmtpSocket::Error, [&events](int code) { events << QString("error:%1").arg(code); });
        // Sender and recipients are read out of the stored message, but the bytes sent are the
        // stored ones and not the parsed message written out again.
        const OutgoingMessage stored = OutgoingMessage::Parse(queued.first().raw);
        MailEnvelope envelope;
        envelope.identifier = queued.first().identifier;
        envelope.sender = stored.SenderAddress();
        envelope.recipients = stored.Recipients();
        envelope.raw = queued.first().raw;
        socket.AppendMessage(envelope);
        socket.SendMail();
        // Sending goes on in the event loop, which this macro keeps running until the first event
        // or the time limit. The comparison after it accepts "all-sent" alone, so an error ends
        // the wait but fails the test.
        QTRY_VERIFY_WITH_TIMEOUT(!events.isEmpty(), 15000);
        QCOMPARE(events, QStringList{"all-sent"});
        socket.DisconnectFromServer();

        const QList<QJsonObject> received = server.Envelopes();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().value("rcpt_tos").toArray(), QJsonArray({kAnna, "copy@example.org"}));
        // Compares the whole data, headers and body, with what was queued; a header added or a
        // line ending changed on the way would fail here.
        QCOMPARE(received.first().value("data").toString().toUtf8(), queued.first().raw);
        const ReceivedMail got = ReceivedMail::FromRaw(received.first().value("data").toString().toUtf8());
        const QString text = QString(got.BodyPlainText).replace("\r\n", "\n");
        QVERIFY2(text.contains("Your data:\nanna@example.org"), qPrintable(text));
    }

private:
    // Builds the subject independently of the program's code, so that the text in the reply is
    // checked against a second source.
    static QString CommandMailSubjectText(const QString& commandText) {
        return QStringLiteral("#!") + QString::fromLatin1(commandText.toUtf8().toBase64());
    }
};

// Runs with a QCoreApplication: the sockets need an event loop but no window system.
QTEST_GUILESS_MAIN(ActionsTest)
#include "actions_test.moc"
