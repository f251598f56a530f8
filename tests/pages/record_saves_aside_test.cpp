// The changes of the lists and languages pages and of their add windows on real encrypted
// files, with the main window offscreen: each one's commit waits for the disk on a worker,
// the window's thread making no sync of any file, and a power cut right after the change
// shows its success (the status text, or the add window closed with the new row on its page)
// finds the change in every file it wrote, also where a label moved into the profiles. A
// commit the disk refuses leaves the form unsaved under the label the file keeps.
#include "dialogs/WAddLanguage.h"
#include "dialogs/WAddList.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "database/AsideCommit.h"
#include "records/DialogueAnswers.h"
#include "records/RecordFixture.h"
#include "records/RecordWrites.h"
#include "support/PageFixture.h"
#include "support/HeldDataSync.h"
#include "support/PowerCut.h"
#include "support/SyncWatch.h"
#include "texts/SayProject.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <utility>

namespace {
enum class Site { ListSave, AddList, LanguageSave, MarkDefault, DeleteLanguage, AddLanguage };

// What a file must hold after the change: the query's one value.
struct Held {
    QString file, query, value;
};
}  // namespace

Q_DECLARE_METATYPE(Site)
Q_DECLARE_METATYPE(Held)

class RecordSavesAsideTest : public QObject {
    Q_OBJECT
    RecordFixture f;
    DialogueAnswers m_answers;

    MailingListsPage* Lists() const { return f.window->PageObject<MailingListsPage>(); }
    LanguagesPage* Languages() const { return f.window->PageObject<LanguagesPage>(); }

    // The change's click; the wait for its success follows.
    void Act(Site site) {
        const auto& ui = f.ui();
        switch (site) {
        case Site::ListSave:
            // A new label moves into the profiles' subscriptions: three files in one unit.
            QVERIFY(f.window->ShowRecord(MainPage::MailingLists, QStringLiteral("News")));
            ui.Tab4TFRecordLabel->setText(QStringLiteral("Letters"));
            ui.Tab4TAListDescription->setPlainText(QStringLiteral("Saved aside"));
            ui.Tab4STStatus->clear();  // the success text is the change's own
            Lists()->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
            return;
        case Site::AddList: ClickAddList(QStringLiteral("Offers")); return;
        case Site::LanguageSave:
            QVERIFY(f.window->ShowRecord(MainPage::Languages, QStringLiteral("English")));
            ui.Tab6TFRecordLabel->setText(QStringLiteral("British"));
            ui.Tab6STStatus->clear();
            m_answers.Queue({1});  // the confirmation links appended to the request mails
            Languages()->Tab6BBUpdateRecord_Action(ui.Tab6BBUpdateRecord);
            return;
        case Site::MarkDefault:
            RecordPages::SelectRow(ui.Tab6LBRecords, Languages()->RowOfKey(QStringLiteral("German")));
            QVERIFY(f.window->ShowRecord(MainPage::Languages, QStringLiteral("German")));
            ui.Tab6STStatus->clear();
            QVERIFY(Languages()->ExecuteTab6BBTasks(LanguagesPage::Task::MarkDefaultLanguage));
            return;
        case Site::DeleteLanguage:
            RecordPages::SelectRow(ui.Tab6LBRecords, Languages()->RowOfKey(QStringLiteral("French")));
            QVERIFY(f.window->ShowRecord(MainPage::Languages, QStringLiteral("French")));
            ui.Tab6STStatus->clear();
            m_answers.Queue({1, 1});  // delete, with the first language offered as the replacement
            QVERIFY(Languages()->DeleteLanguageRecord());
            return;
        case Site::AddLanguage: ClickAddLanguage(QStringLiteral("Danish")); return;
        }
    }

    // Add in the add windows, with every text the window asks for.
    static WAddList* ClickAddList(const QString& label) {
        WAddList* window = WAddList::instance();
        window->ShowWindow();
        window->ui().TFRecordLabel->setText(label);
        window->ui().BBAddRecord->click();
        return window;
    }
    static WAddLanguage* ClickAddLanguage(const QString& label) {
        auto* editor = PageFixture::FreshEditor<WAddLanguage>();
        editor->ui().TFRecordLabel->setText(label);
        for (QWidget* field : editor->TextFields()) {
            const QString text = label + QStringLiteral(" text <.OptInConfirmLink> <.OptOutConfirmLink>");
            if (auto* line = qobject_cast<QLineEdit*>(field)) line->setText(text);
            else qobject_cast<QTextEdit*>(field)->setPlainText(text);
        }
        editor->ui().BBAddRecord->click();
        return editor;
    }

    // Whether the change shows its success.
    bool Succeeded(Site site) const {
        const auto& ui = f.ui();
        switch (site) {
        case Site::ListSave: return ui.Tab4STStatus->text() == SayProject::StatusRecordUpdated();
        case Site::AddList: return !WAddList::IfOpen() && Lists()->RowOfKey(QStringLiteral("Offers")) >= 0;
        case Site::LanguageSave: return ui.Tab6STStatus->text() == SayProject::StatusRecordUpdated();
        case Site::MarkDefault:
            return ui.Tab6STStatus->text() == SayProject::StatusRecordUpdated() && ui.Tab6BBTasks->isEnabled();
        case Site::DeleteLanguage: return ui.Tab6STStatus->text() == SayProject::StatusRecordDeleted();
        case Site::AddLanguage: return !WAddLanguage::IfOpen() && Languages()->RowOfKey(QStringLiteral("Danish")) >= 0;
        }
        return false;
    }

    // The connection of a data file, by the file's name.
    static Database* ConnectionOf(const QString& file) {
        for (Database* db : RecordFixture::Connections())
            if (QFileInfo(db->DatabaseFile()).fileName() == file) return db;
        return nullptr;
    }

    // What is wrong with the files in folder against held; empty when they hold it.
    static QString Complaint(const QString& folder, const QList<Held>& held) {
        for (const Held& h : held) {
            const Database* live = ConnectionOf(h.file);
            if (!live) return h.file + QStringLiteral(": no such file");
            Database db;
            if (!db.OpenDerived(QDir(folder).filePath(h.file), live->FileKey()))
                return h.file + QStringLiteral(" does not open: ") + db.ErrorMessage();
            if (const QString complaint = PowerCut::IntegrityComplaint(db); !complaint.isEmpty()) return complaint;
            bool ok = false;
            const QString value = db.SelectValue(h.query, {}, &ok).toString();
            if (!ok) return h.file + QStringLiteral(" cannot be read: ") + db.ErrorMessage();
            if (value != h.value)
                return QStringLiteral("%1: \"%2\" gives \"%3\", not \"%4\"").arg(h.file, h.query, value, h.value);
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();  // before the connections open
        PowerCut::Install();
        QVERIFY(f.Open());
        QVERIFY(RecordFixture::AddList(QStringLiteral("News")) && RecordFixture::AddList(QStringLiteral("Sport")));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("German")) && RecordFixture::AddLanguage(QStringLiteral("French")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("ann@example.org"), QStringLiteral("News,OK,2024-01-01 08:00:00|")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("bob@example.org"), QStringLiteral("Sport,OK,2024-01-01 08:00:00|"),
                                          QStringLiteral("OK"), 100, QStringLiteral("Bob"), QStringLiteral("Lee"),
                                          QStringLiteral("French")));
        QVERIFY(f.window->RefreshTabs(RecordPages::Flags::AllPages()));
    }
    void cleanupTestCase() {
        PageFixture::CloseEditor<WAddLanguage>();
        if (WAddList* open = WAddList::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
        }
    }

    // The rows run in order on one set of files, each on what the row before left.
    void commitAsideAndSurviveACut_data() {
        QTest::addColumn<Site>("site");
        QTest::addColumn<QList<Held>>("held");
        const QString profiles = QStringLiteral("UserProfiles.db"), lists = QStringLiteral("MailingLists.db"),
                      languages = QStringLiteral("MailingLanguages.db");
        QTest::newRow("lists page Save, relabelled")
            << Site::ListSave
            << QList<Held>{{lists, "SELECT Description FROM Lists WHERE Label = 'Letters'", "Saved aside"},
                           {profiles, "SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = 'ann@example.org'",
                            "Letters,OK,2024-01-01 08:00:00|"}};
        QTest::newRow("add list window")
            << Site::AddList << QList<Held>{{lists, "SELECT count(*) FROM Lists WHERE Label = 'Offers'", "1"}};
        QTest::newRow("languages page Save, relabelled")
            << Site::LanguageSave
            << QList<Held>{{languages, "SELECT count(*) FROM Languages WHERE Label = 'British'", "1"},
                           {profiles, "SELECT Language FROM UserProfiles WHERE EMailAddress = 'ann@example.org'",
                            "British"}};
        QTest::newRow("default language marked")
            << Site::MarkDefault
            << QList<Held>{{languages, "SELECT group_concat(Label) FROM Languages WHERE DefaultLanguage = 'TRUE'",
                            "German"}};
        QTest::newRow("language deleted")
            << Site::DeleteLanguage
            << QList<Held>{{languages, "SELECT count(*) FROM Languages WHERE Label = 'French'", "0"},
                           {profiles, "SELECT Language <> 'French' FROM UserProfiles WHERE EMailAddress = 'bob@example.org'",
                            "1"}};
        QTest::newRow("add language window")
            << Site::AddLanguage << QList<Held>{{languages, "SELECT count(*) FROM Languages WHERE Label = 'Danish'", "1"}};
    }
    void commitAsideAndSurviveACut() {
        QFETCH(Site, site);
        QFETCH(QList<Held>, held);
        PowerCut::Start(Paths::Databases());
        SyncWatch::Reset();
        QElapsedTimer clock;
        clock.start();
        Act(site);
        const qint64 stepMs = clock.elapsed();
        const int syncsInStep = SyncWatch::OnInstallingThread();
        QTRY_VERIFY_WITH_TIMEOUT(Succeeded(site), TestBudget(10000));
        PowerCut::Stop();
        const int syncs = SyncWatch::OnInstallingThread();
        qInfo("%s: %d syncs on the window's thread (%d in the click's step of %lld ms), %lld ms to the success",
              QTest::currentDataTag(), syncs, syncsInStep, stepMs, clock.elapsed());
        if (QTest::currentTestFailed()) return;
        QCOMPARE(syncs, 0);
        QTemporaryDir states;
        const PowerCut::Outcome outcome =
            PowerCut::StatesAtEnd(states.path(), [&held](const QString& folder) { return Complaint(folder, held); });
        QVERIFY(outcome.states > 0);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
        // The program's own connections read it too.
        for (const Held& h : held) QCOMPARE(ConnectionOf(h.file)->SelectValue(h.query).toString(), h.value);
    }

    // The disk refuses the commit's sync of a relabelled list: nothing is kept, the form says
    // so and stays unsaved under the label the file keeps, and the next Save stores it.
    void failedCommitLeavesTheFormUnsaved() {
        const auto& ui = f.ui();
        const auto stored = [] {
            return App().DBMailingLists.SelectValue("SELECT group_concat(Label) FROM Lists WHERE Label IN ('Sport', 'Games')")
                       .toString() +
                   u'|' +
                   App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = 'bob@example.org'")
                       .toString();
        };
        QVERIFY(f.window->ShowRecord(MainPage::MailingLists, QStringLiteral("Sport")));
        ui.Tab4TFRecordLabel->setText(QStringLiteral("Games"));
        bool failOnce = true;
        SyncWatch::SetOffThreadDataSyncFault([&failOnce](const char*) { return std::exchange(failOnce, false); });
        Lists()->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
        QTRY_COMPARE_WITH_TIMEOUT(ui.Tab4STStatus->text(), SayProject::StatusRecordUpdateFailed(), TestBudget(10000));
        SyncWatch::SetOffThreadDataSyncFault({});
        QVERIFY(f.window->DBStatus.value(QStringLiteral("UnsavedActionsTabLists")).toBool());
        QCOMPARE(f.window->DBStatus.value(QStringLiteral("DBKeyFieldTabLists")).toString(), QStringLiteral("Sport"));
        QVERIFY(ui.Tab4BBUpdateRecord->isEnabled());
        QCOMPARE(ui.Tab4TFRecordLabel->text(), QStringLiteral("Games"));
        QVERIFY(Lists()->RowOfKey(QStringLiteral("Sport")) >= 0);
        QCOMPARE(stored(), QStringLiteral("Sport|Sport,OK,2024-01-01 08:00:00|"));
        Lists()->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
        QTRY_COMPARE_WITH_TIMEOUT(ui.Tab4STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
        QCOMPARE(stored(), QStringLiteral("Games|Games,OK,2024-01-01 08:00:00|"));
        QVERIFY(Lists()->RowOfKey(QStringLiteral("Games")) >= 0);
    }
    // Add in an add window while the page's Save of the same file is still on its way to
    // the disk: the click waits for nothing (the Save is still held as it returns), the add
    // follows the Save's end, told by signal, and both are stored.
    void addFollowsThePageSaveOnItsWay_data() {
        QTest::addColumn<bool>("language");
        QTest::newRow("add list window") << false;
        QTest::newRow("add language window") << true;
    }
    void addFollowsThePageSaveOnItsWay() {
        QFETCH(bool, language);
        const auto& ui = f.ui();
        const QString record = language ? QStringLiteral("Spanish") : QStringLiteral("Weekly");
        const QString added = language ? QStringLiteral("Italian") : QStringLiteral("Monthly");
        QVERIFY(language ? RecordFixture::AddLanguage(record) : RecordFixture::AddList(record));
        QVERIFY(f.window->RefreshTabs({.lists = true, .languages = true}));
        QVERIFY(f.window->ShowRecord(language ? MainPage::Languages : MainPage::MailingLists, record));
        Label* status = language ? ui.Tab6STStatus : ui.Tab4STStatus;
        status->clear();
        const auto stored = [language](const QString& label) {
            return language ? App().DBMailingLanguages.SelectValue(
                                  "SELECT SystemSubject FROM Languages WHERE Label = ?", {label}).toString()
                            : App().DBMailingLists.SelectValue(
                                  "SELECT Description FROM Lists WHERE Label = ?", {label}).toString();
        };
        const auto shown = [this, language](const QString& label) {
            return language ? !WAddLanguage::IfOpen() && Languages()->RowOfKey(label) >= 0
                            : !WAddList::IfOpen() && Lists()->RowOfKey(label) >= 0;
        };
        bool saveHeld = false, addWaits = false;
        {
            HeldDataSync held;
            if (language) {
                ui.Tab6TFRecordSystemSubject->setText(QStringLiteral("Saved meanwhile"));
                m_answers.Queue({1});  // the confirmation links appended to the request mails
                Languages()->Tab6BBUpdateRecord_Action(ui.Tab6BBUpdateRecord);
            } else {
                ui.Tab4TAListDescription->setPlainText(QStringLiteral("Saved meanwhile"));
                Lists()->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
            }
            QVERIFY(held.WaitUntilHeld());
            QWidget* window = language ? static_cast<QWidget*>(ClickAddLanguage(added)) : ClickAddList(added);
            saveHeld = status->text() != SayProject::StatusRecordUpdated() &&
                       AsideCommit::UnitUnderWay(language ? App().DBMailingLanguages : App().DBMailingLists);
            addWaits = window->isVisible() && !shown(added);
        }
        QVERIFY2(saveHeld, "the add ended the page's Save on the window's thread");
        QVERIFY(addWaits);
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
        QTRY_VERIFY_WITH_TIMEOUT(shown(added), TestBudget(10000));
        QCOMPARE(stored(record), QStringLiteral("Saved meanwhile"));
        QVERIFY(!stored(added).isNull());
    }
};

QTEST_MAIN(RecordSavesAsideTest)
#include "record_saves_aside_test.moc"
