// The restore of a backup generation from the preferences window, on real encrypted
// files: a complete generation comes back byte for byte and the program quits; every
// refusal or failure leaves the live files and the open connections as they were.
#include "preferences/DialogueAnswers.h"
#include "preferences/PreferencesFixture.h"

#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "sending/SendJournal.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseRestore.h"
#include "storage/DatabaseSchema.h"
#include "mail/CommandTokens.h"
#include "storage/CommandTokenSecret.h"
#include "storage/MyIdentity.h"
#include "storage/Reencryption.h"
#include "storage/SecretStore.h"
#include "storage/RestoreJournal.h"
#include "storage/RestoreRecovery.h"
#include "storage/SendJournalFile.h"
#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"
#include "support/ProfileRowsByHand.h"
#include "support/TestTime.h"
#include "widgets/WorkProgress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QSemaphore>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

using namespace PreferencesFixture;

namespace {
const QString kRestored = "Internal databases successfully restored from backup.";

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file name of the databases folder and the backups folder with a hash of its bytes.
QMap<QString, QByteArray> Snapshot() {
    QMap<QString, QByteArray> files;
    for (const QString& folder : {Paths::Databases(), Paths::Backups()})
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            files.insert(info.absoluteFilePath(),
                         info.isDir() ? QByteArray("folder")
                                      : QCryptographicHash::hash(Bytes(info.absoluteFilePath()), QCryptographicHash::Sha256));
    return files;
}

// The marker rows of the live Security.db, read through the application's connection.
QString LiveMarkers() {
    bool ok = false;
    QStringList runs;
    for (const auto& row : App().DBSecurity.Select(
             "SELECT Contents FROM Security WHERE Identifier LIKE 'run%' ORDER BY Contents", {}, &ok))
        runs << row.Text("Contents");
    return ok ? runs.join(',') : QString("unreadable");
}

void Mark(int run) {
    QVERIFY(App().DBSecurity.Exec("INSERT INTO Security (Identifier, Contents) VALUES (?, ?)",
                                  {QString("run%1").arg(run), QString::number(run)}));
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "INSERT INTO UserProfiles (EMailAddress) VALUES (?)",
                                      {QString("run%1@example.invalid").arg(run)}));
}

// Dates a generation's files as a backup made at that moment leaves them.
bool MadeAt(int generation, const QDateTime& made) {
    const qint64 ms = made.toMSecsSinceEpoch();
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
    for (const QString& fileName : DatabaseRestore::FileOrder())
        if (::utimensat(AT_FDCWD, QFile::encodeName(BackupFilePath(fileName, generation)).constData(), times, 0) != 0)
            return false;
    return true;
}

BevelButton* RestoreButton(WManageConfiguration* window, int generation) {
    return window->findChild<BevelButton*>(QString("BBRestoreBackup%1").arg(generation));
}

// The restore's own window, while it is on screen.
QWidget* ShownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == u"WRestoreProgress" && widget->isVisible()) return widget;
    return nullptr;
}

// Calls seen as the restore's window first shows.
class FirstShow : public QObject {
public:
    explicit FirstShow(std::function<void()> seen) : m_seen(std::move(seen)) { qApp->installEventFilter(this); }
    ~FirstShow() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == u"WRestoreProgress" && m_seen)
            std::exchange(m_seen, {})();
        return false;
    }

private:
    std::function<void()> m_seen;
};

// Watches the restore's window: when it shows and hides, what its bar says, and whether
// the program looks busy meanwhile.
class ProgressWatch : public QObject {
public:
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    bool shown = false, hidden = false, busyCursor = false, modal = false;
    QString title;
    QList<int> percents;  // every value the bar took, in order

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->objectName() != u"WRestoreProgress") return false;
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            title = window->windowTitle();
            modal = window->isModal();
            busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            if (auto* bar = window->findChild<QProgressBar*>("PBRestore")) {
                percents << bar->value();
                connect(bar, &QProgressBar::valueChanged, this, [this](int value) { percents << value; });
            }
        }
        if (event->type() == QEvent::Hide && shown) hidden = true;
        return false;
    }
};
}  // namespace

class RestoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void completeGenerationComesBackByteForByte();
    void journalIsSettledInTheRestoresSteps();
    void barMovesWhileTheSwapWaitsForTheDisk();
    void refusalsAndFailuresChangeNothing_data();
    void refusalsAndFailuresChangeNothing();
    void swapAndPutBackFailingQuitsForTheNextStart();
    void captionsForPresentAndMissingGenerations();
    void captionsTellBackupsApartWithinAMinute_data();
    void captionsTellBackupsApartWithinAMinute();
    void generationsKeepTheirTimesThroughAPasswordChange();
    void restoreAfterAPasswordChangeKeepsTheSecrets();
    void screenshotOfDomainsAndRestoreCaptions();

private:
    std::unique_ptr<TestHome> m_home;
    int m_quitRequests = 0;
};

// Seven files under the built-in key, three generations with the markers 1 / 1,2 /
// 1,2,3 (generation 3 to 1), and a live state with 1,2,3,4.
void RestoreTest::init() {
    m_home = FreshHome();
    m_quitRequests = 0;
    ApplicationQuit::SetRequestHandler([this] { ++m_quitRequests; });
    PreferencesHooks::DatabaseWorkRunning = nullptr;
    QVERIFY(QDir().mkpath(Paths::Backups()));
    App().DatabaseKey = BuiltinKey();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        const QString path = DatabaseSchema::FilePath(file.fileName);
        QVERIFY(CreateDatabase(file.fileName, path, BuiltinKey()));
        QVERIFY(DatabaseSchema::Connection(file).Open(path, BuiltinKey()));
    }
    App().ConfigDetails.insert("DatabaseBackupInterval", 2);
    const QDateTime start(QDate(2024, 6, 15), QTime(12, 0, 0));
    for (int run = 1; run <= 3; ++run) {
        Mark(run);
        QVERIFY(BackupAsAtQuit(true, start.addDays(run)));
    }
    Mark(4);
    QCOMPARE(LiveMarkers(), QString("1,2,3,4"));
}

void RestoreTest::cleanup() {
    RestoreJournal::SetStepObserver({});
    CloseWithoutQuestions();
    ApplicationQuit::SetRequestHandler({});
    PreferencesHooks::DatabaseWorkRunning = nullptr;
    SendJournal::Close();
    for (Database* db : App().AllDatabases()) db->Close();
    App().DataExchange = Dictionary();
    m_home.reset();
}

void RestoreTest::completeGenerationComesBackByteForByte() {
    // An unsettled send journal, open in write-ahead mode (its companions exist).
    QVERIFY(SendJournal::Open(App().DatabaseKey));
    QVERIFY(SendJournal::Record("M1", {"a@example.org"}));
    QVERIFY(QFile::exists(SendJournalFile::Path() + "-wal"));

    QMap<QString, QByteArray> backupsBefore;
    for (const QString& fileName : DatabaseRestore::FileOrder())
        for (int generation = 1; generation <= 3; ++generation)
            backupsBefore.insert(BackupFilePath(fileName, generation), Bytes(BackupFilePath(fileName, generation)));

    WManageConfiguration* window = Open();
    QVERIFY(window);
    DialogueAnswers answers({1});
    BevelButton* button = RestoreButton(window, 2);
    QVERIFY(button->isEnabled());
    const QString backupTaken = button->text().trimmed();  // "Backup from <date>, <time>"
    // The restore shows its window before its first copy is done, and the copies are
    // made while the event loop goes on (a step of the loop sees the copy under way).
    ProgressWatch watch;
    bool shownAtFirstCopy = false;
    int steps = 0;
    RestoreJournal::SetStepObserver([&] {
        if (++steps == 1) shownAtFirstCopy = ShownProgress() != nullptr;
    });
    button->click();

    QVERIFY(watch.shown);
    QVERIFY(shownAtFirstCopy);
    QCOMPARE(watch.title, QString("Ondrelo | Restoring the backup"));
    QVERIFY(watch.modal);
    QVERIFY(watch.busyCursor);
    QVERIFY(watch.hidden);
    QVERIFY(!QApplication::overrideCursor());
    // The bar starts at 0, moves on in between and ends at 100, never going back.
    QVERIFY2(watch.percents.size() >= 3, qPrintable(QString::number(watch.percents.size())));
    QCOMPARE(watch.percents.first(), 0);
    QCOMPARE(watch.percents.last(), WWorkProgress::kBarSteps);
    QVERIFY(std::is_sorted(watch.percents.cbegin(), watch.percents.cend()));

    QCOMPARE(answers.seen, QStringList({"question: " + SayProject::WindowConfirmRestoreBackupHeadline(),
                                        "note: " + SayProject::WindowNotificationRestartSoftwareAfterBackupHeadline()}));
    // The question names the backup it restores.
    QCOMPARE(answers.questionMessages.value(0),
             SayProject::WindowConfirmRestoreBackupMessage() + u'\n' + backupTaken);
    QCOMPARE(answers.questionMisfits, QStringList());
    QCOMPARE(m_quitRequests, 1);
    QVERIFY(App().DataExchange.value("ForcedQuit").toBool());
    QVERIFY(!button->isEnabled());
    for (const QString& fileName : DatabaseRestore::FileOrder())
        QCOMPARE(Bytes(DatabaseSchema::FilePath(fileName)), backupsBefore.value(BackupFilePath(fileName, 2)));
    // The connections stay closed until the program ends.
    for (const Database* db : App().AllDatabases()) QVERIFY(!db->IsOpen());
    for (auto it = backupsBefore.cbegin(); it != backupsBefore.cend(); ++it) QCOMPARE(Bytes(it.key()), it.value());
    // Nothing else is left beside the live files: no copies, no old files, no journal.
    QStringList left = QDir(Paths::Databases()).entryList(QDir::Files);
    left.sort();
    QStringList expected = DatabaseRestore::FileOrder();
    expected.sort();
    QCOMPARE(left, expected);
    QVERIFY(!SendJournal::Connection().IsOpen());
    QVERIFY(ReadTextFile(m_home->File("System/AppLog.dat")).contains("Info | " + kRestored));

    // The restored files are the generation: they open under the key and hold its markers.
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        QVERIFY(DatabaseSchema::Connection(file).Connect());
    QCOMPARE(LiveMarkers(), QString("1,2"));
}

// A send that the journal still holds is settled into the live archive before the files
// are replaced, in the restore's own steps, its window already there (the settling's
// commits wait for the disk on workers, never holding the window).
// A durable step of the swap that waits long for the disk (held here, after the profiles'
// copy was put in place) does not leave the bar standing: it goes on moving while the step
// stands, and the restore then ends as ever.
void RestoreTest::barMovesWhileTheSwapWaitsForTheDisk() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    DialogueAnswers answers({1});
    ProgressWatch watch;
    // The seven copies, the journal and the close, then the profiles' file moved aside and
    // put in place.
    constexpr int kHeldAfter = 7 + 1 + 1 + 2;
    std::atomic<int> steps{0};
    std::atomic<bool> held{false}, timedOut{false};
    QSemaphore letGo;
    int valuesWhileHeld = 0;
    RestoreJournal::SetStepObserver([&] {
        if (++steps != kHeldAfter) return;
        held = true;
        // Let go once the bar has moved three times (or, failing that, after a long while).
        timedOut = !letGo.tryAcquire(1, TestBudget(20000));
        held = false;
    });
    auto* follow = new QObject(&watch);
    FirstShow shown([&] {
        auto* bar = ShownProgress()->findChild<QProgressBar*>("PBRestore");
        QObject::connect(bar, &QProgressBar::valueChanged, follow, [&](int) {
            if (held && ++valuesWhileHeld == 3) letGo.release();
        });
    });
    RestoreButton(window, 2)->click();
    QVERIFY(watch.hidden);
    QVERIFY2(!timedOut, qPrintable(QStringLiteral("the bar moved %1 times while the swap waited").arg(valuesWhileHeld)));
    QVERIFY(valuesWhileHeld >= 3);
    QCOMPARE(watch.percents.last(), WWorkProgress::kBarSteps);
    QVERIFY(std::is_sorted(watch.percents.cbegin(), watch.percents.cend()));
    QCOMPARE(m_quitRequests, 1);
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        QVERIFY(DatabaseSchema::Connection(file).Connect());
    QCOMPARE(LiveMarkers(), QString("1,2"));
}

void RestoreTest::journalIsSettledInTheRestoresSteps() {
    QVERIFY(SendJournal::Open(App().DatabaseKey));
    QVERIFY(SendJournal::Record("M1", {"a@example.org"}));
    WManageConfiguration* window = Open();
    QVERIFY(window);
    DialogueAnswers answers({1});
    std::optional<QStringList> unsettledAtShow;
    const FirstShow watch([&unsettledAtShow] {
        bool ok = false;
        const QStringList mailings = SendJournal::UnsettledMailings(&ok);
        if (ok) unsettledAtShow = mailings;
    });
    RestoreButton(window, 2)->click();
    QVERIFY(unsettledAtShow.has_value());
    QCOMPARE(*unsettledAtShow, QStringList{"M1"});
    const QString log = ReadTextFile(m_home->File("System/AppLog.dat"));
    QVERIFY(log.contains("Info | SendJournal: The interrupted send of mailing M1 has been settled."));
    QVERIFY(!log.contains("The send journal could not be settled before the restore."));
    QVERIFY(log.contains("Info | " + kRestored));
    QCOMPARE(m_quitRequests, 1);
}

void RestoreTest::refusalsAndFailuresChangeNothing_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("generation");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QString>("logged");
    const QString incomplete = "note: " + SayProject::WindowNotificationBackupIncompleteHeadline();
    const QString running = "note: " + SayProject::WindowNotificationBackupRunningThreadsHeadline();
    const QString question = "question: " + SayProject::WindowConfirmRestoreBackupHeadline();
    QTest::newRow("a file of the generation missing")
        << "missing" << 3 << QList<int>{1} << QStringList{incomplete} << QString();
    QTest::newRow("background work runs") << "busy" << 1 << QList<int>{1} << QStringList{running} << QString();
    QTest::newRow("incomplete comes before busy")
        << "missing busy" << 3 << QList<int>{1} << QStringList{incomplete} << QString();
    QTest::newRow("cancelled") << "" << 1 << QList<int>{2} << QStringList{question} << QString();
    QTest::newRow("question closed by its close box")
        << "" << 1 << QList<int>{DialogueAnswers::kCloseBox} << QStringList{question} << QString();
    QTest::newRow("question ended by a quit without questions")
        << "" << 1 << QList<int>{DialogueAnswers::kQuitWithoutQuestions} << QStringList{question} << QString();
    QTest::newRow("generation under another key")
        << "other key" << 2 << QList<int>{1} << QStringList{question, incomplete}
        << "Backup 2 cannot be used: MailArchive.db.backup2: it does not open with the current key";
    QTest::newRow("damaged copy") << "damaged" << 1 << QList<int>{1} << QStringList{question, incomplete}
                                  << "Backup 1 cannot be used: UserProfiles.db.backup1: its check failed";
    QTest::newRow("swap fails half-way")
        << "swap" << 1 << QList<int>{1}
        << QStringList{question, "note: The backup could not be restored !"}
        << "Backup 1 could not be restored: MailingLanguages.db could not be moved aside: "
           "MailingLanguages.db.restore-old exists already";
}

void RestoreTest::refusalsAndFailuresChangeNothing() {
    QFETCH(QString, situation);
    QFETCH(int, generation);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, seen);
    QFETCH(QString, logged);

    if (situation.contains("missing")) QVERIFY(QFile::remove(BackupFilePath("Scheduler.db", 3)));
    if (situation.contains("busy")) PreferencesHooks::DatabaseWorkRunning = [] { return true; };
    if (situation == "other key") {
        // As a generation written under an earlier password is.
        const QString path = BackupFilePath("MailArchive.db", 2);
        QVERIFY(QFile::remove(path));
        QVERIFY(CreateDatabase("MailArchive.db", path, QByteArray("an earlier password")));
    }
    if (situation == "damaged") {
        // Same size, the profile table's first page overwritten: the schema is whole, so
        // the file still opens, and only its check finds the damage.
        int rootPage = 0;
        int pageSize = 0;
        {
            Database copy;
            QVERIFY(copy.Open(BackupFilePath("UserProfiles.db", 1), BuiltinKey()));
            rootPage = copy.SelectValue("SELECT rootpage FROM sqlite_master WHERE name = 'UserProfiles'").toInt();
            pageSize = copy.SelectValue("PRAGMA page_size").toInt();
        }
        QVERIFY(rootPage > 1 && pageSize > 0);
        QFile file(BackupFilePath("UserProfiles.db", 1));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(rootPage - 1) * pageSize));
        QVERIFY(file.write(QByteArray(pageSize, 'x')) == pageSize);
    }
    if (situation == "swap") {
        // The fourth file cannot be moved aside: a file left by an interrupted restore
        // lies at that name, and it must survive.
        const QString blocker = DatabaseSchema::FilePath("MailingLanguages.db") + ".restore-old";
        QVERIFY(WriteTextFile(blocker, "the only copy of something"));
    }
    const QMap<QString, QByteArray> before = Snapshot();

    WManageConfiguration* window = Open();
    QVERIFY(window);
    DialogueAnswers dialogues(answers);
    BevelButton* button = RestoreButton(window, generation);
    QVERIFY(button->isEnabled());
    button->click();
    if (answers.contains(DialogueAnswers::kQuitWithoutQuestions)) UnansweredQuestions::Resume();

    QCOMPARE(dialogues.seen, seen);
    QVERIFY(button->isEnabled());
    QCOMPARE(m_quitRequests, 0);
    QVERIFY(!App().DataExchange.value("ForcedQuit").toBool());
    QCOMPARE(Snapshot(), before);
    for (const Database* db : App().AllDatabases()) QVERIFY(db->IsOpen());
    QCOMPARE(LiveMarkers(), QString("1,2,3,4"));
    const QString log = ReadTextFile(m_home->File("System/AppLog.dat"));
    QVERIFY(!log.contains(kRestored));
    if (!logged.isEmpty()) QVERIFY2(log.contains(logged), qPrintable(log.trimmed().section('\n', -1)));
}

void RestoreTest::swapAndPutBackFailingQuitsForTheNextStart() {
    // Once the first file is moved aside, the second file's checked copy vanishes (the
    // swap fails) and a folder takes the first file's aside name (putting it back fails).
    const QString aside = RestoreJournal::AsidePath("UserProfiles.db");
    const QString kept = m_home->File("UserProfiles.db.kept");
    constexpr int kFirstMovedAside = 7 + 2 + 1;  // seven copies, the journal, the connections closed
    int steps = 0;
    RestoreJournal::SetStepObserver([&] {
        if (++steps != kFirstMovedAside) return;
        QFile::remove(RestoreJournal::CopyPath("MailingLists.db"));
        QFile::rename(aside, kept);
        QDir().mkpath(aside);
    });

    WManageConfiguration* window = Open();
    QVERIFY(window);
    DialogueAnswers answers({1});
    RestoreButton(window, 1)->click();

    // Neither set is whole: the program quits with the files closed and says why.
    QCOMPARE(answers.seen, QStringList({"question: " + SayProject::WindowConfirmRestoreBackupHeadline(),
                                        "note: The backup could not be restored !"}));
    QCOMPARE(m_quitRequests, 1);
    QVERIFY(App().DataExchange.value("ForcedQuit").toBool());
    for (const Database* db : App().AllDatabases()) QVERIFY(!db->IsOpen());
    QVERIFY(QFileInfo::exists(RestoreJournal::Path()));
    const QString log = ReadTextFile(m_home->File("System/AppLog.dat"));
    QVERIFY2(log.contains("Backup 1 could not be restored: the checked copy of MailingLists.db is missing; "
                          "UserProfiles.db could not be put back"),
             qPrintable(log.trimmed().section('\n', -1)));
    QVERIFY(!log.contains(kRestored));

    // The next start, with the obstacle gone, puts every file from before back.
    QVERIFY(QDir().rmdir(aside));
    QVERIFY(QFile::rename(kept, aside));
    QVERIFY(RestoreRecovery::RecoverAtStartup() == RestoreRecovery::Outcome::RolledBack);
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) QVERIFY(DatabaseSchema::Connection(file).Connect());
    QCOMPARE(LiveMarkers(), QString("1,2,3,4"));
    // The file whose put-back failed is the one from before too (no generation has run 4).
    QCOMPARE(App().DBUserProfiles.SelectValue("SELECT count(*) FROM UserProfiles WHERE EMailAddress = ?",
                                              {"run4@example.invalid"}).toInt(),
             1);
}

void RestoreTest::captionsForPresentAndMissingGenerations() {
    QVERIFY(QFile::remove(BackupFilePath("UserProfiles.db", 2)));
    // Only the subscribers' file counts for the caption.
    QVERIFY(QFile::remove(BackupFilePath("Scheduler.db", 3)));
    WManageConfiguration* window = Open();
    QVERIFY(window);
    const QLocale locale = QLocale::system();
    for (int generation : {1, 3}) {
        const QDateTime modified = QFileInfo(BackupFilePath("UserProfiles.db", generation)).lastModified();
        QCOMPARE(RestoreButton(window, generation)->text(), BackupRestoreSection::BackupCaption(modified, locale));
        QVERIFY(RestoreButton(window, generation)->text().startsWith(
            "Backup from " + locale.toString(modified.date(), QLocale::ShortFormat) + ", "));
        QVERIFY(RestoreButton(window, generation)->isEnabled());
    }
    QCOMPARE(RestoreButton(window, 2)->text(), QString("No backup found"));
    QVERIFY(!RestoreButton(window, 2)->isEnabled());

    // A new generation (as a password change makes) shows once the captions are set again.
    QVERIFY(BackupAsAtQuit(true, QDateTime(QDate(2024, 7, 1), QTime(9, 0, 0))));
    window->SetBackupControls();
    QVERIFY(RestoreButton(window, 2)->isEnabled());
    QVERIFY(RestoreButton(window, 2)->text().startsWith("Backup from "));
}

// Two backups half a minute apart have captions of their own in every language: the
// time shows its seconds, in the form of the locale's short time.
void RestoreTest::captionsTellBackupsApartWithinAMinute_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");  // of the texts
    QTest::addColumn<QString>("first");    // the caption of 18:06:10; empty: not compared
    QTest::newRow("German") << "de_DE" << "de" << QString::fromUtf8("Sicherung vom 27.12.26, 18:06:10 Uhr");
    QTest::newRow("English (US)") << "en_US" << "" << QString();
    QTest::newRow("English (GB)") << "en_GB" << "" << QString();
    QTest::newRow("C") << "C" << "" << QString();
    QTest::newRow("Finnish") << "fi_FI" << "" << QString();
}

void RestoreTest::captionsTellBackupsApartWithinAMinute() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, first);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    const QLocale shown(locale);
    const QDate day(2026, 12, 27);
    const QString early = BackupRestoreSection::BackupCaption(QDateTime(day, QTime(18, 6, 10)), shown);
    const QString late = BackupRestoreSection::BackupCaption(QDateTime(day, QTime(18, 6, 40)), shown);
    // The caption fits its button.
    WManageConfiguration* window = Open();
    QVERIFY(window);
    const BevelButton* button = RestoreButton(window, 1);
    const int need = button->fontMetrics().horizontalAdvance(early), room = button->width();
    CloseWithoutQuestions();
    RemoveTranslations();
    QVERIFY2(need <= room, qPrintable(QStringLiteral("%1: %2 of %3 px").arg(early).arg(need).arg(room)));
    QVERIFY2(early != late, qPrintable(early));
    QVERIFY2(early.contains("10") && late.contains("40"), qPrintable(early + " / " + late));
    QVERIFY2(early.contains(shown.toString(day, QLocale::ShortFormat) + ", "), qPrintable(early));
    if (!first.isEmpty()) QCOMPARE(early, first);
}

// A password change writes every generation anew under the new key (after its forced
// backup, which moves them down): each keeps the time it was made, so the buttons still
// tell them apart, and the restore of the oldest names its time and brings back its data.
void RestoreTest::generationsKeepTheirTimesThroughAPasswordChange() {
    const QDateTime first(QDate(2024, 6, 16), QTime(12, 0, 5));
    for (int generation = 1; generation <= 3; ++generation) QVERIFY(MadeAt(generation, first.addDays(3 - generation)));
    const QLocale locale = QLocale::system();
    const auto captionOf = [&locale](const QDateTime& made) { return BackupRestoreSection::BackupCaption(made, locale); };

    const QByteArray newKey("a new system password");
    Reencryption change(App().AllDatabases(), BuiltinKey(), newKey, Paths::Backups() + "/PasswordChange");
    change.SetForcedBackupSteps(PasswordChangeBackupSteps());
    while (change.Step()) {
    }
    QVERIFY2(change.Succeeded(), qPrintable(change.Failure()));
    App().DatabaseKey = newKey;
    for (int generation = 1; generation <= 3; ++generation)
        QVERIFY(DatabaseKeyCheck::KeyOpens(BackupFilePath("UserProfiles.db", generation), newKey));

    WManageConfiguration* window = Open();
    QVERIFY(window);
    // The forced backup is the newest; the two before it keep their days.
    QCOMPARE(RestoreButton(window, 2)->text(), captionOf(first.addDays(2)));
    QCOMPARE(RestoreButton(window, 3)->text(), captionOf(first.addDays(1)));
    QVERIFY(RestoreButton(window, 1)->text() != RestoreButton(window, 2)->text());
    DialogueAnswers answers({1});
    RestoreButton(window, 3)->click();
    QCOMPARE(answers.questionMessages.value(0),
             SayProject::WindowConfirmRestoreBackupMessage() + u'\n' + captionOf(first.addDays(1)).trimmed());
    QCOMPARE(m_quitRequests, 1);
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) QVERIFY(DatabaseSchema::Connection(file).Connect());
    QCOMPARE(LiveMarkers(), QString("1,2"));
}

// The generations were made at the Standard level, their Security.db without secrets. A
// system password moves the secrets into the live Security.db; a restore of any
// generation takes back the data only: both mail passwords and the command-token secret
// stand after it, and a confirmation link sent before it still matches.
void RestoreTest::restoreAfterAPasswordChangeKeepsTheSecrets() {
    App().DataExchange.insert("SecurityLevel", "Standard");
    App().ConfigDetails.insert("POPPassword", QString("pop secret \u00e4"));
    App().ConfigDetails.insert("SMTPPassword", QString("smtp secret"));
    App().ConfigDetails.insert("CommandTokenSecret", CommandTokenSecret::NewSecret());
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigSave(true));
    Dictionary secrets;
    for (const QString& key : SecretStore::SecretKeys()) secrets.insert(key, App().ConfigDetails.value(key));
    const QString link = CommandTokens::Make("member@example.com", "ConfirmOptIn", "News");
    QVERIFY(!link.isEmpty());

    PasswordChangeProgress change;
    change.task = PasswordChangeTask::IndividualPassword;
    change.newKey = "a new system password";
    {
        PasswordChangeWorker worker(&change);
        worker.SetForcedBackupSteps(PasswordChangeBackupSteps());
        while (worker.Step()) {
        }
    }
    QVERIFY2(change.succeeded, qPrintable(change.error));
    QVERIFY(SecretStore::KeptInDataFile());

    WManageConfiguration* window = Open();
    QVERIFY(window);
    DialogueAnswers answers({1});
    RestoreButton(window, 3)->click();
    QCOMPARE(m_quitRequests, 1);
    CloseWithoutQuestions();

    // The next start: signed in with the password, the settings loaded.
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) QVERIFY(DatabaseSchema::Connection(file).Connect());
    QCOMPARE(LiveMarkers(), QString("1,2"));
    for (const QString& key : SecretStore::SecretKeys()) App().ConfigDetails.remove(key);
    QVERIFY(MyIdentity::ConfigLoad());
    for (const QString& key : SecretStore::SecretKeys()) QCOMPARE(App().ConfigDetails.value(key).toString(), secrets.value(key).toString());
    QVERIFY(CommandTokens::IsValid(link, "member@example.com", "ConfirmOptIn", "News"));
}

void RestoreTest::screenshotOfDomainsAndRestoreCaptions() {
    QVERIFY(QFile::remove(BackupFilePath("UserProfiles.db", 3)));
    App().ConfigDetails.insert("SelfServiceStatus", true);
    App().ConfigDetails.insert("DeclinedMailDomains", "spam.example\tjunk-mail.test\tbulk");
    for (const QString& language : {QString("en"), QString("de")}) {
        if (language == u"de") QVERIFY(InstallTranslations("de") > 0);
        WManageConfiguration* window = Open();
        QVERIFY(window);
        // The Self-Service page and the Global Preferences page side by side.
        QList<QImage> pages;
        for (int tab : {2, 3}) {
            window->frame().TabPanel1->setCurrentIndex(tab);
            pages << window->grab().toImage();
        }
        QImage picture(pages[0].width() + pages[1].width(), qMax(pages[0].height(), pages[1].height()),
                       QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawImage(0, 0, pages[0]);
        painter.drawImage(pages[0].width(), 0, pages[1]);
        painter.end();
        const QString suffix = language == u"en" ? QString() : QStringLiteral("_de");
        QVERIFY(picture.save(QStringLiteral(ONDRELO_BINARY_DIR "/preferences_tasks%1.png").arg(suffix)));
        QCOMPARE(window->selfService().LBDeclinedMailDomains->rowCount(), 3);
        QVERIFY(!RestoreButton(window, 3)->isEnabled());
        CloseWithoutQuestions();
    }
    RemoveTranslations();
}

QTEST_MAIN(RestoreTest)
#include "restore_test.moc"
