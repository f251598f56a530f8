// Pictures of the whole screen while a list's new label is written over its members in
// steps (held on its way by a slow disk), at 1366 x 768 and 1600 x 1000, in English and in
// German (list_change_<scene>_<size>[_de].png): the first question before the Save, with the
// members it reaches; the lists page counting the profiles done out of all; the quit's
// question over it, naming the change and what aborting it does.
#include "support/HeldJournalSync.h"  // replaces fsync: in this one source only

#include "app/Application.h"
#include "app/MainWindowActivities.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "support/PictureFile.h"
#include "support/ScreenSizes.h"

#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QtTest>

namespace {
// What the screen shows: the desktop, the main window and the question over it.
QImage Screen(const QList<QWidget*>& windows) {
    QCoreApplication::processEvents();
    QImage screen(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
    screen.fill(QColor(58, 110, 165));
    QPainter painter(&screen);
    for (QWidget* window : windows) {
        if (!window || !window->isVisible()) continue;
        painter.fillRect(window->frameGeometry(), QColor(60, 60, 60));
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
    }
    return screen;
}
}  // namespace

class ListChangePictures : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;

    QString Ending(const QString& language) const {
        return u'_' + ScreenSizes::Name(ScreenSizes::Current()) + PictureFile::Suffix(language);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        // A small cache, so that the change puts its pages into the file on its way: the
        // sync held is one of its steps', not its commit's, and the quit may still abort it.
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral("PRAGMA cache_size=-64")));
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3002) "
                                        "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, Language, ProfileStatus) "
                                        "SELECT 'm' || i || '@example.org', 'News,OK,2024-01-01 00:00:00|', 'English', "
                                        "'OK' FROM n"));
        App().ConfigDetails["SelfServiceStatus"] = true;
        RegisterMainWindowActivities(Application::instance());
    }
    void cleanup() { RemoveTranslations(); }

    void pictures_data() { PictureFile::LanguageRows(); }
    void pictures() {
        QFETCH(QString, language);
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        delete m_fixture.window;
        m_fixture.window = WMain::instance();
        WMain* window = m_fixture.window;
        window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry().marginsRemoved(QMargins(0, 30, 0, 0)));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->RefreshTabs({.lists = true}));
        window->ShowPage(3);
        auto* page = window->PageObject<MailingListsPage>();
        const QString from = page->RowKey(0);
        RecordPages::SelectRow(m_fixture.ui().Tab4LBRecords, 0);
        (void)page->Tab4LBRecords_CellClick(m_fixture.ui().Tab4LBRecords, 0, 1, 0, 0);
        m_fixture.ui().Tab4TFRecordLabel->setText(from == u"News" ? "Letters" : "News");
        HeldJournalSync::HoldNext(QFileInfo(App().DBUserProfiles.DatabaseFile()).fileName().toUtf8() + "-journal");
        const QString ending = Ending(language);
        // The two questions before the Save: the first one pictured, both answered "Proceed".
        int asked = 0;
        bool saved = true;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            WGenericTwoButtonDialogue* question = SingleWindow<WGenericTwoButtonDialogue>::Shown();
            if (!question || question->IsClosed() || !question->isVisible()) return;
            if (++asked == 1) saved = PictureFile::Save(Screen({window, question}), "list_change_question" + ending);
            question->ui().BBAction1->click();
        });
        answer.start(20);
        page->Tab4BBUpdateRecord_Action(m_fixture.ui().Tab4BBUpdateRecord);
        answer.stop();
        QVERIFY(saved);
        QVERIFY(page->ChangeUnderWay() && QTest::qWaitFor([] { return HeldJournalSync::HeldNow(); }, 20000));
        QTRY_VERIFY(m_fixture.ui().Tab4STStatus->text().contains(ShownCount(3002)));
        QVERIFY(PictureFile::Save(Screen({window}), "list_change_page" + ending));
        // The quit's question, pictured, then "No, continue".
        QTimer quit;
        connect(&quit, &QTimer::timeout, this, [&] {
            WGenericTwoButtonDialogue* question = SingleWindow<WGenericTwoButtonDialogue>::Shown();
            if (!question || question->IsClosed() || !question->isVisible()) return;
            saved = PictureFile::Save(Screen({window, question}), "list_change_quit" + ending);
            question->ui().BBAction2->click();
        });
        quit.start(20);
        QVERIFY(Application::instance()->CancelCloseTasks());
        quit.stop();
        QVERIFY(saved);
        HeldJournalSync::LetGo();
        QTRY_VERIFY_WITH_TIMEOUT(!page->ChangeUnderWay(), 60000);
    }
};

int main(int argc, char* argv[]) {
    return ScreenSizes::Main(argc, argv, {{1366, 768}, {1600, 1000}}, [](int argc, char** argv) {
        Application app(argc, argv);
        ListChangePictures pictures;
        return QTest::qExec(&pictures, argc, argv);
    });
}
#include "list_change_pictures.moc"
