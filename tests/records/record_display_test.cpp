// Showing one record on its page: keys as bound values, missing records and failed
// queries, statistics lines, member counts, the scheduler's date mode, attachment rows
// and work folders.
#include "records/RecordFixture.h"
#include "support/ProfileRowsByHand.h"

#include "platform/Localized.h"
#include "texts/SayProject.h"

#include <QTranslator>
#include <QtTest>

namespace {
// A translation whose statistics templates lost their marker digits.
class DigitlessTranslator : public QTranslator {
public:
    // Qt asks the translator installed last first and goes on to the next one while the answer is
    // a null string. The three templates named here therefore come out without digits, and any
    // other text falls through to the catalogue below.
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int) const override {
        // The name of the template travels in the disambiguation, not in the source text, so a
        // call without one can't be a statistics template.
        if (qstrcmp(context, "SayProject") != 0 || !disambiguation) return QString();
        if (qstrcmp(disambiguation, "ListStatisticsTemplate") == 0) return QStringLiteral("Mitglieder ohne Ziffern");
        if (qstrcmp(disambiguation, "ArchiveStatisticsTemplate") == 0) return QStringLiteral("Status ohne Ziffern");
        if (qstrcmp(disambiguation, "LanguageStatisticsTemplate") == 0) return QStringLiteral("Profile ohne Ziffern");
        Q_UNUSED(sourceText);
        return QString();
    }
    // A QTranslator with no catalogue loaded counts as empty, and installTranslator() returns
    // false for an empty one, which would fail the check on its result in
    // translationWithoutMarkerDigits().
    bool isEmpty() const override { return false; }
};

// A well-formed date-time for entries whose time doesn't matter to the test.
const char* kDate = "2024-01-01 10:00:00";
// Builds one entry of a profile's subscription field: Entry("News", "OK") gives
// "News,OK,2024-01-01 10:00:00|". The closing bar belongs to the entry, so several are joined by
// plain concatenation.
QString Entry(const QString& label, const QString& state, const QString& when = QString::fromLatin1(kDate)) {
    return label + u',' + state + u',' + when + u'|';
}
}  // namespace

// Each test writes its rows straight into the databases, has the window or page show one of them,
// and compares widgets, DBStatus and the error log. Qt Test finds the private slots by name: a
// slot X_data() supplies the rows for X(), and init() runs again before every row.
class RecordDisplayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void keysAreBoundValues_data();
    void keysAreBoundValues();
    void missingKeyAndFailedQuery_data();
    void missingKeyAndFailedQuery();
    void failedRefreshLeavesThePageReset();
    void profileDisplay();
    void listMembersAndOptions();
    void archiveStatistics_data();
    void archiveStatistics();
    void languageStatistics();
    void translationWithoutMarkerDigits();
    void schedulerDateMode_data();
    void schedulerDateMode();
    void attachmentRowsAndFolders();
    void unreadableAttachmentsShowTheRest();

private:
    // One window and one set of open databases serve all tests, so widget contents carry over from
    // test to test. Where a test depends on what was shown before, it shows that record itself.
    RecordFixture f;
};

// When this fails, Qt Test skips the remaining tests, so none of them runs on a fixture that did
// not open.
void RecordDisplayTest::initTestCase() { QVERIFY(f.Open()); }

// Empties the six record tables and lowers the unsaved flags, so that a test can count rows or
// members from zero. Key fields in DBStatus and the contents of the widgets are left as they are.
void RecordDisplayTest::init() {
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
    QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages"));
    QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
    QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
    QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
    for (const QString& key : DBStatusKey::All())
        if (key.startsWith(u"UnsavedActions")) f.window->DBStatus.insert(key, false);
}

// The keys hold a quote, which would end a pasted SQL literal, and % and _, which are wildcards in
// LIKE. The page numbers 3 to 8 are the indexes that PageObject() takes.
void RecordDisplayTest::keysAreBoundValues_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("key");
    const QString odd = QStringLiteral("it's%_x");
    QTest::newRow("profile") << 3 << "o'neil%_x@example.org";
    QTest::newRow("list") << 4 << odd;
    QTest::newRow("archive") << 5 << odd;
    QTest::newRow("language") << 6 << odd;
    QTest::newRow("template") << 7 << odd;
    QTest::newRow("scheduler") << 8 << odd;
}

// Fills all six tables with a decoy and the real key, shows the real one, and tells the two apart
// by texts that contain the key.
void RecordDisplayTest::keysAreBoundValues() {
    QFETCH(int, page);
    QFETCH(QString, key);
    // Decoys that a pattern or pasted text would pick instead.
    const QString decoy = QString(key).replace(u'_', u'A').replace(u'%', u'B');
    // The log keeps the lines of earlier tests, so this test and the ones below compare counts
    // before and after instead of expecting an empty log.
    const int errorsBefore = int(f.ErrorLines().size());
    // The decoy goes in first. For "it's%_x" it is "it'sBAx", which the key would match as a LIKE
    // pattern (% takes B, _ takes A), so a pattern search would have two candidates.
    for (const QString& k : {decoy, key}) {
        // Profiles are keyed by an address, so the two addresses are written out here. On the
        // profile page they equal the decoy and the key; for the other pages this row is just
        // filler.
        QVERIFY(RecordFixture::AddProfile(k == decoy ? "o'neilBAx@example.org" : "o'neil%_x@example.org", "", "OK",
                                          50, "First " + k));
        QVERIFY(RecordFixture::AddList(k, "Description " + k));
        QVERIFY(RecordFixture::AddArchive(k, "OK", "USER"));
        QVERIFY(RecordFixture::AddLanguage(k));
        QVERIFY(RecordFixture::AddTemplate(k, "None", "Subject " + k));
        QVERIFY(RecordFixture::AddScheduled(k, "30"));
    }
    QVERIFY(f.window->ShowRecord(f.window->PageObject(page)->PageId(), key));
    // The page names the DBStatus entry that holds its current key, which lets one comparison
    // serve all six pages.
    const QString keyField = qobject_cast<RecordPage*>(f.window->PageObject(page))->KeyField();
    QCOMPARE(f.window->DBStatus.value(keyField).toString(), key);
    const WMainControls& ui = f.ui();
    // The archive page has no text check of its own here; for page 5 the key field above and the
    // error count below have to do.
    if (page == 3) QCOMPARE(ui.Tab3TFRecordFirstName->text(), "First " + key);
    if (page == 4) QCOMPARE(ui.Tab4TAListDescription->toPlainText(), "Description " + key);
    if (page == 6) QCOMPARE(ui.Tab6TFRecordLabel->text(), key);
    if (page == 7) QCOMPARE(ui.Tab7TFRecordSubject->text(), "Subject " + key);
    if (page == 8) QCOMPARE(ui.Tab8TFRecordSubject->text(), "Subject " + key);
    QCOMPARE(f.ErrorLines().size(), errorsBefore);
}

// Two rows per page, twelve in all: a key that isn't in the table, and an existing key over a
// closed connection.
void RecordDisplayTest::missingKeyAndFailedQuery_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("closed");
    for (int page = 3; page <= 8; ++page) {
        QTest::addRow("page %d, missing key", page) << page << false;
        QTest::addRow("page %d, closed connection", page) << page << true;
    }
}

// Shows a good record first, so that form, key field and attachment folder are filled, and then
// makes a second ShowRecord() fail. The empty state checked at the end can then come from the
// failure alone.
void RecordDisplayTest::missingKeyAndFailedQuery() {
    QFETCH(int, page);
    QFETCH(bool, closed);
    // The archive, template and scheduler rows carry a real attachment, so their work folders hold
    // file.txt before the failing call.
    const QByteArray packed = RecordFixture::Packed({{"file.txt", 10}});
    QVERIFY(RecordFixture::AddProfile("p@example.org"));
    QVERIFY(RecordFixture::AddList("News"));
    QVERIFY(RecordFixture::AddArchive("K", "OK", "USER", packed));
    QVERIFY(RecordFixture::AddLanguage("K"));
    QVERIFY(RecordFixture::AddTemplate("K", packed));
    QVERIFY(RecordFixture::AddScheduled("K", "15.3", packed));
    auto* recordPage = qobject_cast<RecordPage*>(f.window->PageObject(page));
    const QString key = page == 3 ? "p@example.org" : page == 4 ? "News" : "K";
    QVERIFY(recordPage->ShowRecord(key));
    // Raised by hand so that the later check for false proves that the failing call lowered it. A
    // page may have no such flag and return an empty name, which must not become a key in
    // DBStatus.
    if (!recordPage->UnsavedFlag().isEmpty()) f.window->DBStatus.insert(recordPage->UnsavedFlag(), true);
    const int errorsBefore = int(f.ErrorLines().size());

    // In page order, since the entry is picked with page - 3: page 3 takes the profiles, page 8
    // the scheduler. The lists of status labels and form fields below follow the same order.
    const QList<QPair<Database*, const char*>> connections = {
        {&App().DBUserProfiles, "UserProfiles.db"},         {&App().DBMailingLists, "MailingLists.db"},
        {&App().DBMailArchive, "MailArchive.db"},           {&App().DBMailingLanguages, "MailingLanguages.db"},
        {&App().DBMailingTemplates, "MailingTemplates.db"}, {&App().DBScheduler, "Scheduler.db"}};
    const auto [db, file] = connections[page - 3];
    if (closed) db->Close();
    // With the connection closed, the key is one that exists, so the closed connection is the sole
    // reason for the failure.
    QVERIFY(!recordPage->ShowRecord(closed ? key : QStringLiteral("missing")));
    // Reopened ahead of the checks below, because a failing QVERIFY or QCOMPARE leaves the
    // function at once and the next init() needs all six connections.
    if (closed) QVERIFY(db->Open(Paths::Databases() + u'/' + QLatin1String(file), BuiltinKey()));

    // A record that is not there (deleted elsewhere since its row was listed) is said so on
    // the pages that edit records, and is no failure of the program; a failed query is.
    const QStringList errors = f.ErrorLines();
    const WMainControls& ui = f.ui();
    // The other branch takes every closed connection and also the missing key on page 5, where a
    // record that isn't there does count as an error.
    if (!closed && page != 5) {
        QCOMPARE(errors.size(), errorsBefore);
        // The null pointer holds the place of page 5, so that page - 3 still hits the right label.
        // The condition above keeps it from being used.
        const QList<QLabel*> status = {ui.Tab3STStatus, ui.Tab4STStatus, nullptr, ui.Tab6STStatus, ui.Tab7STStatus,
                                       ui.Tab8STStatus};
        QCOMPARE(status[page - 3]->text(), SayProject::StatusRecordNoLongerExists());
    } else {
        // Exactly one line more: a failure is logged once, with the name of the page.
        QCOMPARE(errors.size(), errorsBefore + 1);
        QVERIFY(errors.last().contains("ShowRecord " + recordPage->PageName()));
    }
    if (page != 5) {
        QCOMPARE(f.window->DBStatus.value(recordPage->KeyField()).toString(), QString());
        QCOMPARE(f.window->DBStatus.value(recordPage->UnsavedFlag()).toBool(), false);
    }
    // One field stands for each page's form. It has to be disabled as well as empty, so nothing
    // can be typed into a form without a record.
    const QList<QWidget*> form = {ui.Tab3TFRecordEMail, ui.Tab4TFRecordLabel, ui.Tab5TAMessageBodyText,
                                  ui.Tab6TFRecordLabel, ui.Tab7TFRecordLabel, ui.Tab8TFRecordSubject};
    QVERIFY(!form[page - 3]->isEnabled());
    // The fields are of different classes. A cast that doesn't fit gives null and its check is
    // skipped, so the matching one of the two applies.
    if (auto* field = qobject_cast<QLineEdit*>(form[page - 3])) QCOMPARE(field->text(), QString());
    if (auto* area = qobject_cast<QTextEdit*>(form[page - 3])) QCOMPARE(area->toPlainText(), QString());
    // Index 7 is the first letter after "Current": A for the archive, T for the template, S for
    // the scheduled mailing. Each page is thus checked against its own folder, and pages 3, 4 and
    // 6 against none.
    for (const char* folder : {"CurrentArchive/Attachments", "CurrentTemplate/Attachments",
                               "CurrentScheduledMailing/Attachments"})
        if ((page == 5 && folder[7] == 'A') || (page == 7 && folder[7] == 'T') || (page == 8 && folder[7] == 'S'))
            QVERIFY(RecordFixture::FolderNames(folder).isEmpty());
}

// Makes the query for the list of records fail, not the one for a single record: the page must
// drop its rows, its key and its form together.
void RecordDisplayTest::failedRefreshLeavesThePageReset() {
    for (const char* label : {"A", "B"}) QVERIFY(RecordFixture::AddTemplate(label));
    f.window->RefreshTabs({.templates = true});
    RecordPages::SelectRow(f.ui().Tab7LBRecords, 1);
    // Refreshing again with B chosen shows that a working refresh keeps the current key. The empty
    // key after the failed one is then due to the failure and not to refreshing as such.
    f.window->RefreshTabs({.templates = true});
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabTemplates).toString(), QString("B"));
    const int errorsBefore = int(f.ErrorLines().size());
    const QString path = Paths::Databases() + "/MailingTemplates.db";
    App().DBMailingTemplates.Close();
    f.window->RefreshTabs({.templates = true});
    QVERIFY(App().DBMailingTemplates.Open(path, BuiltinKey()));
    // One line for the whole refresh: resetting the form must not log a second error.
    QCOMPARE(f.ErrorLines().size(), errorsBefore + 1);
    QVERIFY(f.ErrorLines().last().contains("RefreshTabs TabTemplates"));
    QCOMPARE(f.ui().Tab7LBRecords->rowCount(), 0);
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabTemplates).toString(), QString());
    QVERIFY(!f.ui().Tab7TFRecordLabel->isEnabled());
}

// Shows a profile with awkward values and then one with next to none, so that anything left over
// from the first would be seen on the second.
void RecordDisplayTest::profileDisplay() {
    for (const char* label : {"A", "B", "C", "D"}) QVERIFY(RecordFixture::AddList(label));
    for (const char* label : {"English", "German"}) QVERIFY(RecordFixture::AddLanguage(label));
    // Comma and bar are the separators of the subscription field. In a name they are ordinary
    // characters and must come back unchanged, as must both kinds of quote.
    const QString odd = QStringLiteral("O'Neil, Jr. | the \"third\"");
    // Of the four entries just A may select a row: B is an unconfirmed opt-in, C an opt-out, and
    // no list named Gone exists. List D has no entry at all.
    QVERIFY(RecordFixture::AddProfile("x@example.org",
                                      Entry("A", "OK") + Entry("B", "OPTIN") + Entry("C", "OPTOUT") + Entry("Gone", "OK"),
                                      "DISABLED", 10, "Xavier", odd, "German"));
    QVERIFY(RecordFixture::AddProfile("y@example.org", "", "BLOCKED", 10, "Y", "Z", "Klingon"));
    // Comes after the inserts, so that the list box and the language menu are filled from the rows
    // the two profiles refer to.
    f.window->RefreshTabs({.userProfiles = true});
    const WMainControls& ui = f.ui();
    RecordPages::SelectRow(ui.Tab3LBRecordLists, 3);  // the previous choice goes
    QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, "x@example.org"));
    QCOMPARE(ui.Tab3TFRecordLastName->text(), odd);
    QCOMPARE(ui.Tab3TFRecordCustom6->text(), QString("c6"));
    QList<int> selected;
    for (const QModelIndex& index : ui.Tab3LBRecordLists->selectionModel()->selectedRows()) selected << index.row();
    QCOMPARE(selected, QList<int>{0});
    QCOMPARE(ui.Tab3PMRecordLanguage->currentText(), QString("German"));
    // The stored word becomes a menu position: DISABLED is 1 here, and BLOCKED is 2 for the second
    // profile.
    QCOMPARE(ui.Tab3PMRecordStatus->currentIndex(), 1);
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(), QString("x@example.org"));
    QCOMPARE(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool(), false);
    QVERIFY(ui.Tab3BBDeleteRecords->isEnabled());

    // An unknown language chooses none; no subscriptions choose no list.
    QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, "y@example.org"));
    QCOMPARE(ui.Tab3PMRecordLanguage->currentIndex(), -1);
    QCOMPARE(ui.Tab3PMRecordStatus->currentIndex(), 2);
    QVERIFY(ui.Tab3LBRecordLists->selectionModel()->selectedRows().isEmpty());
}

// Checks how members are counted out of the subscription texts, that a late count can't land on
// another list, and which controls an internal or a last list switches off.
void RecordDisplayTest::listMembersAndOptions() {
    QVERIFY(RecordFixture::AddList("News", "Several, words | and 'quotes'", true));
    QVERIFY(RecordFixture::AddList("NewsLetter", "", true));
    QVERIFY(RecordFixture::AddList("TheNews"));
    // For "News" four profiles count: the first and the last as subscribers, the second as opt-in,
    // and the one with two entries as opt-out, because its first entry decides. Labels must match
    // whole and in case, and an entry with an unknown state, a bad date-time or a missing field is
    // passed over.
    const QList<QString> subscriptions = {
        Entry("News", "OK"),                                          // subscriber
        Entry("Other", "OK") + Entry("News", "OPTIN"),                // opt-in, not first
        Entry("NewsLetter", "OK"),                                    // head of another label
        Entry("TheNews", "OK"),                                       // tail of another label
        Entry("news", "OK") + Entry("NEWS", "OPTOUT"),                // case variants
        Entry("News", "MAYBE"),                                       // unknown state
        Entry("News", "OK", "yesterday"),                             // bad date-time
        "News,OK|",                                                   // missing field
        Entry("News", "OPTOUT") + Entry("News", "OK"),                // twice: counts once
        Entry("News", "OK") + Entry("Offers", "OPTIN"),               // subscriber
    };
    for (int i = 0; i < subscriptions.size(); ++i)
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("p%1@example.org").arg(i), subscriptions[i]));
    const WMainControls& ui = f.ui();
    QVERIFY(f.window->ShowRecord(MainPage::MailingLists, "NewsLetter"));
    // The members are counted aside: a sign stands in the line until they arrive.
    QCOMPARE(ui.Tab4STRecordStatistics->text(), SayProject::PleaseWaitDBAccessShort());
    // QTRY_COMPARE runs the event loop while it waits, which lets the count arrive. The plain
    // comparison before it must come first, while the waiting sign is still there.
    QTRY_COMPARE(ui.Tab4STRecordStatistics->text(), QString("1 member: 1 subscriber, 0 opt-in, 0 opt-out"));
    // A list shown before the count of the one before arrived gets its own count only.
    QVERIFY(f.window->ShowRecord(MainPage::MailingLists, "TheNews"));
    // No event loop runs between these two calls, so the count for TheNews may still be under way
    // when News is shown. If it were taken, the line would speak of 1 member instead of 4.
    QVERIFY(f.window->ShowRecord(MainPage::MailingLists, "News"));
    QTRY_COMPARE(ui.Tab4STRecordStatistics->text(), QString("4 members: 2 subscribers, 1 opt-in, 1 opt-out"));
    QCOMPARE(ui.Tab4TAListDescription->toPlainText(), QString("Several, words | and 'quotes'"));
    // An internal list right after another internal list: options disabled.
    QVERIFY(ui.Tab4CBInternalList->isChecked());
    for (CheckBox* box : {ui.Tab4CBOptionsSendWelcome, ui.Tab4CBOptionsSendGoodbye, ui.Tab4CBOptionsRequireOptOut})
        QVERIFY(!box->isEnabled());
    // A disabled box still shows its value: requiring an opt-out is on for this internal list
    // though it can't be changed.
    QVERIFY(ui.Tab4CBOptionsRequireOptOut->isChecked());
    QVERIFY(ui.Tab4BBDeleteRecord->isEnabled());
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabLists).toString(), QString("News"));
    QCOMPARE(f.Status(DBStatusKey::UnsavedActionsTabLists).toBool(), false);

    QVERIFY(f.window->ShowRecord(MainPage::MailingLists, "TheNews"));
    QTRY_COMPARE(ui.Tab4STRecordStatistics->text(), QString("1 member: 1 subscriber, 0 opt-in, 0 opt-out"));
    // Leaving an internal list has to enable the options again, since the same three boxes serve
    // every list.
    for (CheckBox* box : {ui.Tab4CBOptionsSendWelcome, ui.Tab4CBOptionsSendGoodbye, ui.Tab4CBOptionsRequireOptOut})
        QVERIFY(box->isEnabled());

    // The last list cannot be deleted: by the table, not the list box.
    QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists WHERE Label <> 'TheNews'"));
    // The rows were deleted by SQL with no refresh after it, so the list box had no occasion to
    // learn that one list is left.
    QVERIFY(f.window->ShowRecord(MainPage::MailingLists, "TheNews"));
    QVERIFY(!ui.Tab4BBDeleteRecord->isEnabled());
    QVERIFY(ui.Tab4BBTasks->isEnabled());
}

// Percentages are sent / total, rounded: 2 of 3 gives 67. As soon as the failed field holds an
// address, the line gives delivered and failed counts instead.
void RecordDisplayTest::archiveStatistics_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("buttons");
    // Blue is a completed mailing without failures, red a completed one with failures. Paused and
    // running are green, and a failure doesn't change that for the paused row.
    const QColor red(255, 0, 0), green(0, 153, 114), blue(22, 62, 255);
    QTest::newRow("completed") << "OK" << "250" << "250" << "" << ""
                               << "Status: Completed | 250 recipients (100 % processed)" << blue << true;
    QTest::newRow("failures") << "OK" << "200" << "50" << "" << "x@example.org|"
                              << "Status: Completed | 200 recipients (0 delivered, 1 failed)" << red << true;
    QTest::newRow("paused, both") << "PAUSED" << "3" << "1" << "a@example.org|" << "b@example.org|"
                                  << "Status: Paused | 3 recipients (0 delivered, 1 failed)" << green << true;
    // The one row with the buttons off: a mailing that is being sent can be neither deleted nor
    // given a task.
    QTest::newRow("running") << "ACTIVE" << "3" << "2" << "a@example.org|" << ""
                             << "Status: Running | 3 recipients (67 % processed)" << green << false;
    // A total of zero must give 0 % and not a division by zero.
    QTest::newRow("no messages") << "OK" << "0" << "0" << "" << ""
                                 << "Status: Completed | 0 recipients (0 % processed)" << blue << true;
    // The total as the row holds it, as the delivery report shows it.
    QTest::newRow("not a number") << "OK" << "many" << "5" << "" << ""
                                  << "Status: Completed | many recipients (0 % processed)" << blue << true;
}

void RecordDisplayTest::archiveStatistics() {
    QFETCH(QString, status);
    QFETCH(QString, total);
    QFETCH(QString, sent);
    QFETCH(QString, pending);
    QFETCH(QString, failed);
    QFETCH(QString, line);
    QFETCH(QColor, colour);
    QFETCH(bool, buttons);
    QVERIFY(RecordFixture::AddArchive("A", status, "USER", "None", total, sent, pending, failed));
    QVERIFY(f.window->ShowRecord(MainPage::MailingArchive, "A"));
    const WMainControls& ui = f.ui();
    QCOMPARE(ui.Tab5STRecordStatistics->text(), line);
    // The colour is read from the label's palette, so it has to be set there under WindowText to
    // be found.
    QCOMPARE(ui.Tab5STRecordStatistics->palette().color(QPalette::WindowText), colour);
    QCOMPARE(ui.Tab5BBDeleteRecords->isEnabled(), buttons);
    QCOMPARE(ui.Tab5BBTasks->isEnabled(), buttons);
    // The field holds the HTML as source text. If it were rendered, the plain text would be "HTML"
    // without the tags.
    QCOMPARE(ui.Tab5TAMessageBodyHTML->toPlainText(), QString("<p>HTML</p>"));
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabArchive).toString(), QString("A"));
}

// Follows the count of profiles per language through changing data. Each expected line differs
// from the one before, so a stale count can't pass for a new one.
void RecordDisplayTest::languageStatistics() {
    QVERIFY(RecordFixture::AddLanguage("English"));
    const WMainControls& ui = f.ui();
    QVERIFY(f.window->ShowRecord(MainPage::Languages, "English"));
    // The profiles are counted aside: a sign stands in the line until they arrive.
    QCOMPARE(ui.Tab6STRecordStatistics->text(), SayProject::PleaseWaitDBAccessShort());
    // With no profiles there is no total to take a share of, so the line is empty. "0 profiles (0
    // %)" is kept for the case further down where profiles exist but none has this language.
    QTRY_COMPARE(ui.Tab6STRecordStatistics->text(), QString());  // no profiles at all
    QVERIFY(!ui.Tab6BBDeleteRecord->isEnabled());              // the last language
    QCOMPARE(ui.Tab6TARecordOptInRequestBody->toPlainText(), QString("Body of English"));

    QVERIFY(RecordFixture::AddLanguage("German"));
    // The total covers all three profiles, the blocked one included: one English of three gives 33
    // %.
    QVERIFY(RecordFixture::AddProfile("a@example.org", "", "OK", 1, "A", "A", "English"));
    QVERIFY(RecordFixture::AddProfile("b@example.org", "", "BLOCKED", 1, "B", "B", "German"));
    QVERIFY(RecordFixture::AddProfile("c@example.org", "", "OK", 1, "C", "C", "german"));
    QVERIFY(f.window->ShowRecord(MainPage::Languages, "English"));
    QTRY_COMPARE(ui.Tab6STRecordStatistics->text(),
                 QString("1 profile with this language preset (33 % of total profiles)."));
    QVERIFY(ui.Tab6BBDeleteRecord->isEnabled());
    // A language shown before the count of the one before arrived gets its own count only,
    // also where the language shown again has a count of its own coming.
    QVERIFY(f.window->ShowRecord(MainPage::Languages, "German"));
    QVERIFY(f.window->ShowRecord(MainPage::Languages, "English"));
    // Changing the rows between two displays of English makes the two counts differ: the earlier
    // one may have found 1 profile, the later one has to find 0 of 3. The line must end on the
    // later.
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "UPDATE UserProfiles SET Language = 'German'"));
    QVERIFY(f.window->ShowRecord(MainPage::Languages, "English"));
    QTRY_COMPARE(ui.Tab6STRecordStatistics->text(),
                 QString("0 profiles with this language preset (0 % of total profiles)."));
    QVERIFY(f.window->ShowRecord(MainPage::Languages, "German"));
    QTRY_COMPARE(ui.Tab6STRecordStatistics->text(),
                 QString("3 profiles with this language preset (100 % of total profiles)."));
    QVERIFY(
        ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles WHERE EMailAddress = 'a@example.org'"));
    QVERIFY(RecordFixture::AddProfile("a@example.org", "", "OK", 1, "A", "A", "English"));
    // Together with the row just added, a and b are now English while c stays German: 2 of 3,
    // rounded to 67 %.
    QVERIFY(ProfileRowsByHand::Exec(
        App().DBUserProfiles, "UPDATE UserProfiles SET Language = 'English' WHERE EMailAddress <> 'c@example.org'"));
    QVERIFY(f.window->ShowRecord(MainPage::Languages, "English"));
    QTRY_COMPARE(ui.Tab6STRecordStatistics->text(),
                 QString("2 profiles with this language preset (67 % of total profiles)."));
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabLanguages).toString(), QString("English"));
    QCOMPARE(f.Status(DBStatusKey::UnsavedActionsTabLanguages).toBool(), false);
}

// A template without its digits has no places for the numbers. The lines must then come out in the
// English wording with the numbers in it, not as the digitless text.
void RecordDisplayTest::translationWithoutMarkerDigits() {
    QVERIFY(RecordFixture::AddList("News"));
    QVERIFY(RecordFixture::AddLanguage("English"));
    QVERIFY(RecordFixture::AddArchive("A", "PAUSED", "USER", "None", "4", "1"));
    QVERIFY(RecordFixture::AddProfile("a@example.org", Entry("News", "OPTIN"), "OK", 1, "A", "A", "English"));
    // The German catalogue in force, with a translation on top that lost the digits.
    QVERIFY(InstallTranslations("de") > 0);
    DigitlessTranslator translator;
    // Installed after the German catalogue and therefore asked before it.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QVERIFY(f.window->ShowRecord(MainPage::MailingLists, "News"));
    QVERIFY(f.window->ShowRecord(MainPage::Languages, "English"));
    QVERIFY(f.window->ShowRecord(MainPage::MailingArchive, "A"));
    // Both are removed before the checks, since a failing check leaves the function and would
    // leave later tests with German texts.
    QCoreApplication::removeTranslator(&translator);
    RemoveTranslations();
    const WMainControls& ui = f.ui();
    QTRY_COMPARE(ui.Tab4STRecordStatistics->text(), QString("1 member: 0 subscribers, 1 opt-in, 0 opt-out"));
    QTRY_COMPARE(ui.Tab6STRecordStatistics->text(),
                 QString("1 profile with this language preset (100 % of total profiles)."));
    // The archive line was built while German was in force, so the word for the state is left out
    // of the comparison. The head and the numbers, 1 of 4 sent or 25 %, are checked.
    QCOMPARE(ui.Tab5STRecordStatistics->text().left(8), QString("Status: "));
    QVERIFY(ui.Tab5STRecordStatistics->text().endsWith("4 recipients (25 % processed)"));
}

// Menu positions start at 0, so "15.3" is day 14 and month 2, and "30" is position 29 of the days.
// -1 stands for no choice.
void RecordDisplayTest::schedulerDateMode_data() {
    QTest::addColumn<QString>("before");  // the mailing shown first
    QTest::addColumn<QString>("timeCode");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("15.3") << "" << "15.3" << true << 14 << 2 << -1;
    QTest::newRow("30") << "" << "30" << false << -1 << -1 << 29;
    // Day, point, month: the 10th of May, not ten and a half days.
    QTest::newRow("10.5 is a date") << "" << "10.5" << true << 9 << 4 << -1;
    QTest::newRow("unanchored") << "" << "on 1.6 each year" << true << 0 << 5 << -1;
    // Relative codes run from 1 to 365. 0, an empty code and 366 stay in relative mode but choose
    // no entry.
    QTest::newRow("0") << "" << "0" << false << -1 << -1 << -1;
    QTest::newRow("empty") << "" << "" << false << -1 << -1 << -1;
    QTest::newRow("366") << "" << "366" << false << -1 << -1 << -1;
    // The mailing before left the menus on April. The month has to change before the day is
    // chosen, or a day menu cut to 30 entries would have no position 30.
    QTest::newRow("31st after a 30-day month") << "15.4" << "31.1" << true << 30 << 0 << -1;
    // February has to offer 29 days, because the code names no year.
    QTest::newRow("29.2 after November") << "30.11" << "29.2" << true << 28 << 1 << -1;
    // The parts are judged separately: day 5 is chosen although there is no month 13, and March
    // from the mailing before must not remain.
    QTest::newRow("month 13") << "15.3" << "5.13" << true << 4 << -1 << -1;
    QTest::newRow("relative after date") << "15.3" << "7" << false << -1 << -1 << 6;
}

// Shows M, after B where the row asks for it, and checks that exactly one of the two date modes is
// active, with its menus enabled and the other's disabled and without a choice.
void RecordDisplayTest::schedulerDateMode() {
    QFETCH(QString, before);
    QFETCH(QString, timeCode);
    QFETCH(bool, absolute);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, days);
    QVERIFY(RecordFixture::AddList("News"));
    QVERIFY(RecordFixture::AddList("Offers"));
    QVERIFY(RecordFixture::AddLanguage("English"));
    // B belongs to another list, so "News" in the menu at the end can't be left over from it.
    QVERIFY(RecordFixture::AddScheduled("B", before.isEmpty() ? "1" : before, "None", "Offers"));
    QVERIFY(RecordFixture::AddScheduled("M", timeCode));
    f.window->RefreshTabs({.scheduler = true});
    const WMainControls& ui = f.ui();
    if (!before.isEmpty()) QVERIFY(f.window->ShowRecord(MainPage::Scheduler, "B"));
    QVERIFY(f.window->ShowRecord(MainPage::Scheduler, "M"));
    QCOMPARE(ui.Tab8RBAbsoluteDate->isChecked(), absolute);
    QCOMPARE(ui.Tab8RBRelativeDate->isChecked(), !absolute);
    QCOMPARE(ui.Tab8PMDay->isEnabled(), absolute);
    QCOMPARE(ui.Tab8PMMonth->isEnabled(), absolute);
    QCOMPARE(ui.Tab8PMDays->isEnabled(), !absolute);
    const QColor black(0, 0, 0), grey(160, 160, 160);
    // The label of the active mode is black and the other grey, in step with the menus that are
    // enabled.
    QCOMPARE(ui.Tab8STAbsoluteDate->palette().color(QPalette::WindowText), absolute ? black : grey);
    QCOMPARE(ui.Tab8STRelativeDate->palette().color(QPalette::WindowText), absolute ? grey : black);
    QCOMPARE(ui.Tab8PMDay->currentIndex(), day);
    QCOMPARE(ui.Tab8PMMonth->currentIndex(), month);
    QCOMPARE(ui.Tab8PMDays->currentIndex(), days);
    QCOMPARE(ui.Tab8PMMonth->count(), 12);
    // Fixes the base of the month positions above: January at 0 makes each position the month
    // number less one.
    QCOMPARE(ui.Tab8PMMonth->itemText(0), QString("January"));
    QCOMPARE(ui.Tab8PMDays->count(), 365);
    QCOMPARE(ui.Tab8PMMailingList->currentText(), QString("News"));
    QCOMPARE(ui.Tab8PMMailingLanguage->currentText(), QString("English"));
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabScheduler).toString(), QString("M"));
    QCOMPARE(f.Status(DBStatusKey::UnsavedActionsTabScheduler).toBool(), false);
}

// Shows records with different attachments one after another and checks the rows of the list, the
// files unpacked to the work folder and that nothing of the record before remains.
void RecordDisplayTest::attachmentRowsAndFolders() {
    // Packed out of order on purpose for the sorting check. 5243 and 5242 bytes are 5.1201 and
    // 5.1191 KB, so both read 5.12, and the empty file must still get a row.
    const QByteArray first = RecordFixture::Packed(
        {{"programme.pdf", 1572864}, {"notes.txt", 100}, {"b.bin", 5243}, {"a.bin", 5242}, {"empty", 0}});
    const QByteArray second = RecordFixture::Packed({{"other.txt", 1048576}});
    QVERIFY(RecordFixture::AddTemplate("First", first));
    QVERIFY(RecordFixture::AddTemplate("Second", second));
    QVERIFY(RecordFixture::AddTemplate("Third", "NONE"));
    QVERIFY(RecordFixture::AddScheduled("S", "1", second));
    QVERIFY(RecordFixture::AddArchive("A", "OK", "USER", first));
    const WMainControls& ui = f.ui();
    const int errorsBefore = int(f.ErrorLines().size());
    QVERIFY(f.window->ShowRecord(MainPage::Templates, "First"));
    // Sorted by file name: by size or by the shown text "0 bytes | empty" would come first. Sizes
    // use 1024 as the step, so 1572864 bytes are 1.50 MB and 100 stay in bytes.
    QCOMPARE(RecordFixture::Column(ui.Tab7LBAttachments, 0),
             (QStringList{"5.12 KB | a.bin", "5.12 KB | b.bin", "0 bytes | empty", "100 bytes | notes.txt",
                          "1.50 MB | programme.pdf"}));
    // The cell shows size and name together; the bare file name is kept as its tag, so it needn't
    // be cut out of the text.
    QCOMPARE(RecordPages::CellTag(ui.Tab7LBAttachments, 4, 0).toString(), QString("programme.pdf"));
    QCOMPARE(RecordFixture::FolderNames("CurrentTemplate/Attachments"),
             (QStringList{"a.bin", "b.bin", "empty", "notes.txt", "programme.pdf"}));
    QCOMPARE(QFileInfo(Paths::Workspace() + "/CurrentTemplate/Attachments/programme.pdf").size(), 1572864);

    QVERIFY(f.window->ShowRecord(MainPage::Templates, "Second"));
    QCOMPARE(RecordFixture::Column(ui.Tab7LBAttachments, 0), QStringList{"1.00 MB | other.txt"});
    QCOMPARE(RecordFixture::FolderNames("CurrentTemplate/Attachments"), QStringList{"other.txt"});
    // "NONE" in capitals means no attachments and is not read as a damaged package: the list is
    // empty but usable, and the error count at the end stays the same.
    QVERIFY(f.window->ShowRecord(MainPage::Templates, "Third"));
    QCOMPARE(ui.Tab7LBAttachments->rowCount(), 0);
    QVERIFY(ui.Tab7LBAttachments->isEnabled());
    QVERIFY(RecordFixture::FolderNames("CurrentTemplate/Attachments").isEmpty());

    QVERIFY(f.window->ShowRecord(MainPage::Scheduler, "S"));
    QCOMPARE(RecordFixture::Column(ui.Tab8LBAttachments, 0), QStringList{"1.00 MB | other.txt"});
    QCOMPARE(RecordFixture::FolderNames("CurrentScheduledMailing/Attachments"), QStringList{"other.txt"});
    QVERIFY(f.window->ShowRecord(MainPage::MailingArchive, "A"));
    QCOMPARE(RecordFixture::FolderNames("CurrentArchive/Attachments").size(), 5);
    // Unpacking must leave nothing behind in the temporary folder, whichever page asked for it.
    QVERIFY(RecordFixture::FolderNames("Temporary").isEmpty());
    QCOMPARE(f.ErrorLines().size(), errorsBefore);
}

// Attachments that can't be unpacked don't make the record fail: ShowRecord() returns true, the
// other fields and the key are set, and the log gets one line.
void RecordDisplayTest::unreadableAttachmentsShowTheRest() {
    QVERIFY(RecordFixture::AddTemplate("Good", RecordFixture::Packed({{"a.txt", 3}})));
    // The data starts like a ZIP file and then breaks off into text, so a look at the first bytes
    // won't reveal the damage. The space after \x04 ends the escape; without it the letters "da"
    // would be read as further hex digits.
    QVERIFY(RecordFixture::AddTemplate("Broken", QByteArray("PK\x03\x04 damaged beyond repair"), "Still shown"));
    // Puts a.txt into the work folder first, so the empty folder below shows that the files of the
    // record before are removed even when the new ones can't be unpacked.
    QVERIFY(f.window->ShowRecord(MainPage::Templates, "Good"));
    const int errorsBefore = int(f.ErrorLines().size());
    QVERIFY(f.window->ShowRecord(MainPage::Templates, "Broken"));
    QCOMPARE(f.ui().Tab7TFRecordSubject->text(), QString("Still shown"));
    QCOMPARE(f.ui().Tab7LBAttachments->rowCount(), 0);
    QVERIFY(RecordFixture::FolderNames("CurrentTemplate/Attachments").isEmpty());
    QCOMPARE(f.ErrorLines().size(), errorsBefore + 1);
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabTemplates).toString(), QString("Broken"));
}

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file, so the moc output has to be included after it.
QTEST_MAIN(RecordDisplayTest)
#include "record_display_test.moc"
