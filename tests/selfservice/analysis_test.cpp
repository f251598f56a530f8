// The analysis of received command mails over real encrypted databases: one table of
// raw mails and what the analysis makes of them, the robustness of the analysis against
// oversized and garbled mails, and the replay of the fuzzing corpus.
#include "HostileMails.h"
#include "SelfServiceFixture.h"
#include "selfservice/CommandMailAnalysis.h"
#include "selfservice/ReceivedMail.h"

#include <QDir>
#include <QtTest>

using namespace SelfServiceFixture;

namespace {

// The tokens in the rows come from the same maker as the program's own, over address, command and
// label. Change one of the three and the token no longer fits: one made for the label News does
// not confirm Sports. Commands without a list leave the label out.
QString Token(const QString& address, const QString& command, const QString& label = QString()) {
    return CommandTokens::Make(address, command, label);
}

// The letters are joined in the fixed order E U C V N L S, and the result is compared as one
// string, so a row must name its flags in this order: "E U C N" can match, "C N E U" never. A
// record without flags gives the empty string.
QString FlagsOf(const CommandMailInfo& info) {
    QStringList flags;
    if (info.ErrorFlag) flags << "E";
    if (info.UnsafeErrorFlag) flags << "U";
    if (info.CreateNewUserProfileFlag) flags << "C";
    if (info.CommandTokenValidFlag) flags << "V";
    if (info.NoProfileFieldsFlag) flags << "N";
    if (info.LanguageKeptFlag) flags << "L";
    if (info.StatusKeptFlag) flags << "S";
    return flags.join(u' ');
}

// A non-delivery report: 40 lines of report text, then the returned message's headers.
QByteArray Bounce(const QByteArray& tagLine, const QByteArray& failedAddress, bool folded = false) {
    QByteArray body;
    // The report text pushes the returned headers well down into the body, so the tag has to be
    // found behind 40 other lines and not just at the start.
    for (int i = 0; i < 40; ++i) body += "This is line " + QByteArray::number(i) + " of the report.\r\n";
    body += "\r\n--- The returned message ---\r\nTo: <" + failedAddress + ">\r\nSubject: News\r\n";
    if (folded) {
        // The cut is at the last blank, which stands between identifier and token, so the token
        // alone moves to the continuation line. The new line's leading blank takes the place of
        // the one cut out. The tag must hold a blank: without one, left(-1) and mid(0) would both
        // give the whole text.
        const int cut = tagLine.lastIndexOf(' ');
        body += "X-MailerIDTag: " + tagLine.left(cut) + "\r\n " + tagLine.mid(cut + 1) + "\r\n";
    } else {
        body += "X-MailerIDTag: " + tagLine + "\r\n";
    }
    return RawMail("MAILER-DAEMON@mx.example.net", "Undelivered Mail Returned to Sender", body);
}

// The identifier goes in twice: as readable text at the front and as the label of the token, which
// so binds address and identifier together. The identifier holds blanks itself, so only the part
// after the last blank is the token.
QByteArray TagFor(const QString& address, const QString& identifier = "2026-01-02 03:04:05 ... 12345678987654") {
    return (identifier + u' ' + Token(address, "Returned", identifier)).toUtf8();
}
}  // namespace

// All tests share one set of open databases and the global settings, and Qt Test runs them in the
// order they are declared. A test that changes either must put it back before it ends, or the rows
// and tests after it would start from other data.
class AnalysisTest : public QObject {
    Q_OBJECT
    MailDatabases databases;

private Q_SLOTS:
    void initTestCase() {
        // The databases must be open before they are filled. If either step fails, QVERIFY ends
        // this function and Qt Test runs none of the tests, so no row is judged against
        // half-filled tables.
        QVERIFY(databases.Open());
        QVERIFY(Populate());
    }

    void Analysis_data() {
        // The names and types here must agree with the QFETCH calls in Analysis(), and their order
        // with the values streamed in the row helper below; Qt Test checks both only at run time.
        QTest::addColumn<QByteArray>("mail");
        QTest::addColumn<QString>("settings");  // "Key=value;..." for this row only
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<CommandCount>("counter");  // the one counter that rises
        QTest::addColumn<QVariantMap>("extra");  // further keys of the record

        const QByteArray anna = "Anna <anna@example.org>";
        // An address without a profile. Its plain questions are flagged "E U", while a
        // subscription from it raises C, the request for a new profile.
        const QByteArray stranger = "new@example.org";
        // Eleven fields parted by tabs: salutation, first name, last name, six custom fields, then
        // the language as the tenth and the status as the eleventh. The rows with 10 and 12 fields
        // below show what a wrong number of them does.
        const QString eleven = "Mr\tNew\tPerson\tc1\tc2\tc3\tc4\tc5\tc6\tGerman\t0";
        // A string of length one that holds the NUL character, which is not the same as an empty
        // field. It is built from a QChar because a "\0" literal would end at once and give an
        // empty string.
        const QString marker(QChar(u'\0'));
        auto row = [](const char* name, const QByteArray& mail, const QString& settings, const QString& kind,
                      const QString& recipient, const QString& list, const QString& language, const QString& flags,
                      CommandCount counter, const QVariantMap& extra = {}) {
            QTest::newRow(name) << mail << settings << kind << recipient << list << language << flags << counter
                                << extra;
        };

        // Unknown mails.
        row("question from subscriber", RawMail(anna, "A question"), "", "UnknownMail", "anna@example.org", "",
            "English", "", CommandCount::UnknownMail, {{"Subject", "A question"}});
        // A flagged mail is still an accepted one. In this table an error outside the security
        // rules lets the counter UnknownMail rise, whatever command was recognised, and the record
        // keeps the command's kind and the text of the error, one line for each message.
        row("question from stranger", RawMail(stranger, "A question"), "", "UnknownMail", "new@example.org", "",
            "English", "E U", CommandCount::UnknownMail, {{"ErrorMessage", "English: no profile\n"}});
        // ShowProfile in its forms.
        row("show profile", RawMail(anna, CommandSubject("*ShowProfile**")), "", "ShowProfile", "anna@example.org", "",
            "English", "", CommandCount::ShowProfile);
        // Command names are matched ignoring case, and the kind is then reported in its own
        // spelling. List labels are treated differently, as the row with "news" further down
        // shows.
        row("command name in lower case", RawMail(anna, CommandSubject("*showprofile**")), "", "ShowProfile",
            "anna@example.org", "", "English", "", CommandCount::ShowProfile);
        // Several reply prefixes in a row, in mixed case and with two blanks after the last, must
        // all be passed over before the command begins.
        row("reply prefixes", RawMail(anna, "Re: FWD: aw:  " + CommandSubject("*ShowProfile**")), "", "ShowProfile",
            "anna@example.org", "", "English", "", CommandCount::ShowProfile);
        // The encoded word wraps the whole command subject, so the header has to be decoded first
        // and the command looked for only in the result.
        row("wrapped in an encoded word",
            RawMail(anna, "=?utf-8?B?" + CommandSubject("*ShowProfile**").toBase64() + "?="), "", "ShowProfile",
            "anna@example.org", "", "English", "", CommandCount::ShowProfile);
        {
            QByteArray folded = CommandSubject("*ShowProfile*" + Token("anna@example.org", "ShowProfile") + "**");
            // The line break and blank land inside the encoded text, twelve characters in, as a
            // mail program may fold a long subject. Both must be gone before decoding; the V of
            // the row shows that the token came through whole.
            folded.insert(12, "\r\n ");
            row("folded Base64 with a token", RawMail(anna, folded), "", "ShowProfile", "anna@example.org", "",
                "English", "V", CommandCount::ShowProfile);
        }
        row("damaged Base64", RawMail(anna, "#!KlNob3dQcm9maWxl%%%"), "", "UnknownMail", "anna@example.org", "",
            "English", "", CommandCount::UnknownMail);
        row("plain command after #! is destroyed", RawMail(anna, "#!*ShowProfile**"), "", "UnknownMail",
            "anna@example.org", "", "English", "", CommandCount::UnknownMail);
        // The blank is put in before encoding, so it belongs to the command and is no stray end of
        // the header line. ShowProfile has to end exactly with its two stars.
        row("blank after the closing stars", RawMail(anna, CommandSubject("*ShowProfile** ")), "", "UnknownMail",
            "anna@example.org", "", "English", "", CommandCount::UnknownMail);
        // The profile is found ignoring case, and the recipient is then the address as stored, not
        // as the mail wrote it.
        row("sender differs in case", RawMail("ANNA@EXAMPLE.ORG", CommandSubject("*ShowProfile**")), "",
            "ShowProfile", "anna@example.org", "", "English", "", CommandCount::ShowProfile);
        row("display-name spoofing", RawMail("anna@example.org <mallory@evil.example>", CommandSubject("*ShowProfile**")),
            "", "ShowProfile", "mallory@evil.example", "", "English", "E U", CommandCount::UnknownMail);
        // The mail is the one from the plain ShowProfile row; only the setting differs. A
        // subscriber's error raises E without U, and the message is in the language of the
        // profile.
        row("profile access off", RawMail(anna, CommandSubject("*ShowProfile**")), "AllowProfileAccess=False",
            "ShowProfile", "anna@example.org", "", "English", "E", CommandCount::UnknownMail,
            {{"ErrorMessage", "English: access off\n"}});
        // The security rules.
        row("blocked profile", RawMail("Blocked@example.org", CommandSubject("*ShowProfile**")), "", "ShowProfile",
            "Blocked@example.org", "", "English", "E U", CommandCount::SecurityAlerts);
        row("declined domain", RawMail("someone@mail.spam.test", "Hi"), "", "UnknownMail", "someone@mail.spam.test",
            "", "English", "E U", CommandCount::SecurityAlerts);
        row("own address", RawMail("Admin@Example.org", "Hi"), "", "UnknownMail", "Admin@Example.org", "", "English",
            "E U", CommandCount::SecurityAlerts);
        // A sender without a usable address leaves the recipient empty and is refused, so it
        // counts as a security alert and not as an unknown mail.
        row("no address", RawMail("nobody", "Hi"), "", "UnknownMail", "", "", "English", "E U", CommandCount::SecurityAlerts);
        // DeleteProfile with and without its token.
        row("delete with token",
            RawMail(anna, CommandSubject("*DeleteProfile*" + Token("anna@example.org", "DeleteProfile") + "**")), "",
            "DeleteProfile", "anna@example.org", "", "English", "V", CommandCount::DeleteProfile);
        row("delete without token", RawMail(anna, CommandSubject("*DeleteProfile**")), "", "DeleteProfile",
            "anna@example.org", "", "English", "", CommandCount::DeleteProfile);
        // A token that does not fit is treated like a missing one: the mail is accepted as
        // DeleteProfile and only V stays off. Whoever carries out the command must look at V,
        // since neither counter nor error flag tells the two cases apart.
        row("delete with another's token",
            RawMail(anna, CommandSubject("*DeleteProfile*" + Token("bert@example.org", "DeleteProfile") + "**")), "",
            "DeleteProfile", "anna@example.org", "", "English", "", CommandCount::DeleteProfile);
        // Confirmations need a valid token.
        row("opt-in with token",
            RawMail(anna, CommandSubject("*ConfirmOptIn*Sports*" + Token("anna@example.org", "ConfirmOptIn", "Sports") + "**")),
            "", "ConfirmOptIn", "anna@example.org", "Sports", "English", "V", CommandCount::ConfirmOptIn,
            {{"CommandToken", Token("anna@example.org", "ConfirmOptIn", "Sports")}});
        // Here a missing token refuses the mail, unlike with DeleteProfile. No error flag is
        // raised, so the refusal shows only in the result and in the counter SecurityAlerts.
        row("opt-in without token", RawMail(anna, CommandSubject("*ConfirmOptIn*Sports**")), "", "ConfirmOptIn",
            "anna@example.org", "Sports", "English", "", CommandCount::SecurityAlerts, {{"CommandToken", ""}});
        row("opt-in token of another address",
            RawMail(anna, CommandSubject("*ConfirmOptIn*Sports*" + Token("bert@example.org", "ConfirmOptIn", "Sports") + "**")),
            "", "ConfirmOptIn", "anna@example.org", "Sports", "English", "", CommandCount::SecurityAlerts);
        row("opt-in token of another label",
            RawMail(anna, CommandSubject("*ConfirmOptIn*Sports*" + Token("anna@example.org", "ConfirmOptIn", "News") + "**")),
            "", "ConfirmOptIn", "anna@example.org", "Sports", "English", "", CommandCount::SecurityAlerts);
        // V and E are independent of each other: the token is valid for this address and list, but
        // there is nothing left to confirm, so the command still fails.
        row("opt-in for a confirmed list",
            RawMail(anna, CommandSubject("*ConfirmOptIn*News*" + Token("anna@example.org", "ConfirmOptIn", "News") + "**")),
            "", "ConfirmOptIn", "anna@example.org", "News", "English", "E V", CommandCount::UnknownMail,
            {{"ErrorMessage", "English: illogical\n"}});
        row("opt-out with token",
            RawMail(anna, CommandSubject("*ConfirmOptOut*NewsLetter*" +
                                         Token("anna@example.org", "ConfirmOptOut", "NewsLetter") + "**")),
            "", "ConfirmOptOut", "anna@example.org", "NewsLetter", "English", "V", CommandCount::ConfirmOptOut);
        // Removal from a list.
        row("remove plain", RawMail(anna, CommandSubject("*RemoveFromList*News**")), "", "RemoveFromList",
            "anna@example.org", "News", "English", "", CommandCount::CancelList);
        row("remove with token",
            RawMail(anna, CommandSubject("*RemoveFromList*News*" + Token("anna@example.org", "RemoveFromList", "News") + "**")),
            "", "RemoveFromList", "anna@example.org", "News", "English", "V", CommandCount::CancelList);
        // Recipient and language both come from the stored profile: the address in its stored
        // spelling, and German for the error message.
        row("remove a list not held", RawMail("bert@example.org", CommandSubject("*RemoveFromList*Sports**")), "",
            "RemoveFromList", "Bert@Example.org", "Sports", "German", "E", CommandCount::UnknownMail,
            {{"ErrorMessage", "German: illogical\n"}});
        // Labels are compared whole. "New" is the beginning of the held list News but must not
        // match it. Two checks fail here, and their messages are put together in the order in
        // which they were found.
        row("remove prefix of a held list", RawMail("bert@example.org", CommandSubject("*RemoveFromList*New**")), "",
            "RemoveFromList", "Bert@Example.org", "New", "German", "E", CommandCount::UnknownMail,
            {{"ErrorMessage", "German: no list\nGerman: illogical\n"}});
        row("remove internal list", RawMail(anna, CommandSubject("*RemoveFromList*Intern**")), "", "RemoveFromList",
            "anna@example.org", "Intern", "English", "E", CommandCount::UnknownMail);
        // List labels are compared with their case, so "news" is not the list News, and the record
        // keeps the label as the mail wrote it.
        row("remove label in another case", RawMail(anna, CommandSubject("*RemoveFromList*news**")), "",
            "RemoveFromList", "anna@example.org", "news", "English", "E", CommandCount::UnknownMail);
        row("remove from stranger", RawMail(stranger, CommandSubject("*RemoveFromList*News**")), "", "RemoveFromList",
            "new@example.org", "News", "English", "E U", CommandCount::UnknownMail);
        // Subscriptions.
        row("subscribe new with 11 fields", RawMail(stranger, CommandSubject("*SubscribeList*News**" + eleven)), "",
            "SubscribeList", "new@example.org", "News", "German", "C", CommandCount::SubscribeList,
            {{"Salutation", "Mr"}, {"LastName", "Person"}, {"CustomField6", "c6"}, {"Status", "0"}});
        // One field too few and none is used: even the German in last place is passed over, the
        // language falls back to English, the status to 1, and N is raised.
        row("subscribe with 10 fields",
            RawMail(stranger, CommandSubject("*SubscribeList*News**a\tb\tc\td\te\tf\tg\th\ti\tGerman")), "",
            "SubscribeList", "new@example.org", "News", "English", "C N", CommandCount::SubscribeList,
            {{"Salutation", ""}, {"Status", "1"}});
        // With too many fields the last ten keep their places, counted from the end, and the
        // surplus stays in the salutation: "A" and "B" become "A\tB", and "c" is the first name.
        // The values "german" and "7" are not taken over; the defaults English and 1 stand
        // instead.
        row("subscribe with 12 fields",
            RawMail(stranger, CommandSubject("*SubscribeList*News**A\tB\tc\td\te\tf\tg\th\ti\tj\tgerman\t7")), "",
            "SubscribeList", "new@example.org", "News", "English", "C", CommandCount::SubscribeList,
            {{"Salutation", "A\tB"}, {"FirstName", "c"}, {"Status", "1"}});
        row("subscribe without parameters", RawMail(stranger, CommandSubject("*SubscribeList*News**")), "",
            "SubscribeList", "new@example.org", "News", "English", "C N", CommandCount::SubscribeList);
        row("subscribe internal list from stranger", RawMail(stranger, CommandSubject("*SubscribeList*Intern**")), "",
            "SubscribeList", "new@example.org", "Intern", "English", "E U C N", CommandCount::UnknownMail);
        // Compare the row before: the same kind of failure from a known address brings neither U
        // nor C.
        row("subscribe missing list from subscriber", RawMail(anna, CommandSubject("*SubscribeList*Nope**")), "",
            "SubscribeList", "anna@example.org", "Nope", "English", "E N", CommandCount::UnknownMail);
        // Without fields the profile keeps its language, and the request speaks it.
        row("subscribe from profile in another case", RawMail("bert@example.org", CommandSubject("*SubscribeList*Sports**")),
            "", "SubscribeList", "Bert@Example.org", "Sports", "German", "N", CommandCount::SubscribeList);
        // Fields carried empty give no values: the profile keeps its language and status,
        // and the request speaks its language; a stranger's falls back to the default.
        row("subscribe with empty fields from a profile", RawMail("bert@example.org", CommandSubject("*SubscribeList*Sports**" + QString(10, u'\t'))),
            "", "SubscribeList", "Bert@Example.org", "Sports", "German", "L S", CommandCount::SubscribeList,
            {{"Status", "1"}});
        // The basic-profile link and the invitation carry the nine profile fields empty and
        // the assistant's language: a profile keeps its own language (its status follows the
        // link), a stranger's new profile takes the link's.
        row("subscribe with the link's fields from a profile",
            RawMail("bert@example.org", CommandSubject("*SubscribeList*Sports**" + QString(9, u'\t') + "English\t1")), "",
            "SubscribeList", "Bert@Example.org", "Sports", "German", "L", CommandCount::SubscribeList,
            {{"Status", "1"}});
        // Nine tabs make nine empty fields, so German is the tenth and 1 the eleventh. L is raised
        // because the nine profile fields are empty, but with no stored language to keep, the
        // link's German is used. S stays off, as the status is given.
        row("subscribe with the link's fields from a stranger",
            RawMail(stranger, CommandSubject("*SubscribeList*News**" + QString(9, u'\t') + "German\t1")), "",
            "SubscribeList", "new@example.org", "News", "German", "C L", CommandCount::SubscribeList);
        // A form the subscriber filled in (one name is enough) gives its language.
        row("subscribe with a filled form from a profile",
            RawMail("bert@example.org",
                    CommandSubject("*SubscribeList*Sports**\tBert" + QString(8, u'\t') + "English\t0")),
            "", "SubscribeList", "Bert@Example.org", "Sports", "English", "", CommandCount::SubscribeList,
            {{"FirstName", "Bert"}, {"Status", "0"}});
        // Ten tabs part eleven empty fields, so the number is right and N stays off. Language and
        // status are both missing, which raises L and S, and the new profile gets the default
        // language.
        row("subscribe with empty fields from a stranger", RawMail(stranger, CommandSubject("*SubscribeList*News**" + QString(10, u'\t'))),
            "", "SubscribeList", "new@example.org", "News", "English", "C L S", CommandCount::SubscribeList);
        // Profile edits.
        row("edit with markers and lists",
            RawMail(anna, CommandSubject("*EditProfile**Ms\tAnna\tA\t\t\t\t\t\t\t" + marker +
                                         "\tNews,Sports,Intern,Nope\tsports,NewsLetter,Intern\t" + marker)),
            "", "EditProfile", "anna@example.org", "", "English", "", CommandCount::EditProfile,
            {{"FirstName", "Anna"}, {"SubscribeLists", "News"}, {"RemoveLists", "NewsLetter"}, {"Status", marker}});
        // An edit takes 13 fields: the nine of the profile, the language, the lists to join, the
        // lists to leave and the status. With 12 nothing is taken over, neither German nor News,
        // and no flag tells of it.
        row("edit with 12 fields", RawMail(anna, CommandSubject("*EditProfile**a\tb\tc\td\te\tf\tg\th\ti\tGerman\tNews\tx")),
            "", "EditProfile", "anna@example.org", "", "English", "", CommandCount::EditProfile,
            {{"SubscribeLists", ""}, {"RemoveLists", ""}, {"Salutation", ""}});
        // The marker in the language field asks for no change, but a stranger has no language to
        // keep, so the default answers. The status 2 is not accepted and becomes 1.
        row("edit language marker from stranger",
            RawMail(stranger, CommandSubject("*EditProfile**\t\t\t\t\t\t\t\t\t" + marker + "\t\t\t2")), "",
            "EditProfile", "new@example.org", "", "English", "E U", CommandCount::UnknownMail, {{"Status", "1"}});
        // The language comes from the mail's tenth field even though the edit is turned down, so
        // the error message is in German and not in the English of the profile.
        row("edit with access off", RawMail(anna, CommandSubject("*EditProfile**\t\t\t\t\t\t\t\t\tGerman\t\t\t1")),
            "AllowProfileAccess=False", "EditProfile", "anna@example.org", "", "German", "E",
            CommandCount::UnknownMail, {{"ErrorMessage", "German: access off\n"}});
        // Returned mails.
        row("bounce with valid tag", Bounce(TagFor("anna@example.org"), "anna@example.org"), "", "ReturnedMail",
            "anna@example.org", "", "English", "", CommandCount::ReturnedMail);
        row("bounce with folded tag", Bounce(TagFor("anna@example.org"), "anna@example.org", true), "",
            "ReturnedMail", "anna@example.org", "", "English", "", CommandCount::ReturnedMail);
        // A tag whose token does not fit leaves no trace of a returned mail: the record falls back
        // to the sender in the header, and the address in the body is not used.
        row("bounce with forged tag", Bounce("2026-01-02 03:04:05 ... 1 aaaaaaaaaaaaaaaaaaaa", "anna@example.org"), "",
            "UnknownMail", "MAILER-DAEMON@mx.example.net", "", "English", "E U", CommandCount::UnknownMail);
        // The token itself is genuine but was made for Bert, while the returned message went to
        // Anna. Tag and failed address must belong together before either is believed.
        row("bounce with tag of another address", Bounce(TagFor("bert@example.org"), "anna@example.org"), "",
            "UnknownMail", "MAILER-DAEMON@mx.example.net", "", "English", "E U", CommandCount::UnknownMail);
        // Subjects in several character sets.
        row("mixed-charset encoded subject",
            RawMail(anna, "Re: =?windows-1252?Q?=80_Preis?= =?ISO-8859-15?q?=A4?= und =?utf-8?B?w7w=?= _x"), "",
            "UnknownMail", "anna@example.org", "", "English", "", CommandCount::UnknownMail,
            {{"Subject", QString::fromUtf8("Re: € Preis€ und ü _x")}});
        // The subject alone does not make a returned mail; without a tag this is an unknown mail
        // from a stranger. Inside an encoded word an underscore stands for a blank, while the "_x"
        // outside one in the row above keeps its underscore.
        row("localized bounce subject",
            RawMail("postmaster@mx.example.net", "=?iso-8859-1?Q?Unzustellbar:_Gr=FC=DFe?="), "", "UnknownMail",
            "postmaster@mx.example.net", "", "English", "E U", CommandCount::UnknownMail,
            {{"Subject", QString::fromUtf8("Unzustellbar: Grüße")}});
    }

    void Analysis() {
        QFETCH(QByteArray, mail);
        QFETCH(QString, settings);
        QFETCH(QString, kind);
        QFETCH(QString, recipient);
        QFETCH(QString, list);
        QFETCH(QString, language);
        QFETCH(QString, flags);
        QFETCH(CommandCount, counter);
        QFETCH(QVariantMap, extra);

        // The settings are global, so they are copied here and put back right after the analysis,
        // before the first comparison. A failing QCOMPARE leaves the function at once, and a later
        // restore would be skipped, leaving the row's settings to the rows after it.
        const Dictionary saved = App().ConfigDetails;
        // "AllowProfileAccess=False" gives the key AllowProfileAccess and the value False. Only
        // the first equals sign parts them, so a value may hold further ones. An empty column
        // gives no parts and changes nothing.
        for (const QString& setting : settings.split(u';', Qt::SkipEmptyParts))
            App().ConfigDetails.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        CommandMailInfo info;
        CommandMailCounts run;
        const AnalysisResult result = AnalyzeCommandMail(ReceivedMail::FromRaw(mail), info, run);
        App().ConfigDetails = saved;

        QCOMPARE(CommandMailKindName(info.CommandMail), kind);
        QCOMPARE(info.Recipient, recipient);
        QCOMPARE(info.MailingList, list);
        QCOMPARE(info.Language, language);
        QCOMPARE(FlagsOf(info), flags);
        // The result has no column of its own: a row that expects SecurityAlerts to rise expects
        // Refused, every other row Accepted.
        QCOMPARE(result, counter == CommandCount::SecurityAlerts ? AnalysisResult::Refused : AnalysisResult::Accepted);
        // Every counter is checked, not just the expected one: that one must be exactly 1 and all
        // others 0, so a mail counted twice or under two kinds fails here. The message gives the
        // number of the counter at fault.
        for (int kind = 0; kind < kCommandCountKinds; ++kind)
            QVERIFY2(run[CommandCount(kind)] == (CommandCount(kind) == counter ? 1 : 0), qPrintable(QString::number(kind)));
        // Only the keys a row names are compared, each as text; the message shows what the record
        // really held.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            QVERIFY2(Field(info, it.key()) == it.value().toString(),
                     qPrintable(it.key() + ": " + Field(info, it.key())));
    }

    // Two mails in one run: each has its own record and its own counter.
    void TwoMailsInOneRun() {
        CommandMailCounts run;
        CommandMailInfo first, second;
        // The stranger comes first on purpose of the check below: an error flag carried over from
        // one mail to the next would then show in Anna's record.
        QCOMPARE(AnalyzeCommandMail(ReceivedMail::FromRaw(RawMail("new@example.org", "Hi")), first, run),
                 AnalysisResult::Accepted);
        QCOMPARE(AnalyzeCommandMail(ReceivedMail::FromRaw(RawMail("anna@example.org", "Hi")), second, run),
                 AnalysisResult::Accepted);
        QVERIFY(first.ErrorFlag);
        QVERIFY(!second.ErrorFlag);
        // Both mails share the one set of counters, and the analysis adds to it instead of
        // starting anew: 1 after the first mail, 2 after the second.
        QCOMPARE(run[CommandCount::UnknownMail], 2);
    }

    // A query that cannot be run ends the analysis with a failure of its own; nothing is counted.
    void FailedQuery() {
        CommandMailInfo info;
        CommandMailCounts run;
        // Closing the database of the lists makes its queries fail. The mail asks to leave a list,
        // a command that cannot be judged without them.
        App().DBMailingLists.Close();
        const AnalysisResult result =
            AnalyzeCommandMail(ReceivedMail::FromRaw(RawMail("anna@example.org", CommandSubject("*RemoveFromList*News**"))),
                               info, run);
        // The connection is opened again before the result is compared, because a failing
        // comparison would end the test and leave the later ones without their lists.
        QVERIFY(App().DBMailingLists.Connect());
        QCOMPARE(result, AnalysisResult::Failed);
        QCOMPARE(run.values, CommandMailCounts().values);
    }

    // With no language marked default the first by label answers; with none at all, nothing.
    void DefaultLanguageGaps() {
        QVERIFY(App().DBMailingLanguages.Exec("UPDATE Languages SET DefaultLanguage = 'FALSE'"));
        // Starting from false, the check below proves that the look-up itself reported success and
        // did not merely leave the variable alone.
        bool ok = false;
        QCOMPARE(GetDefaultLanguage(&ok), QString("English"));
        QVERIFY(ok);
        // The first statement took the mark from all languages; it is given back to English here
        // because the later tests analyse mails over the same table.
        QVERIFY(App().DBMailingLanguages.Exec("UPDATE Languages SET DefaultLanguage = 'TRUE' WHERE Label = 'English'"));
    }

    // Whatever a mail holds, its analysis ends with a result (how long it may take is held by
    // command_analysis_bench).
    void Robustness_data() {
        QTest::addColumn<QByteArray>("mail");
        for (const HostileMail& hostile : HostileMails()) QTest::newRow(hostile.name) << hostile.mail;
    }

    void Robustness() {
        QFETCH(QByteArray, mail);
        CommandMailInfo info;
        CommandMailCounts run;
        // Accepted and Refused are both fine for such a mail; only Failed, the result of a query
        // that could not be run, is not.
        QVERIFY(AnalyzeCommandMail(ReceivedMail::FromRaw(mail), info, run) != AnalysisResult::Failed);
    }

    // The fuzzing corpus: every seed is analysed to a result.
    void CorpusReplay() {
        // The macro must be defined by the build as a quoted string literal, since it is joined to
        // the path at compile time.
        const QDir corpus(QStringLiteral(ONDRELO_SOURCE_DIR "/tests/fuzz/corpus/command_analysis"));
        const QStringList files = corpus.entryList(QDir::Files);
        // A missing or misplaced folder gives an empty list, and the loop would then pass without
        // analysing anything. The lower bound turns that into a failure.
        QVERIFY(files.size() >= 20);
        for (const QString& name : files) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            CommandMailInfo info;
            CommandMailCounts run;
            QVERIFY2(AnalyzeCommandMail(ReceivedMail::FromRaw(file.readAll()), info, run) != AnalysisResult::Failed,
                     qPrintable(name));
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(AnalysisTest)
#include "analysis_test.moc"
