// Pictures of the activity window, in English and in German: a running send with its
// progress, a failed send, and the window of an automatic self-service run.
#include "activity/ActivityStandIn.h"
#include "activity/WThreadInformation.h"
#include "transport/ConnectionFailures.h"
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

    // A send that the server's refusal ended, with its reply, what to do and the mailing's
    // counts: the window grows until the whole text shows, its bottom edge staying, and the
    // text wraps left of the cloud.
    SendProgress progress;
    progress.status = EngineStatus::NetworkFailure;
    progress.subject = english ? QStringLiteral("Spring news") : QStringLiteral("Frühlingsnews");
    progress.mailingSize = 2560;
    progress.recipientsTotal = 903;
    const auto refused = [&](const SendProgress& shown, const QString& cause, ConnectionFailures::Refusal refusal,
                             const TextComposition::MailingCounts& counts, const QString& name) {
        QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
        window->ShowMe(ActivityTaskType::SendMailing);
        window->SetTaskTitle(WThreadInformation::SayTitleSendMailing());
        window->SetStatusColour(QColor(255, 0, 0));
        window->ui().STThreadStatus->setText(SayThreads::StatusFailed());
        window->ui().STThreadInformation->setText(
            GetSendMailingStatus(shown, shown.startTime + 4e6) + QStringLiteral("\n\n✘ ") +
            WThreadInformation::SayServerRefused() + u'\n' + ConnectionFailures::Shown(cause) + u'\n' +
            WThreadInformation::RefusalAdvice(refusal, true) + u'\n' +
            TextComposition::ArchiveStatisticsLine(QStringLiteral("PAUSED"), counts));
        const int bottom = window->geometry().bottom();
        window->FitInformation();
        const Label* information = window->ui().STThreadInformation;
        QVERIFY(information->heightForWidth(information->width()) <= information->height());
        QCOMPARE(window->geometry().bottom(), bottom);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(PictureFile::Save(window, name + suffix));
    };
    // The server refused to relay to one recipient, part of the way.
    SendProgress relaying = progress;
    relaying.recipientsSent = 315;
    relaying.recipientsFailed = 13;
    relaying.recipientsPending = 575;
    refused(relaying,
            ConnectionFailures::RelayRefused(QStringLiteral("kim@partner.example"), 550,
                                             QStringLiteral("5.7.1 <kim@partner.example>: Relay access denied")),
            ConnectionFailures::Refusal::Connection, TextComposition::CountsOfSettled(571, 415, 17, 0),
            QStringLiteral("activity_window_failed"));
    // The server refused the sender address before the first message, with a long answer.
    SendProgress notStarted = progress;
    notStarted.recipientsPending = 903;
    refused(notStarted,
            ConnectionFailures::SenderRefused(
                QStringLiteral("newsletter@verein-example.org"), 553,
                QStringLiteral("5.7.1 <newsletter@verein-example.org>: Sender address rejected: not owned by user mailer")),
            ConnectionFailures::Refusal::Sender, TextComposition::CountsOfSettled(903, 0, 0, 0),
            QStringLiteral("activity_window_refused_sender"));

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
