// A mailing list task, a list's or a language's new label moved over every profile, and a
// profile save under a power cut at any point: every write,
// truncate, sync and removal of the real encrypted data files is recorded while the task
// or the save runs on the program's own connections (the window shown offscreen), and
// every disk state a cut may leave (each file kept up to its last sync, of the later
// writes none, all, some, only the journals' or only the files') must open with integrity
// ok in every file and hold the profiles, lists and languages exactly as before or exactly
// as after.
// A subscribe-all and a merge write the most: each slice's pages go into the file long
// before the commit. The control runs the same task with the engine's syncs off, to show
// that the simulation sees the damage of a commit whose order nothing holds. A cut right
// after the page says that the save is stored finds it stored.
#include "RecordFixture.h"
#include "dialogs/WAddUserProfile.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordWrites.h"
#include "support/PowerCut.h"
#include "texts/SayProject.h"
#include "support/ProfileRowsByHand.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Not a multiple of a step's rows, so a pass ends in a short slice.
constexpr int kProfiles = 1990;
const QString kNow = QStringLiteral("2024-05-01 10:00:00");
const QString kSaved = QStringLiteral("p7@example.org");
const QString kAdded = QStringLiteral("added@example.org");

enum class Work { SubscribeAll, Merge, ListRelabel, LanguageRelabel, SubscribeAllSyncsOff, PageSave, AddWindow };

// The connections whose files a state holds, by file name.
QList<Database*> DataConnections() { return RecordFixture::Connections(); }

// Every profile, list and language of one opened state (or of the live files), one line each.
QStringList Contents(Database& profiles, Database& lists, Database& languages, bool* ok) {
    QStringList lines;
    bool fine = false;
    for (const DatabaseRow& row :
         profiles.Select(QStringLiteral("SELECT rowid, EMailAddress, FirstName, SubscribedLists, Language, "
                                        "ProfileStatus FROM UserProfiles ORDER BY rowid"),
                         {}, &fine)) {
        QStringList cells;
        for (int i = 0; i < row.Count(); ++i) cells << row.Value(i).toString();
        lines << cells.join(u'|');
    }
    *ok = fine;
    for (const DatabaseRow& row : lists.Select(QStringLiteral("SELECT Label, Description FROM Lists ORDER BY Label"), {},
                                               &fine))
        lines << row.Text(QStringLiteral("Label")) + u'|' + row.Text(QStringLiteral("Description"));
    *ok = *ok && fine;
    for (const DatabaseRow& row : languages.Select(QStringLiteral("SELECT Label, OptInSubject FROM Languages ORDER BY Label"),
                                                   {}, &fine))
        lines << row.Text(QStringLiteral("Label")) + u'|' + row.Text(QStringLiteral("OptInSubject"));
    *ok = *ok && fine;
    return lines;
}
}  // namespace

class ListTaskPowerCutTest : public QObject {
    Q_OBJECT
    RecordFixture* m_fixture = nullptr;

    // A fresh set of profiles and lists: pending, confirmed and leaving entries of News,
    // entries of other lists only, none.
    static bool Fill() {
        if (!ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")) ||
            !App().DBMailingLists.Exec(QStringLiteral("DELETE FROM Lists")) ||
            !App().DBMailingLanguages.Exec(QStringLiteral("DELETE FROM Languages")) ||
            !RecordFixture::AddLanguage(QStringLiteral("English"), true))
            return false;
        const QStringList texts = {QString(),
                                   QStringLiteral("News,OPTIN,2023-02-02 09:00:00|"),
                                   QStringLiteral("News,OK,2023-01-01 08:00:00|"),
                                   QStringLiteral("Sport,OK,2023-01-01 08:00:00|News,OPTOUT,2023-03-03 07:00:00|"),
                                   QStringLiteral("Sport,OPTIN,2023-01-01 08:00:00|"),
                                   QStringLiteral("Sport,OK,2023-01-01 08:00:00|")};
        if (!App().DBUserProfiles.Begin()) return false;
        for (int i = 0; i < kProfiles; ++i)
            if (!RecordFixture::AddProfile(QStringLiteral("p%1@example.org").arg(i), texts[i % texts.size()]))
                return false;
        if (!App().DBUserProfiles.Commit()) return false;
        return RecordFixture::AddList(QStringLiteral("News")) && RecordFixture::AddList(QStringLiteral("Sport"));
    }

    static bool RunTask(ListSubscriptionTask::Kind kind) {
        ListSubscriptionTask task;
        task.kind = kind;
        task.now = kNow;
        task.label = QStringLiteral("News");
        if (kind == ListSubscriptionTask::Kind::Merge) task.other = QStringLiteral("Sport");
        // The saves' tasks as the lists and languages pages make them.
        if (kind == ListSubscriptionTask::Kind::Relabel)
            task = RecordWrites::ListRelabel(QStringLiteral("News"), {QStringLiteral("Letters"), QStringLiteral("Renamed"),
                                                                      false, false, false, true, kNow});
        if (kind == ListSubscriptionTask::Kind::RelabelLanguage)
            task = RecordWrites::LanguageRelabel(
                QStringLiteral("English"), QStringLiteral("British"),
                QStringList(RecordWrites::LanguageTextColumns().size(), QStringLiteral("Renamed")), kNow);
        ListSubscriptionRun run(App().DBUserProfiles, App().DBMailingLists, &App().DBScheduler, &App().DBMailingLanguages);
        if (!run.Begin(task)) return false;
        while (run.Step()) QCoreApplication::processEvents();
        return run.CurrentState() == ListSubscriptionRun::State::Done;
    }

    // The profile page's Save of one profile, its first name edited.
    void SaveOnPage() {
        WMain* w = m_fixture->window;
        auto* page = w->PageObject<UserProfilesPage>();
        QTRY_VERIFY_WITH_TIMEOUT(page->RowOfKey(kSaved) >= 0, TestBudget(10000));
        RecordPages::SelectRow(m_fixture->ui().Tab3LBRecords, page->RowOfKey(kSaved));
        QVERIFY(w->ShowRecord(MainPage::UserProfiles, kSaved));
        m_fixture->ui().Tab3TFRecordFirstName->setText(QStringLiteral("Kim"));
        QVERIFY(m_fixture->ui().Tab3BBUpdateRecord->isEnabled());
        page->Tab3BBUpdateRecord_Action(m_fixture->ui().Tab3BBUpdateRecord);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->ui().Tab3STStatus->text(), SayProject::StatusRecordUpdated(),
                                  TestBudget(10000));
    }

    // The add window's Add of a new profile on two lists.
    static void AddInWindow() {
        WAddUserProfile* window = WAddUserProfile::instance();
        window->ShowWindow();
        window->ui().TFRecordEMail->setText(kAdded);
        window->ui().TFRecordFirstName->setText(QStringLiteral("Eve"));
        window->ui().PMRecordLanguage->setCurrentIndex(window->ui().PMRecordLanguage->findText(QStringLiteral("English")));
        Listbox* list = window->ui().LBRecordLists;
        for (int row = 0; row < list->rowCount(); ++row)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QPointer<WAddUserProfile> guard(window);
        window->ui().BBAddRecord->click();
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull() || !guard->isVisible(), TestBudget(10000));
    }

private Q_SLOTS:
    void initTestCase() {
        PowerCut::Install();  // before the connections open
        m_fixture = new RecordFixture;
        QVERIFY(m_fixture->Open());
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
    }
    void cleanupTestCase() { delete m_fixture; }

    void everyCutLeavesTheWorkWholeOrAbsent_data() {
        QTest::addColumn<Work>("work");
        QTest::addColumn<bool>("sound");
        QTest::newRow("subscribe all") << Work::SubscribeAll << true;
        QTest::newRow("merge") << Work::Merge << true;
        QTest::newRow("list relabelled") << Work::ListRelabel << true;
        QTest::newRow("language relabelled") << Work::LanguageRelabel << true;
        QTest::newRow("profile page's save") << Work::PageSave << true;
        QTest::newRow("add window's add") << Work::AddWindow << true;
        QTest::newRow("subscribe all with the engine's syncs off (control)") << Work::SubscribeAllSyncsOff << false;
    }
    void everyCutLeavesTheWorkWholeOrAbsent() {
        QFETCH(Work, work);
        QFETCH(bool, sound);
        QVERIFY(Fill());
        QVERIFY(m_fixture->window->RefreshTabs(RecordPages::Flags::AllPages()));
        // The profile list is read aside: the read is the fixture's, not the work under the cut.
        QVERIFY(RecordFixture::ProfileListRead());
        bool ok = false;
        const QStringList before = Contents(App().DBUserProfiles, App().DBMailingLists, App().DBMailingLanguages, &ok);
        QVERIFY(ok);

        PowerCut::Start(Paths::Databases());
        switch (work) {
        case Work::SubscribeAll: QVERIFY(RunTask(ListSubscriptionTask::Kind::SubscribeAll)); break;
        case Work::Merge: QVERIFY(RunTask(ListSubscriptionTask::Kind::Merge)); break;
        case Work::ListRelabel: QVERIFY(RunTask(ListSubscriptionTask::Kind::Relabel)); break;
        case Work::LanguageRelabel: QVERIFY(RunTask(ListSubscriptionTask::Kind::RelabelLanguage)); break;
        case Work::SubscribeAllSyncsOff:
            QVERIFY(App().DBUserProfiles.Exec(QStringLiteral("PRAGMA synchronous=OFF")));
            QVERIFY(RunTask(ListSubscriptionTask::Kind::SubscribeAll));
            QVERIFY(App().DBUserProfiles.Exec(QStringLiteral("PRAGMA synchronous=FULL")));
            break;
        case Work::PageSave: SaveOnPage(); break;
        case Work::AddWindow: AddInWindow(); break;
        }
        PowerCut::Stop();
        if (QTest::currentTestFailed()) return;
        const QStringList after = Contents(App().DBUserProfiles, App().DBMailingLists, App().DBMailingLanguages, &ok);
        QVERIFY(ok);
        QVERIFY(after != before);
        QVERIFY(PowerCut::Syncs() > 0);

        const auto judge = [&](const QString& folder) -> QString {
            QHash<QString, std::shared_ptr<Database>> opened;
            for (Database* live : DataConnections()) {
                const QString name = QFileInfo(live->DatabaseFile()).fileName();
                auto db = std::make_shared<Database>();
                if (!db->OpenDerived(QDir(folder).filePath(name), live->FileKey()))
                    return name + QStringLiteral(" does not open: ") + db->ErrorMessage();
                if (const QString complaint = PowerCut::IntegrityComplaint(*db); !complaint.isEmpty())
                    return name + QStringLiteral(": ") + complaint;
                opened.insert(name, db);
            }
            bool read = false;
            const QStringList state =
                Contents(*opened.value(QStringLiteral("UserProfiles.db")), *opened.value(QStringLiteral("MailingLists.db")),
                         *opened.value(QStringLiteral("MailingLanguages.db")), &read);
            if (!read) return QStringLiteral("the rows cannot be read");
            if (state == before || state == after) return {};
            qsizetype differing = 0;
            for (qsizetype i = 0; i < std::min(state.size(), after.size()); ++i) differing += state[i] != after[i];
            return QStringLiteral("mixed: %1 of %2 lines differ from the state after").arg(differing).arg(after.size());
        };
        QTemporaryDir states;
        const PowerCut::Outcome outcome = PowerCut::States(states.path(), judge, 120);
        qInfo("%s", qPrintable(PowerCut::Summary(outcome)));
        QVERIFY(outcome.states > 50);
        QVERIFY2(outcome.failures.isEmpty() == sound, qPrintable(PowerCut::Summary(outcome)));
    }
    void aCutAfterTheSuccessTextKeepsTheSave() {
        QVERIFY(Fill());
        QVERIFY(m_fixture->window->RefreshTabs(RecordPages::Flags::AllPages()));
        // The profile list is read aside: the read is the fixture's, not the work under the cut.
        QVERIFY(RecordFixture::ProfileListRead());
        PowerCut::Start(Paths::Databases());
        SaveOnPage();
        PowerCut::Stop();
        if (QTest::currentTestFailed()) return;
        const auto firstName = [](Database& db, bool* ok) {
            return db.SelectValue(QStringLiteral("SELECT FirstName FROM UserProfiles WHERE EMailAddress = ?"), {kSaved}, ok)
                .toString();
        };
        bool ok = false;
        QCOMPARE(firstName(App().DBUserProfiles, &ok), QStringLiteral("Kim"));
        const auto judge = [&](const QString& folder) -> QString {
            Database db;
            if (!db.OpenDerived(QDir(folder).filePath(QStringLiteral("UserProfiles.db")), App().DBUserProfiles.FileKey()))
                return QStringLiteral("UserProfiles.db does not open: ") + db.ErrorMessage();
            if (const QString complaint = PowerCut::IntegrityComplaint(db); !complaint.isEmpty()) return complaint;
            bool read = false;
            const QString name = firstName(db, &read);
            if (!read) return QStringLiteral("the profile cannot be read: ") + db.ErrorMessage();
            return name == u"Kim" ? QString() : QStringLiteral("the save is lost (first name \"%1\")").arg(name);
        };
        QTemporaryDir states;
        const PowerCut::Outcome outcome = PowerCut::StatesAtEnd(states.path(), judge);
        qInfo("%s", qPrintable(PowerCut::Summary(outcome)));
        QVERIFY(outcome.states > 0);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
    }
};

QTEST_MAIN(ListTaskPowerCutTest)
#include "list_task_power_cut_test.moc"
