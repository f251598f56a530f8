// Two questions that meet: the second is asked while the first waits for its answer
// (another window's task, or a note of background work). Each gets a window of its own,
// both show at once with their own texts, and each reader gets its own answer, whichever
// is answered first.
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WGenericDialogues.h"
#include "support/TestHome.h"
#include "widgets/SingleWindow.h"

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
    QTest::newRow("question, then the quit question") << "two" << "quit" << false << true;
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

QTEST_MAIN(QuestionPairsTest)
#include "question_pairs_test.moc"
