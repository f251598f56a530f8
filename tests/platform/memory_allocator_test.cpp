// What the program's allocator settings give back once a block allocated on one thread is
// freed on another, as a list read aside and dropped on the window's thread is.
#include "platform/MemoryAllocator.h"
#include "support/ResidentMemory.h"

#include <QScopeGuard>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <thread>

class MemoryAllocatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aWorkersArrayIsGivenBack_data();
    void aWorkersArrayIsGivenBack();
};

namespace {
// Seen from outside, so that no allocation here is left out by the compiler.
void* volatile g_lastBlock;

// Touched, so that every page of it is resident.
void* Touched(size_t bytes) {
    void* block = std::malloc(bytes);
    if (block) std::memset(block, 0x5a, bytes);
    g_lastBlock = block;
    return block;
}
}  // namespace

void MemoryAllocatorTest::initTestCase() { MemoryAllocator::SetForProgram(); }

// Once one large block was freed (the row array of a long list), the library would serve
// every later block up to that size from the arenas' heaps and keep up to twice that much
// at an arena's free end: a worker's array freed on another thread (a list read aside and
// dropped on the window's thread) stayed resident, out of reach of the return of freed
// pages. Each row: how many large blocks, each freed, came before the worker's array.
void MemoryAllocatorTest::aWorkersArrayIsGivenBack_data() {
    QTest::addColumn<int>("largeBlocksBefore");
    QTest::newRow("the first array") << 0;
    QTest::newRow("after a larger one was freed") << 1;
    QTest::newRow("after several") << 3;
}

void MemoryAllocatorTest::aWorkersArrayIsGivenBack() {
    QFETCH(int, largeBlocksBefore);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator replaces the C library's: it keeps every freed block in
    // quarantine and hands no page back, and the settings measured here are not its own.
    QSKIP("The address sanitizer's allocator keeps freed pages: the C library's settings cannot be measured here");
#endif
    constexpr size_t kLargeBlock = 24u << 20;
    constexpr size_t kArray = 16u << 20;
    for (int i = 0; i < largeBlocksBefore; ++i) std::free(Touched(kLargeBlock));
    MemoryAllocator::ReturnFreedPages();
    const qint64 before = ResidentKb();

    void* array = nullptr;
    void* small = nullptr;
    std::thread worker([&array, &small] {
        // A small block of the worker's own first, as a connection's state is, so that the
        // array does not open the worker's heap.
        small = std::malloc(64);
        g_lastBlock = small;
        array = Touched(kArray);
    });
    worker.join();
    // Freed once everything is measured, so that it holds the worker's heap open meanwhile.
    const auto freeSmall = qScopeGuard([small] { std::free(small); });
    QVERIFY(array);
    const qint64 held = ResidentKb();
    QVERIFY2(held - before > 12 * 1024, qPrintable(QString::number(held - before)));  // the array is there

    std::free(array);
    MemoryAllocator::ReturnFreedPages();
    const qint64 after = ResidentKb();
    QVERIFY2(after - before < (held - before) / 5,
             qPrintable(QStringLiteral("%1 kB before the array, %2 kB with it, %3 kB after it was freed")
                            .arg(before)
                            .arg(held)
                            .arg(after)));
}

QTEST_GUILESS_MAIN(MemoryAllocatorTest)
#include "memory_allocator_test.moc"
