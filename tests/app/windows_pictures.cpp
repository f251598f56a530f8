// Pictures of the main window's pages and of the dialogs a new user meets first, in
// English and in German (shot_<name>[_de].png): the sign-in window, the password
// windows, the notes (the refusal of a save among the program's own files too), a list's
// deletion question, the health report with its System Data hint showing and its log tab,
// the source-code assistant with a target format chosen.
#include "dialogs/OwnFileNote.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WSourceCodeGenerator.h"
#include "healthreport/WSoftwareHealthReport.h"
#include "mainwindow/WMain.h"
#include "password/WGetPassword.h"
#include "password/WPasswordTool.h"
#include "password/WSetPassword.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "support/PictureFile.h"
#include "support/TestHome.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"

#include <QApplication>
#include <QTabWidget>
#include <QtTest>

class WindowPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { RemoveTranslations(); }
    void pictures_data();
    void pictures();

private:
    bool Save(QWidget* widget, const QString& name) const;
    TestHome m_home;
    QString m_suffix;
};

bool WindowPictures::Save(QWidget* widget, const QString& name) const {
    QCoreApplication::processEvents();
    return PictureFile::Save(widget, QStringLiteral("shot_") + name + m_suffix);
}

void WindowPictures::pictures_data() { PictureFile::LanguageRows(); }

void WindowPictures::pictures() {
    QFETCH(QString, language);
    m_suffix = PictureFile::Suffix(language);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);

    {
        WMain* window = WMain::instance();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const int toolbar = window->height() - window->centralWidget()->height();
        window->resize(WMain::DesignSize() + QSize(0, toolbar));
        QTRY_COMPARE(window->centralWidget()->size(), WMain::DesignSize());
        for (int page = 1; page <= 9; ++page) {
            window->ui().PPContents->setCurrentIndex(page - 1);
            QVERIFY(Save(window->centralWidget(), QStringLiteral("page%1").arg(page)));
        }
        // The longest text of a record page's status line: a save whose record is gone (every
        // record page's line is as wide as this one).
        window->ui().PPContents->setCurrentIndex(2);
        window->ui().Tab3STStatus->setText(SayProject::StatusRecordGoneNotSaved());
        QVERIFY(Save(window->centralWidget(), QStringLiteral("page3_record_gone")));
        window->ui().Tab3STStatus->clear();
        // The resize rules at 1300 x 800: the user profiles and the mailing lists pages.
        window->resize(1300, 800 + toolbar);
        QTRY_COMPARE(window->width(), 1300);
        for (int page : {3, 4}) {
            window->ui().PPContents->setCurrentIndex(page - 1);
            QVERIFY(Save(window->centralWidget(), QStringLiteral("page%1_1300x800").arg(page)));
        }
        delete window;
    }
    {
        auto* w = new WGetPassword;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Save(w, QStringLiteral("sign_in")));
        delete w;
    }
    {
        auto* w = new WSetPassword;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Save(w, QStringLiteral("set_password")));
        delete w;
    }
    {
        auto* w = new WPasswordTool;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Save(w, QStringLiteral("password_tool")));
        delete w;
    }
    {
        auto* w = new WFeatureRequiresConfiguration;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Save(w, QStringLiteral("configuration_incomplete")));
        delete w;
    }
    {
        // The password change's completion note.
        bool saved = false;
        QTimer::singleShot(50, [&] {
            QTRY_VERIFY(SingleWindow<WGenericOneButtonNote>::Shown());
            WGenericOneButtonNote* note = SingleWindow<WGenericOneButtonNote>::Shown();
            saved = Save(note, QStringLiteral("password_changed_note"));
            note->ui().BBAction->click();
        });
        WGenericOneButtonNote::instance()->ShowMe(SayProject::WindowNotificationSetPasswordHeadline(),
                                                  SayProject::WindowNotificationPasswordChangedMessage(),
                                                  Say1::Proceed());
        QVERIFY(saved);
    }
    {
        // The note that refuses a save aimed at one of the program's own files.
        bool saved = false;
        QTimer::singleShot(50, [&] {
            QTRY_VERIFY(SingleWindow<WGenericOneButtonDialogue>::Shown());
            WGenericOneButtonDialogue* note = SingleWindow<WGenericOneButtonDialogue>::Shown();
            saved = Save(note, QStringLiteral("own_file_note"));
            note->ui().BBAction->click();
        });
        QVERIFY(!OwnFileNote::Accepts(nullptr, m_home.File(QStringLiteral("Workspace/Databases/UserProfiles.db"))));
        QVERIFY(saved);
    }
    {
        // A list's deletion, with what goes with the list.
        bool saved = false;
        QTimer::singleShot(50, [&] {
            QTRY_VERIFY(SingleWindow<WGenericTwoButtonDialogue>::Shown());
            WGenericTwoButtonDialogue* question = SingleWindow<WGenericTwoButtonDialogue>::Shown();
            saved = Save(question, QStringLiteral("list_deletion_question"));
            question->ui().BBAction2->click();
        });
        WGenericTwoButtonDialogue::instance()->ShowMe(nullptr, SayProject::WindowDeleteRecordHeadline(),
                                                      TextComposition::ListDeletionMessage(20020, 1), Say1::Delete(),
                                                      Say1::Cancel());
        QVERIFY(saved);
    }
    {
        WSoftwareHealthReport* w = WSoftwareHealthReport::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("TabPanel1"));
        QVERIFY(tabs);
        tabs->setCurrentIndex(1);
        auto* tasks = w->findChild<QWidget*>(QStringLiteral("Tab1BBTasks"));
        QVERIFY(tasks);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(tasks, &enter);
        QVERIFY(!w->findChild<QLabel*>(QStringLiteral("Tab1LInfoMessages"))->text().isEmpty());
        QVERIFY(Save(w, QStringLiteral("health_report_system_data")));
        // The log tab with its refresh button, at the design size and enlarged.
        tabs->setCurrentIndex(0);
        QVERIFY(Save(w, QStringLiteral("health_report_logs")));
        w->resize(w->size() * 1.4);
        QVERIFY(Save(w, QStringLiteral("health_report_logs_enlarged")));
        delete w;
    }
    {
        // The source-code assistant with its first target format chosen, whose closed box
        // shows it whole in German (in English it is shortened, its tool tip whole). It
        // reads the lists and languages from the files.
        if (!App().DBMailingLists.IsOpen()) QVERIFY(RecordFixture::OpenDatabaseFiles());
        WSourceCodeGenerator* w = WSourceCodeGenerator::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->ui().PMFormat->count() > 0);
        w->ui().PMFormat->setCurrentIndex(0);
        QVERIFY(Save(w, QStringLiteral("source_code_assistant")));
        w->resize(w->size() * 1.4);
        QVERIFY(Save(w, QStringLiteral("source_code_assistant_enlarged")));
        delete w;
    }
}

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WindowPictures pictures;
    return QTest::qExec(&pictures, argc, argv);
}
#include "windows_pictures.moc"
