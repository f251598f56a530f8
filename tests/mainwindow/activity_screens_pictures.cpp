// Pictures of the whole screen with the main window and its activity windows, at three
// screen sizes (1366 x 768, 1600 x 1000, 1920 x 1080), in English and in German
// (activity_screen_<scene>_<size>[_de].png): an automatic self-service run's window on the
// start page; a send's window and an import's window after a switch to the user profiles
// page; a special-mail window over the profiles page filling the screen. The activity
// windows are outlined in red.
#include "activity/WThreadInformation.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/WMain.h"
#include "platform/EngineStatus.h"
#include "platform/Localized.h"
#include "transport/ConnectionFailures.h"
#include "selfservice/SelfServiceRun.h"
#include "support/PictureFile.h"
#include "support/ScreenSizes.h"
#include "support/TestHome.h"
#include "texts/Say1.h"
#include "texts/SayThreads.h"
#include "texts/TextComposition.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QtTest>

namespace {
// What the screen shows: the desktop, the main window and over it each activity window,
// every window with the frame the platform gives it.
QImage Screen(WMain* main) {
    QCoreApplication::processEvents();
    QImage screen(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
    screen.fill(QColor(58, 110, 165));
    QPainter painter(&screen);
    QList<QWidget*> windows{main};
    for (WThreadInformation* activity : main->findChildren<WThreadInformation*>(Qt::FindDirectChildrenOnly))
        if (activity->isVisible()) windows << activity;
    for (QWidget* window : windows) {
        const bool activity = window != main;
        painter.fillRect(window->frameGeometry(), activity ? QColor(220, 0, 0) : QColor(60, 60, 60));
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
    }
    return screen;
}

void CloseActivities(WMain* main) {
    for (WThreadInformation* activity : main->findChildren<WThreadInformation*>(Qt::FindDirectChildrenOnly)) {
        activity->ui().BBCancelThread->setText(Say1::Close());
        activity->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

class ActivityScreensPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { RemoveTranslations(); }
    void pictures_data() { PictureFile::LanguageRows(); }
    void pictures();

private:
    TestHome m_home;
};

void ActivityScreensPictures::pictures() {
    QFETCH(QString, language);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    const QString ending = u'_' + ScreenSizes::Name(ScreenSizes::Current()) + PictureFile::Suffix(language);
    WMain* main = WMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    const QRect opening = main->geometry();
    const auto save = [&](const QString& scene) {
        QVERIFY(PictureFile::Save(Screen(main), QStringLiteral("activity_screen_") + scene + ending));
        CloseActivities(main);
    };

    main->ShowPage(0);
    main->SelfServiceEngine()->Begin(SelfServiceRequest{true});
    WThreadInformation* selfService =
        ActivityOwner::Open(main, ActivityTaskType::SelfService, WThreadInformation::SayTitleSelfService());
    selfService->PlaceSelfServiceWindow();
    QVERIFY(QTest::qWaitForWindowExposed(selfService));
    save(QStringLiteral("start_automatic_selfservice"));

    for (const auto& [scene, page, task] : {std::tuple{"profiles_after_send", 1, ActivityTaskType::SendMailing},
                                            std::tuple{"profiles_after_import", 8, ActivityTaskType::DataExchange}}) {
        main->ShowPage(page);
        QPointer<WThreadInformation> activity = ActivityOwner::Open(main, task, QString());
        QVERIFY(QTest::qWaitForWindowExposed(activity));
        main->ShowPage(2);
        QCoreApplication::processEvents();  // the move clear of the new page's controls
        save(QString::fromLatin1(scene));
    }

    // The end of a send that the server stopped before its first message: a refused log-in,
    // and a sender mailbox the server cannot take; the note wraps left of the cloud.
    main->ShowPage(1);
    for (const auto& [scene, cause] :
         {std::pair{"send_login_refused",
                    ConnectionFailures::LogInRefused(QStringLiteral("535 5.7.8 Authentication credentials invalid"))},
          std::pair{"send_sender_beyond_ascii", ConnectionFailures::SenderNeedsUtf8(QString::fromUtf8("zoë@example.org"))}}) {
        QPointer<WThreadInformation> activity =
            ActivityOwner::Open(main, ActivityTaskType::SendMailing, WThreadInformation::SayTitleSendMailing());
        activity->SetStatusColour(QColor(255, 0, 0));
        activity->ui().STThreadStatus->setText(SayThreads::StatusFailed());
        activity->ui().STThreadInformation->setText(
            QStringLiteral("✘ ") +
            BackgroundWatch::EndReason(EngineStatus::NetworkFailure, SayThreads::InfoMailingTaskCompleted(), cause, true) +
            u'\n' +
            TextComposition::ArchiveStatisticsLine(QStringLiteral("PAUSED"), TextComposition::CountsOfSettled(1003, 0, 0, 0)));
        activity->FitInformation();
        QVERIFY(QTest::qWaitForWindowExposed(activity));
        save(QString::fromLatin1(scene));
    }

    const QRect inner = main->geometry();
    const QRect frame = main->frameGeometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry().marginsRemoved(margins));
    main->ShowPage(2);
    QVERIFY(QTest::qWaitForWindowExposed(
        ActivityOwner::Open(main, ActivityTaskType::QueueSpecialMails, WThreadInformation::SayTitleQueueSpecialMails())));
    save(QStringLiteral("whole_screen_profiles_special_mails"));
    main->setGeometry(opening);
    delete main;
}

int main(int argc, char* argv[]) {
    return ScreenSizes::Main(argc, argv, {{1366, 768}, {1600, 1000}, {1920, 1080}}, [](int argc, char** argv) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QApplication app(argc, argv);
        ActivityScreensPictures pictures;
        return QTest::qExec(&pictures, argc, argv);
    });
}
#include "activity_screens_pictures.moc"
