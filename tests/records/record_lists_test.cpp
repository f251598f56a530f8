// The record lists of the main window's pages: rows, texts and tags, count labels,
// order, the selection across a refresh, unsaved edits kept, and the form resets.
#include "records/RecordFixture.h"
#include "support/ProfileRowsByHand.h"

#include "pages/WMainTexts.h"
#include "texts/SayProject.h"

#include <QtTest>

// Checks how the main window's pages turn database records into list rows, form fields and status
// entries, using one fixture whose databases and window stay open for the whole run. A typical
// test adds records through the fixture, refreshes or resets a page, then compares the controls
// and DBStatus with literal expectations. Because the window and databases are shared, init
// empties the tables and clears the unsaved flags before a test starts. Records added straight to
// a database reach the lists through a refresh, so the refresh has to come between adding and
// comparing.
class RecordListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    // QtTest pairs a slot with the one of the same name plus _data: the data slot fills a table
    // and the test runs once per row, with init before each run. Renaming one of the two breaks
    // the pair.
    void countLabels_data();
    void countLabels();
    void profileRows();
    void labelsInTheUsersOrder();
    void archiveRows();
    void schedulerRulesAndOrder();
    void selectionFollowsTheRecord();
    void unsavedEditsSurviveARefresh();
    void mailingPageResets();
    void dataExchangeReset();
    void recordPageResets_data();
    void recordPageResets();
    void otherPagesChangeNothing();

private:
    void Refresh(int page);
    RecordFixture f;
};

// QtTest runs this once before the first test. If the fixture does not open, the remaining tests
// are not run, so they need not check it themselves.
void RecordListsTest::initTestCase() { QVERIFY(f.Open()); }

// Runs before each test and before each data row, so a row with 1,234 records leaves none for the
// next one. The order matters: tables first, then the unsaved flags, then the refresh that carries
// the empty tables into the controls.
void RecordListsTest::init() {
    for (Database* db : RecordFixture::Connections()) QVERIFY(db->IsOpen());
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
    QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages"));
    QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
    QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
    QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
    // Must come before the refresh: a page flagged as unsaved keeps its form across a refresh, so
    // a leftover flag would carry edits of the previous test into this one. Status entries with
    // other names are not touched here.
    for (const QString& key : DBStatusKey::All())
        if (key.startsWith(u"UnsavedActions")) f.window->DBStatus.insert(key, false);
    f.window->RefreshTabs(RecordPages::Flags::AllPages());
    QVERIFY(RecordFixture::ProfileListRead());
    QVERIFY(f.ErrorLines().isEmpty());
}

// Refreshes one page, by page number 2..9.
void RecordListsTest::Refresh(int page) {
    RecordPages::Flags flags;
    // The position in this array is the page number minus 2, so the entries must stay in page
    // order. Page 7 takes byPage[5], the templates flag. A number outside 2 to 9 would index past
    // the array.
    bool* const byPage[] = {&flags.mailing,   &flags.userProfiles, &flags.lists,     &flags.archive,
                            &flags.languages, &flags.templates,    &flags.scheduler, &flags.dataExchange};
    *byPage[page - 2] = true;
    f.window->RefreshTabs(flags);
    // A failing QVERIFY returns from this helper only. The test is then marked as failed, but the
    // calling test function continues with its next line.
    QVERIFY(RecordFixture::ProfileListRead());
}

void RecordListsTest::countLabels_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("label");
    // Five pages with three counts each give 15 runs. The counts cover the plural for zero, the
    // singular for one and the comma that groups thousands; the languages page, number 6, is not
    // among them.
    for (int page : {3, 4, 5, 7, 8}) {
        QTest::addRow("page %d, none", page) << page << 0 << "0 records in database.";
        QTest::addRow("page %d, one", page) << page << 1 << "1 record in database.";
        QTest::addRow("page %d, 1234", page) << page << 1234 << "1,234 records in database.";
    }
}

void RecordListsTest::countLabels() {
    QFETCH(int, page);
    QFETCH(int, count);
    QFETCH(QString, label);
    Database* db = page == 3 ? &App().DBUserProfiles
                 : page == 4 ? &App().DBMailingLists
                 : page == 5 ? &App().DBMailArchive
                 : page == 7 ? &App().DBMailingTemplates
                             : &App().DBScheduler;
    // One transaction around the inserts spares a separate commit for each of up to 1,234 records.
    // It must be committed before the refresh below. With a count of 0 it is simply empty.
    QVERIFY(db->Begin());
    for (int i = 0; i < count; ++i) {
        // Pads the number to five digits, so 7 becomes R00007 and 1233 becomes R01233. The keys
        // are therefore distinct and of equal length.
        const QString key = QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0'));
        // The conditional chain runs just the helper of the chosen page. For the scheduler the day
        // count stays within 1 to 365: i = 364 gives 365 and i = 365 starts again at 1, so codes
        // repeat while the keys stay distinct.
        const bool ok = page == 3   ? RecordFixture::AddProfile(key + QStringLiteral("@example.org"))
                        : page == 4 ? RecordFixture::AddList(key)
                        : page == 5 ? RecordFixture::AddArchive(key, "OK", "USER")
                        : page == 7 ? RecordFixture::AddTemplate(key)
                                    : RecordFixture::AddScheduled(key, QString::number(i % 365 + 1));
        QVERIFY(ok);
    }
    QVERIFY(db->Commit());
    Refresh(page);
    // Indexed by page number minus 3. The pair of null pointers holds the place of page 6, so that
    // page 7 finds its controls at index 4 and page 8 at index 5; the data rows do not use page 6.
    const QList<QPair<Label*, QTableView*>> controls = {
        {f.ui().Tab3STDBContents, f.ui().Tab3LBRecords}, {f.ui().Tab4STDBContents, f.ui().Tab4LBRecords},
        {f.ui().Tab5STDBContents, f.ui().Tab5LBRecords}, {nullptr, nullptr},
        {f.ui().Tab7STDBContents, f.ui().Tab7LBRecords}, {f.ui().Tab8STDBContents, f.ui().Tab8LBRecords}};
    const auto [countLabel, list] = controls[page - 3];
    QCOMPARE(countLabel->text(), label);
    QCOMPARE(RecordPages::RowCount(list), count);
    // With no record selected before, filling the list must not select one by itself.
    QCOMPARE(RecordPages::SelectedRow(list), -1);
}

void RecordListsTest::profileRows() {
    // The subscriptions are one string of name, status and time, each entry ended by a bar. Bad
    // has an unknown status and Late has a time that is no date, and both are expected to be
    // missing from the text of column 4; the other three stay in stored order.
    QVERIFY(RecordFixture::AddProfile(
        "solo@example.org",
        "News,OK,2024-01-01 10:00:00|Offers,OPTIN,2024-01-02 10:00:00|Bad,MAYBE,2024-01-01 10:00:00|"
        "Gone,OPTOUT,2024-01-03 10:00:00|Late,OK,yesterday|",
        "OK", 87, "", "Solo"));
    QVERIFY(RecordFixture::AddProfile("first@example.org", "", "DISABLED", 40, "Ann", "", "English",
                                      "2023-12-31 23:59:59"));
    Refresh(3);
    ModelListbox* list = f.ui().Tab3LBRecords;
    QCOMPARE(list->rowCount(), 2);
    // The score is shown for the active profile only: 87 appears with OK, while the 40 stored with
    // the disabled profile does not. The cell tags checked below follow the same rule, with 87 for
    // the first row and -1 for the second.
    QCOMPARE(RecordFixture::Column(list, 0), (QStringList{"OK 87°", "DISABLED"}));
    QCOMPARE(RecordFixture::Column(list, 1), (QStringList{"solo@example.org", "first@example.org"}));
    // The two name parts are not joined alike when one is empty. Without a first part the row
    // shows Solo with no leading space, but without a second part Ann keeps its trailing space.
    QCOMPARE(RecordFixture::Column(list, 2), (QStringList{"Solo", "Ann "}));
    QCOMPARE(RecordFixture::Column(list, 3),
             (QStringList{QLocale().toString(QDate(2024, 5, 6), QLocale::ShortFormat),
                          QLocale().toString(QDate(2023, 12, 31), QLocale::ShortFormat)}));
    QCOMPARE(RecordFixture::Column(list, 4),
             (QStringList{"News → Okay | Offers → Opt-In | Gone → Opt-Out", ""}));
    QCOMPARE(RecordPages::CellTag(list, 0, 0).toString(), QString("87"));
    QCOMPARE(RecordPages::CellTag(list, 1, 0).toInt(), -1);
    // The cell shows a short date in the user's locale, while its tag keeps the full stored time,
    // so the time of day is still available from the row.
    QCOMPARE(RecordPages::CellTag(list, 0, 3).toString(), QString("2024-05-06 07:08:09"));

    // The same builder makes the row of a saved profile.
    const RecordQueries::ProfileRow built = RecordQueries::BuildProfileRow(
        "solo@example.org", "", "Solo", "News,OK,2024-01-01 10:00:00|", "OK", 87, "2024-05-06 07:08:09");
    // The built row was given just the News subscription, so its list text would differ from the
    // one on screen. State and name come from equal input and must match.
    QCOMPARE(built.stateText, RecordPages::CellText(list, 0, 0));
    QCOMPARE(built.name, RecordPages::CellText(list, 0, 2));

    // The form's choices: lists and languages of the databases, none chosen; the filter
    // pop-ups are enabled because profiles exist.
    QVERIFY(RecordFixture::AddList("News"));
    QVERIFY(RecordFixture::AddLanguage("English"));
    Refresh(3);
    QCOMPARE(RecordFixture::Column(f.ui().Tab3LBRecordLists, 0), QStringList{"News"});
    QCOMPARE(RecordFixture::PopupEntries(f.ui().Tab3PMRecordLanguage), QStringList{"English"});
    QCOMPARE(f.ui().Tab3PMRecordLanguage->currentIndex(), -1);
    QVERIFY(f.ui().Tab3PMFilterTarget->isEnabled());
    QCOMPARE(RecordFixture::PopupEntries(f.ui().Tab3PMRecordStatus),
             (QStringList{"Active", "Disabled", "Blocked"}));
}

// Labels in the user's order of letters (digits first, Ä beside A), letter case
// ignored; labels that differ only in letter case keep the stored order.
void RecordListsTest::labelsInTheUsersOrder() {
    // The labels are added with b before B and a before A, yet the expected order has the capitals
    // first. The order among labels that differ only in case is therefore not the order of
    // insertion.
    const QStringList labels = {"b", "B", "1", "a", "A", "Z9", "10", QString::fromUtf8("Äb")};
    const QStringList ordered = {"1", "10", "A", "a", QString::fromUtf8("Äb"), "B", "b", "Z9"};
    for (const QString& label : labels) {
        QVERIFY(RecordFixture::AddList(label));
        // Only B becomes the default language. This lets the check of the languages page show that
        // the suffix is added to one row and does not disturb the order.
        QVERIFY(RecordFixture::AddLanguage(label, label == u"B"));
        QVERIFY(RecordFixture::AddTemplate(label));
    }
    f.window->RefreshTabs({.lists = true, .languages = true, .templates = true});
    QCOMPARE(RecordFixture::Column(f.ui().Tab4LBRecords, 1), ordered);
    // The first column numbers the rows by their place in the sorted list, so it runs from 1 to 8
    // whatever order the labels were added in.
    QCOMPARE(RecordFixture::Column(f.ui().Tab4LBRecords, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    QCOMPARE(RecordFixture::Column(f.ui().Tab7LBRecords, 1), ordered);
    QCOMPARE(RecordFixture::Column(f.ui().Tab6LBRecords, 0),
             (QStringList{"1", "10", "A", "a", QString::fromUtf8("Äb"), "B (default language)", "b", "Z9"}));
    // The tag carries the bare label even where the cell reads B (default language). Code that
    // needs the record's key must take the tag, not the text.
    for (int row = 0; row < ordered.size(); ++row)
        QCOMPARE(RecordPages::CellTag(f.ui().Tab6LBRecords, row, 0).toString(), ordered[row]);
}

void RecordListsTest::archiveRows() {
    const QByteArray packed = RecordFixture::Packed({{"a.txt", 10}});
    struct Row {
        const char* id;
        const char* status;
        const char* origin;
        QVariant attachments;
        const char* number;
        bool mark;
    };
    // The number cell joins the row's position with the status, with SCHED_ in front when the
    // origin is SCHEDULER, and PAUSED is shortened to PAUSE. The word none in any letter case, as
    // text or as bytes, and a null value mean no attachments. Empty bytes do count as attachments,
    // so A5 expects the mark.
    const QList<Row> rows = {
        {"A1", "OK", "USER", QStringLiteral("None"), "1 (OK)", false},
        {"A2", "OK", "SCHEDULER", QStringLiteral("NONE"), "2 (SCHED_OK)", false},
        {"A3", "ACTIVE", "USER", QVariant(), "3 (ACTIVE)", false},
        {"A4", "ACTIVE", "SCHEDULER", packed, "4 (SCHED_ACTIVE)", true},
        {"A5", "PAUSED", "USER", QByteArray(), "5 (PAUSE)", true},
        {"A6", "PAUSED", "SCHEDULER", QByteArray("none"), "6 (SCHED_PAUSE)", false},
    };
    for (const Row& r : rows) QVERIFY(RecordFixture::AddArchive(r.id, r.status, r.origin, r.attachments));
    Refresh(5);
    Listbox* list = f.ui().Tab5LBRecords;
    QCOMPARE(list->rowCount(), rows.size());
    const QLocale locale;
    // Date and time are formatted with the locale of the running machine, as the page is expected
    // to do, so the comparison does not depend on one region's format.
    const QString date = locale.toString(QDate(2024, 3, 4), QLocale::ShortFormat) + u' ' +
                         locale.toString(QTime(5, 6, 7), QLocale::ShortFormat);
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(RecordPages::CellText(list, i, 0), QString::fromLatin1(rows[i].number));
        // The tags hold the stored values: the plain status here, without position or SCHED_, and
        // the identifier in column 1.
        QCOMPARE(RecordPages::CellTag(list, i, 0).toString(), QString::fromLatin1(rows[i].status));
        QCOMPARE(RecordPages::CellText(list, i, 1), date);
        QCOMPARE(RecordPages::CellTag(list, i, 1).toString(), QString::fromLatin1(rows[i].id));
        QCOMPARE(RecordPages::CellText(list, i, 2), QString("News → English"));
        QCOMPARE(RecordPages::CellText(list, i, 3), QString("Subject"));
        QCOMPARE(RecordPages::CellText(list, i, 4), rows[i].mark ? QString("✔") : QString());
        if (rows[i].mark) QCOMPARE(list->item(i, 4)->textAlignment(), int(Qt::AlignCenter));
    }
}

void RecordListsTest::schedulerRulesAndOrder() {
    // Stored in a scrambled order; listed fixed dates first (leap-year calendar), then
    // invalid dates and other codes, then the day counts by number.
    const QList<QPair<QString, QString>> stored = {
        {"S01", "30"},   {"S02", "1.3"}, {"S03", "365"},  {"S04", "29.2"},  {"S05", "5.13"},
        {"S06", "1"},    {"S07", "28.2"}, {"S08", "abc"}, {"S09", "15.3"}, {"S10", "2"},
        {"S11", "31.12"}, {"S12", "x1.6y"}};
    for (const auto& [id, code] : stored) {
        // S03 alone gets packed attachments. Its code 365 puts it in the last row, so the mark is
        // expected in row 11 and not in row 10.
        const QVariant attachments = id == u"S03" ? QVariant(RecordFixture::Packed({{"a", 1}})) : QVariant("None");
        QVERIFY(RecordFixture::AddScheduled(id, code, attachments));
    }
    Refresh(8);
    Listbox* list = f.ui().Tab8LBRecords;
    QCOMPARE(RecordFixture::Column(list, 0),
             (QStringList{"28. February", "29. February", "1. March", "15. March", "1. June", "31. December", "5.13",
                          "abc", "1 day after subscription", "2 days after subscription",
                          "30 days after subscription", "365 days after subscription"}));
    const QStringList ids = {"S07", "S04", "S02", "S09", "S12", "S11", "S05", "S08", "S06", "S10", "S01", "S03"};
    for (int row = 0; row < ids.size(); ++row) {
        QCOMPARE(RecordPages::CellTag(list, row, 0).toString(), ids[row]);
        // The result is used without comparing it to end(), which holds because the twelve
        // identifiers in ids are the same twelve as in stored. An identifier added to ids must be
        // added to stored as well.
        const auto entry =
            std::find_if(stored.begin(), stored.end(), [&](const auto& p) { return p.first == ids[row]; });
        const QString code = entry->second;
        // The row tag keeps the code exactly as stored. For S12 that is x1.6y, although the cell
        // shows 1. June.
        QCOMPARE(RecordPages::RowTag(list, row).toString(), code);
    }
    QCOMPARE(RecordPages::CellText(list, 0, 1), QString("News → English"));
    QCOMPARE(RecordPages::CellText(list, 11, 3), QString("✔"));
    QCOMPARE(RecordPages::CellText(list, 10, 3), QString());
}

void RecordListsTest::selectionFollowsTheRecord() {
    for (const char* label : {"T1", "T2", "T3", "T4", "T5"}) QVERIFY(RecordFixture::AddTemplate(label));
    Refresh(7);
    Listbox* list = f.ui().Tab7LBRecords;
    // Row 2 is T3, as rows count from 0. The refresh that follows must keep this row and leave T3
    // as the key in DBStatus.
    RecordPages::SelectRow(list, 2);
    Refresh(7);
    QCOMPARE(RecordPages::SelectedRow(list), 2);
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabTemplates).toString(), QString("T3"));

    // A row inserted before the selected one: the same record stays selected and shown.
    QVERIFY(RecordFixture::AddTemplate("T0"));
    Refresh(7);
    // T0 sorts to the front and moves T3 from row 2 to row 3. If the position were kept instead of
    // the key, T2 would now be selected.
    QCOMPARE(RecordPages::SelectedRow(list), 3);
    QCOMPARE(RecordPages::CellText(list, 3, 1), QString("T3"));
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabTemplates).toString(), QString("T3"));
    QCOMPARE(f.ui().Tab7TFRecordLabel->text(), QString("T3"));

    // The selected record deleted: the kept position decides.
    QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates WHERE Label = 'T3'"));
    Refresh(7);
    // After the deletion the list is T0, T1, T2, T4, T5. Position 3, where T3 was, now holds T4,
    // so the form shows T4.
    QCOMPARE(RecordPages::SelectedRow(list), 3);
    QCOMPARE(f.ui().Tab7TFRecordLabel->text(), QString("T4"));

    // The last row deleted while selected: nothing selected, the form reset.
    RecordPages::SelectRow(list, 4);
    Refresh(7);
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabTemplates).toString(), QString("T5"));
    QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates WHERE Label = 'T5'"));
    Refresh(7);
    QCOMPARE(list->rowCount(), 4);
    // T5 was in row 4, and the four remaining rows end at row 3. The kept position no longer
    // exists, and the selection is not moved to the new last row. The stored key must be emptied
    // too, or it would name a deleted record.
    QCOMPARE(RecordPages::SelectedRow(list), -1);
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabTemplates).toString(), QString());
    QVERIFY(!f.ui().Tab7TFRecordLabel->isEnabled());
    QCOMPARE(f.ui().Tab7TFRecordLabel->text(), QString());
}

void RecordListsTest::unsavedEditsSurviveARefresh() {
    QVERIFY(RecordFixture::AddList("News"));
    QVERIFY(RecordFixture::AddLanguage("English"));
    QVERIFY(RecordFixture::AddLanguage("German"));
    QVERIFY(RecordFixture::AddTemplate("Base"));
    QVERIFY(RecordFixture::AddScheduled("S1", "15.3"));
    QVERIFY(RecordFixture::AddScheduled("S2", "30"));
    Refresh(8);
    RecordPages::SelectRow(f.ui().Tab8LBRecords, 0);
    // Shows S1 before the edits start, so that its key is in DBStatus and its values are in the
    // form. S1 is in row 0 here, because the fixed date 15.3 is listed before the 30 days of S2.
    f.window->ShowRecord(MainPage::Scheduler, "S1");
    QCOMPARE(f.ui().Tab8PMMailingLanguage->currentText(), QString("English"));

    // The user edits the form and adds an attachment.
    f.ui().Tab8TFRecordSubject->setText("Edited subject");
    f.ui().Tab8PMMailingLanguage->setCurrentIndex(f.ui().Tab8PMMailingLanguage->findText("German"));
    // This flag makes the refresh leave the form alone. The test sets it itself and does not rely
    // on the edits above to do so.
    f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabScheduler, true);
    // The file exists only in the working folder and not in the record. Loading S1 again from the
    // database would lose it, so it shows whether the refresh kept its hands off the folder.
    QVERIFY(WriteTextFile(Paths::Workspace() + "/CurrentScheduledMailing/Attachments/added.txt", "new"));

    // A template saved elsewhere refreshes the scheduler page.
    QVERIFY(RecordFixture::AddTemplate("Another"));
    // The date 1.1 sorts before 15.3, so S1 moves from row 0 to row 1 during the refresh. The
    // selection has to follow it there while the edited form stays.
    QVERIFY(RecordFixture::AddScheduled("S0", "1.1"));
    Refresh(8);
    QCOMPARE(f.ui().Tab8TFRecordSubject->text(), QString("Edited subject"));
    QCOMPARE(f.ui().Tab8PMMailingLanguage->currentText(), QString("German"));
    // The choices are renewed although the form is kept: the new template can be picked at once,
    // and the language chosen by the user is still German.
    QVERIFY(RecordFixture::PopupEntries(f.ui().Tab8PMMailingTemplate).contains("Another"));
    QCOMPARE(f.Status(DBStatusKey::UnsavedActionsTabScheduler).toBool(), true);
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabScheduler).toString(), QString("S1"));
    QCOMPARE(RecordFixture::FolderNames("CurrentScheduledMailing/Attachments"), QStringList{"added.txt"});
    QCOMPARE(f.ui().Tab8LBRecords->rowCount(), 3);
    QCOMPARE(RecordPages::CellTag(f.ui().Tab8LBRecords, RecordPages::SelectedRow(f.ui().Tab8LBRecords), 0).toString(),
             QString("S1"));

    // The record being edited deleted elsewhere: only then do the edits go, and the
    // record now at its position is shown.
    QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings WHERE Identifier = 'S1'"));
    // S0 and S2 remain, and S2 takes row 1, where S1 was. The edits have no record left to belong
    // to, so the flag is cleared, the form shows S2 and the added file is gone.
    Refresh(8);
    QCOMPARE(f.Status(DBStatusKey::UnsavedActionsTabScheduler).toBool(), false);
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabScheduler).toString(), QString("S2"));
    QCOMPARE(f.ui().Tab8TFRecordSubject->text(), QString("Subject S2"));
    QVERIFY(RecordFixture::FolderNames("CurrentScheduledMailing/Attachments").isEmpty());
}

void RecordListsTest::mailingPageResets() {
    for (const char* label : {"News", "Offers"}) QVERIFY(RecordFixture::AddList(label));
    QVERIFY(RecordFixture::AddLanguage("English"));
    f.window->ResetTabForm(MainPage::Mailings);
    const WMainControls& ui = f.ui();
    QCOMPARE(RecordFixture::PopupEntries(ui.Tab2PMMailingList), (QStringList{"News", "Offers"}));
    QCOMPARE(RecordFixture::PopupEntries(ui.Tab2PMMailingLanguage), QStringList{"English"});
    QVERIFY(RecordFixture::PopupEntries(ui.Tab2PMMailingTemplate).isEmpty());
    QCOMPARE(ui.Tab2PMMailingList->currentIndex(), -1);

    ui.Tab2PMMailingList->setCurrentIndex(1);
    ui.Tab2TFSubject->setText("Composed");
    ui.Tab2STStatistics->setText("12 recipients");
    f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabMailing, false);
    QVERIFY(RecordFixture::AddTemplate("Base"));
    // Without unsaved work, this reset drops the chosen list and the recipient count that belongs
    // to it and reads the choices again, so Base appears. The subject stays, because emptying the
    // composed mail is left to the complete reset.
    f.window->ResetTabForm(MainPage::Mailings);
    QCOMPARE(ui.Tab2PMMailingList->currentIndex(), -1);
    QCOMPARE(ui.Tab2STStatistics->text(), QString());
    QCOMPARE(ui.Tab2TFSubject->text(), QString("Composed"));
    QCOMPARE(RecordFixture::PopupEntries(ui.Tab2PMMailingTemplate), QStringList{"Base"});

    // While the mailing holds unsaved work, its chosen list and count stay as long as
    // the list exists.
    ui.Tab2PMMailingList->setCurrentIndex(1);
    ui.Tab2STStatistics->setText("12 recipients");
    f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabMailing, true);
    f.window->ResetTabForm(MainPage::Mailings);
    QCOMPARE(ui.Tab2PMMailingList->currentText(), QString("Offers"));
    QCOMPARE(ui.Tab2STStatistics->text(), QString("12 recipients"));
    // The unsaved flag is still true, but a choice cannot outlive its list. When Offers is gone,
    // the choice and its count go with it.
    QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists WHERE Label = 'Offers'"));
    f.window->ResetTabForm(MainPage::Mailings);
    QCOMPARE(ui.Tab2PMMailingList->currentIndex(), -1);
    QCOMPARE(ui.Tab2STStatistics->text(), QString());

    // The complete reset empties the mailing and its folder; a link's target survives.
    const QString outside = f.home.File("outside");
    QVERIFY(WriteTextFile(outside + "/keep.txt", "keep"));
    // The hidden file is there because a directory listing with default filters skips such names,
    // and one left behind would stay in the folder for the next mailing.
    for (const char* name : {"a.pdf", "b.txt", ".hidden"})
        QVERIFY(WriteTextFile(Paths::Workspace() + "/NewMailing/Attachments/" + name, "x"));
    // The link points to a folder outside the workspace. Emptying the attachments has to remove
    // the link itself; following it would delete keep.txt.
    QVERIFY(QFile::link(outside, Paths::Workspace() + "/NewMailing/Attachments/link"));
    ui.Tab2TPMailBodies->setCurrentIndex(1);
    ui.Tab2TAMessageBodyText->setPlainText("Body");
    f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabMailing, true);
    f.window->DBStatus.insert(DBStatusKey::MailingHasRecipients, true);
    f.window->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete);
    QVERIFY(RecordFixture::FolderNames("NewMailing/Attachments").isEmpty());
    QCOMPARE(ReadTextFile(outside + "/keep.txt"), QString("keep"));
    QCOMPARE(ui.Tab2TFSubject->text(), QString());
    QCOMPARE(ui.Tab2TAMessageBodyText->toPlainText(), QString());
    QCOMPARE(ui.Tab2TPMailBodies->currentIndex(), 0);
    QCOMPARE(f.Status(DBStatusKey::UnsavedActionsTabMailing).toBool(), false);
    // The complete reset clears the unsaved flag but leaves this entry as it was set above, so it
    // must not be taken for a reset of the mailing's whole status.
    QCOMPARE(f.Status(DBStatusKey::MailingHasRecipients).toBool(), true);
}

void RecordListsTest::dataExchangeReset() {
    for (const char* label : {"A", "B", "C"}) QVERIFY(RecordFixture::AddList(label));
    for (const char* label : {"English", "German"}) QVERIFY(RecordFixture::AddLanguage(label));
    const WMainControls& ui = f.ui();
    ui.Tab9CBImportTestRun->setChecked(true);
    f.window->ResetTabForm(MainPage::DataExchange);
    // The fixed entries sit at opposite ends: the import pop-up puts its entry after the lists and
    // a separator, the export pop-up puts All lists before them. Indexes of the same list
    // therefore differ: A is 0 for import and 2 for export.
    QCOMPARE(RecordFixture::PopupEntries(ui.Tab9PMImportList), (QStringList{"A", "B", "C", "-", "No list subscription"}));
    QCOMPARE(RecordFixture::PopupEntries(ui.Tab9PMExportList), (QStringList{"All lists", "-", "A", "B", "C"}));
    QCOMPARE(RecordFixture::PopupEntries(ui.Tab9PMImportLanguage), (QStringList{"English", "German"}));
    QCOMPARE(RecordFixture::PopupEntries(ui.Tab9PMExportLanguage),
             (QStringList{"All languages", "-", "English", "German"}));
    // Nothing is preselected, not even a fixed entry such as All lists, so an exchange starts
    // without a choice made for the user.
    for (PopupMenu* popup : {ui.Tab9PMImportList, ui.Tab9PMImportLanguage, ui.Tab9PMImportTask, ui.Tab9PMExportList,
                             ui.Tab9PMExportLanguage, ui.Tab9PMExportStatus, ui.Tab9PMExportFormat})
        QCOMPARE(popup->currentIndex(), -1);
    QVERIFY(!ui.Tab9CBImportTestRun->isChecked());

    // No lists at all: only the fixed entries.
    QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
    f.window->ResetTabForm(MainPage::DataExchange);
    QCOMPARE(RecordFixture::PopupEntries(ui.Tab9PMImportList), (QStringList{"-", "No list subscription"}));
    QCOMPARE(RecordFixture::PopupEntries(ui.Tab9PMExportList), (QStringList{"All lists", "-"}));
}

// Each key must name the record that recordPageResets adds for that page; a key changed here has
// to be changed there too.
void RecordListsTest::recordPageResets_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("key");
    QTest::newRow("profiles") << 3 << "p@example.org";
    QTest::newRow("lists") << 4 << "News";
    QTest::newRow("archive") << 5 << "A1";
    QTest::newRow("languages") << 6 << "English";
    QTest::newRow("templates") << 7 << "Base";
    QTest::newRow("scheduler") << 8 << "S1";
}

void RecordListsTest::recordPageResets() {
    QFETCH(int, page);
    QFETCH(QString, key);
    const QByteArray packed = RecordFixture::Packed({{"file.txt", 100}});
    // One record of each kind is added whichever page is tested, so the page's list has exactly
    // one row and the pop-ups fed by other tables have their entries.
    QVERIFY(RecordFixture::AddProfile("p@example.org", "News,OK,2024-01-01 10:00:00|"));
    QVERIFY(RecordFixture::AddList("News"));
    QVERIFY(RecordFixture::AddLanguage("English"));
    QVERIFY(RecordFixture::AddTemplate("Base", packed));
    QVERIFY(RecordFixture::AddArchive("A1", "OK", "USER", packed));
    QVERIFY(RecordFixture::AddScheduled("S1", "15.3", packed));
    f.window->RefreshTabs({.userProfiles = true, .lists = true, .archive = true, .languages = true,
                           .templates = true, .scheduler = true});
    QVERIFY(RecordFixture::ProfileListRead());
    // The cast gives null when the page object is not a RecordPage, so the check after it must
    // come before the first use of the pointer.
    auto* recordPage = qobject_cast<RecordPage*>(f.window->PageObject(page));
    QVERIFY(recordPage);
    QTableView* list = recordPage->RecordList();
    QCOMPARE(RecordPages::RowCount(list), 1);
    QVERIFY(f.window->ShowRecord(recordPage->PageId(), key));
    const QString keyField = recordPage->KeyField();
    QCOMPARE(f.window->DBStatus.value(keyField).toString(), key);
    // The pages for archive, templates and scheduler unpack attachments into a folder of their
    // own. For the other pages the name stays empty, and the folder checks are skipped.
    const QString folder = page == 5 ? "CurrentArchive/Attachments"
                         : page == 7 ? "CurrentTemplate/Attachments"
                         : page == 8 ? "CurrentScheduledMailing/Attachments"
                                     : QString();
    if (!folder.isEmpty()) QCOMPARE(RecordFixture::FolderNames(folder), QStringList{"file.txt"});
    // A page may have no unsaved flag and then returns an empty name; the check keeps an entry
    // with an empty key out of DBStatus.
    if (!recordPage->UnsavedFlag().isEmpty()) f.window->DBStatus.insert(recordPage->UnsavedFlag(), true);

    f.window->ResetTabForm(recordPage->PageId());
    QCOMPARE(RecordPages::RowCount(list), 0);
    if (page == 5) {
        // The archive keeps the key and the files of the mailing shown last.
        QCOMPARE(f.window->DBStatus.value(keyField).toString(), key);
        QCOMPARE(RecordFixture::FolderNames(folder), QStringList{"file.txt"});
        QVERIFY(!f.ui().Tab5TAMessageBodyText->isEnabled());
        QCOMPARE(f.ui().Tab5STRecordStatistics->text(), QString());
    } else {
        // On the other pages the reset forgets the record completely: its key, its unsaved flag
        // and, for templates and scheduler, the unpacked files.
        QCOMPARE(f.window->DBStatus.value(keyField).toString(), QString());
        QCOMPARE(f.window->DBStatus.value(recordPage->UnsavedFlag()).toBool(), false);
        if (!folder.isEmpty()) QVERIFY(RecordFixture::FolderNames(folder).isEmpty());
    }
    const WMainControls& ui = f.ui();
    // One control stands for each page's form, in page order and indexed by page number minus 3.
    // Page 5 gives its delete button, at index 2.
    const QList<QWidget*> disabled = {ui.Tab3TFRecordEMail, ui.Tab4TFRecordLabel, ui.Tab5BBDeleteRecords,
                                      ui.Tab6TFRecordLabel, ui.Tab7TFRecordLabel, ui.Tab8TFRecordSubject};
    QVERIFY(!disabled[page - 3]->isEnabled());
    if (page == 3) QCOMPARE(ui.Tab3TFRecordEMail->text(), QString());
    if (page == 4) {
        for (CheckBox* box : {ui.Tab4CBInternalList, ui.Tab4CBOptionsSendWelcome, ui.Tab4CBOptionsSendGoodbye,
                              ui.Tab4CBOptionsRequireOptOut}) {
            QVERIFY(!box->isChecked());
            QVERIFY(!box->isEnabled());
        }
    }
    if (page == 8) {
        QVERIFY(!ui.Tab8RBAbsoluteDate->isChecked());
        QVERIFY(!ui.Tab8RBRelativeDate->isChecked());
        QCOMPARE(ui.Tab8PMDay->currentIndex(), -1);
        QCOMPARE(ui.Tab8PMDay->count(), 31);  // the fixed entries stay
        // The template choices are still filled after the reset, but none is chosen and the pop-up
        // is disabled until a record is shown.
        QCOMPARE(RecordFixture::PopupEntries(ui.Tab8PMMailingTemplate), QStringList{"Base"});
        QCOMPARE(ui.Tab8PMMailingTemplate->currentIndex(), -1);
        QVERIFY(!ui.Tab8PMMailingTemplate->isEnabled());
    }
}

void RecordListsTest::otherPagesChangeNothing() {
    QVERIFY(RecordFixture::AddTemplate("Base"));
    Refresh(7);
    f.window->ShowRecord(MainPage::Templates, "Base");
    // Takes a copy of the whole status, so the comparison below notices a change to any entry, not
    // just to the templates key.
    const Dictionary before = f.window->DBStatus;
    // The start page has no form, and only the record pages show a record.
    QVERIFY(f.window->ResetTabForm(MainPage::Start));
    // Base is the key of an existing template. A call that ignored the page argument would find a
    // record, yet these calls must return true and leave the status and the templates form as they
    // are.
    QVERIFY(f.window->ShowRecord(MainPage::Start, "Base"));
    QVERIFY(f.window->ShowRecord(MainPage::DataExchange, "Base"));
    QVERIFY(f.window->ShowRecord(MainPage::Mailings, "Base"));
    QCOMPARE(f.window->DBStatus, before);
    QCOMPARE(f.ui().Tab7LBRecords->rowCount(), 1);
    QCOMPARE(f.ui().Tab7TFRecordLabel->text(), QString("Base"));

    // No page named: nothing changes.
    f.window->RefreshTabs({});
    QCOMPARE(f.ui().Tab7TFRecordLabel->text(), QString("Base"));
    QVERIFY(f.ErrorLines().isEmpty());
}

// Supplies main with the Qt application that the window needs and runs the slots. The moc file is
// included below because a Q_OBJECT class declared in a .cpp file needs its generated code in the
// same file, after the class.
QTEST_MAIN(RecordListsTest)
#include "record_lists_test.moc"
