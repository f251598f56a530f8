// Pictures of the activity window, in English and in German: a running send with its
// progress, a failed send, and the window of an automatic self-service run.
#include "activity/ActivityStandIn.h"
#include "activity/WThreadInformation.h"
#include "platform/transport/ConnectionFailures.h"
#include "platform/Localized.h"
#include "sending/SendProgressText.h"
#include "texts/Say1.h"
#include "texts/SayThreads.h"
#include "texts/TextComposition.h"
#include "support/PictureFile.h"
#include "support/TestHome.h"

#include <QPointer>
#include <QtTest>

class ActivityWindowPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void pictures_data() { PictureFile::LanguageRows(); }
    void pictures();

private:
    TestHome m_home;
};

void ActivityWindowPictures::cleanup() {
    CloseActivityWindows();
    RemoveTranslations();
}

void ActivityWindowPictures::pictures() {
    QFETCH(QString, language);
    const QString suffix = PictureFile::Suffix(language);
    const bool english = language.isEmpty();
    if (!english) QVERIFY(InstallTranslations(language) > 0);
    StandInOwner owner;

    // A running send with the bar showing its progress.
    QPointer<WThreadInformation> send = new WThreadInformation(owner.Links());
    send->ShowMe(ActivityTaskType::SendMailing);
    send->SetTaskTitle(WThreadInformation::SayTitleSendMailing());
    send->ui().STThreadStatus->setText(english ? QStringLiteral("Sending mailing \"Spring news\"...")
                                               : QStringLiteral("Mailing \"Frühlingsnews\" wird versendet..."));
    send->ui().STThreadInformation->setText(english ? QStringLiteral("Recipients: 240\nSent: 96 · Failed: 2\nList: News")
                                                    : QStringLiteral("Empfänger: 240\nGesendet: 96 · Fehler: 2\nListe: News"));
    send->ui().PBTask->Maximum = 240;
    send->ui().PBTask->Value = 98;
    QVERIFY(QTest::qWaitForWindowExposed(send));
    QVERIFY(PictureFile::Save(send, QStringLiteral("activity_window") + suffix));

    // A send that the server's refusal to relay paused, with its reply, what to do and the
    // mailing's counts: the window grows until the whole text shows.
    QPointer<WThreadInformation> failed = new WThreadInformation(owner.Links());
    failed->ShowMe(ActivityTaskType::SendMailing);
    failed->SetTaskTitle(WThreadInformation::SayTitleSendMailing());
    failed->SetStatusColour(QColor(255, 0, 0));
    failed->ui().STThreadStatus->setText(SayThreads::StatusFailed());
    const QString cause = ConnectionFailures::RelayRefused(
        QStringLiteral("kim@partner.example"), 550, QStringLiteral("5.7.1 <kim@partner.example>: Relay access denied"));
    SendProgress progress;
    progress.status = EngineStatus::NetworkFailure;
    progress.subject = english ? QStringLiteral("Spring news") : QStringLiteral("Frühlingsnews");
    progress.mailingSize = 2560;
    progress.recipientsTotal = 903;
    progress.recipientsSent = 315;
    progress.recipientsFailed = 13;
    progress.recipientsPending = 575;
    failed->ui().STThreadInformation->setText(
        GetSendMailingStatus(progress, progress.startTime + 4e6) + QStringLiteral("\n\n✘ ") +
        WThreadInformation::SayServerRefused() + u'\n' + ConnectionFailures::Shown(cause) + u'\n' +
        WThreadInformation::RefusalAdvice(ConnectionFailures::Refusal::Connection, true) + u'\n' +
        TextComposition::ArchiveStatisticsLine(QStringLiteral("PAUSED"), TextComposition::CountsOfSettled(571, 415, 17, 0)));
    const int bottom = failed->geometry().bottom();
    failed->FitInformation();
    const Label* information = failed->ui().STThreadInformation;
    QVERIFY(information->heightForWidth(information->width()) <= information->height());
    QCOMPARE(failed->geometry().bottom(), bottom);
    QVERIFY(QTest::qWaitForWindowExposed(failed));
    QVERIFY(PictureFile::Save(failed, QStringLiteral("activity_window_failed") + suffix));

    // A send that ended before its first message because the server refused the sender
    // address, with the server's long answer and the advice: no line of the note runs
    // under the cloud.
    QPointer<WThreadInformation> sender = new WThreadInformation(owner.Links());
    sender->ShowMe(ActivityTaskType::SendMailing);
    sender->SetTaskTitle(WThreadInformation::SayTitleSendMailing());
    sender->SetStatusColour(QColor(255, 0, 0));
    sender->ui().STThreadStatus->setText(SayThreads::StatusFailed());
    const QString refusedSender = ConnectionFailures::SenderRefused(
        QStringLiteral("newsletter@verein-example.org"), 553,
        QStringLiteral("5.7.1 <newsletter@verein-example.org>: Sender address rejected: not owned by user mailer"));
    SendProgress notStarted = progress;
    notStarted.recipientsSent = 0;
    notStarted.recipientsFailed = 0;
    notStarted.recipientsPending = 903;
    sender->ui().STThreadInformation->setText(
        GetSendMailingStatus(notStarted, notStarted.startTime + 4e6) + QStringLiteral("\n\n✘ ") +
        WThreadInformation::SayServerRefused() + u'\n' + ConnectionFailures::Shown(refusedSender) + u'\n' +
        WThreadInformation::RefusalAdvice(ConnectionFailures::Refusal::Sender, true) + u'\n' +
        TextComposition::ArchiveStatisticsLine(QStringLiteral("PAUSED"), TextComposition::CountsOfSettled(903, 0, 0, 0)));
    sender->FitInformation();
    QVERIFY(QTest::qWaitForWindowExposed(sender));
    QVERIFY(PictureFile::Save(sender, QStringLiteral("activity_window_refused_sender") + suffix));

    // The end of a resumed send that the server refused some of and that left out recipients
    // who had withdrawn: the counts of the mailing as the archive page gives them.
    QPointer<WThreadInformation> counted = new WThreadInformation(owner.Links());
    counted->ShowMe(ActivityTaskType::SendMailing);
    counted->SetTaskTitle(WThreadInformation::SayTitleSendMailing());
    counted->SetStatusColour(QColor(255, 0, 0));
    counted->ui().STThreadStatus->setText(WThreadInformation::SayStatusSomeRefused());
    SendProgress resumed;
    resumed.status = EngineStatus::Finished;
    resumed.subject = progress.subject;
    resumed.mailingSize = 2560;
    resumed.recipientsTotal = 25;
    resumed.recipientsSent = 3;
    resumed.recipientsFailed = 22;
    counted->ui().STThreadInformation->setText(
        GetSendMailingStatus(resumed, resumed.startTime + 4e6) + QStringLiteral("\n\n✘ ") +
        TextComposition::ArchiveStatisticsLine(QStringLiteral("OK"), TextComposition::CountsOfSettled(0, 978, 22, 3)));
    counted->FitInformation();
    counted->ui().BBCancelThread->setText(Say1::Close());
    QVERIFY(QTest::qWaitForWindowExposed(counted));
    QVERIFY(PictureFile::Save(counted, QStringLiteral("activity_window_counts") + suffix));

    // An automatic self-service window, with its taller information text.
    owner.selfServiceAutomatic = true;
    QPointer<WThreadInformation> automatic = new WThreadInformation(owner.Links());
    automatic->ShowMe(ActivityTaskType::SelfService);
    automatic->PlaceSelfServiceWindow();
    automatic->SetTaskTitle(WThreadInformation::SayTitleSelfService());
    automatic->ui().STThreadStatus->setText(english ? QStringLiteral("✔ Self-service run completed.")
                                                    : QStringLiteral("✔ Self-Service-Lauf abgeschlossen."));
    automatic->ui().STThreadInformation->setText(
        english ? QStringLiteral("Mails retrieved: 3\nCommands carried out: 3\nReplies sent: 2\nScheduled mailings sent: 0")
                : QStringLiteral("Abgerufene Mails: 3\nAusgeführte Befehle: 3\nGesendete Antworten: 2\n"
                                 "Gesendete geplante Mailings: 0"));
    StandInOwner::End(automatic, true);
    QVERIFY(QTest::qWaitForWindowExposed(automatic));
    QTRY_COMPARE(automatic->ui().STThreadInformation->height(), 225);
    QVERIFY(PictureFile::Save(automatic, QStringLiteral("activity_window_automatic") + suffix));
}

QTEST_MAIN(ActivityWindowPictures)
#include "activity_window_pictures.moc"
