#include "windowing/ControlTable.h"
#include "windowing/EventBinding.h"
#include "windowing/WindowBuild.h"
#include "support/SelfRun.h"

#include <QApplication>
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
    {"HeadlineOfTab7", "TextField",  "window", QRect(230, 40, 60, 22), "LT", "", "", "", 5},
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

// Handlers several owners share, in a base class; an owner's own slot of the same name
// takes the place of the shared one, and an override of a virtual shared handler is
// called through it.
class SharedHandlers : public QWidget {
    Q_OBJECT
public:
    QStringList calls;
public Q_SLOTS:
    void BBOk_Action(BevelButton*) { calls << "shared Ok"; }
    virtual void PMKind_Change(PopupMenu*) { calls << "shared Kind"; }
    void TFName_TextChange(TextField*) { calls << "shared Name"; }
};

class OwnHandlers : public SharedHandlers {
    Q_OBJECT
public Q_SLOTS:
    void BBOk_Action(BevelButton*) { calls << "own Ok"; }
    bool LBList_CompareRows(Listbox*, int, int, int, int& result) {
        result = 7;
        return true;
    }

private:
    void PMKind_Change(PopupMenu*) override { calls << "own Kind"; }
};

// A second table of a window, one control of it on a control of the first table, and the
// page controller that handles it; its stray slot names no control.
// clang-format off
const QList<ControlSpec> kMoreTable = {
    {"BBMore", "BevelButton", "LBList", QRect(20, 80, 60, 22), "LT", "", "", "", 0},
};
// clang-format on

class More : public QObject {
    Q_OBJECT
public:
    QStringList* calls = nullptr;
public Q_SLOTS:
    void BBMore_Open(BevelButton*) { *calls << "Open more"; }
    void BBMore_Action(BevelButton*) { *calls << "Action more"; }
    void BBStray_Action(BevelButton*) {}
};

class FaultyBase : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void Gone_Action(BevelButton*) {}
};

class Faulty : public FaultyBase {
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
    void inheritedHandlersAreBoundOnce();
    void faultyHandlersAreReported();
    void partsBindUnderTheirHostsPrefix();
    void unboundHandlerFailsItsTestFunction();
    void severalTablesAndOwnersBuildAsOneWindow();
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

// The shared handlers bind with the owner's own; QWidget's slots (close, show ...) are
// none of the owner's handlers.
void EventBindingTest::inheritedHandlersAreBoundOnce() {
    QWidget window;
    ControlRegistry registry(&window, QSize(300, 300));
    ControlTable::Apply(registry, kTable);
    registry.Find<PopupMenu>("PMKind")->addItems({"a", "b"});
    OwnHandlers owner;
    QCOMPARE(EventBinding::Bind(&owner, registry), QStringList());

    QTest::mouseClick(registry.Find<BevelButton>("BBOk"), Qt::LeftButton);
    registry.Find<PopupMenu>("PMKind")->setCurrentIndex(1);
    registry.Find<TextField>("TFName")->setText("a");
    QCOMPARE(owner.calls, (QStringList{"own Ok", "own Kind", "shared Name"}));
    int result = 0;
    QVERIFY(EventBinding::CompareRows(registry.Find<Listbox>("LBList"), 0, 1, 0, result));
    QCOMPARE(result, 7);
}

void EventBindingTest::faultyHandlersAreReported() {
    QWidget window;
    ControlRegistry registry(&window, QSize(300, 300));
    ControlTable::Apply(registry, kTable);
    Faulty owner;
    const char* const handlers[] = {"Gone_Action", "Missing_Action", "BBOk_Action", "LNote_Action", "BBOk_Paint",
                                    "BBOk_Frobnicate", "TFName_KeyDown"};
    // Each problem is also written as a warning that names the handler.
    for (const char* handler : handlers)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unbound handler: %1: ").arg(handler)));
    const QStringList problems = EventBinding::Bind(&owner, registry);
    QCOMPARE(problems.size(), 7);
    for (const char* handler : handlers)
        QVERIFY2(problems.filter(QString::fromLatin1(handler) + ":").size() == 1, handler);
}

// A window of several tables and handler owners: every table is placed, the set-up runs
// before any handler is bound, and the owners bind in the order given, so that their Open
// handlers run in that order; the problems of every owner come back.
void EventBindingTest::severalTablesAndOwnersBuildAsOneWindow() {
    QWidget window;
    ControlRegistry registry(&window, QSize(300, 300));
    Sound frame;
    More more;
    more.calls = &frame.calls;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unbound handler: BBStray_Action: ")));
    const QStringList problems = WindowBuild::Build(QList<QObject*>{&frame, &more}, registry,
                                                    QList<const QList<ControlSpec>*>{&kTable, &kMoreTable}, [&] {
                                                        auto* kind = registry.Find<PopupMenu>("PMKind");
                                                        kind->addItems({"a", "b"});
                                                        kind->setCurrentIndex(1);
                                                        frame.calls << "set-up";
                                                    });
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().startsWith("BBStray_Action:"), qPrintable(problems.first()));

    auto* button = registry.Find<BevelButton>("BBMore");
    QVERIFY(button);
    QCOMPARE(button->parentWidget(), registry.Find<Listbox>("LBList"));
    QCOMPARE(ControlTable::DesignRect(button), QRect(20, 80, 60, 22));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(frame.calls, (QStringList{"set-up", "Open 1", "Open 2", "Open more"}));
    QTest::mouseClick(button, Qt::LeftButton);
    registry.Find<PopupMenu>("PMKind")->setCurrentIndex(0);
    QTest::mouseClick(registry.Find<BevelButton>("BBOk"), Qt::LeftButton);
    QCOMPARE(frame.calls.mid(4), (QStringList{"Action more", "Change 0", "Action BBOk"}));
}

void EventBindingTest::partsBindUnderTheirHostsPrefix() {
    QWidget window;
    ControlRegistry registry(&window, QSize(300, 300));
    ControlTable::Apply(registry, kHosts);
    Part page;
    Part editor;
    QCOMPARE(EventBinding::BindUnder(&page, registry, "Tab2"), QStringList());
    QCOMPARE(EventBinding::BindUnder(&editor, registry, "", {{"TFSubject", registry.Find<TextField>("TFRecordSubject")}}),
             QStringList());

    QTest::mouseClick(registry.Find<BevelButton>("Tab2BBOk"), Qt::LeftButton);
    registry.Find<TextField>("Tab2TFSubject")->setText("a");
    QTest::mouseClick(registry.Find<BevelButton>("BBOk"), Qt::LeftButton);
    registry.Find<TextField>("TFRecordSubject")->setText("b");
    // Each part hears its own host's controls only.
    QCOMPARE(page.calls, (QStringList{"Action Tab2BBOk", "Text Tab2TFSubject"}));
    QCOMPARE(editor.calls, (QStringList{"Action BBOk", "Text TFRecordSubject"}));

    // A host that lacks one of the part's controls is told which one, by its full name.
    Part partial;
    QTest::ignoreMessage(QtWarningMsg, "Unbound handler: TFSubject_TextChange: no control named Tab7TFSubject");
    const QStringList problems = EventBinding::BindUnder(&partial, registry, "Tab7");
    QCOMPARE(problems, QStringList{"TFSubject_TextChange: no control named Tab7TFSubject"});
    QTest::mouseClick(registry.Find<BevelButton>("Tab7BBOk"), Qt::LeftButton);
    QCOMPARE(partial.calls, QStringList{"Action Tab7BBOk"});

    // A host that names the control in a way of its own hands the control itself: the part
    // binds to it whatever its name.
    Part handedTo;
    QCOMPARE(EventBinding::BindUnder(&handedTo, registry, "Tab7", {{"TFSubject", registry.Find<TextField>("HeadlineOfTab7")}}),
             QStringList());
    registry.Find<TextField>("HeadlineOfTab7")->setText("c");
    QCOMPARE(handedTo.calls, QStringList{"Text HeadlineOfTab7"});
}

// Run as a child: binds a handler whose control is missing in two test functions, and
// once where the function expects the warning.
class UnboundChild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unboundHandler() { BindLost(); }
    void unboundHandlerAgain() { BindLost(); }
    void expectedUnboundHandler() {
        QTest::ignoreMessage(QtWarningMsg, "Unbound handler: Gone_Action: no control named Gone");
        BindLost();
    }

private:
    static void BindLost() {
        QWidget window;
        ControlRegistry registry(&window, QSize(300, 300));
        ControlTable::Apply(registry, kTable);
        FaultyBase owner;
        EventBinding::Bind(&owner, registry);
    }
};

// Every test program fails a test function that leaves a handler unbound, each such
// function and not only the first, unless the function expects the warning.
void EventBindingTest::unboundHandlerFailsItsTestFunction() {
    const SelfRunResult child = RunSelf({QStringLiteral("--unbound-child")}, QStringLiteral("QT_QPA_PLATFORM"), "offscreen");
    QVERIFY(child.finished);
    QVERIFY(child.normalExit);
    QVERIFY2(child.exitCode == 2, child.output.constData());
    for (const char* function : {"unboundHandler", "unboundHandlerAgain"})
        QVERIFY2(child.output.contains(QByteArray("FAIL!  : UnboundChild::") + function + "() Received a warning that resulted in a failure:\n"
                                       "Unbound handler: Gone_Action: no control named Gone"),
                 child.output.constData());
    QVERIFY2(child.output.contains("PASS   : UnboundChild::expectedUnboundHandler()"), child.output.constData());
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], "--unbound-child") == 0) {
        UnboundChild child;
        char* childArguments[] = {argv[0]};
        return QTest::qExec(&child, 1, childArguments);
    }
    EventBindingTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "event_binding_test.moc"
