// The end of a process while threads are still ending inside the crypto library: the
// pool's threads run their per-thread clean-up after Qt has let them go, and a mail
// transport's thread runs until the end. No such end crashes in any process that links the
// database, whether or not its main() asks for it: the test programs end the same way.
// Each case runs in a child process of this test, which ends the way the program does.
#include "platform/BuiltinKey.h"
#include "database/Database.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int kThreads = 16;
std::atomic<int> g_opened{0};
std::atomic<bool> g_end{false};

// The child: files under the built-in key, written and read through connections of their
// own on threads that end the moment the process ends (as the list read-ahead's and the
// quit backup's do). A thread-specific value whose clean-up runs before the crypto library's
// own spreads the threads' ends over the moments in which the process ends.
[[noreturn]] void ChildRun(const QString& path) {
    pthread_key_t stagger;
    pthread_key_create(&stagger, [](void* micros) { ::usleep(useconds_t(reinterpret_cast<quintptr>(micros))); });
    // No call of CryptoLibrary::KeepUntilProcessEnd() here: linking the database is enough.
    for (int i = 0; i < kThreads; ++i)
        std::thread([path, i, stagger] {
            pthread_setspecific(stagger, reinterpret_cast<void*>(quintptr(i * 150)));
            Database own;
            const bool fine = own.Open(path + QString::number(i), BuiltinKey(), true) &&
                              own.Exec("CREATE TABLE T (x)") && own.Exec("INSERT INTO T VALUES (?)", {QString(500, 'y')}) &&
                              !own.Select("SELECT x FROM T").isEmpty();
            own.Close();
            if (!fine) std::_Exit(4);
            ++g_opened;
            g_opened.notify_one();
            g_end.wait(false);
        }).detach();
    for (int opened = g_opened; opened < kThreads; opened = g_opened) g_opened.wait(opened);
    // All threads end now, each after its staggered pause, while the process ends.
    g_end = true;
    g_end.notify_all();
    std::exit(0);
}
}  // namespace

class CryptoLibraryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void threadsEndingInsideTheLibraryDoNotCrashTheExit();
};

void CryptoLibraryTest::threadsEndingInsideTheLibraryDoNotCrashTheExit() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // With the library torn down at exit, about one child in ten ends in a crash (an abort
    // on a double free, or a fault), so forty children show it.
    int crashes = 0;
    QStringList outcomes;
    for (int run = 0; run < 40; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ONDRELO_CRYPTO_CHILD_FILE", dir.filePath(QString("run%1.db").arg(run)));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(TestBudget(60000)));
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            ++crashes;
            outcomes << QString("run %1: %2 %3")
                            .arg(run)
                            .arg(child.exitStatus() == QProcess::NormalExit ? "exit" : "crash")
                            .arg(child.exitCode());
        }
    }
    QVERIFY2(crashes == 0, qPrintable(outcomes.join(", ")));
}

int main(int argc, char** argv) {
    const QString childFile = qEnvironmentVariable("ONDRELO_CRYPTO_CHILD_FILE");
    if (!childFile.isEmpty()) ChildRun(childFile);
    QCoreApplication app(argc, argv);
    CryptoLibraryTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "crypto_library_test.moc"
