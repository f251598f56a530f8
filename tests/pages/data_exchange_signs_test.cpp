// The signs of the data exchange page, in English and in German: with the import's
// list, language and task chosen its sign shows light green and its start button is
// enabled, while the export with only a list chosen keeps a light red sign and a disabled
// start button. The colours are read from the page as it is shown, so a sign covered by
// another control fails as well.
#include "dataexchange/DataExchangeChoices.h"
#include "pages/DataExchangeFixture.h"
#include "platform/Localized.h"

#include <QtTest>

class DataExchangeSignsTest : public QObject {
    Q_OBJECT
    DataExchangeFixture f;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.OpenWithEnglishAndNews());
    }
    void cleanup() { RemoveTranslations(); }

    void signs_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << QStringLiteral("de");
    }
    void signs() {
        QFETCH(QString, language);
        if (!language.isEmpty()) {
            QVERIFY(InstallTranslations(language) > 0);
            // The window takes its texts when it is made: one made in this language.
            delete f.window;
            f.window = WMain::instance();
            f.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.window));
        }
        f.window->ShowPage(8);
        f.window->ResetTabForm(MainPage::DataExchange);
        QVERIFY(!f.ui().Tab9BBImportStart->isEnabled());
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportList, "News"));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportLanguage, "English"));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportTask,
                                            DataExchangeChoices::SayTab9PMImportTaskEntry4()));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportList, "News"));
        QCoreApplication::processEvents();
        QWidget* shown = f.window->centralWidget();
        const QImage page = shown->grab().toImage();
        const auto at = [&](const QWidget* sign) {
            return QColor(page.pixel(sign->mapTo(shown, QPoint(20, 10)) * page.devicePixelRatio()));
        };
        QCOMPARE(at(f.ui().Tab9CSignFormImport), QColor(178, 243, 226));
        QCOMPARE(at(f.ui().Tab9CSignFormExport), QColor(255, 112, 112));
        QVERIFY(f.ui().Tab9BBImportStart->isEnabled());
        QVERIFY(!f.ui().Tab9BBExportStart->isEnabled());
    }
};

QTEST_MAIN(DataExchangeSignsTest)
#include "data_exchange_signs_test.moc"
