// Pictures of the scheduler page (a scheduled mailing shown on its HTML page, and the
// window widened and heightened), in English and in German.
#include "pages/scheduler/SchedulerPage.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "support/PictureFile.h"

#include <QtTest>

using PictureFile::Save;

// Sets up one window with three scheduled mailings, then brings the scheduler page to a selected
// record and saves it twice per language row, first at the design size and then enlarged. The
// records are added once, before the first row, and a failed check there keeps the pictures from
// being taken. The rows share the fixture and its window, so each one sets the size afresh and
// gives the translations back at its end.
class SchedulerPictures : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        for (const char* list : {"News", "Members"}) QVERIFY(RecordFixture::AddList(list));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddTemplate("Newsletter", QStringLiteral("None"), "Our spring newsletter"));
        QVERIFY(RecordFixture::AddScheduled("S1", "24.12", RecordFixture::Packed({{"programme.pdf", 1572864}})));
        QVERIFY(RecordFixture::AddScheduled("S2", "7", QStringLiteral("None"), "Members"));
        QVERIFY(RecordFixture::AddScheduled("S3", "1.5"));
    }
    // Qt Test runs this after every data row, even a failed one, so German texts can't reach the
    // next row.
    void cleanup() { RemoveTranslations(); }

    void pictures_data() { PictureFile::LanguageRows(); }
    void pictures() {
        QFETCH(QString, language);
        const QString suffix = PictureFile::Suffix(language);
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        WMain* window = m_fixture.window;
        // The added height is what the window needs around its central widget, so the central
        // widget itself comes out at the design size.
        window->resize(WMain::DesignSize() + QSize(0, window->height() - window->centralWidget()->height()));
        QVERIFY(window->ResetTabForm(MainPage::Scheduler));
        QVERIFY(window->RefreshTabs({.scheduler = true}));
        window->ShowPage(7);
        auto* page = window->PageObject<SchedulerPage>();
        Listbox* list = m_fixture.ui().Tab8LBRecords;
        page->Tab8LBRecords_Open(list);
        QVERIFY(!page->Tab8LBRecords_CellClick(list, 1, 1, 1, 1));
        RecordPages::SelectRow(list, 1);
        m_fixture.ui().Tab8TPMailBodies->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QVERIFY(Save(window, "scheduler_page" + suffix));

        window->resize(window->size() + QSize(160, 90));
        // The layout may follow the resize only later, so the picture waits until the central
        // widget is really 160 pixels wider.
        QTRY_COMPARE(window->centralWidget()->width(), WMain::DesignSize().width() + 160);
        QCoreApplication::processEvents();
        QVERIFY(Save(window, "scheduler_page_wide" + suffix));
        window->resize(window->size() - QSize(160, 90));
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(SchedulerPictures)
#include "scheduler_pictures.moc"
