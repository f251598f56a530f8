// Pictures of the four insert dialogs, in English and in German: the link dialog filled
// in, the image dialog with a green result of its address check, the table and the list
// dialog, and the note over the table dialog that a count was held to 100.
#include "bodyhelpers/WHTMLInsertImage.h"
#include "bodyhelpers/WHTMLInsertLink.h"
#include "bodyhelpers/WHTMLInsertList.h"
#include "bodyhelpers/WHTMLInsertTable.h"
#include "dialogs/WGenericDialogues.h"
#include "platform/Localized.h"
#include "support/HttpServers.h"
#include "support/PictureFile.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

class InsertDialogsPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs after each language row, also a failed one, so that German texts do not stay for what
    // follows.
    void cleanup() { RemoveTranslations(); }
    void pictures_data();
    void pictures();

private:
    bool Save(QWidget* window, const QString& name);
    TestHome m_home;
    HttpTestServer m_server;
    QString m_suffix;
};

void InsertDialogsPictures::initTestCase() {
    // Comes before the first request, so that the address check reaches the local server and is
    // not sent to a proxy.
    HttpTestServer::BypassProxies();
    QVERIFY(m_server.AddFile(QStringLiteral("images/banner.png"), "png"));
    QVERIFY2(m_server.Start(), qPrintable(m_server.Error()));
}

// Relies on m_suffix, which pictures() sets before its first picture; the suffix keeps the
// languages from overwriting each other's files.
bool InsertDialogsPictures::Save(QWidget* window, const QString& name) {
    return PictureFile::Save(window, name + m_suffix);
}

void InsertDialogsPictures::pictures_data() { PictureFile::LanguageRows(); }

void InsertDialogsPictures::pictures() {
    QFETCH(QString, language);
    m_suffix = PictureFile::Suffix(language);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    {
        // The test owns the dialog here and deletes it at the end of the block, before the next
        // kind is opened.
        std::unique_ptr<WHTMLInsertLink> w(WHTMLInsertLink::instance());
        // Shown directly and not through its insert function, which would return only after the
        // dialog was answered.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->ui().TFLink->setText(QStringLiteral("https://www.example.org/spring"));
        w->ui().TFLinkText->setText(QStringLiteral("Our spring offers"));
        // Entry 3 is the target _blank.
        w->ui().CBTarget->setCurrentIndex(3);
        w->ui().TFTitle->setText(QStringLiteral("Spring offers"));
        QVERIFY(w->ui().BBVerifyLink->isEnabled());
        QVERIFY(Save(w.get(), QStringLiteral("insert_link")));
    }
    {
        std::unique_ptr<WHTMLInsertImage> w(WHTMLInsertImage::instance());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->ui().TFLink->setText(m_server.Base() + QStringLiteral("/images/banner.png"));
        w->ui().TFHeight->setText(QStringLiteral("120"));
        w->ui().TFWidth->setText(QStringLiteral("240"));
        w->ui().TFAltText->setText(QStringLiteral("Spring news"));
        w->ui().BBVerifyLink->click();
        // The address check runs in the background, so the picture has to wait for its end.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Check()->IsRunning(), 20000);
        QCOMPARE(w->ui().STVerifyLinkResult1->palette().color(QPalette::WindowText), QColor(0, 153, 114));
        // Only the end is compared, since the words before the status code depend on the language.
        QVERIFY(w->ui().STVerifyLinkResult2->text().endsWith(QStringLiteral(": 200")));
        QVERIFY(Save(w.get(), QStringLiteral("insert_image")));
    }
    {
        std::unique_ptr<WHTMLInsertTable> w(WHTMLInsertTable::instance());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->ui().TFRows->setText(QStringLiteral("3"));
        w->ui().TFColumns->setText(QStringLiteral("4"));
        w->ui().TFBorder->setText(QStringLiteral("1"));
        QVERIFY(Save(w.get(), QStringLiteral("insert_table")));
        // 150 rows: the note over the dialog, which then shows 100.
        w->ui().TFRows->setText(QStringLiteral("150"));
        bool saved = false;
        // Queued before the click below, because that click does not return while the note is
        // open; the function runs inside the note's own event loop.
        QTimer::singleShot(0, this, [this, &saved] {
            WGenericOneButtonDialogue* note = nullptr;
            // A timeout leaves only this function, not the test. saved then stays false and the
            // check after the click reports it.
            QTRY_VERIFY((note = qobject_cast<WGenericOneButtonDialogue*>(QApplication::activeModalWidget())) &&
                        note->isVisible());
            saved = Save(note, QStringLiteral("insert_table_most"));
            // Answering the note ends its event loop and lets the click on Insert return.
            note->ui().BBAction->click();
        });
        // Returns after the note is answered, so saved is already final on the next line.
        w->ui().BBInsert->click();
        QVERIFY(saved);
        QCOMPARE(w->ui().TFRows->text(), QStringLiteral("100"));
    }
    {
        std::unique_ptr<WHTMLInsertList> w(WHTMLInsertList::instance());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->ui().PMEntries->setCurrentIndex(1);
        w->ui().TFItems->setText(QStringLiteral("5"));
        QVERIFY(Save(w.get(), QStringLiteral("insert_list")));
    }
}

QTEST_MAIN(InsertDialogsPictures)
#include "insert_dialogs_pictures.moc"
