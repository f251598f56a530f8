// The closed entry of a pop-up menu shortened with "…" and kept whole as its tool tip, and
// the same menu destroyed while it still gets events (it has the focus, its list is
// open): its filter then makes no call on what is no longer a menu (the sanitizer build
// reports such a call).
#include "widgets/ShownTexts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QtTest>

class ShownTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuDestroyedWhileInUse_data();
    void menuDestroyedWhileInUse();
};

void ShownTextsTest::menuDestroyedWhileInUse_data() {
    QTest::addColumn<QString>("use");
    for (const char* use : {"focused", "list open", "window closed"}) QTest::newRow(use) << QString(use);
}

void ShownTextsTest::menuDestroyedWhileInUse() {
    QFETCH(QString, use);
    const QString entry = QStringLiteral("An entry far too long for the narrow closed box of this menu");
    auto* window = new QWidget;
    window->resize(300, 100);
    auto* box = new QComboBox(window);
    box->setGeometry(10, 10, 120, 22);
    box->addItems({entry, QStringLiteral("Short")});
    ClosedEntry::Elide(box);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(ClosedEntry::Shown(box).endsWith(QChar(0x2026)));
    QTRY_COMPARE(box->toolTip(), entry);

    box->activateWindow();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    if (use == u"list open") {
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
    }
    QPointer<QComboBox> watched(box);
    if (use == u"window closed") {
        window->close();
        delete window;
    } else {
        delete box;
        delete window;
    }
    QVERIFY(watched.isNull());
}

QTEST_MAIN(ShownTextsTest)
#include "shown_texts_test.moc"
