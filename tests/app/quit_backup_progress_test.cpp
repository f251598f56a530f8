// The backup at quit shows each file's work on its bar as that work goes, up to the last
// sync of the file's copy: the copy's pages reach the disk in pieces that count before it,
// so no share of the file is left over for a jump once its work has ended. The window's
// bar is watched while the worker stands in that last sync, as a slow disk holds it.
#include "app/QuitBackup.h"
#include "support/FilledProfiles.h"
#include "support/FirstStartFiles.h"
#include "support/HeldJournalSync.h"
#include "support/TestHome.h"
#include "support/TestTime.h"

#include "database/Database.h"
#include "settings/AppState.h"
#include "startup/StartupTasks.h"
#include "storage/DatabaseBackup.h"
#include "storage/MyIdentity.h"
#include "widgets/WorkProgress.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <thread>

class QuitBackupProgressTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyCountsUpToItsLastSync();
};

namespace {
const QString kDatabases = QStringLiteral("Workspace/Databases/");

// The backup window's bar (read on any thread) and the ticks of the window's progress
// timer, at each of which the bar is told how far the work has come.
class BarWatch : public QObject {
public:
    std::atomic<int> percent{0};
    std::atomic<int> ticks{0};
    std::atomic<bool> letGo{false};  // the held sync goes on
    int firstAfterLetGo = -1;  // the first value the bar shows after it
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == u"WQuitBackup") {
            if (auto* bar = watched->findChild<QProgressBar*>(QStringLiteral("PBQuitBackup")))
                connect(bar, &QProgressBar::valueChanged, this, [this](int value) {
                    percent = value;
                    if (letGo && firstAfterLetGo < 0) firstAfterLetGo = value;
                });
        }
        if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched) && watched->parent() &&
            watched->parent()->objectName() == u"WQuitBackup")
            ++ticks;
        return false;
    }
};
}  // namespace

// The profiles' copy stands in its last sync (after its pages went to the disk) until the
// bar has been told twice meanwhile; then what the bar shows is where the copy's part of the
// file's share ends: once the sync goes on, the bar's next value is at most a few points
// further (the engine's check of the copy follows at once and moves the bar by what it has
// read by the next tick). Counted by the bytes read and written alone, the bar stood at about
// two thirds of the copy's part there and jumped by the rest afterwards.
void QuitBackupProgressTest::copyCountsUpToItsLastSync() {
    TestHome home;
    QVERIFY(FirstStartFiles());
    // Profiles enough that their file is most of the work, so that the small files' share
    // after it stays below a point.
    QVERIFY(FillProfiles(home.File(kDatabases + "UserProfiles.db"), 200000));
    QVERIFY(StartupTasks::ConnectDatabases());
    QVERIFY(MyIdentity::ConfigLoad());

    BarWatch watch;
    std::atomic<bool> held{false};
    std::atomic<int> whileHeld{-1};
    std::atomic<bool> toldTwice{false};  // the bar was told twice while the sync stood
    HeldJournalSync::HoldNext(QByteArrayLiteral("UserProfiles.db.backup-new.partial"));
    std::thread letGo([&] {
        if (!HeldJournalSync::WaitHeld(20000)) return;
        held = true;
        const int ticks = watch.ticks;
        const QDeadlineTimer deadline(TestBudget(10000));
        while (watch.ticks < ticks + 2 && !deadline.hasExpired()) QThread::msleep(1);
        toldTwice = watch.ticks >= ticks + 2;
        whileHeld = watch.percent.load();
        watch.letGo = true;
        HeldJournalSync::LetGo();
    });
    qApp->installEventFilter(&watch);
    const bool made = QuitBackup::Run();
    qApp->removeEventFilter(&watch);
    HeldJournalSync::LetGo();  // had no sync been held, none is from now on
    letGo.join();

    QVERIFY(made);
    QVERIFY(held);
    QVERIFY(toldTwice);
    QVERIFY(QFileInfo::exists(BackupFilePath(QStringLiteral("UserProfiles.db"), 1)));
    QVERIFY(whileHeld.load() > 0);
    constexpr int kFewPoints = 6 * WWorkProgress::kBarSteps / 100;
    QVERIFY2(watch.firstAfterLetGo >= whileHeld.load() && watch.firstAfterLetGo - whileHeld.load() <= kFewPoints,
             qPrintable(QStringLiteral("%1, then %2 of %3").arg(whileHeld.load()).arg(watch.firstAfterLetGo)
                            .arg(WWorkProgress::kBarSteps)));
    for (Database* db : App().AllDatabases()) db->Close();
}

QTEST_MAIN(QuitBackupProgressTest)
#include "quit_backup_progress_test.moc"
