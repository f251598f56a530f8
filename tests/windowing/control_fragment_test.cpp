// Rows that several windows share: each window applies the same fragment after its own
// table; the fragment's top rows go onto the window's container and join its focus order
// after the window's own controls, the rows inside them keep their own order.
#include "windowing/ControlTable.h"

#include <QtTest>

namespace {
// clang-format off
const QList<ControlSpec> kShared = {
    {"BBSave",   "BevelButton", "window",   QRect(20, 150, 80, 22),  "LB", "", "Save", "", 1},
    {"TAText",   "TextArea",    "window",   QRect(20, 60, 260, 80),  "LTRB", "", "", "", 0},
    {"RBar",     "Rectangle",   "window",   QRect(120, 150, 160, 40), "RB", "", "", "", -1},
    {"BBFirst",  "BevelButton", "RBar",     QRect(130, 160, 60, 20), "RB", "", "First", "", 0},
    {"BBSecond", "BevelButton", "RBar",     QRect(200, 160, 60, 20), "RB", "", "Second", "", 1},
};
// clang-format on

// A window: its group box and fields of its own, then the shared rows.
struct Host {
    QWidget window;
    ControlRegistry registry{&window, QSize(300, 200)};
    explicit Host(const QList<ControlSpec>& own) {
        ControlTable::Apply(registry, own);
        int last = -1;
        for (const ControlSpec& row : own)
            if (qstrcmp(row.parent, "GB1") == 0) last = qMax(last, row.tabIndex);
        ControlTable::ApplyFragment(registry, kShared, "GB1", last + 1);
        ControlTable::ApplyFocusOrder(&window);
    }
    QWidget* Find(const char* name) const { return registry.Find<QWidget>(QString::fromLatin1(name)); }
    // The controls the Tab key visits from the given one, that one included.
    QStringList Walk(const char* from, int steps) const {
        QStringList names;
        QWidget* w = Find(from);
        for (int i = 0; i < steps; ++i, w = w->nextInFocusChain()) {
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&window)) w = w->nextInFocusChain();
            names << w->objectName();
        }
        return names;
    }
};

// clang-format off
const QList<ControlSpec> kOneField = {
    {"GB1",     "GroupBox",  "window", QRect(5, 5, 290, 190), "LTRB", "", "", "", 0},
    {"TFName",  "TextField", "GB1",    QRect(20, 20, 120, 22), "LT", "", "", "", 0},
};
const QList<ControlSpec> kThreeFields = {
    {"GB1",     "GroupBox",  "window", QRect(5, 5, 290, 190), "LTRB", "", "", "", 0},
    {"TFThird", "TextField", "GB1",    QRect(200, 20, 80, 22), "LT", "", "", "", 2},
    {"TFFirst", "TextField", "GB1",    QRect(20, 20, 80, 22), "LT", "", "", "", 0},
    {"TFSecond", "TextField", "GB1",   QRect(110, 20, 80, 22), "LT", "", "", "", 1},
};
// clang-format on
}  // namespace

class ControlFragmentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharedRowsJoinEachHost_data() {
        QTest::addColumn<int>("hostRows");
        QTest::addColumn<int>("base");
        QTest::newRow("one field") << 1 << 1;
        QTest::newRow("three fields") << 3 << 3;
    }
    void sharedRowsJoinEachHost() {
        QFETCH(int, hostRows);
        QFETCH(int, base);
        Host host(hostRows == 1 ? kOneField : kThreeFields);
        QWidget* box = host.Find("GB1");
        // Placed on the host's group box, at their window coordinates.
        for (int row : {0, 1, 2}) {
            QWidget* control = host.Find(kShared[row].name);
            QCOMPARE(control->parentWidget(), box);
            QCOMPARE(ControlTable::DesignRect(control), kShared[row].geometry);
        }
        QCOMPARE(host.Find("BBSave")->geometry().topLeft(), QPoint(15, 145));
        QCOMPARE(host.Find("BBFirst")->parentWidget(), host.Find("RBar"));
        QCOMPARE(host.Find("BBFirst")->geometry().topLeft(), QPoint(10, 10));
        // Tab indices: the top rows count from the host's base, the inner rows keep theirs;
        // a row without one stays without.
        QCOMPARE(host.Find("TAText")->property("ondreloTabIndex").toInt(), base);
        QCOMPARE(host.Find("BBSave")->property("ondreloTabIndex").toInt(), base + 1);
        QCOMPARE(host.Find("RBar")->property("ondreloTabIndex").toInt(), -1);
        QCOMPARE(host.Find("BBSecond")->property("ondreloTabIndex").toInt(), 1);
        // The Tab key: the host's own fields, then the shared ones in their order.
        const QStringList own = hostRows == 1 ? QStringList{"TFName"} : QStringList{"TFFirst", "TFSecond", "TFThird"};
        QCOMPARE(host.Walk(qPrintable(own.first()), own.size() + 2), (own + QStringList{"TAText", "BBSave"}));
        QCOMPARE(host.Walk("BBFirst", 2), (QStringList{"BBFirst", "BBSecond"}));
    }
};

QTEST_MAIN(ControlFragmentTest)
#include "control_fragment_test.moc"
