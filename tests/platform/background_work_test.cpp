// The background pool's threads give way to the window's thread: each runs at a lower
// priority from its first task on, also a thread that only runs the work of a map, while
// the main thread that joins a map keeps its own.
#include "platform/BackgroundWork.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace {
int NiceOfThisThread() { return getpriority(PRIO_PROCESS, id_t(gettid())); }
}  // namespace

class BackgroundWorkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void backgroundThreadsYieldTheMainThreadKeepsItsOwn() {
        const int mainNice = NiceOfThisThread();
        QVERIFY(BackgroundWork::Run([] { return NiceOfThisThread(); }).result() > mainNice);
        // A map on the pool joined by the main thread: its threads lowered, the main one not.
        std::vector<int> items(64), nices(64);
        for (int i = 0; i < 64; ++i) items[size_t(i)] = i;
        const Qt::HANDLE mainThread = QThread::currentThreadId();
        std::vector<bool> onMain(64);
        QtConcurrent::blockingMap(BackgroundWork::Pool(), items, [&](int i) {
            BackgroundWork::LowerThisThread();
            nices[size_t(i)] = NiceOfThisThread();
            onMain[size_t(i)] = QThread::currentThreadId() == mainThread;
            QThread::usleep(200);
        });
        QCOMPARE(NiceOfThisThread(), mainNice);
        for (int i = 0; i < 64; ++i)
            QVERIFY2(onMain[size_t(i)] ? nices[size_t(i)] == mainNice : nices[size_t(i)] > mainNice,
                     qPrintable(QString("item %1 ran at nice %2").arg(i).arg(nices[size_t(i)])));
    }
};

QTEST_GUILESS_MAIN(BackgroundWorkTest)
#include "background_work_test.moc"
