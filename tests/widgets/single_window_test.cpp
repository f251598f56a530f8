#include "widgets/SingleWindow.h"

#include <QtTest>

// The one open window of a kind: a spent window is replaced, and the newest window of the
// kind on screen is found whichever callers made the windows.
class SingleWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spentWindowIsReplaced();
    void newestIsShownWhicheverCallerMadeIt();
};

namespace {
class Probe : public QWidget {
    Q_OBJECT
public:
    bool spent = false;
};

Probe* FromFirstCaller() { return SingleWindow<Probe>::Get([] { return new Probe(); }); }
Probe* FromSecondCaller() {
    return SingleWindow<Probe>::Get([](const Probe& probe) { return probe.spent; }, [] { return new Probe(); });
}
}  // namespace

void SingleWindowTest::spentWindowIsReplaced() {
    std::unique_ptr<Probe> first(FromSecondCaller());
    QCOMPARE(FromSecondCaller(), first.get());
    first->spent = true;
    std::unique_ptr<Probe> second(FromSecondCaller());
    QVERIFY(second.get() != first.get());
    QCOMPARE(SingleWindow<Probe>::IfOpen(), second.get());
    SingleWindow<Probe>::Forget();
}

void SingleWindowTest::newestIsShownWhicheverCallerMadeIt() {
    // Two windows through one caller, then a third through another: the third is the newest.
    std::vector<std::unique_ptr<Probe>> windows;
    for (int i = 0; i < 2; ++i) {
        windows.emplace_back(FromFirstCaller());
        windows.back()->show();
        SingleWindow<Probe>::Forget();
    }
    windows.emplace_back(FromSecondCaller());
    windows.back()->show();
    QCOMPARE(SingleWindow<Probe>::Shown(), windows.back().get());
    windows.back()->hide();
    QCOMPARE(SingleWindow<Probe>::Shown(), windows.at(1).get());
    SingleWindow<Probe>::Forget();
}

QTEST_MAIN(SingleWindowTest)
#include "single_window_test.moc"
