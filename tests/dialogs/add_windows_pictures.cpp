// Pictures of the Add Subscriber and Add Mailing List windows, the subscriptions picker
// and the duplicate-list and merge-list dialogs, in English and in German.
#include "dialogs/ProfilePickers.h"
#include "dialogs/WAddList.h"
#include "dialogs/WAddUserProfile.h"
#include "dialogs/WDuplicateList.h"
#include "dialogs/WMergeList.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "support/PictureFile.h"
#include "widgets/SingleWindow.h"

#include <QtTest>
#include <functional>

class AddWindowsPictures : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;

    static QString PictureName(const QString& name, const QString& language) {
        return name + (language == u"en" ? QString() : u'_' + language);
    }
    // Saves a picture of the sheet of class W once it shows, after prepare, then cancels it.
    template <class W>
    void PictureOfSheet(const QString& name, const QString& language, std::function<void(W*)> prepare, bool& saved) {
        QTimer::singleShot(0, this, [this, name, language, prepare, &saved] {
            QTRY_VERIFY(SingleWindow<W>::Shown());
            W* sheet = SingleWindow<W>::Shown();
            prepare(sheet);
            QCoreApplication::processEvents();
            saved = PictureFile::Save(sheet, PictureName(name, language));
            sheet->ui().BBAction2->click();
        });
    }

    void Pictures(const QString& language) {
        WAddUserProfile* subscriber = WAddUserProfile::instance();
        subscriber->ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(subscriber));
        subscriber->ui().TFRecordEMail->setText("anna.berg@example.org");
        subscriber->ui().TFRecordSalutation->setText("Ms");
        subscriber->ui().TFRecordFirstName->setText("Anna");
        subscriber->ui().TFRecordLastName->setText("Berg");
        subscriber->ui().TFRecordCustom1->setText("Member 42");
        subscriber->ui().LBRecordLists->selectRow(0);
        QCoreApplication::processEvents();
        const QImage form = subscriber->grab().toImage();
        const QPoint sign = subscriber->ui().CSignForm->mapTo(subscriber, QPoint(20, 10)) * form.devicePixelRatio();
        QCOMPARE(QColor(form.pixel(sign)), QColor(178, 243, 226));
        QVERIFY(PictureFile::Save(form, PictureName("add_subscriber", language)));
        subscriber->FlagRecordSaved = true;
        subscriber->close();

        WAddList* list = WAddList::instance();
        list->ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        list->ui().TFRecordLabel->setText("Summer24");
        list->ui().TAListDescription->setPlainText("News of the summer season");
        QCoreApplication::processEvents();
        QVERIFY(PictureFile::Save(list, PictureName("add_list", language)));
        list->FlagRecordSaved = true;
        list->close();

        bool saved = false;
        PictureOfSheet<WEditUserProfilesLists>("lists_picker", language, [](WEditUserProfilesLists* sheet) {
            sheet->ui().LBRecordLists->selectRow(1);
        }, saved);
        WEditUserProfilesLists::Ask(m_fixture.window);
        QVERIFY(saved);

        saved = false;
        PictureOfSheet<WDuplicateList>("duplicate_list", language, [](WDuplicateList* sheet) {
            sheet->ui().TFRecordLabel->setText("Summer 24");
        }, saved);
        WDuplicateList::AskLabel(m_fixture.window);
        QVERIFY(saved);

        saved = false;
        PictureOfSheet<WMergeList>("merge_list", language, [](WMergeList* sheet) {
            sheet->ui().PMTargetList->setCurrentIndex(0);
        }, saved);
        WMergeList::AskTarget(m_fixture.window, "News");
        QVERIFY(saved);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        for (const char* label : {"News", "Offers", "Partners"}) QVERIFY(RecordFixture::AddList(label));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
    }
    void english() { Pictures("en"); }
    void german() {
        QVERIFY(InstallTranslations("de") > 0);
        Pictures("de");
        RemoveTranslations();
    }
};

QTEST_MAIN(AddWindowsPictures)
#include "add_windows_pictures.moc"
