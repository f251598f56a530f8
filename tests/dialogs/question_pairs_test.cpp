// Two questions that meet: the second is asked while the first waits for its answer
// (another window's task, or a note of background work). Each gets a window of its own,
// both show at once with their own texts, and each reader gets its own answer, whichever
// is answered first. An answer to the first given while a window opened after it is
// still open cannot act before that window has closed: the first question stays and
// says so, and acts the moment the later window is gone.
#include "dialogs/ProfilePickers.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WGenericDialogues.h"
#include "platform/Localized.h"
#include "support/TestHome.h"
#include "widgets/AnswerWait.h"
#include "widgets/SingleWindow.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// The question window on screen that shows this headline, or nullptr.
DialogueWindow* ShownQuestion(const QString& headline) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* question = qobject_cast<DialogueWindow*>(window);
            question && question->isVisible() && !question->IsClosed() &&
            question->skeleton().LHeadline->text() == headline)
            return question;
    return nullptr;
}

int ShownQuestions() {
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* question = qobject_cast<DialogueWindow*>(window); question && question->isVisible() && !question->IsClosed())
            ++shown;
    return shown;
}

// Asks a question of the kind and gives its answer as a word.
QString Ask(const QString& kind, QWidget* parent, const QString& headline) {
    if (kind == u"two")
        return WGenericTwoButtonDialogue::Confirm(parent, headline, "message", "Proceed", "Cancel") ? "proceed"
                                                                                                      : "cancel";
    if (kind == u"three") {
        const QuestionButton button = WGenericThreeButtonDialogue::Choose(parent, headline, "message", "One", "Two",
                                                                          "Cancel", QuestionButton::Third);
        return button == QuestionButton::First ? "one" : button == QuestionButton::Second ? "two" : "cancel";
    }
    if (kind == u"one") return WGenericOneButtonDialogue::instance()->ShowMe(parent, headline, "message", "Okay").toString();
    if (kind == u"note") return WGenericOneButtonNote::instance()->ShowMe(headline, "message", "Okay").toString();
    if (kind == u"quit") return WAppQuitConfirmation::ConfirmQuit() ? "quit" : "cancel";
    if (kind == u"sheet") {
        const std::optional<int> status = WEditUserProfilesStatus::Ask(parent);
        return status ? QString::number(*status) : QString("cancel");
    }
    return "unknown kind";
}

// The first button's answer of each kind; the quit question shows its own headline.
QString FirstButtonAnswer(const QString& kind) {
    if (kind == u"two") return "proceed";
    if (kind == u"three") return "one";
    if (kind == u"quit") return "quit";
    return "1";
}
QString HeadlineOf(const QString& kind, const QString& asked) {
    return kind == u"quit" ? WAppQuitConfirmation::SayDefaultHeadline() : asked;
}
QString SecondButtonAnswer(const QString& kind) {
    if (kind == u"two" || kind == u"quit") return "cancel";
    if (kind == u"three") return "two";
    return "1";  // one button only
}
const char* FirstButton(const QString& kind) {
    if (kind == u"one" || kind == u"note") return "BBAction";
    if (kind == u"quit") return "BBQuit";
    return "BBAction1";
}
const char* SecondButton(const QString& kind) {
    if (kind == u"one" || kind == u"note") return "BBAction";
    if (kind == u"quit") return "BBCancel";
    return "BBAction2";
}

// Runs act() as soon as holds() is true, looking every few milliseconds from the event
// loop that runs (a question's own wait), for the budget of an idle machine's ten seconds.
void WhenTrue(QObject* context, std::function<bool()> holds, std::function<void()> act,
              int triesLeft = int(TestBudget(10000) / 5)) {
    QTimer::singleShot(5, context, [=] {
        if (holds()) return act();
        if (triesLeft > 0) return WhenTrue(context, holds, act, triesLeft - 1);
        // Given up: whatever is open closes, so that the test ends and fails.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<DialogueWindow*>(window) && window->isVisible()) window->close();
    });
}
}  // namespace

class QuestionPairsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void secondQuestionGetsItsOwnWindow_data();
    void secondQuestionGetsItsOwnWindow();
    void answerWaitsForALaterWindowAndSaysWhy_data();
    void answerWaitsForALaterWindowAndSaysWhy();
    void quitAskedWhileAQuestionWaitsAsksNothing();

private:
    TestHome m_home;
    QWidget m_main;
    QWidget m_preferences;
};

void QuestionPairsTest::initTestCase() {
    for (QWidget* window : {&m_main, &m_preferences}) {
        window->resize(500, 300);
        window->show();
    }
}

void QuestionPairsTest::secondQuestionGetsItsOwnWindow_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sameParent");
    QTest::addColumn<bool>("secondAnsweredFirst");
    // The restore question of the preferences and a list task's question of the main window.
    QTest::newRow("question, then a question in another window") << "two" << "two" << false << true;
    QTest::newRow("the earlier one answered first") << "two" << "two" << false << false;
    QTest::newRow("question, then a question over the same window") << "two" << "two" << true << true;
    QTest::newRow("question, then a notice in another window") << "two" << "one" << false << true;
    QTest::newRow("notice, then a question in another window") << "one" << "two" << false << true;
    QTest::newRow("notice, then a notice") << "one" << "one" << false << false;
    QTest::newRow("question, then a three-button question") << "two" << "three" << false << true;
    QTest::newRow("three-button question, then another") << "three" << "three" << false << true;
    // A background task's note for the whole program while a question waits.
    QTest::newRow("question, then a note of background work") << "two" << "note" << false << true;
    QTest::newRow("note, then a note") << "note" << "note" << false << false;
    QTest::newRow("note, then a question") << "note" << "two" << false << true;
}

void QuestionPairsTest::secondQuestionGetsItsOwnWindow() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sameParent);
    QFETCH(bool, secondAnsweredFirst);
    // A question shown again while its exec() runs vanishes with the first one.
    QTest::failOnWarning(QRegularExpression("Recursive call"));

    const QString firstHeadline = HeadlineOf(first, "first question");
    const QString secondHeadline = HeadlineOf(second, "second question");
    QVERIFY(firstHeadline != secondHeadline);
    QWidget* secondParent = sameParent ? &m_preferences : &m_main;
    QString secondAnswer = "not asked";
    bool bothShown = false;
    QString firstShownWhileSecondOpen;

    // Once the first question shows, the second comes; once both show, they are answered:
    // the first with its first button, the second with its second.
    WhenTrue(
        this, [&] { return ShownQuestion(firstHeadline) != nullptr; },
        [&] {
            WhenTrue(
                this, [&] { return ShownQuestion(secondHeadline) != nullptr; },
                [&] {
                    DialogueWindow* one = ShownQuestion(firstHeadline);
                    DialogueWindow* two = ShownQuestion(secondHeadline);
                    bothShown = one && two && one != two && ShownQuestions() == 2;
                    if (one) firstShownWhileSecondOpen = one->skeleton().LHeadline->text();
                    if (secondAnsweredFirst) {
                        if (two) two->findChild<BevelButton*>(SecondButton(second))->click();
                    } else {
                        // The earlier question answered while the later one still waits: its
                        // answer is kept until the later one's wait has ended.
                        if (one) one->findChild<BevelButton*>(FirstButton(first))->click();
                        WhenTrue(
                            this, [&] { return ShownQuestion(secondHeadline) != nullptr; },
                            [&] { ShownQuestion(secondHeadline)->findChild<BevelButton*>(SecondButton(second))->click(); });
                    }
                });
            secondAnswer = Ask(second, secondParent, "second question");
            if (secondAnsweredFirst)
                WhenTrue(
                    this, [&] { return ShownQuestion(firstHeadline) != nullptr; },
                    [&] { ShownQuestion(firstHeadline)->findChild<BevelButton*>(FirstButton(first))->click(); });
        });
    const QString firstAnswer = Ask(first, &m_preferences, "first question");

    QVERIFY2(bothShown, "the two questions did not show side by side in windows of their own");
    QCOMPARE(firstShownWhileSecondOpen, firstHeadline);
    QCOMPARE(firstAnswer, FirstButtonAnswer(first));
    QCOMPARE(secondAnswer, SecondButtonAnswer(second));
    // Both windows have gone; the next question of each kind gets a window again.
    QTRY_COMPARE(ShownQuestions(), 0);
}

namespace {
// The window of the first question of the kind on screen, answered or not.
QDialog* FirstWindow(const QString& kind, const QString& headline) {
    if (kind == u"sheet") return SingleWindow<WEditUserProfilesStatus>::Shown();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* question = qobject_cast<DialogueWindow*>(window);
            question && question->isVisible() && question->skeleton().LHeadline->text() == headline)
            return question;
    return nullptr;
}
const char* FirstButtonOf(const QString& kind) { return kind == u"sheet" ? "BBAction1" : FirstButton(kind); }
}  // namespace

void QuestionPairsTest::answerWaitsForALaterWindowAndSaysWhy_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("later");  // a question, or a window of another kind run modally
    QTest::addColumn<bool>("escapeWhileWaiting");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("answer");
    // The preferences' restore question and the main window's list task question.
    QTest::newRow("question, later question") << "two" << "two" << false << "en" << "proceed";
    QTest::newRow("German") << "two" << "two" << false << "de" << "proceed";
    QTest::newRow("three buttons") << "three" << "two" << false << "en" << "one";
    QTest::newRow("quit question") << "quit" << "two" << false << "en" << "quit";
    QTest::newRow("question sheet") << "sheet" << "two" << false << "en" << "0";
    QTest::newRow("German question sheet") << "sheet" << "two" << false << "de" << "0";
    QTest::newRow("later window of another kind") << "two" << "window" << false << "en" << "proceed";
    // Escape takes the waiting answer back: the question goes at once, unanswered.
    QTest::newRow("Escape while waiting") << "two" << "two" << true << "en" << "cancel";
    QTest::newRow("Escape on a waiting sheet") << "sheet" << "two" << true << "en" << "cancel";
}

void QuestionPairsTest::answerWaitsForALaterWindowAndSaysWhy() {
    QFETCH(QString, first);
    QFETCH(QString, later);
    QFETCH(bool, escapeWhileWaiting);
    QFETCH(QString, language);
    QFETCH(QString, answer);
    if (language == u"de") QVERIFY(InstallTranslations("de") > 0);
    const QString headline = HeadlineOf(first, "first question");

    bool firstReturned = false;
    bool waits = false, saysWhy = false, fits = false, buttonsRest = false, keysIgnored = false;
    bool goneAtOnce = false, returnedBeforeLaterClosed = true;
    QString laterAnswer;
    QDialog laterWindow(&m_main);
    WhenTrue(
        this, [&] { return FirstWindow(first, headline) != nullptr; },
        [&] {
            QPointer<QDialog> window = FirstWindow(first, headline);
            auto laterShown = [&] {
                return later == u"window" ? laterWindow.isVisible() : ShownQuestion("later question") != nullptr;
            };
            WhenTrue(this, laterShown, [&, window] {
                window->findChild<BevelButton*>(FirstButtonOf(first))->click();
                const auto* line = window->findChild<QLabel*>("LAnswerWaits");
                waits = window->isVisible() && !firstReturned;
                saysWhy = line && line->isVisible() && line->text() == AnswerWait::SayWaiting();
                // The whole line shows inside the window, on the buttons' row and above it.
                fits = line && QRect(QPoint(0, 0), line->parentWidget()->size()).contains(line->geometry()) &&
                       line->height() >= line->heightForWidth(line->width());
                buttonsRest = true;
                for (const BevelButton* button : window->findChildren<BevelButton*>())
                    buttonsRest = buttonsRest && !button->isVisible() && !button->isEnabled();
                window->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/answer_waits_%1_%2.png").arg(first, language));
                // Return presses nothing more: the answer is given.
                QTest::keyClick(window, Qt::Key_Return);
                keysIgnored = window->isVisible() && !firstReturned;
                if (escapeWhileWaiting) {
                    QTest::keyClick(window, Qt::Key_Escape);
                    goneAtOnce = window && !window->isVisible();
                }
                if (later == u"window") laterWindow.close();
                else ShownQuestion("later question")->findChild<BevelButton*>("BBAction2")->click();
            });
            if (later == u"window") {
                laterWindow.setWindowModality(Qt::WindowModal);
                laterWindow.exec();
                laterAnswer = "closed";
            } else {
                laterAnswer = Ask(later, &m_main, "later question");
            }
            returnedBeforeLaterClosed = firstReturned;
        });
    const QString firstAnswer = Ask(first, &m_preferences, "first question");
    firstReturned = true;
    if (language == u"de") RemoveTranslations();

    QVERIFY2(waits, "the answered question vanished while the later window was open");
    QVERIFY(saysWhy);
    QVERIFY(fits);
    QVERIFY(buttonsRest);
    QVERIFY(keysIgnored);
    QCOMPARE(goneAtOnce, escapeWhileWaiting);
    QVERIFY(!returnedBeforeLaterClosed);
    QCOMPARE(laterAnswer, later == u"window" ? QString("closed") : QString("cancel"));
    QCOMPARE(firstAnswer, answer);
    QTRY_COMPARE(ShownQuestions(), 0);
}

// The quit asked while a question waits for its answer (Ctrl+Q, the toolbar's quit, the
// main window's close box) puts no quit question over it: it answers "stay" at once, the
// waiting question stays the one shown, and its answer is its own.
void QuestionPairsTest::quitAskedWhileAQuestionWaitsAsksNothing() {
    QString quitAnswer = "not asked";
    int shownMeanwhile = -1;
    bool quitShown = false;
    WhenTrue(
        this, [] { return ShownQuestion("first question") != nullptr; },
        [&] {
            // Were the quit question shown all the same, it is cancelled so that the test ends.
            WhenTrue(
                this, [] { return ShownQuestion(WAppQuitConfirmation::SayDefaultHeadline()) != nullptr; },
                [&] {
                    quitShown = true;
                    ShownQuestion(WAppQuitConfirmation::SayDefaultHeadline())
                        ->findChild<BevelButton*>("BBCancel")
                        ->click();
                },
                0);
            quitAnswer = Ask("quit", &m_main, QString());
            shownMeanwhile = ShownQuestions();
            if (DialogueWindow* first = ShownQuestion("first question"))
                first->findChild<BevelButton*>("BBAction1")->click();
        });
    QCOMPARE(Ask("two", &m_preferences, "first question"), QString("proceed"));
    QCOMPARE(quitAnswer, QString("cancel"));
    QVERIFY(!quitShown);
    QCOMPARE(shownMeanwhile, 1);
    QTRY_COMPARE(ShownQuestions(), 0);
}

QTEST_MAIN(QuestionPairsTest)
#include "question_pairs_test.moc"
