// Pictures of the templates page (a template shown on its HTML page) and of the
// template editor (filled with two attachments and a green sign, and after a save
// refused for a label in use), in English and in German.
#include "pages/EditorPanel.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/templates/WAddTemplate.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "support/PictureFile.h"

#include <QMimeData>
#include <QUrl>
#include <QtTest>

using PictureFile::Save;

// Fills the fixture's template store once, then for each language row drives the real main window
// and the template editor and saves three pictures. The rows share those records and leave them as
// they are, because the editor's one save is refused. The steps build on each other: the refused
// picture is the filled editor after one more click, so it needs the texts and attachments put in
// before. A row's translations go in at its start and come out in cleanup, so that no language
// reaches the next row.
class TemplatesPictures : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        // 1572864 bytes are 1.5 MiB (1.5 x 1048576), the size of the programme.pdf dropped on the
        // editor later, so both windows show the same attachment.
        QVERIFY(RecordFixture::AddTemplate("Newsletter", RecordFixture::Packed({{"programme.pdf", 1572864}}),
                                           "Our spring newsletter"));
        QVERIFY(RecordFixture::AddTemplate("Invitation", QStringLiteral("None"), "You are invited"));
        QVERIFY(RecordFixture::AddTemplate("Promo", QStringLiteral("None"), "Offers of the week"));
    }
    void cleanup() { RemoveTranslations(); }

    void pictures_data() { PictureFile::LanguageRows(); }
    void pictures() {
        QFETCH(QString, language);
        const QString suffix = PictureFile::Suffix(language);
        // The row with an empty language installs nothing; for a named one a result of zero fails
        // the row, which would otherwise save pictures in the wrong language.
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        WMain* window = m_fixture.window;
        QVERIFY(window->RefreshTabs({.templates = true}));
        window->ShowPage(6);
        auto* page = window->PageObject<TemplatesPage>();
        Listbox* list = m_fixture.ui().Tab7LBRecords;
        page->Tab7LBRecords_Open(list);
        QVERIFY(!page->Tab7LBRecords_CellClick(list, 1, 1, 1, 1));
        RecordPages::SelectRow(list, 1);
        m_fixture.ui().Tab7TPMailBodies->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QVERIFY(Save(window, "templates_page" + suffix));

        WAddTemplate* editor = WAddTemplate::instance();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QCOMPARE(editor->windowTitle(), WAddTemplate::SayTitle());
        QTemporaryDir files;
        QMimeData data;
        for (const auto& [name, size] : QList<std::pair<QString, int>>{{"programme.pdf", 1572864}, {"map.png", 20480}}) {
            QFile file(files.filePath(name));
            // The size is set without writing content, which is enough for a list that shows names
            // and sizes.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
            // setUrls replaces the previous file's URL, so the second drop carries map.png alone
            // and the list ends with two rows.
            data.setUrls({QUrl::fromLocalFile(file.fileName())});
            editor->Panel()->Dropped(&data);
        }
        // This label was stored in initTestCase, which is what gets the save below refused.
        editor->ui().TFRecordLabel->setText("Promo");
        editor->ui().TFRecordSubject->setText("Offers of the week");
        editor->form().TAMessageBodyText->setPlainText("Dear <.FirstName>,\n\nthis week's offers ...");
        editor->form().TAMessageBodyHTML->setPlainText("<p>Dear <.FirstName>,</p>\n<p>this week's offers ...</p>");
        editor->form().TPMailBodies->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QCOMPARE(editor->SignColour(), QColor(178, 243, 226));
        QCOMPARE(editor->form().LBAttachments->rowCount(), 2);
        QVERIFY(Save(editor, "template_editor" + suffix));

        editor->form().BBAddRecord->click();
        QCOMPARE(editor->form().STStatus->text(), WAddTemplate::SayStatusExistingRecord());
        QCoreApplication::processEvents();
        QVERIFY(Save(editor, "template_editor_refused" + suffix));
        editor->FlagRecordSaved = true;
        editor->close();
    }
};

QTEST_MAIN(TemplatesPictures)
#include "templates_pictures.moc"
