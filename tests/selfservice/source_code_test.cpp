// The source-code assistant's generator over real encrypted databases: every task and
// target format written out line by line, every command link and subject decoded back
// to its command text and read by the real command mail analysis, the notes, the
// refusal without a mailbox address, and the filling of the two web-form templates.
#include "SelfServiceFixture.h"
#include "selfservice/CommandMailAnalysis.h"
#include "selfservice/ReceivedMail.h"
#include "selfservice/SourceCodeGenerator.h"
#include "selfservice/SourceCodeTexts.h"
#include "mail/PlaceholderCollection.h"
#include "platform/Localized.h"
#include "texts/SayMe.h"
#include "texts/SayProject.h"

#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using namespace SelfServiceFixture;
using SourceCode::Task;

namespace {
// init stores this as the system mailbox address, and Decode compares each link with it. The
// expected texts in Snippets_data spell the same address out, so both must change together.
const QString kMailbox = QStringLiteral("system@example.org");
const QChar kTab(u'\t');

// Commands and subjects are appended in pairs and share an index. A piece that can't be decoded
// still leaves its marker in text but adds only a problem, so the lists can be shorter than the
// number of markers.
struct Decoded {
    QString text;             // the code with every link as {L} and every subject as {S}
    QStringList commands;     // the command text of each, in order
    QStringList subjects;     // the subjects as a mail program sends them
    QStringList problems;
};

// Replaces each mailto: link and each "#!…" subject of a generated code by a marker and
// decodes it: a link must be CommandMailLink to the mailbox, percent-decoding to the
// subject; a subject must be "#!" and one unbroken line of Base64.
Decoded Decode(const QString& code) {
    Decoded out;
    // A link runs up to the next quote of either kind, so an unencoded quote in it would cut it
    // short. A bare subject ends at the first character outside the Base64 alphabet. A line break
    // inside one would therefore leave its remainder in text, where the comparison with the
    // expected code fails.
    static const QRegularExpression pieces(QStringLiteral("mailto:([^'\"]*)|#!([A-Za-z0-9+/=]*)"));
    qsizetype last = 0;
    for (auto it = pieces.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.text += code.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        QString subject;
        // Group 1 starts at -1 only when the other alternative matched. An empty link still has a
        // start position, so it is treated as a link and reported as having no subject.
        if (m.capturedStart(1) >= 0) {
            out.text += QStringLiteral("{L}");
            const QString link = m.captured(1);
            const qsizetype query = link.indexOf(QStringLiteral("?Subject="));
            if (query < 0) {
                out.problems << QStringLiteral("link without subject: ") + link;
                continue;
            }
            // The address is decoded before the comparison, so an @ written as %40 is accepted as
            // well.
            if (QUrl::fromPercentEncoding(link.left(query).toLatin1()) != kMailbox)
                out.problems << QStringLiteral("link to another address: ") + link;
            // A raw # would start a URL fragment and cut the subject off, and some programs read a
            // raw + as a space. Both characters, like the slash, can occur in a "#!" subject in
            // Base64, so they must arrive percent-encoded.
            if (link.mid(query).contains(u'#') || link.mid(query).contains(u'+') || link.mid(query).contains(u'/'))
                out.problems << QStringLiteral("subject not percent-encoded: ") + link;
            // 9 is the length of "?Subject=", so only the encoded subject itself is decoded.
            subject = QUrl::fromPercentEncoding(link.mid(query + 9).toLatin1());
        } else {
            out.text += QStringLiteral("{S}");
            subject = m.captured(0);
        }
        const QByteArray base64 = subject.mid(2).toLatin1();
        // Without the abort option Qt skips characters that aren't Base64 and returns whatever is
        // left, and a damaged subject would pass as a shorter command.
        const auto bytes = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!subject.startsWith(u"#!") || !bytes) {
            out.problems << QStringLiteral("no command subject: ") + subject;
            continue;
        }
        const QString command = QString::fromUtf8(*bytes);
        // Encoding the decoded command again must give the identical subject. This catches
        // spellings that decode to the same text but differ from what CommandMailSubject writes.
        // The command is still recorded, so the callers' comparisons run as well.
        if (CommandMailSubject(command) != subject) out.problems << QStringLiteral("not the one subject form: ") + subject;
        out.subjects << subject;
        out.commands << command;
    }
    out.text += code.mid(last);
    return out;
}

// The analysis of a mail with that subject from that sender.
CommandMailInfo Analyze(const QString& from, const QString& subject, AnalysisResult* result) {
    // Both start fresh for each mail, so nothing found in one subject can colour the reading of
    // the next. The counts are dropped on return; callers get the info and, through the pointer,
    // the result, so the pointer must not be null.
    CommandMailInfo info;
    CommandMailCounts run;
    *result = AnalyzeCommandMail(ReceivedMail::FromRaw(RawMail(from.toUtf8(), subject.toUtf8())), info, run);
    return info;
}

// The row is the position among the task's own formats, counted from 0. The same number can mean
// different formats: row 0 is the website link for task 11 but the plain text for task 13.
SourceCode::Result Run(Task task, int row, const QString& list = QStringLiteral("News"),
                       const QString& language = QStringLiteral("German")) {
    // The request takes the row last, while Run takes it second.
    return SourceCode::Generate({task, list, language, row});
}
}  // namespace

class SourceCodeTest : public QObject {
    Q_OBJECT
    MailDatabases databases;

private Q_SLOTS:
    void initTestCase() {
        // Populate needs the opened databases. If either check fails here, Qt Test skips the test
        // functions instead of running them without data.
        QVERIFY(databases.Open());
        QVERIFY(Populate());
        App().ConfigDetails[QStringLiteral("SelfServiceStatus")] = true;
    }
    // Qt Test calls this before each test function and again before each data row. The settings
    // are shared by the whole program, and tests change them: Notes switches both flags and
    // NoMailboxAddress clears the address. Without this the outcome would depend on the order of
    // the tests.
    void init() {
        App().ConfigDetails[QStringLiteral("SystemMailAccountAddress")] = kMailbox;
        App().ConfigDetails[QStringLiteral("SelfServiceStatus")] = true;
        App().ConfigDetails[QStringLiteral("AllowProfileAccess")] = true;
        MailDatabases::ResetSettings();
        // Set again after the reset, so that each test starts with this address whatever
        // ResetSettings does to the entry.
        App().ConfigDetails[QStringLiteral("SystemMailAccountAddress")] = kMailbox;
    }
    // Runs after a failed test too, so the German texts installed by
    // FormTemplateByInterfaceLanguage can't reach the next test, whose expectations are in
    // English.
    void cleanup() { RemoveTranslations(); }

    void Snippets_data();
    void Snippets();
    void StatusAndFormatRows();
    void Notes_data();
    void Notes();
    void NoMailboxAddress();
    void ValuesEscapedForTheirPlace();
    void PlaceholdersFilledInOnePass();
    void SubscriptionFormFields_data();
    void SubscriptionFormFields();
    void EditFormCells();
    void FormTemplateByInterfaceLanguage();
};

// Each row names a task number and the format expected at that position. Columns are read back by
// name in Snippets, so a renamed column must be renamed there as well.
void SourceCodeTest::Snippets_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");  // lines joined by "\n"; links {L}, subjects {S}
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("kind");  // what the analysis reads

    const QString website = SourceCodeTexts::SayReadyWebsite();
    const QString mailing = SourceCodeTexts::SayReadyMailing();
    // Nine tabs end nine empty fields, which makes German the tenth field and the status 1 the
    // eleventh. Dropping or adding a tab would shift both.
    const QString subscribe = QStringLiteral("*SubscribeList*News**") + QString(9, kTab) + QStringLiteral("German\t1");
    const QString remove = QStringLiteral("*RemoveFromList*News**");
    // This paragraph repeats the subject on a line of its own, so every text format that includes
    // it holds two subjects, and Snippets checks both against the same command.
    const QString alternative = QStringLiteral("Alternatively, you may send an e-mail to system@example.org and put this "
                                               "text into its subject line: \n{S}\n\n");
    const QString stranger = QStringLiteral("new@example.org");
    const QString anna = QStringLiteral("anna@example.org");

    QTest::newRow("11 website") << 11 << 0 << "<a href = '{L}'>Yes, please subscribe me to the list !</a>" << subscribe
                                << website << stranger << "SubscribeList";
    // The text format prints the address without "mailto:", so Decode leaves it standing and
    // replaces only the part from "#!" on. That is why the expected text has {S} here and {L} in
    // the HTML rows.
    QTest::newRow("11 text") << 11 << 1
                             << "Please click on the following link to subscribe to the mailing list 'News' : \n"
                                "system@example.org?Subject={S}\n\n" + alternative
                             << subscribe << mailing << stranger << "SubscribeList";
    // The code is the same as for the website row; the two differ only in the status that tells
    // the user where to put it.
    QTest::newRow("11 html") << 11 << 2 << "<a href = '{L}'>Yes, please subscribe me to the list !</a>" << subscribe
                             << mailing << stranger << "SubscribeList";
    // Task 13 has no website row, so text is row 0 and HTML is row 1.
    QTest::newRow("13 text") << 13 << 0
                             << "We invite you to join our mailing list 'News' : \nsystem@example.org?Subject={S}\n\n" +
                                    alternative + "We are looking forward to meeting you on our mailing list soon ! :-)"
                             << subscribe << mailing << stranger << "SubscribeList";
    QTest::newRow("13 html") << 13 << 1
                             << "We invite you to join our mailing list 'News' : <br>\n<a href = '{L}'>Click here to "
                                "subscribe to the list !</a><br><br>\nWe are looking forward to meeting you on our "
                                "mailing list soon ! :-)"
                             << subscribe << mailing << stranger << "SubscribeList";
    // Both formats share this sentence including its trailing space. HTML goes on with a line
    // break tag before the newline, plain text with the newline alone.
    const QString removeIntro = "Please click on the following link to unsubscribe from the mailing list 'News' : ";
    const QString removeLink = removeIntro + "<br>\n<a href = '{L}'>Yes, cancel my subscription !</a><br><br>\n";
    QTest::newRow("14 website") << 14 << 0 << removeLink << remove << website << anna << "RemoveFromList";
    QTest::newRow("14 text") << 14 << 1 << removeIntro + "\nsystem@example.org?Subject={S}\n\n" + alternative << remove
                             << mailing << anna << "RemoveFromList";
    QTest::newRow("14 html") << 14 << 2 << removeLink << remove << mailing << anna << "RemoveFromList";
    const QString showIntro = "Please click on the following link to get an e-mail with your personal profile: ";
    const QString showLink = showIntro + "<br>\n<a href = '{L}'>Request profile data !</a><br><br>\n";
    QTest::newRow("21 website") << 21 << 0 << showLink << "*ShowProfile**" << website << anna << "ShowProfile";
    QTest::newRow("21 text") << 21 << 1 << showIntro + "\nsystem@example.org?Subject={S}\n\n" + alternative
                             << "*ShowProfile**" << mailing << anna << "ShowProfile";
    QTest::newRow("21 html") << 21 << 2 << showLink << "*ShowProfile**" << mailing << anna << "ShowProfile";
    const QString deleteIntro = "Please click on the following link to delete your profile: ";
    const QString deleteLink = deleteIntro + "<br>\n<a href = '{L}'>Yes, please remove my profile !</a><br><br>\n";
    QTest::newRow("23 website") << 23 << 0 << deleteLink << "*DeleteProfile**" << website << anna << "DeleteProfile";
    QTest::newRow("23 text") << 23 << 1 << deleteIntro + "\nsystem@example.org?Subject={S}\n\n" + alternative
                             << "*DeleteProfile**" << mailing << anna << "DeleteProfile";
    QTest::newRow("23 html") << 23 << 2 << deleteLink << "*DeleteProfile**" << mailing << anna << "DeleteProfile";
}

void SourceCodeTest::Snippets() {
    QFETCH(int, task);
    QFETCH(int, row);
    QFETCH(QString, expected);
    QFETCH(QString, command);
    QFETCH(QString, status);
    QFETCH(QString, sender);
    QFETCH(QString, kind);

    // The data table holds the task as a plain number, which is turned back into the enum here.
    const SourceCode::Result result = Run(Task(task), row);
    QCOMPARE(result.outcome, SourceCode::Result::Outcome::Generated);
    QCOMPARE(result.status, status);
    const Decoded decoded = Decode(result.code);
    // Checked before the text, so that a malformed link is reported with its own message and not
    // as a long text difference.
    QVERIFY2(decoded.problems.isEmpty(), qPrintable(decoded.problems.join(u'\n')));
    QCOMPARE(decoded.text, expected);
    // The loops below would pass without checking anything if no command had been found.
    QVERIFY(!decoded.commands.isEmpty());
    for (const QString& found : decoded.commands) QCOMPARE(found, command);

    // What the mailbox receives is read as the command it is, without a token.
    for (const QString& subject : decoded.subjects) {
        // Inside the loop this name stands for the analysis result and hides the generator's
        // result above. Failed is the starting value, so only the analysis can turn it into
        // Accepted.
        AnalysisResult result = AnalysisResult::Failed;
        const CommandMailInfo info = Analyze(sender, subject, &result);
        QVERIFY2(result == AnalysisResult::Accepted, qPrintable(subject));
        QCOMPARE(CommandMailKindName(info.CommandMail), kind);
        QCOMPARE(info.CommandToken, QString());
        QVERIFY(!info.CommandTokenValidFlag);
        QVERIFY2(!info.ErrorFlag, qPrintable(info.ErrorMessage));
        if (kind == u"SubscribeList") {
            // Eleven fields read: the chosen language (not the default), an active profile.
            QCOMPARE(info.MailingList, QStringLiteral("News"));
            // With one tab more or less in the command, German would land in a neighbouring field
            // and this comparison would fail.
            QCOMPARE(info.Language, QStringLiteral("German"));
            QCOMPARE(info.Status, QStringLiteral("1"));
            QCOMPARE(info.FirstName, QString());
        } else if (kind == u"RemoveFromList") {
            QCOMPARE(info.MailingList, QStringLiteral("News"));
        } else {
            // The show and delete commands contain no address at all, so the recipient can only
            // come from the mail's sender.
            QCOMPARE(info.Recipient, sender);
        }
    }
}

void SourceCodeTest::StatusAndFormatRows() {
    // Rows without a format of the task give nothing; both web-form rows give the same form.
    for (Task task : SourceCode::Tasks()) {
        // The number of formats is the first row past the end: with three formats, rows 0 to 2 are
        // valid and 3 must be refused, just like -1.
        const int rows = int(SourceCode::FormatsOf(task).size());
        QCOMPARE(Run(task, rows).outcome, SourceCode::Result::Outcome::NoFormat);
        QCOMPARE(Run(task, -1).outcome, SourceCode::Result::Outcome::NoFormat);
    }
    QCOMPARE(Run(Task::None, 0).outcome, SourceCode::Result::Outcome::NoFormat);
    for (Task task : {Task::SubscriptionForm, Task::EditProfileForm}) {
        const SourceCode::Result first = Run(task, 0), second = Run(task, 1);
        QCOMPARE(first.outcome, SourceCode::Result::Outcome::Generated);
        QCOMPARE(first.code, second.code);
        // A web form is a complete page: the status says to save it, not to paste it
        // into a page's body.
        QCOMPARE(first.status, SourceCodeTexts::SayReadyWebPage());
        QCOMPARE(second.status, SourceCodeTexts::SayReadyWebPage());
        QVERIFY(first.code.startsWith(QStringLiteral("<!DOCTYPE html>")));
        // Trimming allows for a newline after the closing tag.
        QVERIFY(first.code.trimmed().endsWith(QStringLiteral("</html>")));
    }
    // The invitation's command equals task 11's; the language only changes its field.
    QCOMPARE(Decode(Run(Task::Invitation, 0).code).commands.first(), Decode(Run(Task::AddSubscription, 0).code).commands.first());
    // Only the tenth field differs from the German command; the nine tabs before it and the status
    // after it stay as they are.
    QCOMPARE(Decode(Run(Task::Invitation, 0, "News", "English").code).commands.first(),
             QStringLiteral("*SubscribeList*News**") + QString(9, kTab) + QStringLiteral("English\t1"));
    // The Base64 text stays one line however long the label is.
    const QString longLabel(600, u'L');
    const QString code = Run(Task::AddSubscription, 1, longLabel).code;
    // The layout alone accounts for six newlines: one after the introduction, two after the first
    // subject, one after the alternative's sentence and two after the second subject. An encoder
    // that wrapped its output, for instance at 76 characters, would add more, since 600 letters
    // take at least 800 Base64 characters.
    QCOMPARE(code.count(u'\n'), 6);
    QCOMPARE(Decode(code).commands.first(), SourceCode::SubscribeCommand(longLabel, "German"));
}

// An empty note means that nothing is to be said. The rows cover the precedence of the two notes
// and, one by one, which tasks depend on profile access.
void SourceCodeTest::Notes_data() {
    QTest::addColumn<bool>("selfService");
    QTest::addColumn<bool>("profileAccess");
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("note");
    const QString off = SayProject::WindowNotificationSelfServiceDisabled();
    const QString access = SayProject::WindowNotificationSelfServiceProfileAccessDisabled();
    QTest::newRow("all on") << true << true << 23 << QString();
    QTest::newRow("self-service off, task 11") << false << true << 11 << off;
    // Both reasons apply here, but only the self-service note may appear, because profile access
    // hardly matters while the whole service is off.
    QTest::newRow("both off, task 22: only the first") << false << false << 22 << off;
    QTest::newRow("access off, task 11") << true << false << 11 << QString();
    QTest::newRow("access off, task 13") << true << false << 13 << QString();
    QTest::newRow("access off, task 14") << true << false << 14 << QString();
    // The task number goes into the row name, which keeps the four rows distinguishable in the
    // test output.
    for (int task : {12, 21, 22, 23})
        QTest::addRow("access off, task %d", task) << true << false << task << access;
}

void SourceCodeTest::Notes() {
    QFETCH(bool, selfService);
    QFETCH(bool, profileAccess);
    QFETCH(int, task);
    QFETCH(QString, note);
    // init has just switched both settings on, so the row's values must be written here, before
    // the note is asked for. The next init call undoes them.
    App().ConfigDetails[QStringLiteral("SelfServiceStatus")] = selfService;
    App().ConfigDetails[QStringLiteral("AllowProfileAccess")] = profileAccess;
    QCOMPARE(SourceCode::SettingsNote(Task(task)), note);
    // A note never stops the generation.
    const SourceCode::Result result = Run(Task(task), 0);
    QCOMPARE(result.outcome, SourceCode::Result::Outcome::Generated);
    QVERIFY(!result.code.isEmpty());
}

// Row 0 generates code in the other tests while an address is set, so the refusal here can come
// only from the address. Code and status must both stay empty, leaving the caller nothing
// half-finished to show.
void SourceCodeTest::NoMailboxAddress() {
    App().ConfigDetails[QStringLiteral("SystemMailAccountAddress")] = QString();
    for (Task task : SourceCode::Tasks()) {
        const SourceCode::Result result = Run(task, 0);
        QCOMPARE(result.outcome, SourceCode::Result::Outcome::NoMailbox);
        QVERIFY(result.code.isEmpty());
        QVERIFY(result.status.isEmpty());
    }
}

void SourceCodeTest::ValuesEscapedForTheirPlace() {
    // Labels are letters and digits by rule; what reaches HTML is escaped all the same.
    const QString odd = QStringLiteral("O'Neil<b>&\"");
    const QString html = Run(Task::RemoveSubscription, 0, odd).code;
    QVERIFY2(html.startsWith(QStringLiteral("Please click on the following link to unsubscribe from the mailing list "
                                            "'O&#39;Neil&lt;b&gt;&amp;&quot;' : <br>")),
             qPrintable(html));
    // HTML escaping touches only the visible label. The command travels as percent-encoded Base64
    // and must decode to the raw label, since an escaped one would name a different list. The
    // encoding also keeps the label's quote from ending the href attribute.
    QCOMPARE(Decode(html).commands.first(), QStringLiteral("*RemoveFromList*O'Neil<b>&\"**"));
    // The text format is plain text: the label as it is.
    QVERIFY(Run(Task::RemoveSubscription, 1, odd).code.contains(u"list 'O'Neil<b>&\"' : \n"));

    const QString form = Run(Task::SubscriptionForm, 0, QStringLiteral("A'</script>\\")).code;
    QVERIFY(form.contains(QStringLiteral("'A\\u0027\\u003c/script\\u003e\\u005c'")));
    QVERIFY(form.contains(QStringLiteral("\"*SubscribeList*A\\u0027\\u003c/script\\u003e\\u005c**\"")));
    QCOMPARE(form.count(QStringLiteral("</script>")), 2);  // the template's own two
    // Each source character is escaped exactly once: < becomes &lt; and not &amp;lt;, as it would
    // if the ampersands were replaced after the brackets.
    QCOMPARE(SourceCode::HtmlEscaped(QStringLiteral("a<b>\"c'&")), QStringLiteral("a&lt;b&gt;&quot;c&#39;&amp;"));
    QCOMPARE(SourceCode::ScriptEscaped(QStringLiteral("x\"y\n\u00e9")), QStringLiteral("x\\u0022y\\u000a\\u00e9"));
}

// Inserted values may themselves look like placeholders, for example a label typed by a user. They
// must be left as they are, which replacing one placeholder after another over the whole text
// would not ensure.
void SourceCodeTest::PlaceholdersFilledInOnePass() {
    const QString filled = SourceCode::FillPlaceholders(
        QStringLiteral("€1€-€2€-€1€-€9€-€€-€51€€5€"),
        {{QStringLiteral("€1€"), QStringLiteral("€2€")}, {QStringLiteral("€2€"), QStringLiteral("two")},
         {QStringLiteral("€5€"), QStringLiteral("five")}, {QStringLiteral("€51€"), QStringLiteral("€5€")}});
    // €1€ gives €2€, which isn't turned into "two" afterwards. €9€ has no value and the bare €€
    // isn't a key, so both stay. €51€ is matched whole, not as €5€, and its value €5€ stays beside
    // the "five" from the real €5€.
    QCOMPARE(filled, QStringLiteral("€2€-two-€2€-€9€-€€-€5€five"));
}

void SourceCodeTest::SubscriptionFormFields_data() {
    QTest::addColumn<QList<int>>("visible");  // fields whose internal-use flag is off
    QTest::newRow("all internal") << QList<int>{};
    QTest::newRow("2 and 5 offered") << QList<int>{2, 5};
    QTest::newRow("all offered") << QList<int>{1, 2, 3, 4, 5, 6};
}

void SourceCodeTest::SubscriptionFormFields() {
    QFETCH(QList<int>, visible);
    // All six flags are written for each data row, so the expectation below doesn't depend on
    // defaults.
    for (int n = 1; n <= 6; ++n)
        App().ConfigDetails[QStringLiteral("CustomField%1InternalUseFlag").arg(n)] = !visible.contains(n);
    const QString code = Run(Task::SubscriptionForm, 1).code;
    QString rows, hidden;
    for (int n = 1; n <= 6; ++n) {
        // An offered field becomes a visible table row, an internal one a hidden input with an
        // empty value. With 2 and 5 offered, rows 2 and 5 are expected in the table and 1, 3, 4
        // and 6 as hidden inputs, each group in ascending order.
        if (visible.contains(n))
            rows += QStringLiteral("\t<tr>\n\t\t<td>Custom field %1:</td>\n\t\t<td><input name=\"CustomField%1\" "
                                   "id=\"CustomField%1\" type=\"text\" size=\"50\" maxlength=\"255\"></td>\n\t</tr>\n")
                        .arg(n);
        else
            hidden += QStringLiteral("\n<input name=\"CustomField%1\" id=\"CustomField%1\" type=\"hidden\" value=\"\">").arg(n);
    }
    const QString spacer = QStringLiteral("\t<tr>\n\t\t<td colspan=\"2\">&nbsp;</td>\n\t</tr>\n");
    // The row ends on both sides tie the block to its place, so a surplus or missing row between
    // them is noticed. The spacer belongs to the offered fields: when there are none, just an
    // empty line remains before the next row.
    QVERIFY2(code.contains(QStringLiteral("\t</tr>\n") + (rows.isEmpty() ? QString() : spacer + rows) +
                           QStringLiteral("\n\t<tr>\n\t\t<td colspan=\"2\">&nbsp;</td>")),
             qPrintable(code));
    // The hidden inputs come after the table but before the form's end, so they still belong to
    // the form.
    QVERIFY(code.contains(QStringLiteral("</table>") + hidden + QStringLiteral("\n</form>")));
    // The closing quote is part of the search text, so only the exact field name counts. Each
    // field must occur once, as a row or hidden but never both.
    for (int n = 1; n <= 6; ++n) QCOMPARE(code.count(QStringLiteral("name=\"CustomField%1\"").arg(n)), 1);
    // 0x20AC is the euro sign that encloses the placeholders; a single one left in the page would
    // mean an unfilled placeholder.
    QCOMPARE(code.count(QChar(0x20AC)), 0);
    QVERIFY(code.contains(QStringLiteral("<td><select name=\"Language\" id=\"Language\" disabled><option "
                                         "value=\"English\">English</option><option value=\"German\" "
                                         "selected>German</option></select></td>")));
    // The page holds a link with an empty subject and, in the next check, the command only up to
    // its field part, without the tabs, language and status that the finished command in
    // Snippets_data has.
    QVERIFY(code.contains(QStringLiteral("var mailLink = \"") + CommandMailLink(kMailbox, QString()) + u'"'));
    QVERIFY(code.contains(QStringLiteral("var command = \"*SubscribeList*News**\";")));
}

void SourceCodeTest::EditFormCells() {
    // Only field 3 is offered. The others rely on the state left by init, and the check for hidden
    // inputs 1, 2 and 4 below would fail if they weren't internal.
    App().ConfigDetails[QStringLiteral("CustomField3InternalUseFlag")] = false;
    const QString code = Run(Task::EditProfileForm, 0, QStringLiteral("Sports"), QStringLiteral("German")).code;
    // The language and lists chosen in the window play no part.
    QCOMPARE(Run(Task::EditProfileForm, 1, QStringLiteral("News"), QStringLiteral("English")).code, code);
    // Both list boxes must offer the same lists in this order, with none preselected, even though
    // Sports was passed to Run.
    const QString options = QStringLiteral("<option value=\"News\">News</option><option value=\"NewsLetter\">"
                                           "NewsLetter</option><option value=\"Sports\">Sports</option>");
    // The selected entry is an empty, disabled one, so no language is preset. The subscription
    // form, in contrast, selects the language passed to it.
    QVERIFY(code.contains(QStringLiteral("<td><select name=\"Language\" id=\"Language\" disabled><option value disabled "
                                         "selected></option><option value=\"English\">English</option><option "
                                         "value=\"German\">German</option></select></td>")));
    QVERIFY(code.contains(QStringLiteral("<td><select name=\"SubscribeLists\" id=\"SubscribeLists\" size=5 multiple "
                                         "onclick=\"FormLogic(this.form,'SubscribeLists')\">") +
                          options + QStringLiteral("</select></td>")));
    QVERIFY(code.contains(QStringLiteral("<td><select name=\"RemoveLists\" id=\"RemoveLists\" size=5 multiple "
                                         "onclick=\"FormLogic(this.form,'RemoveLists')\">") +
                          options + QStringLiteral("</select></td>")));
    QVERIFY(!code.contains(QStringLiteral("Intern")));
    // The field starts disabled with its "Don't change" box ticked. Unticking the box enables the
    // input and ticking it disables it again. The apostrophe in the label is HTML-escaped.
    QVERIFY(code.contains(
        QStringLiteral("\t<tr>\n\t\t<td colspan=\"2\">&nbsp;</td>\n\t</tr>\n\t<tr>\n\t\t<td>Custom field 3:</td>\n\t\t"
                       "<td><input name=\"CustomField3\" id=\"CustomField3\" type=\"text\" size=\"50\" maxlength=\"255\" "
                       "disabled></td>\n\t\t<td><input name=\"CustomField3Change\" id=\"CustomField3Change\" "
                       "type=\"checkbox\" value=\"TRUE\" checked onclick=\"if (document.forms[0].elements["
                       "'CustomField3Change'].checked == true ? document.forms[0].elements['CustomField3'].disabled = "
                       "true : document.forms[0].elements['CustomField3'].disabled = false);\">&nbsp;Don&#39;t "
                       "change</td>\n\t</tr>\n")));
    // These inputs are disabled, and browsers don't submit disabled controls. Number 3 is missing
    // from the sequence because it has its own table row.
    QVERIFY(code.contains(QStringLiteral("</table>\n<input name=\"CustomField1\" id=\"CustomField1\" type=\"hidden\" "
                                         "disabled>\n<input name=\"CustomField2\" id=\"CustomField2\" type=\"hidden\" "
                                         "disabled>\n<input name=\"CustomField4\"")));
    QVERIFY(code.contains(QStringLiteral("var command = \"*EditProfile**\";")));
    QCOMPARE(code.count(QChar(0x20AC)), 0);
}

void SourceCodeTest::FormTemplateByInterfaceLanguage() {
    App().ConfigDetails[QStringLiteral("CustomField2InternalUseFlag")] = false;
    // Generated before the translations are installed, as the interface language is taken at the
    // time of the call.
    const QString english = Run(Task::SubscriptionForm, 0).code;
    QVERIFY(english.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">")));
    // Without any installed translation the checks below would only compare English with English,
    // so the test stops here.
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    QCOMPARE(SayMe::SoftwareLanguage(), QStringLiteral("deutsch"));
    // Interface and list language are set differently on purpose: the page's lang attribute must
    // follow the interface, the selected option the argument.
    const QString german = Run(Task::SubscriptionForm, 0, QStringLiteral("News"), QStringLiteral("English")).code;
    QVERIFY(german.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">")));
    QVERIFY(german.contains(QStringLiteral("<td>") + SourceCodeTexts::SayCustomField() + QStringLiteral(" 2:</td>")));
    // The check above takes its expected label from the same function as the generator, so it
    // would also pass untranslated. This one proves that the label really changed.
    QVERIFY(SourceCodeTexts::SayCustomField() != u"Custom field");
    QVERIFY(german.contains(QStringLiteral("<option value=\"English\" selected>")));
    QVERIFY(Run(Task::EditProfileForm, 0).code.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">")));
    // The snippets speak the interface language; the commands stay as the analysis reads them.
    const SourceCode::Result snippet = Run(Task::RemoveSubscription, 1);
    QVERIFY(snippet.code.startsWith(SourceCodeTexts::SayClickHereToRemove1() + QStringLiteral(" 'News' ") +
                                    SourceCodeTexts::SayClickHereToRemove2() + QStringLiteral(": \n")));
    QCOMPARE(Decode(snippet.code).commands.first(), QStringLiteral("*RemoveFromList*News**"));
}

// Runs the tests under QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is declared in a .cpp file, and its generated code needs the full
// class definition.
QTEST_GUILESS_MAIN(SourceCodeTest)
#include "source_code_test.moc"
