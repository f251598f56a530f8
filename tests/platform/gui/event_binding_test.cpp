#include "platform/gui/ControlTable.h"
#include "platform/gui/EventBinding.h"

#include <QtTest>

// Handlers reach their controls by name: the binder connects each slot named after a
// control and an event, passes the event's values through, and reports every slot that
// names no control or fits no event of its control.
namespace {
// clang-format off
const QList<ControlSpec> kTable = {
    {"BBOk",   "BevelButton", "window", QRect(10, 10, 100, 22), "LT", "", "", "", 0},
    {"TFName", "TextField",   "window", QRect(10, 40, 100, 22), "LT", "", "", "", 1},
    {"LBList", "Listbox",     "window", QRect(10, 70, 200, 80), "LT", "", "", "columns 50,50", 2},
    {"PMKind", "PopupMenu",   "window", QRect(10, 160, 100, 20), "LT", "", "", "", 3},
    {"LNote",  "Label",       "window", QRect(10, 190, 100, 20), "LT", "", "", "", -1},
};
// clang-format on

class Sound : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public Q_SLOTS:
    void BBOk_Action(BevelButton* control) { calls << "Action " + control->objectName(); }
    void BBOk_Open(BevelButton*) { calls << "Open 1"; }
    void PMKind_Open(PopupMenu*) { calls << "Open 2"; }
    bool TFName_KeyDown(TextField*, const QString& key) {
        calls << "Key " + key;
        return key == u"x";  // swallows x
    }
    bool LBList_CompareRows(Listbox*, int row1, int row2, int column, int& result) {
        result = row2 - row1 + column;
        return true;
    }
    void PMKind_Change(PopupMenu* control) { calls << QStringLiteral("Change %1").arg(control->currentIndex()); }
};

// A part held by two hosts under their prefixes; its subject field is named differently
// by the second host.
// clang-format off
const QList<ControlSpec> kHosts = {
    {"Tab2BBOk",      "BevelButton", "window", QRect(10, 10, 100, 22), "LT", "", "", "", 0},
    {"Tab2TFSubject", "TextField",   "window", QRect(10, 40, 100, 22), "LT", "", "", "", 1},
    {"BBOk",          "BevelButton", "window", QRect(120, 10, 100, 22), "LT", "", "", "", 2},
    {"TFRecordSubject", "TextField", "window", QRect(120, 40, 100, 22), "LT", "", "", "", 3},
    {"Tab7BBOk",      "BevelButton", "window", QRect(230, 10, 60, 22), "LT", "", "", "", 4},
};
// clang-format on

class Part : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public Q_SLOTS:
    void BBOk_Action(BevelButton* control) { calls << "Action " + control->objectName(); }
    void TFSubject_TextChange(TextField* control) { calls << "Text " + control->objectName(); }
};

class Faulty : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void Missing_Action(BevelButton*) {}
    void BBOk_Action(Label*) {}
    void LNote_Action(Label*) {}
    void BBOk_Paint(BevelButton*, QPainter&) {}
    bool BBOk_Frobnicate(BevelButton*) { return false; }
    void TFName_KeyDown(TextField*, const QString&) {}  // must answer whether it swallowed the key
};
}  // namespace

class EventBindingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handlersReceiveTheirEvents();
    void faultyHandlersAreReported();
    void partsBindUnderTheirHostsPrefix();
};

void EventBindingTest::handlersReceiveTheirEvents() {
    QWidget window;
    ControlRegistry registry(&window, QSize(300, 300));
    ControlTable::Apply(registry, kTable);
    auto* kind = registry.Find<PopupMenu>("PMKind");
    kind->addItems({"a", "b"});
    Sound owner;
    QCOMPARE(EventBinding::Bind(&owner, registry), QStringList());

    // Open handlers wait for the first show and run once, in declaration order.
    QVERIFY(owner.calls.isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(owner.calls, (QStringList{"Open 1", "Open 2"}));
    window.hide();
    window.show();
    QCOMPARE(owner.calls.size(), 2);
    owner.calls.clear();

    QTest::mouseClick(registry.Find<BevelButton>("BBOk"), Qt::LeftButton);
    QCOMPARE(owner.calls, QStringList{"Action BBOk"});

    auto* field = registry.Find<TextField>("TFName");
    field->setFocus();
    QTest::keyClicks(field, "ax");
    QCOMPARE(field->text(), QString("a"));  // x was swallowed
    kind->setCurrentIndex(1);
    QCOMPARE(owner.calls, (QStringList{"Action BBOk", "Key a", "Key x", "Change 1"}));

    int result = 0;
    QVERIFY(EventBinding::CompareRows(registry.Find<Listbox>("LBList"), 2, 5, 1, result));
    QCOMPARE(result, 4);
}

void EventBindingTest::faultyHandlersAreReported() {
    QWidget window;
    ControlRegistry registry(&window, QSize(300, 300));
    ControlTable::Apply(registry, kTable);
    Faulty owner;
    const QStringList problems = EventBinding::Bind(&owner, registry);
    QCOMPARE(problems.size(), 6);
    for (const char* handler : {"Missing_Action", "BBOk_Action", "LNote_Action", "BBOk_Paint", "BBOk_Frobnicate",
                                "TFName_KeyDown"})
        QVERIFY2(problems.filter(QString::fromLatin1(handler) + ":").size() == 1, handler);
}

void EventBindingTest::partsBindUnderTheirHostsPrefix() {
    QWidget window;
    ControlRegistry registry(&window, QSize(300, 300));
    ControlTable::Apply(registry, kHosts);
    Part page;
    Part editor;
    QCOMPARE(EventBinding::BindUnder(&page, registry, "Tab2"), QStringList());
    QCOMPARE(EventBinding::BindUnder(&editor, registry, "", {{"TFSubject", "TFRecordSubject"}}), QStringList());

    QTest::mouseClick(registry.Find<BevelButton>("Tab2BBOk"), Qt::LeftButton);
    registry.Find<TextField>("Tab2TFSubject")->setText("a");
    QTest::mouseClick(registry.Find<BevelButton>("BBOk"), Qt::LeftButton);
    registry.Find<TextField>("TFRecordSubject")->setText("b");
    // Each part hears its own host's controls only.
    QCOMPARE(page.calls, (QStringList{"Action Tab2BBOk", "Text Tab2TFSubject"}));
    QCOMPARE(editor.calls, (QStringList{"Action BBOk", "Text TFRecordSubject"}));

    // A host that lacks one of the part's controls is told which one, by its full name.
    Part partial;
    const QStringList problems = EventBinding::BindUnder(&partial, registry, "Tab7");
    QCOMPARE(problems, QStringList{"TFSubject_TextChange: no control named Tab7TFSubject"});
    QTest::mouseClick(registry.Find<BevelButton>("Tab7BBOk"), Qt::LeftButton);
    QCOMPARE(partial.calls, QStringList{"Action Tab7BBOk"});
}

QTEST_MAIN(EventBindingTest)
#include "event_binding_test.moc"
