/*
 * Fills a new database file with its sample rows. Insert chooses by file name which group of rows
 * to write; the group functions put the rows together, and nearly all of them end in InsertRow,
 * which builds one INSERT statement with bound values. Two kinds take another way: profiles go
 * through ProfileWrites, and language records through SampleLanguages, which in turn calls
 * InsertRow here. Rows in different files refer to each other by plain text such as a list label,
 * a language word or a sample address, so these words must be changed together. A failed insert
 * ends its group at once and is reported as false.
 */
#include "storage/SampleRecords.h"

#include "database/Database.h"
#include "platform/DateTimes.h"
#include "profilewrites/ProfileWrites.h"
#include "storage/Identifiers.h"
#include "storage/SampleLanguages.h"
#include "values/ValueForms.h"
#include "texts/SayMe.h"

#include <QStringList>

namespace SampleRecords {
namespace {
using ValueForms::JoinLines;

// Ninety underscores, used as the separator in the archive mailings and in the templates alike.
QString RuleLine() { return QString(90, u'_'); }
// Gives a new value on each call, so a caller that needs the same identifier in two rows has to
// keep it, as InsertArchiveMailing does.
QString NewIdentifier() { return CreateUniqueIdentifier(false, false, true); }

// ---- MailArchive.db ---------------------------------------------------------

QString GermanArchiveText() {
    // Each comma-separated entry becomes one line. The sentence with the web site is joined with +
    // into a single entry, so JoinLines puts no break around the site name. GermanArchiveHtml
    // repeats this wording, and both go into the same Archive row, so a change here belongs there
    // too.
    return JoinLines({
        QStringLiteral("Unser Newsletter - Ausgabe 1"), RuleLine(), QString(),
        QStringLiteral("Die Themen dieser Ausgabe auf einen Blick:"), QString(),
        QStringLiteral("   * Ab jetzt bleiben Sie immer auf dem Laufenden !"), RuleLine(), QString(),
        QStringLiteral("Unsere neue Mailingliste - ein Gewinn für alle !"), QString(),
        QStringLiteral("Ab sofort halten wir Sie wöchentlich über Neuigkeiten unseres Hauses auf dem Laufenden - "
                       "ganz bequem per E-Mail."),
        QString(),
        QStringLiteral("Dabei setzen wir für die technische Verwaltung der Mailingliste und den Versand des "
                       "Newsletters auf die Software 'Ondrelo' aus dem Hause Velmora (Infos unter ") +
            WebSiteName() + QStringLiteral(")."),
        RuleLine(), QString(),
        QStringLiteral("Um Ihr Abonnement zu beenden, klicken Sie bitte auf den folgenden Link:"),
        QStringLiteral("<.RemoveFromListLink>"),
    });
}

QString EnglishArchiveText() {
    // The plain-text half of the English mailing; EnglishArchiveHtml carries the same message with
    // slightly different wording around the vendor and has to be kept in step by hand.
    return JoinLines({
        QStringLiteral("Our newsletter - issue 1"), RuleLine(), QString(), QStringLiteral("Highlights of this issue:"),
        QString(), QStringLiteral("   * We keep you updated !"), RuleLine(), QString(),
        QStringLiteral("Our new mailing list - the easy way to stay updated !"), QString(),
        QStringLiteral("Starting with this issue, you'll receive latest business news and ongoing developments once "
                       "per week by e-mail."),
        QString(),
        QStringLiteral("And to manage the technical stuff behind our mailing list, we use 'Ondrelo' software (visit ") +
            WebSiteName() + QStringLiteral(" for details and vendor information)."),
        RuleLine(), QString(),
        QStringLiteral("In order to cancel your subscription, please click on the following link:"),
        QStringLiteral("<.RemoveFromListLink>"),
    });
}

QString GermanArchiveHtml() {
    // HTML shows a line break in the source as a mere space, so the visible breaks have to come
    // from br tags. The rule line brings two of them: one ends the line, the other leaves a blank
    // line below it.
    const QString rule = RuleLine() + QStringLiteral("<br><br>");
    // The line breaks from JoinLines and the empty entries only keep the source readable. The link
    // uses WebSiteAddress as its target, because a target without the scheme would be taken as a
    // relative path, and WebSiteName as the visible text. The unsubscribe marker appears twice for
    // the same reason: once as target and once as text.
    return JoinLines({
        QStringLiteral("<!DOCTYPE HTML>"), QStringLiteral("<html>"), QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"UTF-8\">"), QStringLiteral("<title>Unser Newsletter - Ausgabe 1</title>"),
        QStringLiteral("</head>"), QStringLiteral("<body>"), QStringLiteral("<b>Unser Newsletter - Ausgabe 1</b><br>"),
        rule, QString(), QStringLiteral("Die Themen dieser Ausgabe auf einen Blick:<br><br>"), QString(),
        QStringLiteral("   * Ab jetzt bleiben Sie immer auf dem Laufenden !<br>"), rule, QString(),
        QStringLiteral("Unsere neue Mailingliste - ein Gewinn für alle !<br><br>"), QString(),
        QStringLiteral("Ab sofort halten wir Sie wöchentlich über Neuigkeiten unseres Hauses auf dem Laufenden - "
                       "ganz bequem per E-Mail.<br><br>"),
        QString(),
        QStringLiteral("Dabei setzen wir für die technische Verwaltung der Mailingliste und den Versand des "
                       "Newsletters auf die Software <br>"),
        QStringLiteral("<b>Ondrelo</b> von Velmora (Infos unter <a href='") + WebSiteAddress() +
            QStringLiteral("' target='_blank'>") + WebSiteName() + QStringLiteral("</a>).<br>"),
        rule, QString(),
        QStringLiteral("Um Ihr Abonnement zu beenden, klicken Sie bitte auf den folgenden Link:<br>"),
        QStringLiteral("<a href = \"<.RemoveFromListLink>\"><.RemoveFromListLink></a><br><br>"),
        QStringLiteral("</body>"), QStringLiteral("</html>"),
    });
}

QString EnglishArchiveHtml() {
    // Same break handling as in the German version: the tags make the visible spacing, not the
    // line ends.
    const QString rule = RuleLine() + QStringLiteral("<br><br>");
    return JoinLines({
        QStringLiteral("<!DOCTYPE HTML>"), QStringLiteral("<html>"), QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"UTF-8\">"), QStringLiteral("<title>Our newsletter - issue 1</title>"),
        QStringLiteral("</head>"), QStringLiteral("<body>"), QStringLiteral("<b>Our newsletter - issue 1</b><br>"),
        rule, QString(), QStringLiteral("Highlights of this issue:<br><br>"), QString(),
        QStringLiteral("   * We keep you updated !<br>"), rule, QString(),
        QStringLiteral("Our new mailing list - the easy way to stay updated !<br><br>"), QString(),
        QStringLiteral("Starting with this issue, you'll receive latest business news and ongoing developments once "
                       "per week by e-mail.<br><br>"),
        QStringLiteral("And to manage the technical stuff behind our mailing list, we use <b>Ondrelo</b> software "
                       "from<br>"),
        QStringLiteral("Velmora to send our newsletters (visit <a href='") + WebSiteAddress() +
            QStringLiteral("' target='_blank'>") + WebSiteName() +
            QStringLiteral("</a> for more details and vendor information).<br>"),
        rule, QString(),
        QStringLiteral("In order to cancel your subscription, please click on the following link:<br>"),
        QStringLiteral("<a href = \"<.RemoveFromListLink>\"><.RemoveFromListLink></a><br><br>"),
        QStringLiteral("</body>"), QStringLiteral("</html>"),
    });
}

bool InsertArchiveMailing(Database& db, const QString& subject, const QString& text, const QString& html,
                          const QString& language, const QString& recipient, const QString& moment) {
    // Kept in a variable because two rows need it: it is the key of the Archive row and the
    // MailingIDTag of the Extras row, which ties the two together.
    const QString identifier = NewIdentifier();
    // Describes a mailing that is already finished: one mail in total, one sent, the recipient in
    // the success list and nobody pending or failed. These values have to agree, so a second
    // recipient would also need both counts raised to 2.
    const Row archive = {
        {QStringLiteral("Identifier"), identifier},
        {QStringLiteral("Subject"), subject},
        {QStringLiteral("MessageBodyText"), text},
        {QStringLiteral("MessageBodyHTML"), html},
        {QStringLiteral("Attachments"), QStringLiteral("None")},
        {QStringLiteral("TargetList"), QStringLiteral("Newsletter")},
        {QStringLiteral("Language"), language},
        {QStringLiteral("MailsTotal"), QStringLiteral("1")},
        {QStringLiteral("MailsSent"), QStringLiteral("1")},
        {QStringLiteral("MailingOrigin"), QStringLiteral("USER")},
        {QStringLiteral("MailingStatus"), QStringLiteral("OK")},
        {QStringLiteral("RecipientsPending"), QString()},
        {QStringLiteral("RecipientsSuccess"), ValueForms::WriteAddressList({recipient})},
        {QStringLiteral("RecipientsFailed"), QString()},
        {QStringLiteral("AdditionDate"), moment},
    };
    // The Archive row goes first, so a failure here leaves no Extras row that points to a mailing
    // that was never stored.
    if (!InsertRow(db, QStringLiteral("Archive"), archive)) return false;
    // The row has an identifier of its own besides the one of the mailing. The recipient is stored
    // here as the bare address, whereas the Archive row holds it in the form that WriteAddressList
    // gives.
    const Row extras = {
        {QStringLiteral("IDTag"), NewIdentifier()},
        {QStringLiteral("MailingIDTag"), identifier},
        {QStringLiteral("Recipient"), recipient},
        {QStringLiteral("CouponCode"), QStringLiteral("9572")},
    };
    return InsertRow(db, QStringLiteral("Extras"), extras);
}

bool InsertArchive(Database& db, const QString& moment) {
    // The && stops after a failed German mailing, so the English one is not tried. The subjects
    // keep their list marker unfilled, as the bodies do with theirs. The language words equal the
    // labels in SampleLanguages, and the recipients are the addresses that InsertProfiles uses.
    return InsertArchiveMailing(db, QStringLiteral("<.ListLabel>: Ausgabe 1 :-)"), GermanArchiveText(),
                                GermanArchiveHtml(), QStringLiteral("deutsch"), SampleAddressGerman(), moment) &&
           InsertArchiveMailing(db, QStringLiteral("<.ListLabel>: Issue 1 :-)"), EnglishArchiveText(),
                                EnglishArchiveHtml(), QStringLiteral("english"), SampleAddressEnglish(), moment);
}

// ---- Scheduler.db, Security.db ----------------------------------------------

bool InsertScheduler(Database& db) {
    // A single row with the fixed key "Main". Both execution dates start with the text for
    // "never", so neither job appears to have run; the creation moment is not used here.
    return InsertRow(db, QStringLiteral("Statistics"),
                     {{QStringLiteral("Identifier"), QStringLiteral("Main")},
                      {QStringLiteral("LastSelfServiceExecutionDate"), NeverDateTimeText()},
                      {QStringLiteral("LastScheduledMailingsExecutionDate"), NeverDateTimeText()}});
}

bool InsertSecurity(Database& db) {
    // Also a single row under the key "Main". Its contents are a constant, so the row is the same
    // in each new file, whatever the creation moment.
    return InsertRow(db, QStringLiteral("Security"),
                     {{QStringLiteral("Identifier"), QStringLiteral("Main")},
                      {QStringLiteral("Contents"), QStringLiteral("2000-01-01")}});
}

// ---- MailingTemplates.db ------------------------------------------------------

QString TemplateBody(const QString& intro, const QString& highlights, const QString& headline,
                     const QString& text, const QString& cancel) {
    // Numbers one headline three times for the list of topics, but writes out only the first
    // topic. With "Headline" and "Text" the list reads "Headline 1" to "Headline 3", and below the
    // rule line follow "Headline 1", a blank line and "Text". The cancel sentence comes directly
    // before the marker for the unsubscribe link, so it has to lead up to it.
    return JoinLines({intro, RuleLine(), QString(), highlights, QString(),
                      QStringLiteral("   * ") + headline + QStringLiteral(" 1"),
                      QStringLiteral("   * ") + headline + QStringLiteral(" 2"),
                      QStringLiteral("   * ") + headline + QStringLiteral(" 3"), RuleLine(), QString(),
                      headline + QStringLiteral(" 1"), QString(), text, RuleLine(), QString(), cancel,
                      QStringLiteral("<.RemoveFromListLink>")});
}

bool InsertTemplate(Database& db, const QString& label, const QString& subject, const QString& body,
                    const QString& moment) {
    // The HTML body is stored as an empty string and not left out, so the column does not depend
    // on a default of the table. For attachments the word "None" is stored, as in the archive.
    return InsertRow(db, QStringLiteral("Templates"),
                     {{QStringLiteral("Label"), label},
                      {QStringLiteral("Subject"), subject},
                      {QStringLiteral("MessageBodyText"), body},
                      {QStringLiteral("MessageBodyHTML"), QString()},
                      {QStringLiteral("Attachments"), QStringLiteral("None")},
                      {QStringLiteral("AdditionDate"), moment},
                      {QStringLiteral("UpdateDate"), moment}});
}

bool InsertTemplates(Database& db, const QString& moment) {
    // The five arguments are all strings, so a wrong order would compile; they follow the order in
    // which the parts appear in the mail, except that the headline serves both the topic list and
    // the section below.
    const QString german = TemplateBody(
        QStringLiteral("Unser Newsletter - Ausgabe 1"), QStringLiteral("Die Themen dieser Ausgabe auf einen Blick:"),
        QStringLiteral("Überschrift"), QStringLiteral("Fließtext"),
        QStringLiteral("Um Ihr Abonnement zu beenden, senden Sie uns bitte diese Kommando-Mail:"));
    const QString english = TemplateBody(
        QStringLiteral("Our newsletter - issue 1"), QStringLiteral("Highlights of this issue:"),
        QStringLiteral("Headline"), QStringLiteral("Text"),
        QStringLiteral("In order to cancel your subscription, please use this link to send a command mail:"));
    // The labels tell the two languages apart; the row itself has no language column. The English
    // template is written only after the German one has succeeded.
    return InsertTemplate(db, QStringLiteral("NewsletterDE"), QStringLiteral("<.ListLabel>: Ausgabe 1 :-)"), german,
                          moment) &&
           InsertTemplate(db, QStringLiteral("NewsletterEN"), QStringLiteral("<.ListLabel>: Issue 1 :-)"), english,
                          moment);
}

// ---- MailingLists.db ----------------------------------------------------------

bool InsertList(Database& db, const QString& label, const QString& description, bool internal, bool welcome,
                bool goodbye, bool optOut, const QString& moment) {
    using ValueForms::FlagText;
    // FlagText turns the four flags into their stored text form. They stand side by side as plain
    // bools in the parameter list, so the compiler does not notice when two are swapped at a call.
    return InsertRow(db, QStringLiteral("Lists"),
                     {{QStringLiteral("Label"), label},
                      {QStringLiteral("Description"), description},
                      {QStringLiteral("InternalList"), FlagText(internal)},
                      {QStringLiteral("SendWelcomeMail"), FlagText(welcome)},
                      {QStringLiteral("SendGoodbyeMail"), FlagText(goodbye)},
                      {QStringLiteral("RequireOptOut"), FlagText(optOut)},
                      {QStringLiteral("AdditionDate"), moment},
                      {QStringLiteral("UpdateDate"), moment}});
}

bool InsertLists(Database& db, const QString& moment) {
    // The flags come in the order internal, welcome, goodbye, opt-out. The newsletter is a public
    // list with all three mail steps on; the employee list is internal with all three off. Both
    // labels are used again as plain text in InsertProfiles, and "Newsletter" also as the target
    // list in the archive, so renaming one here means renaming it there.
    return InsertList(db, QStringLiteral("Newsletter"),
                      QStringLiteral("Monatlicher Newsletter für Kunden und Geschäftspartner."), false, true, true,
                      true, moment) &&
           InsertList(db, QStringLiteral("Employees"),
                      QStringLiteral("Internal mailing list for employees and sales representatives."), true, false,
                      false, false, moment);
}

// ---- UserProfiles.db ----------------------------------------------------------

// Written as every profile is, through its one module.
bool InsertProfile(Database& db, const QString& address, const QString& salutation, const QString& first,
                   const QString& last, const QString& lists, const QString& language, const QString& moment) {
    // Filled field by field, so each value is tied to its name, although the parameters are a run
    // of strings that could easily be mixed up.
    ProfileWrites::NewProfile profile;
    profile.address = address;
    profile.salutation = salutation;
    profile.firstName = first;
    profile.lastName = last;
    profile.subscribedLists = lists;
    profile.language = language;
    // The state of the profile as a whole, which is OK for both samples. The state of each single
    // subscription is separate and sits inside subscribedLists.
    profile.status = QString::fromLatin1(ValueForms::kStateOk);
    profile.additionDate = moment;
    profile.updateDate = moment;
    return ProfileWrites::Insert(db, profile);
}

bool InsertProfiles(Database& db, const QString& moment) {
    using ValueForms::WriteSubscriptions;
    // The state constants are Latin-1 character data, so they are converted once here for use in
    // the subscription lists.
    const QString ok = QString::fromLatin1(ValueForms::kStateOk);
    const QString optIn = QString::fromLatin1(ValueForms::kStateOptIn);
    const QString newsletter = QStringLiteral("Newsletter");
    // Each subscription entry holds a list label, a state and a moment. The German sample is still
    // in the opt-in state for the newsletter but OK for the employee list; the English one is OK
    // for the newsletter only. A new file thus shows both states. Nothing here checks that the
    // labels exist, since the lists are in another database file.
    return InsertProfile(db, SampleAddressGerman(), QStringLiteral("Herr"), QStringLiteral("Max"),
                         QStringLiteral("Mustermann"),
                         WriteSubscriptions({{newsletter, optIn, moment}, {QStringLiteral("Employees"), ok, moment}}),
                         QStringLiteral("deutsch"), moment) &&
           InsertProfile(db, SampleAddressEnglish(), QStringLiteral("Mr."), QStringLiteral("John"),
                         QStringLiteral("Smith"), WriteSubscriptions({{newsletter, ok, moment}}),
                         QStringLiteral("english"), moment);
}
}  // namespace

// Shared by the archive and the profiles, so a sample mailing and its recipient's profile carry
// the same address. The top-level domain "invalid" is reserved and does not resolve, so mail to
// the samples reaches no real mailbox.
QString SampleAddressGerman() { return QStringLiteral("max.mustermann@example.invalid"); }
QString SampleAddressEnglish() { return QStringLiteral("john.smith@example.invalid"); }
// The visible form without a scheme; WebSiteAddress is the same host as a link target, so both
// have to change together.
QString WebSiteName() { return QStringLiteral("www.velmora.example"); }
QString WebSiteAddress() { return QStringLiteral("https://www.velmora.example"); }

// Table and column names go straight into the SQL text, without quoting, so they must be fixed
// names from the code and never user input. The values are bound, so quotes or line breaks in a
// mail body need no escaping.
bool InsertRow(Database& db, const QString& table, const Row& row) {
    QStringList columns;
    QStringList marks;
    QVariantList values;
    // The three lists grow in step, which keeps the n-th question mark matched with the n-th
    // column and the n-th value.
    for (const auto& [column, value] : row) {
        columns << column;
        marks << QStringLiteral("?");
        values << value;
    }
    // For the Security row this gives "INSERT INTO Security (Identifier, Contents) VALUES (?, ?)".
    // The arg call with three strings replaces all places in one pass, so text already put in is
    // not searched for further place numbers. A row without columns would leave both brackets
    // empty, which standard SQL does not accept.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return db.Exec(sql, values);
}

// Expects the bare file name in this exact spelling, since a path or other case matches nothing.
// It does not look for existing rows and opens no transaction of its own, so it is meant for one
// call per new file, and rows written before a failure are not taken back here.
bool Insert(Database& db, const QString& fileName, const QString& moment) {
    // The current interface language decides which of the two records is marked as default.
    if (fileName == QLatin1String("MailingLanguages.db"))
        return SampleLanguages::Insert(db, moment, SayMe::SoftwareLanguage());
    if (fileName == QLatin1String("MailArchive.db")) return InsertArchive(db, moment);
    if (fileName == QLatin1String("MailingLists.db")) return InsertLists(db, moment);
    if (fileName == QLatin1String("MailingTemplates.db")) return InsertTemplates(db, moment);
    if (fileName == QLatin1String("UserProfiles.db")) return InsertProfiles(db, moment);
    if (fileName == QLatin1String("Scheduler.db")) return InsertScheduler(db);
    if (fileName == QLatin1String("Security.db")) return InsertSecurity(db);
    // A file without sample rows counts as success, so false means only that an insert failed. A
    // misspelt name therefore goes unreported and leaves the file without samples.
    return true;
}
}  // namespace SampleRecords
