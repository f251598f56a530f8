// Pictures of the data exchange page and of the activity window after an import, after an
// export onto one of the program's own files and after an export that found nobody, in
// English and in German.
#include "dataexchange/DataExchangeChoices.h"
#include "pages/DataExchangeFixture.h"
#include "pages/PageAnswers.h"
#include "platform/Localized.h"
#include "support/ProfileRowsByHand.h"
#include "support/PictureFile.h"
#include "texts/SayThreads.h"

#include <QtTest>

// Both languages share one fixture and its database, and english() runs before german(). The steps
// inside Pictures() build on one another, so their order matters.
class DataExchangePictures : public QObject {
    Q_OBJECT
    DataExchangeFixture f;

    // English pictures carry the bare name and others get the language behind it:
    // data_exchange_page and data_exchange_page_de.
    static QString PictureName(const QString& name, const QString& language) {
        return name + (language == u"en" ? QString() : u'_' + language);
    }

    // A failed check leaves this function alone, not its caller, so german() still reaches the
    // removal of its translations.
    void Pictures(const QString& language) {
        f.window->ShowPage(8);
        f.window->ResetTabForm(MainPage::DataExchange);
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportList, "News"));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportLanguage, "English"));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportTask, DataExchangeChoices::SayTab9PMImportTaskEntry4()));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportList, "News"));
        QCoreApplication::processEvents();
        const QImage page = f.window->centralWidget()->grab().toImage();
        // The import sign is light green, the export sign light red.
        const QWidget* importSign = f.ui().Tab9CSignFormImport;
        const QWidget* exportSign = f.ui().Tab9CSignFormExport;
        // Widget positions are in logical pixels and the grabbed image in device pixels. With a
        // ratio of 2, a sign at (100, 50) is read at (120, 60) * 2 = (240, 120).
        const qreal ratio = page.devicePixelRatio();
        auto at = [&](const QWidget* sign) {
            const QPoint p = sign->mapTo(f.window->centralWidget(), QPoint(20, 10)) * ratio;
            return QColor(page.pixel(p));
        };
        QCOMPARE(at(importSign), QColor(178, 243, 226));
        QCOMPARE(at(exportSign), QColor(255, 112, 112));
        QVERIFY(f.ui().Tab9BBImportStart->isEnabled());
        QVERIFY(!f.ui().Tab9BBExportStart->isEnabled());
        QVERIFY(PictureFile::Save(page, PictureName("data_exchange_page", language)));

        const QString file = f.home.File("import_" + language + ".txt");
        // Two records of address, salutation and first name, separated by tabs. The profiles they
        // make stay in the table for the refused export below.
        QVERIFY(DataExchangeFixture::Write(file, "ann@example.org\tMs\tAnn\nbob@example.org\tMr\tBob\n"));
        QCOMPARE(f.Import(file, DataExchangeChoices::SayTab9PMImportTaskEntry4()), EngineStatus::Finished);
        QVERIFY(f.Info());
        QVERIFY(QTest::qWaitForWindowExposed(f.Info()));
        QCOMPARE(f.Info()->ui().STThreadStatus->text(), SayThreads::StatusReady());
        QVERIFY(PictureFile::Save(f.Info(), PictureName("data_exchange_import_done", language)));
        f.Info()->close();

        // An export onto one of the program's own files: refused by the note, and told so.
        PageAnswers notes;
        // The answer is queued before the export starts, since the note appears during the run;
        // Done() is then waited for, as the answer is given from the event loop.
        notes.Queue({1});
        QCOMPARE(f.Export(f.home.File("Workspace/Databases/UserProfiles.db"), "News",
                          DataExchangeChoices::SayTab9PMExportLanguageEntry1(),
                          DataExchangeChoices::SayTab9PMExportStatusEntry1(), DataExchangeChoices::FormatTabCrlf),
                 EngineStatus::FileWriteFailure);
        QTRY_VERIFY(notes.Done());
        QVERIFY(QTest::qWaitForWindowExposed(f.Info()));
        QCOMPARE(f.Info()->ui().STThreadInformation->text(), "✘ " + SayThreads::InfoExportTargetRefused());
        QVERIFY(PictureFile::Save(f.Info(), PictureName("data_exchange_export_refused", language)));
        f.Info()->close();
        // With the table empty the same list, language and status match no one, which brings about
        // the last picture. It also hands the next language a table without profiles.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));

        // An export that finds nobody: no success.
        QCOMPARE(f.Export(f.home.File("nobody_" + language + ".txt"), "News",
                          DataExchangeChoices::SayTab9PMExportLanguageEntry1(),
                          DataExchangeChoices::SayTab9PMExportStatusEntry1(), DataExchangeChoices::FormatTabCrlf),
                 EngineStatus::NoAddressFound);
        QVERIFY(QTest::qWaitForWindowExposed(f.Info()));
        QCOMPARE(f.Info()->ui().STThreadStatus->text(), SayThreads::StatusFailed());
        QVERIFY(PictureFile::Save(f.Info(), PictureName("data_exchange_export_nobody", language)));
        f.Info()->close();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.OpenWithEnglishAndNews());
    }
    void english() { Pictures("en"); }
    void german() {
        QVERIFY(InstallTranslations("de") > 0);
        // A window takes its texts when it is made, so the translations must be installed first
        // and the old window deleted before instance() is asked again. The fixture's pointer has
        // to follow, because its helpers work through f.window.
        delete f.window;
        f.window = WMain::instance();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window));
        Pictures("de");
        RemoveTranslations();
    }
};

QTEST_MAIN(DataExchangePictures)
#include "data_exchange_pictures.moc"
