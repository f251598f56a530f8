#include "widgets/SheetRun.h"
#include "widgets/WindowPerOwner.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>

// A sheet that deletes itself on close hands back its result while it still lives, and
// is freed after that; a sheet that went with its owner, or a run of a sheet that is
// already running, reads and frees nothing.
class SheetRunTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resultIsReadBeforeTheSheetIsFreed();
    void sheetGoneWithItsOwnerReadsNothing();
    void runOfARunningSheetFreesNothing();
};

namespace {
// A sheet that notes its result and its end.
class Sheet : public QDialog {
public:
    Sheet(QWidget* owner, bool* destroyed) : m_destroyed(destroyed) { MakeSheetOf(this, owner); }
    ~Sheet() override { *m_destroyed = true; }
    int value = 0;

private:
    bool* m_destroyed;
};
}  // namespace

void SheetRunTest::resultIsReadBeforeTheSheetIsFreed() {
    QWidget owner;
    owner.show();
    bool destroyed = false;
    auto* sheet = new Sheet(&owner, &destroyed);
    QPointer<Sheet> guard(sheet);
    QTimer::singleShot(0, sheet, [sheet] {
        sheet->value = 7;
        sheet->close();
    });
    bool aliveWhenRead = false;
    const int result = RunSheet(
        sheet,
        [&] {
            aliveWhenRead = !destroyed;
            return sheet->value;
        },
        -1);
    QVERIFY(aliveWhenRead);
    QCOMPARE(result, 7);
    // Freed as its close asked, at once: the owner's next ask makes a fresh one.
    QVERIFY(destroyed);
    QVERIFY(!guard);
}

void SheetRunTest::sheetGoneWithItsOwnerReadsNothing() {
    auto* owner = new QWidget;
    owner->show();
    bool destroyed = false;
    auto* sheet = new Sheet(owner, &destroyed);
    QTimer::singleShot(0, owner, [owner] { delete owner; });
    bool read = false;
    const int result = RunSheet(
        sheet,
        [&] {
            read = true;
            return 1;
        },
        -1);
    QCOMPARE(result, -1);
    QVERIFY(!read);
    QVERIFY(destroyed);
}

void SheetRunTest::runOfARunningSheetFreesNothing() {
    QWidget owner;
    owner.show();
    bool destroyed = false;
    auto* sheet = new Sheet(&owner, &destroyed);
    int inner = 0;
    bool aliveAfterInner = false;
    QTimer::singleShot(0, sheet, [&, sheet] {
        QTest::ignoreMessage(QtWarningMsg, "QDialog::exec: Recursive call detected");
        inner = RunSheet(sheet, [sheet] { return sheet->value + 1; }, -1);
        aliveAfterInner = !destroyed && sheet->isVisible();
        sheet->value = 5;
        sheet->close();
    });
    const int outer = RunSheet(sheet, [sheet] { return sheet->value; }, -1);
    QCOMPARE(inner, 1);
    QVERIFY(aliveAfterInner);
    QCOMPARE(outer, 5);
    QVERIFY(destroyed);
}

QTEST_MAIN(SheetRunTest)
#include "sheet_run_test.moc"
