// A Save of the lists or the languages page whose change reaches every profile (a list's
// new label, a language's new label) on real encrypted files with the main window
// offscreen: it runs in steps, the status line counting the profiles, the page's list and
// form held and the window's busy test counting it, every other connection finding the
// files as before until the one commit, then as after it. A quit or a close meanwhile, a
// record deleted meanwhile by another program and a file that refuses the change all leave
// every file as it was, and the form unsaved under the key the record is stored by.
#include "pages/PageServices.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "platform/BuiltinKey.h"
#include "records/DialogueAnswers.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordFixture.h"
#include "support/ProfileRowsByHand.h"
#include "support/WindowThreadWatch.h"
#include "texts/SayProject.h"

#include <QCoreApplication>
#include <QTimer>
#include <optional>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

namespace {
enum class Site { List, Language };
// What ends a run before it stores anything.
enum class Stop { Quit, Close };
enum class Refusal { DeletedElsewhere, FileRefuses };

// Enough profiles for a run of many steps, some of them after a flush of its pages.
constexpr int kProfiles = 20000;
const QString kDate = QStringLiteral("2024-01-01 08:00:00");

// The test's own read (also from its timer, while a unit holds the file): not the window's work.
QString Scalar(Database& db, const QString& sql) {
    const WindowThreadWatch::Aside testsOwn;
    return db.SelectValue(sql).toString();
}
}  // namespace

Q_DECLARE_METATYPE(Site)
Q_DECLARE_METATYPE(Stop)
Q_DECLARE_METATYPE(Refusal)

class LabelMovesTest : public QObject {
    Q_OBJECT
    RecordFixture f;

    MailingListsPage* Lists() const { return f.window->PageObject<MailingListsPage>(); }
    LanguagesPage* Languages() const { return f.window->PageObject<LanguagesPage>(); }
    Label* Status(Site site) const { return site == Site::List ? f.ui().Tab4STStatus : f.ui().Tab6STStatus; }
    QString UnsavedKey(Site site) const {
        return QString::fromLatin1(site == Site::List ? DBStatusKey::UnsavedActionsTabLists
                                                      : DBStatusKey::UnsavedActionsTabLanguages);
    }
    QString KeyKey(Site site) const {
        return QString::fromLatin1(site == Site::List ? DBStatusKey::DBKeyFieldTabLists : DBStatusKey::DBKeyFieldTabLanguages);
    }
    // The controls a user would edit the record with, or choose another with.
    QList<QWidget*> FormControls(Site site) const {
        const auto& ui = f.ui();
        if (site == Site::List)
            return {ui.Tab4LBRecords, ui.Tab4TFRecordLabel, ui.Tab4TAListDescription, ui.Tab4CBInternalList,
                    ui.Tab4BBUpdateRecord, ui.Tab4BBResetRecord, ui.Tab4BBDeleteRecord, ui.Tab4BBTasks};
        return {ui.Tab6LBRecords,      ui.Tab6TFRecordLabel,  ui.Tab6TARecordWelcomeBody, ui.Tab6BBUpdateRecord,
                ui.Tab6BBResetRecord, ui.Tab6BBDeleteRecord, ui.Tab6BBTasks};
    }

    // The files' contents that a move touches, read on the window's own connections: the
    // lists, the languages and the scheduled mailings, then every profile in rowid order.
    static QStringList Stored() {
        QStringList rows;
        for (const auto& [db, sql] :
             {std::pair{&App().DBMailingLists, "SELECT Label || ':' || Description FROM Lists ORDER BY Label"},
              {&App().DBMailingLanguages, "SELECT Label || ':' || WelcomeSubject FROM Languages ORDER BY Label"},
              {&App().DBScheduler, "SELECT TargetList || ':' || Language FROM Mailings ORDER BY Identifier"},
              {&App().DBUserProfiles, "SELECT SubscribedLists || '/' || Language FROM UserProfiles ORDER BY rowid"}})
            for (const DatabaseRow& row : db->Select(QString::fromLatin1(sql))) rows << row.Value(0).toString();
        return rows;
    }
    // The same as init() leaves them, and after the Save of the site: a list's confirmed and
    // leaving members are OK under the new label with their dates, its pending opt-ins gone;
    // a language's profiles and mailing carry the new label.
    static QStringList Expected(std::optional<Site> saved) {
        const bool list = saved == Site::List, language = saved == Site::Language;
        const QString news = list ? QStringLiteral("Letters") : QStringLiteral("News");
        const QString english = language ? QStringLiteral("British") : QStringLiteral("English");
        QStringList rows = {news + (list ? QStringLiteral(":Renamed") : QStringLiteral(":About it")),
                            QStringLiteral("Sport:About it")};
        if (list) std::sort(rows.begin(), rows.end());
        rows << english + (language ? QStringLiteral(":Renamed") : QStringLiteral(":Welcome"))
             << QStringLiteral("German:Welcome") << news + u':' + english << QStringLiteral("Sport:German");
        const QString ok = QStringLiteral(",OK,") + kDate + u'|';
        for (int i = 1; i <= kProfiles; ++i) {
            QString lists;
            switch (i % 4) {
            case 0: lists = news + ok + QStringLiteral("Sport") + ok; break;
            case 1: lists = QStringLiteral("Sport") + ok + (list ? QString() : QStringLiteral("News,OPTIN,") + kDate + u'|'); break;
            case 2: lists = list ? news + ok : QStringLiteral("News,OPTOUT,") + kDate + u'|'; break;
            default: lists = QStringLiteral("Sport") + ok;
            }
            rows << lists + u'/' + (i % 3 == 0 ? QStringLiteral("German") : english);
        }
        return rows;
    }
    // The profile count of the status line's progress text ("<done> of <all>"), -1 for
    // another text.
    int Progress(Site site) const {
        const QString prefix = SayProject::PleaseWaitDBAccess() + u' ';
        const QString text = Status(site)->text();
        if (!text.startsWith(prefix)) return -1;
        bool ok = false;
        const int count = QLocale().toInt(text.mid(prefix.size()).section(u' ', 0, 0), &ok);
        return ok ? count : -1;
    }

    // The Save of a new label for News or English, with a description or a subject that
    // shows the form's other fields stored with it.
    void Save(Site site) {
        const auto& ui = f.ui();
        if (site == Site::List) {
            RecordPages::SelectRow(ui.Tab4LBRecords, Lists()->RowOfKey(QStringLiteral("News")));
            QVERIFY(f.window->ShowRecord(MainPage::MailingLists, QStringLiteral("News")));
            ui.Tab4TFRecordLabel->setText(QStringLiteral("Letters"));
            ui.Tab4TAListDescription->setPlainText(QStringLiteral("Renamed"));
            ui.Tab4STStatus->clear();
            Lists()->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
            return;
        }
        RecordPages::SelectRow(ui.Tab6LBRecords, Languages()->RowOfKey(QStringLiteral("English")));
        QVERIFY(f.window->ShowRecord(MainPage::Languages, QStringLiteral("English")));
        ui.Tab6TFRecordLabel->setText(QStringLiteral("British"));
        ui.Tab6TFRecordWelcomeSubject->setText(QStringLiteral("Renamed"));
        ui.Tab6STStatus->clear();
        Languages()->Tab6BBUpdateRecord_Action(ui.Tab6BBUpdateRecord);
    }

    // Waits until the run has handled this many profiles (with a flush of its pages behind it).
    bool RunUnderWay(Site site, int profiles) {
        return QTest::qWaitFor([&] { return Progress(site) >= profiles || !ListSubscriptionRun::AnyRunning(); },
                               TestBudget(30000)) &&
               ListSubscriptionRun::AnyRunning();
    }

    // The run ended and its end shown, its form as a save leaves it.
    bool Settled(Site site) {
        return QTest::qWaitFor([&] { return !ListSubscriptionRun::AnyRunning() && Progress(site) < 0; },
                               TestBudget(60000));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.Open()); }

    void init() {
        QVERIFY(App().DBScheduler.Exec(QStringLiteral("DROP TRIGGER IF EXISTS Refuse")));
        for (auto [db, table] : {std::pair{&App().DBUserProfiles, "UserProfiles"}, {&App().DBMailingLists, "Lists"},
                                 {&App().DBMailingLanguages, "Languages"}, {&App().DBScheduler, "Mailings"}})
            QVERIFY(ProfileRowsByHand::Exec(*db, QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        QVERIFY(RecordFixture::AddList(QStringLiteral("News")) && RecordFixture::AddList(QStringLiteral("Sport")));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true) &&
                RecordFixture::AddLanguage(QStringLiteral("German")));
        // Every text of a language given (the form is complete), the confirmation links in
        // the request mails (the Save asks nothing).
        for (const QString& column : RecordWrites::LanguageTextColumns())
            if (column != u"WelcomeSubject")
                QVERIFY(App().DBMailingLanguages.Exec(
                    QStringLiteral("UPDATE Languages SET %1 = Label || ' %1 <.OptInConfirmLink> <.OptOutConfirmLink>'")
                        .arg(column)));
        // Confirmed, pending and leaving members of News, members of Sport only; two in
        // three English.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, Language, ProfileStatus) "
                           "SELECT 'm' || i || '@x.org', CASE i % 4 WHEN 0 THEN 'News,OK,%1|Sport,OK,%1|' "
                           "WHEN 1 THEN 'Sport,OK,%1|News,OPTIN,%1|' WHEN 2 THEN 'News,OPTOUT,%1|' ELSE 'Sport,OK,%1|' END, "
                           "CASE i % 3 WHEN 0 THEN 'German' ELSE 'English' END, 'OK' FROM n")
                .arg(kDate),
            {kProfiles}));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"),
                                            QStringLiteral("News"), QStringLiteral("English")) &&
                RecordFixture::AddScheduled(QStringLiteral("S2"), QStringLiteral("1"), QStringLiteral("None"),
                                            QStringLiteral("Sport"), QStringLiteral("German")));
        QVERIFY(f.window->RefreshTabs(RecordPages::Flags::AllPages()));
    }

    void cleanup() {
        // Whatever a failed row left running ends before the next one.
        QVERIFY(QTest::qWaitFor([] { return !ListSubscriptionRun::AnyRunning(); }, TestBudget(60000)));
    }

    // The run's steps: the progress, the held form, the busy test, the other connections'
    // view of the files; then every file as after the save, the form as saved.
    void runsInStepsWithTheFormHeld_data() {
        QTest::addColumn<Site>("site");
        QTest::newRow("list") << Site::List;
        QTest::newRow("language") << Site::Language;
    }
    void runsInStepsWithTheFormHeld() {
        QFETCH(Site, site);
        QCOMPARE(Stored(), Expected(std::nullopt));
        Save(site);
        QVERIFY(ListSubscriptionRun::AnyRunning());
        // Looked at between the steps.
        QSet<int> counts;
        bool held = true, wholeMeanwhile = true, committed = false, unsavedMeanwhile = true, busyMeanwhile = true;
        int secondSaves = 0;
        DialogueAnswers note;
        QTimer look;
        look.setInterval(0);
        connect(&look, &QTimer::timeout, this, [&] {
            if (!ListSubscriptionRun::AnyRunning()) return;
            if (const int count = Progress(site); count >= 0) counts.insert(count);
            for (const QWidget* control : FormControls(site)) held = held && !control->isEnabled();
            busyMeanwhile = busyMeanwhile && PageServices::Busy(BusyScope::RecordWrites);
            unsavedMeanwhile = unsavedMeanwhile && f.window->DBStatus.value(UnsavedKey(site)).toBool() &&
                               f.window->DBStatus.value(KeyKey(site)).toString() ==
                                   (site == Site::List ? QStringLiteral("News") : QStringLiteral("English"));
            // The other connections find the record and its scheduled mailing as they were
            // until the one commit, and as after it from then on. The files are read one
            // after the other, and the commit may come between: the record is read again
            // after the mailing, and a look during which it changed says nothing.
            Database& records = site == Site::List ? App().DBMailingLists : App().DBMailingLanguages;
            const QString query = site == Site::List ? QStringLiteral("SELECT group_concat(Label) FROM Lists")
                                                     : QStringLiteral("SELECT group_concat(Label) FROM Languages");
            const QString recordBefore = Scalar(records, query);
            const QString mailing = Scalar(App().DBScheduler, QStringLiteral("SELECT TargetList || ':' || Language FROM "
                                                                             "Mailings WHERE Identifier = 'S1'"));
            if (Scalar(records, query) != recordBefore) return;
            const QString seen = recordBefore + u'/' + mailing;
            const QString whole = site == Site::List ? QStringLiteral("News,Sport/News:English")
                                                     : QStringLiteral("English,German/News:English");
            const QString moved = site == Site::List ? QStringLiteral("Letters,Sport/Letters:English")
                                                     : QStringLiteral("British,German/News:British");
            if (seen == moved) committed = true;
            else if (seen != whole || committed) wholeMeanwhile = false;
            // A second Save of the record meets the busy note, and nothing else happens.
            if (secondSaves == 0 && counts.size() >= 2) {
                ++secondSaves;
                note.Queue({1});
                if (site == Site::List) Lists()->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
                else Languages()->Tab6BBUpdateRecord_Action(f.ui().Tab6BBUpdateRecord);
            }
        });
        look.start();
        QVERIFY(Settled(site));
        look.stop();
        QVERIFY2(counts.size() >= 3, qPrintable(QStringLiteral("%1 counts shown").arg(counts.size())));
        QVERIFY(held);
        QVERIFY(busyMeanwhile);
        QVERIFY(unsavedMeanwhile);
        QVERIFY(wholeMeanwhile);
        QCOMPARE(secondSaves, 1);
        QCOMPARE(note.kinds, QStringList{"one"});

        QCOMPARE(Status(site)->text(), SayProject::StatusRecordUpdated());
        QCOMPARE(f.window->DBStatus.value(UnsavedKey(site)).toBool(), false);
        const QString label = site == Site::List ? QStringLiteral("Letters") : QStringLiteral("British");
        QCOMPARE(f.window->DBStatus.value(KeyKey(site)).toString(), label);
        const auto& ui = f.ui();
        QVERIFY((site == Site::List ? ui.Tab4TFRecordLabel : ui.Tab6TFRecordLabel)->isEnabled());
        QVERIFY((site == Site::List ? ui.Tab4LBRecords : ui.Tab6LBRecords)->isEnabled());
        QVERIFY(!(site == Site::List ? ui.Tab4BBUpdateRecord : ui.Tab6BBUpdateRecord)->isEnabled());
        QVERIFY((site == Site::List ? Lists()->RowOfKey(label) : Languages()->RowOfKey(label)) >= 0);
        QCOMPARE(Stored(), Expected(site));
    }

    // A quit (the main loop ends: the quit question had listed the unsaved form) or the
    // window closing while the run is under way: it goes, rolled back, and every file
    // stays as it was.
    void aQuitOrCloseMeanwhileKeepsEveryFile_data() {
        QTest::addColumn<Site>("site");
        QTest::addColumn<Stop>("stop");
        for (Site site : {Site::List, Site::Language})
            for (Stop stop : {Stop::Quit, Stop::Close})
                QTest::addRow("%s, %s", site == Site::List ? "list" : "language", stop == Stop::Quit ? "quit" : "close")
                    << site << stop;
    }
    void aQuitOrCloseMeanwhileKeepsEveryFile() {
        QFETCH(Site, site);
        QFETCH(Stop, stop);
        Save(site);
        QVERIFY(RunUnderWay(site, kProfiles / 4));
        QVERIFY(f.window->DBStatus.value(UnsavedKey(site)).toBool());
        if (stop == Stop::Quit) {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        } else {
            delete f.window;
            f.window = nullptr;
        }
        QVERIFY(!ListSubscriptionRun::AnyRunning());
        for (const Database* db : RecordFixture::Connections()) QVERIFY(!db->InTransaction());
        QCOMPARE(Stored(), Expected(std::nullopt));
        // The files are let go: none is attached to the profile connection any more.
        QCOMPARE(App().DBUserProfiles.Select(QStringLiteral("PRAGMA database_list")).size(), 1);
        if (!f.window) {
            f.window = WMain::instance();
            f.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.window));
        }
    }

    // The record deleted by another program meanwhile, or a file that refuses the change at
    // the run's last step: nothing of the run stays, the form keeps the entries, unsaved
    // under the key the record is stored by, and says why.
    void endsWithoutStoring_data() {
        QTest::addColumn<Site>("site");
        QTest::addColumn<Refusal>("refusal");
        for (Site site : {Site::List, Site::Language})
            for (Refusal refusal : {Refusal::DeletedElsewhere, Refusal::FileRefuses})
                QTest::addRow("%s, %s", site == Site::List ? "list" : "language",
                              refusal == Refusal::DeletedElsewhere ? "deleted elsewhere" : "file refuses")
                    << site << refusal;
    }
    void endsWithoutStoring() {
        QFETCH(Site, site);
        QFETCH(Refusal, refusal);
        const QString table = site == Site::List ? QStringLiteral("Lists") : QStringLiteral("Languages");
        const QString key = site == Site::List ? QStringLiteral("News") : QStringLiteral("English");
        if (refusal == Refusal::FileRefuses)
            QVERIFY(App().DBScheduler.Exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE ON Mailings "
                                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        Save(site);
        QVERIFY(ListSubscriptionRun::AnyRunning());
        if (refusal == Refusal::DeletedElsewhere) {
            // Another program's connection, before the run's first step: from then on the
            // run's transaction keeps the files it writes from other writers.
            const QString file = (site == Site::List ? App().DBMailingLists : App().DBMailingLanguages).DatabaseFile();
            QFuture<QString> deleted = QtConcurrent::run([file, table, key] {
                Database other;
                if (other.Open(file, BuiltinKey()) &&
                    other.Exec(QStringLiteral("DELETE FROM %1 WHERE Label = ?").arg(table), {key}))
                    return QString();
                return other.ErrorMessage() + QString::number(other.ErrorCode());
            });
            deleted.waitForFinished();
            QCOMPARE(deleted.result(), QString());
        }
        QVERIFY(Settled(site));
        if (refusal == Refusal::FileRefuses) QVERIFY(App().DBScheduler.Exec(QStringLiteral("DROP TRIGGER Refuse")));
        QStringList expected = Expected(std::nullopt);
        if (refusal == Refusal::DeletedElsewhere)
            expected.removeOne(site == Site::List ? QStringLiteral("News:About it") : QStringLiteral("English:Welcome"));
        QCOMPARE(Stored(), expected);
        QCOMPARE(Status(site)->text(), refusal == Refusal::DeletedElsewhere ? SayProject::StatusRecordGoneNotSaved()
                                                                            : SayProject::StatusRecordUpdateFailed());
        QVERIFY(f.window->DBStatus.value(UnsavedKey(site)).toBool());
        QCOMPARE(f.window->DBStatus.value(KeyKey(site)).toString(), key);
        const auto& ui = f.ui();
        QCOMPARE((site == Site::List ? ui.Tab4TFRecordLabel : ui.Tab6TFRecordLabel)->text(),
                 site == Site::List ? QStringLiteral("Letters") : QStringLiteral("British"));
        QVERIFY((site == Site::List ? ui.Tab4TFRecordLabel : ui.Tab6TFRecordLabel)->isEnabled());
        // A file that refused once takes the same Save once it lets it.
        QCOMPARE((site == Site::List ? ui.Tab4BBUpdateRecord : ui.Tab6BBUpdateRecord)->isEnabled(),
                 refusal == Refusal::FileRefuses);
        if (refusal == Refusal::FileRefuses) {
            if (site == Site::List) Lists()->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
            else Languages()->Tab6BBUpdateRecord_Action(ui.Tab6BBUpdateRecord);
            QVERIFY(Settled(site));
            QCOMPARE(Status(site)->text(), SayProject::StatusRecordUpdated());
            QCOMPARE(Scalar(App().DBScheduler, QStringLiteral("SELECT TargetList || Language FROM Mailings WHERE "
                                                              "Identifier = 'S1'")),
                     site == Site::List ? QStringLiteral("LettersEnglish") : QStringLiteral("NewsBritish"));
        }
    }
};

QTEST_MAIN(LabelMovesTest)
#include "label_moves_test.moc"
