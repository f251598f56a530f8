// The platform's colour picker as the program opens it: titled "Ondrelo | " and its own
// title like every other window of the program, in English and in German, opened on the
// colour it is given, and answering an invalid colour when it is cancelled.
#include "platform/Localized.h"
#include "widgets/ColourPicker.h"

#include <QColorDialog>
#include <QTimer>
#include <QtTest>

class ColourPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { RemoveTranslations(); }
    void titleAndOpeningColour_data();
    void titleAndOpeningColour();
};

void ColourPickerTest::titleAndOpeningColour_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << QString() << "Ondrelo | Select Colour";
    QTest::newRow("German") << "de" << "Ondrelo | Farbe auswählen";
}

void ColourPickerTest::titleAndOpeningColour() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QString shownTitle;
    QColor shownColour;
    // The picker runs its own loop: it is read and cancelled from within it.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!picker || !picker->isVisible()) return;
        poll.stop();
        shownTitle = picker->windowTitle();
        shownColour = picker->currentColor();
        picker->reject();
    });
    poll.start();
    const QColor chosen = ColourPicker::Choose(&owner, QColor(18, 52, 86));
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownColour, QColor(18, 52, 86));
    QVERIFY(!chosen.isValid());
}

QTEST_MAIN(ColourPickerTest)
#include "colour_picker_test.moc"
