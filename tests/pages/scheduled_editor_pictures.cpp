// Pictures of the scheduled-mailing editor, in English and in German: a complete form
// with a fixed date and one attachment, and a form on the days-after-subscription line.
#include "pages/EditorPanel.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "support/PictureFile.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using PictureFile::Save;

// Walks one editor per language row through two states, the fixed date and then the days line, and
// saves a picture of each. The accessor gives the open editor, so it is closed after each row and
// the next row starts with an empty form.
class ScheduledEditorPictures : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;
    QTemporaryDir m_files;

    // The flag is set before closing so that the close guard has nothing to ask. Deferred
    // deletions are delivered at once, because a plain event round does not promise them and the
    // next row could meet the old window.
    static void Close() {
        if (WAddScheduledMailing* open = WAddScheduledMailing::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(m_files.isValid());
        QVERIFY(RecordFixture::AddList("Newsletter"));
        QVERIFY(RecordFixture::AddLanguage("English"));
        QVERIFY(RecordFixture::AddTemplate("Welcome"));
        QFile file(m_files.filePath("programme.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 1572864 bytes are 1.5 times 1024 times 1024. The file is flushed when it goes out of
        // scope here, before the test drops it.
        file.write(QByteArray(1572864, 'p'));
    }
    void cleanup() {
        Close();
        RemoveTranslations();
    }

    void pictures_data() { PictureFile::LanguageRows(); }
    void pictures() {
        QFETCH(QString, language);
        const QString suffix = PictureFile::Suffix(language);
        // The row with an empty language runs without translations.
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);

        WAddScheduledMailing* editor = WAddScheduledMailing::instance();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QCOMPARE(editor->windowTitle(), WAddScheduledMailing::SayTitle());
        editor->ui().PMMailingLanguage->setCurrentIndex(0);
        editor->ui().PMMailingList->setCurrentIndex(0);
        editor->ui().TFRecordSubject->setText("Our summer programme");
        editor->form().TAMessageBodyText->setPlainText("Dear <.FirstName>,\n\nhere is our programme.");
        editor->ui().RBAbsoluteDate->click();
        // Rows count from zero: 20 is day 21, and 5 below is June.
        editor->ui().PMDay->setCurrentIndex(20);
        editor->ui().PMMonth->setCurrentIndex(5);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_files.filePath("programme.pdf"))});
        editor->Panel()->Dropped(&data);
        QCOMPARE(editor->form().LBAttachments->rowCount(), 1);
        QVERIFY(editor->form().BBAddRecord->isEnabled());
        QCoreApplication::processEvents();
        QVERIFY(Save(editor, "scheduled_editor" + suffix));

        // Changing the line empties the fixed date. Row 13 means 14 days, which completes the form
        // again.
        editor->ui().RBRelativeDate->click();
        editor->ui().PMDays->setCurrentIndex(13);
        editor->form().TPMailBodies->setCurrentIndex(1);
        editor->form().TAMessageBodyHTML->setPlainText("<p>Two weeks with us</p>");
        QVERIFY(editor->form().BBAddRecord->isEnabled());
        QCoreApplication::processEvents();
        QVERIFY(Save(editor, "scheduled_editor_relative" + suffix));
    }
};

QTEST_MAIN(ScheduledEditorPictures)
#include "scheduled_editor_pictures.moc"
