// Pictures of the language editor (a complete form on the welcome page, and the
// "Exceptions" page) and of the replacement-language dialog, in English and in German.
#include "dialogs/WAddLanguage.h"
#include "dialogs/WReplaceLanguage.h"
#include "pages/WMainTexts.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "settings/DefaultSystemMails.h"
#include "support/PictureFile.h"

#include <QtTest>

// Runs one sequence of grabs, checks and saves once per interface language. initTestCase stores
// three languages, so the replacement dialog asked about "English" still has German and French to
// offer.
class LanguageEditorPictures : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;

    // The English pictures keep the bare name and others get the code added, so the two runs write
    // different files: "replace_language" and "replace_language_de".
    static QString PictureName(const QString& name, const QString& language) {
        return name + (language == u"en" ? QString() : u'_' + language);
    }

    // Not a slot, so Qt Test calls it only through english() and german(). A failed check returns
    // from here alone, which lets german() still remove its translations.
    void Pictures(const QString& language) {
        QVERIFY(AddDefaultSystemMails(App().ConfigDetails, language == u"de" ? "deutsch" : "english"));
        WAddLanguage* editor = WAddLanguage::instance();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QCOMPARE(editor->windowTitle(), WAddLanguage::SayTitle());
        editor->ui().TFRecordLabel->setText("Dutch");
        editor->ui().TPSystemMails->setCurrentIndex(1);
        QCoreApplication::processEvents();
        const QImage form = editor->grab().toImage();
        // mapTo() counts in logical units and the image in device pixels: at a ratio of 2, logical
        // (120, 60) is pixel (240, 120).
        const QPoint sign = editor->ui().CSignForm->mapTo(editor, QPoint(20, 10)) * form.devicePixelRatio();
        QCOMPARE(QColor(form.pixel(sign)), QColor(178, 243, 226));
        QVERIFY(editor->ui().BBAddRecord->isEnabled());
        QVERIFY(PictureFile::Save(form, PictureName("language_editor", language)));
        editor->ui().TPSystemMails->setCurrentIndex(6);
        QCoreApplication::processEvents();
        QVERIFY(PictureFile::Save(editor, PictureName("language_editor_exceptions", language)));
        editor->FlagRecordSaved = true;
        editor->close();

        bool saved = false;
        // ShowMe() returns only with the dialog's answer, so the steps that photograph and answer
        // it are queued beforehand and run while it waits.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(WReplaceLanguage::instance()->isVisible());
            WReplaceLanguage* dialog = WReplaceLanguage::instance();
            QCoreApplication::processEvents();
            saved = PictureFile::Save(dialog, PictureName("replace_language", language));
            dialog->ui().BBAction2->click();
        });
        // "*2" is the answer of the second button, clicked in the queued steps.
        QCOMPARE(WReplaceLanguage::instance()->ShowMe(m_fixture.window, "English", WMainTexts::SayTab6()).toString(),
                 QString("*2"));
        QVERIFY(saved);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        QVERIFY(RecordFixture::AddLanguage("French"));
    }
    void english() { Pictures("en"); }
    void german() {
        QVERIFY(InstallTranslations("de") > 0);
        Pictures("de");
        RemoveTranslations();
    }
};

QTEST_MAIN(LanguageEditorPictures)
#include "language_editor_pictures.moc"
