/*
 * Tests the program's modal notes and questions: what each answer returns, how the windows look
 * and where they open, and what an unanswered question counts as. ShowMe and the static Confirm
 * and Choose calls block until the window closes, so a test first takes the window from
 * instance(), arms WhenShown with the user's action, and then asks. The action runs inside the
 * modal wait and stores what it measures in the test's locals. These are compared after the call,
 * when the window has been closed and is being discarded. Headline and missing-settings tests also
 * run in German.
 */
#include "support/EarlyInputClock.h"
#include "support/TestHome.h"
#include "platform/Localized.h"
#include "storage/MyLog.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "support/TextFit.h"
#include "support/UnansweredQuestions.h"
#include "texts/Say1.h"
#include "storage/RestoreRecovery.h"
#include "texts/SayProject.h"
#include "widgets/ShownTexts.h"
#include "widgets/WindowPlacement.h"
#include "widgets/SingleWindow.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
// The width of the ink on each line the headline shows, as the window draws it: the
// label's room cut into bands of one line spacing from its top.
QList<int> InkedLineWidths(QWidget* window, const QLabel* label) {
    // Converted to one fixed pixel format, so that the pixels are read the same way whatever
    // format the grab comes in.
    const QImage image = window->grab(label->geometry()).toImage().convertToFormat(QImage::Format_ARGB32);
    const int spacing = label->fontMetrics().lineSpacing();
    QList<int> widths;
    // A band is taken only if more than about half a line of the image is left for it, so a few
    // spare pixels at the bottom do not count as a line.
    for (int top = label->contentsRect().top(); top + spacing / 2 < image.height(); top += spacing) {
        // Starting values for "no ink yet": with left at the image width and right at -1, a band
        // without dark pixels keeps right below left and is skipped.
        int left = image.width(), right = -1;
        for (int y = top; y < qMin(top + spacing, image.height()); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        // Both edges belong to the ink: dark pixels from column 3 to column 10 give a width of 8.
        if (right >= left) widths << right - left + 1;
    }
    return widths;
}
}  // namespace

// Drives a window that is about to be shown modally: `act` runs once the modal wait
// has begun.
static void WhenShown(QWidget* window, std::function<void()> act) {
    // The zero timer fires once the event loop runs again, which is inside the modal wait of
    // ShowMe. WhenShown therefore has to come before the blocking call. The window is the context
    // of both timers, so they lapse if it is destroyed first.
    QTimer::singleShot(0, window, [window, act] {
        // A failed check leaves only this lambda, so act is skipped and the timer below has to
        // close the window.
        QVERIFY(window->isVisible());
        act();
    });
    // A failed check above must not leave the test waiting on an open window forever.
    QTimer::singleShot(TestBudget(5000), window, [window] { window->close(); });
}

static int CountLogLines(const QString& needle) {
    // Counts occurrences of the text in the current log. It equals the number of lines only for a
    // text that stands once in a line.
    return ReadTextFile(MyLog::LogFilePath(0)).count(needle);
}

// The tests take their windows from the instance() accessors, which return the same window until
// it is shown. Each test therefore has to close or delete what it took, or the next one would find
// it.
class DialoguesTest : public QObject {
    Q_OBJECT
    // Qt Test's clicks come the moment a window appears: judged by their stamps alone.
    EarlyInputClock::Unhurried m_unhurried;
private Q_SLOTS:
    void initTestCase();
    void answers_data();
    void answers();
    void threeButtonCaptionsGoByNumber();
    void otherKeysLeaveWindowOpen();
    void accessorReturnsOpenWindow();
    void windowsAreModal();
    void placement_data();
    void placement();
    void featureNoteOpensPreferencesBeforeClosing();
    void featureNoteCancelAndEscape();
    void featureNoteNamesMissingSettings_data();
    void featureNoteNamesMissingSettings();
    void quitConfirmationDefaultsAndAnswers();
    void dialogFrames();
    void unansweredIsTheChoiceThatChangesNothing_data();
    void unansweredIsTheChoiceThatChangesNothing();
    void headlinesStayAboveTheirRule_data();
    void headlinesStayAboveTheirRule();

private:
    // The parent for the windows that open as sheets. The one-button note and the quit
    // confirmation are shown without it.
    QWidget m_parent;
    TestHome m_home;
};

void DialoguesTest::initTestCase() {
    MyLog::Rotate();
    m_parent.resize(600, 400);
    m_parent.show();
    // The questions open on this window, so it has to be on screen before the first test.
    QVERIFY(QTest::qWaitForWindowExposed(&m_parent));
}

// Which window, and what the user does: click button N, press Return, or close it.
void DialoguesTest::answers_data() {
    QTest::addColumn<int>("buttons");  // 1 dialogue, 0 note, 2, 3
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariant>("expected");
    // An invalid QVariant is the answer of a window that was closed without a choice.
    const QVariant none;
    for (int kind : {0, 1, 2, 3}) {
        const QByteArray k = QByteArray::number(kind);
        // Kinds 0 and 1 both have one button, so the table has 1 + 1 + 2 + 3 = 7 rows for clicks,
        // and with one row each for Return and closing it comes to 15.
        const int count = kind == 0 ? 1 : kind;
        for (int button = 1; button <= count; ++button)
            QTest::newRow(k + " click " + QByteArray::number(button))
                << kind << QStringLiteral("click%1").arg(button) << QVariant(QString::number(button));
        // Return stands for the first button whatever the number of buttons, so the expected
        // answer is "1" for every kind.
        QTest::newRow(k + " return") << kind << QStringLiteral("return") << QVariant(QStringLiteral("1"));
        QTest::newRow(k + " closed") << kind << QStringLiteral("close") << none;
    }
}

void DialoguesTest::answers() {
    QFETCH(int, buttons);
    QFETCH(QString, action);
    QFETCH(QVariant, expected);
    DialogueWindow* window = nullptr;
    // The blocking call is only wrapped here and made further down, after WhenShown has been armed
    // for the window chosen by kind.
    std::function<QVariant()> show;
    if (buttons == 0) {
        auto* w = WGenericOneButtonNote::instance();
        window = w;
        show = [w] { return w->ShowMe(QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("OK")); };
    } else if (buttons == 1) {
        auto* w = WGenericOneButtonDialogue::instance();
        window = w;
        show = [w, this] { return w->ShowMe(&m_parent, QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("OK")); };
    } else if (buttons == 2) {
        auto* w = WGenericTwoButtonDialogue::instance();
        window = w;
        show = [w, this] { return w->ShowMe(&m_parent, QStringLiteral("H"), QStringLiteral("M"), "A", "B"); };
    } else {
        auto* w = WGenericThreeButtonDialogue::instance();
        window = w;
        show = [w, this] { return w->ShowMe(&m_parent, QStringLiteral("H"), QStringLiteral("M"), "A", "B", "C"); };
    }
    // Watches for the window's deletion; the plain pointer could not tell after the call whether
    // the window still exists.
    QPointer<DialogueWindow> guard(window);
    WhenShown(window, [window, action] {
        if (action == u"return") {
            // Focus on the last button must not change what Return means.
            auto buttons = window->findChildren<BevelButton*>();
            // findChildren returns the buttons in the order of creation. The focus is put on the
            // last one so that a Return that follows the focus would give a wrong answer in the
            // windows with several buttons.
            buttons.last()->setFocus();
            QTest::keyClick(window, Qt::Key_Return);
        } else if (action == u"close") {
            window->close();
        } else {
            // Windows with one button name it BBAction, the others number theirs: "click2" leads
            // to BBAction2.
            const QString name = window->findChild<BevelButton*>(QStringLiteral("BBAction"))
                                     ? QStringLiteral("BBAction")
                                     : QStringLiteral("BBAction") + action.right(1);
            auto* button = window->findChild<BevelButton*>(name);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    const QVariant answer = show();
    QCOMPARE(answer, expected);
    // A caller that reads the answer as a number sees 0 for a closed window, which is the number
    // of no button.
    if (!expected.isValid()) QCOMPARE(answer.toInt(), 0);
    // The deletion follows through the event loop, so the check retries instead of looking once.
    QTRY_VERIFY(guard.isNull());  // the closed window is discarded
}

void DialoguesTest::threeButtonCaptionsGoByNumber() {
    auto* w = WGenericThreeButtonDialogue::instance();
    // The three-button window is 461 wide; the row "three-button half pixel" of placement_data
    // uses the same width.
    QCOMPARE(w->size(), QSize(461, 160));
    QCOMPARE(w->windowTitle(), QStringLiteral("Ondrelo | Notification"));
    WhenShown(w, [w] {
        QCOMPARE(w->ui().LHeadline->text(), QStringLiteral("Head"));
        QCOMPARE(w->ui().LMessage->text(), QStringLiteral("Message"));
        QCOMPARE(w->ui().BBAction1->text(), QStringLiteral("one"));
        QCOMPARE(w->ui().BBAction2->text(), QStringLiteral("two"));
        QCOMPARE(w->ui().BBAction3->text(), QStringLiteral("three"));
        // Buttons go from left to right by number, so the third caption belongs to the rightmost
        // one. Only the first is bold, in line with Return choosing it.
        QVERIFY(w->ui().BBAction1->x() < w->ui().BBAction2->x());
        QVERIFY(w->ui().BBAction2->x() < w->ui().BBAction3->x());
        QVERIFY(w->ui().BBAction1->font().bold());
        QVERIFY(!w->ui().BBAction2->font().bold());
        // The rule under the headline ends at x = 387, as it starts at 20 and is 367 wide.
        QCOMPARE(w->ui().MyLine1->geometry(), QRect(20, 34, 367, 1));
        QTest::mouseClick(w->ui().BBAction3, Qt::LeftButton);
    });
    // The answer is the button's number as text, not its caption.
    QCOMPARE(w->ShowMe(&m_parent, "Head", "Message", "one", "two", "three"), QVariant(QStringLiteral("3")));

    // Empty texts still answer by number.
    auto* two = WGenericTwoButtonDialogue::instance();
    WhenShown(two, [two] {
        QVERIFY(two->ui().LHeadline->text().isEmpty());
        QVERIFY(two->ui().BBAction2->text().isEmpty());
        QTest::mouseClick(two->ui().BBAction2, Qt::LeftButton);
    });
    QCOMPARE(two->ShowMe(&m_parent, {}, {}, {}, {}), QVariant(QStringLiteral("2")));
}

void DialoguesTest::otherKeysLeaveWindowOpen() {
    auto* w = WGenericTwoButtonDialogue::instance();
    WhenShown(w, [w] {
        // The keys are sent to the window itself. Space, Escape together with Shift, and Enter on
        // the number pad are not taken as answers; the window stays open and UserInput stays
        // unset.
        QTest::keyClick(w, Qt::Key_Space);
        QTest::keyClick(w, Qt::Key_Escape, Qt::ShiftModifier);
        QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(w->isVisible());
        QVERIFY(!w->UserInput.isValid());
        QTest::mouseClick(w->ui().BBAction2, Qt::LeftButton);
    });
    // An answer of "2" also shows that none of the keys counted as Return, which would have given
    // "1".
    QCOMPARE(w->ShowMe(&m_parent, "H", "M", "A", "B"), QVariant(QStringLiteral("2")));
}

void DialoguesTest::accessorReturnsOpenWindow() {
    auto* first = WGenericOneButtonDialogue::instance();
    // Before it is shown, the window is handed out again by the accessor, so setting it up and
    // showing it can be separate calls.
    QCOMPARE(WGenericOneButtonDialogue::instance(), first);
    // Filled inside the modal wait and compared after it, to follow the second window past the
    // closing of the first.
    WGenericOneButtonDialogue* duringQuestion = nullptr;
    WhenShown(first, [first, &duringQuestion] {
        // Asking, the window is the one on screen, and taken: a question that comes now
        // gets a window of its own.
        QCOMPARE(SingleWindow<WGenericOneButtonDialogue>::Shown(), first);
        duringQuestion = WGenericOneButtonDialogue::instance();
        QVERIFY(duringQuestion != first);
        // The new window is now the one waiting to be used, so asking once more does not make a
        // third.
        QCOMPARE(WGenericOneButtonDialogue::instance(), duringQuestion);
        QTest::mouseClick(first->ui().BBAction, Qt::LeftButton);
    });
    first->ShowMe(&m_parent, "H", "M", "OK");
    auto* second = WGenericOneButtonDialogue::instance();
    // Closing the first window leaves the one made during its question in place; it is the next to
    // be handed out.
    QCOMPARE(second, duringQuestion);
    QVERIFY(!second->IsClosed());
    // The answer given in the first window must not show up in the second.
    QVERIFY(!second->UserInput.isValid());
    // This window was not shown, so no closing discards it, and the test has to do that.
    second->deleteLater();
}

void DialoguesTest::windowsAreModal() {
    auto* dialogue = WGenericOneButtonDialogue::instance();
    WhenShown(dialogue, [dialogue, this] {
        // With a parent, the dialogue blocks that window alone. The note below has no parent and
        // blocks the whole application.
        QCOMPARE(dialogue->windowModality(), Qt::WindowModal);
        QCOMPARE(dialogue->parentWidget(), &m_parent);
        QTest::mouseClick(dialogue->ui().BBAction, Qt::LeftButton);
    });
    dialogue->ShowMe(&m_parent, "H", "M", "OK");
    auto* note = WGenericOneButtonNote::instance();
    WhenShown(note, [note] {
        QCOMPARE(note->windowModality(), Qt::ApplicationModal);
        QVERIFY(!note->parentWidget());
        QTest::mouseClick(note->ui().BBAction, Qt::LeftButton);
    });
    note->ShowMe("H", "M", "OK");
}

// The x value centres the window: (1440 - 450) / 2 = 495. A half pixel is rounded up, as in (1440
// - 461) / 2 = 489.5, which gives 490. The usual y is 15 percent of the screen height, 135 of 900
// and 162 of 1080.
void DialoguesTest::placement_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("two-button 1440x900") << QSize(1440, 900) << 450 << false << QPoint(495, 135);
    QTest::newRow("three-button half pixel") << QSize(1440, 900) << 461 << false << QPoint(490, 135);
    QTest::newRow("error window 1440x900") << QSize(1440, 900) << 540 << false << QPoint(450, 135);
    QTest::newRow("error window 1920x1080") << QSize(1920, 1080) << 540 << false << QPoint(690, 162);
    QTest::newRow("about 1440") << QSize(1440, 900) << 820 << false << QPoint(310, 135);
    // The quit question stands 160 above the centre position. With the window height of 160 used
    // by the test, (900 - 160) / 2 = 370 becomes 210, and on the larger screen 460 becomes 300.
    QTest::newRow("quit 1440x900") << QSize(1440, 900) << 450 << true << QPoint(495, 210);
    QTest::newRow("quit 1920x1080") << QSize(1920, 1080) << 450 << true << QPoint(735, 300);
}

void DialoguesTest::placement() {
    QFETCH(QSize, screen);
    QFETCH(int, width);
    QFETCH(bool, raised);
    QFETCH(QPoint, expected);
    // The height matters only to the raised position in this table; the upper one takes its y from
    // the screen.
    const QSize window(width, 160);
    QCOMPARE(raised ? WindowPlacement::RaisedCentrePosition(screen, window)
                    : WindowPlacement::UpperPosition(screen, window),
             expected);
    // And a real window opens where the rule puts it on this screen.
    auto* w = raised ? static_cast<DialogueWindow*>(WAppQuitConfirmation::instance())
                     : static_cast<DialogueWindow*>(WGenericTwoButtonDialogue::instance());
    // The second half of the test repeats the check with the size of the real screen, as the
    // screens of the table are only numbers.
    const QSize main = WindowPlacement::MainScreenSize();
    const QPoint wanted = raised ? WindowPlacement::RaisedCentrePosition(main, w->size())
                                 : WindowPlacement::UpperPosition(main, w->size());
    QCOMPARE(w->pos(), wanted);
    // The window was only looked at and not shown, so it is discarded here.
    w->deleteLater();
}

void DialoguesTest::featureNoteOpensPreferencesBeforeClosing() {
    // One round clicks the button with a parent window, the other presses Return without a parent;
    // both have to open the preferences.
    for (bool byReturn : {false, true}) {
        int opened = 0;
        bool noteWasVisible = false;
        auto* note = WFeatureRequiresConfiguration::instance();
        // The opener looks at the note while it is being called. This proves the order: the
        // preferences open first and the note closes after that.
        WFeatureRequiresConfiguration::PreferencesOpener = [&] {
            ++opened;
            noteWasVisible = note->isVisible();
        };
        QCOMPARE(note->windowTitle(), QStringLiteral("Ondrelo | Notification"));
        QCOMPARE(note->ui().LHeadline->text(), QStringLiteral("Software configuration incomplete !"));
        QCOMPARE(note->ui().BBMyPreferences->text(), QStringLiteral("Go to \"My Preferences\"..."));
        QCOMPARE(note->ui().BBCancel->text(), QStringLiteral("Cancel"));
        WhenShown(note, [note, byReturn] {
            if (byReturn)
                QTest::keyClick(note, Qt::Key_Return);
            else
                QTest::mouseClick(note->ui().BBMyPreferences, Qt::LeftButton);
        });
        const QVariant answer = note->ShowMe(byReturn ? nullptr : &m_parent);
        // This note answers with an int, while the generic windows answer with text. Both readings
        // give 1.
        QCOMPARE(answer.typeId(), QMetaType::Int);
        QCOMPARE(answer.toInt(), 1);
        QCOMPARE(answer.toString(), QStringLiteral("1"));
        QCOMPARE(opened, 1);
        QVERIFY(noteWasVisible);
    }
    // The opener is static and refers to locals of this function by reference, so it must not stay
    // installed.
    WFeatureRequiresConfiguration::PreferencesOpener = nullptr;
}

void DialoguesTest::featureNoteCancelAndEscape() {
    int opened = 0;
    WFeatureRequiresConfiguration::PreferencesOpener = [&] { ++opened; };
    auto* note = WFeatureRequiresConfiguration::instance();
    WhenShown(note, [note] { QTest::mouseClick(note->ui().BBCancel, Qt::LeftButton); });
    // Cancel is an answer of its own, the number 2, whereas Escape below gives an invalid one.
    QCOMPARE(note->ShowMe(&m_parent), QVariant(2));
    // Escape cancels: the note goes at once without an answer, and no preferences open.
    note = WFeatureRequiresConfiguration::instance();
    bool closedByEscape = false;
    WhenShown(note, [note, &closedByEscape] {
        QTest::keyClick(note, Qt::Key_Escape);
        // Read right after the key press and without waiting, so a window that closes only later
        // would fail the check.
        closedByEscape = !note->isVisible();
    });
    QVERIFY(!note->ShowMe(nullptr).isValid());
    QVERIFY(closedByEscape);
    // Neither Cancel nor Escape may have called the opener.
    QCOMPARE(opened, 0);
    WFeatureRequiresConfiguration::PreferencesOpener = nullptr;
}

// The note names every missing setting with the page that holds it, in the user's
// language, and grows so that the list sits above the buttons.
void DialoguesTest::featureNoteNamesMissingSettings_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("list");
    QTest::newRow("English, one page") << "en" << QStringList{"SMTPPassword"}
                                       << "Missing settings:\n\u2022 SMTP password (page \"Server Settings\")";
    // The key without a known setting gets no line and leaves no gap: three keys give two lines,
    // in the order of the keys.
    QTest::newRow("English, two pages, unknown key left out")
        << "en" << QStringList{"SystemMailAccountAddress", "NoSuchSetting", "AdminEMailAddress"}
        << "Missing settings:\n\u2022 E-mail address of the software's mail account (page \"Server Settings\")\n"
           "\u2022 Administrator e-mail address (page \"Appearance\")";
    QTest::newRow("German, two pages")
        << "de" << QStringList{"SystemMailAccountAddress", "AdminEMailAddress"}
        << "Fehlende Einstellungen:\n\u2022 E-Mail-Adresse des Postfachs der Software (Seite \u201eServereinstellungen\u201c)\n"
           "\u2022 E-Mail-Adresse des Administrators (Seite \u201eErscheinungsbild\u201c)";
}

void DialoguesTest::featureNoteNamesMissingSettings() {
    QFETCH(QString, language);
    QFETCH(QStringList, keys);
    QFETCH(QString, list);
    // The language is set before the note is made, so that its fixed texts are German as well as
    // the list.
    if (language == "de") QVERIFY(InstallTranslations("de") > 0);
    auto* note = WFeatureRequiresConfiguration::instance();
    // The height before showing. The note takes the missing settings in ShowMe and grows there, so
    // this is the measure for the growth.
    const int plainHeight = note->height();
    QString shown;
    bool fits = false;
    WhenShown(note, [&, note] {
        auto* label = note->findChild<QLabel*>("LMissing");
        shown = label->text();
        // The label and the text size are measured while the note is open: the list has to end
        // above the Cancel button, the button inside the window, and the label must be at least as
        // high as its wrapped text needs.
        const QRect cancel = note->ui().BBCancel->geometry();
        // Each line whole (no line cut by the label's height), the buttons below, all inside.
        fits = label->geometry().bottom() < cancel.top() && cancel.bottom() < note->height() &&
               note->height() > plainHeight && label->height() >= label->heightForWidth(label->width()) &&
               label->geometry().top() >= note->ui().LMessage->geometry().top() + note->ui().LMessage->height() - 1;
        note->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/feature_note_missing_%1_%2.png")
                              .arg(language).arg(QTest::currentDataTag() ? keys.size() : 0));
        QTest::mouseClick(note->ui().BBCancel, Qt::LeftButton);
    });
    const QVariant answer = note->ShowMe(&m_parent, keys);
    // Done before the comparisons, because a failed one returns from the function and would leave
    // German installed for the tests after it.
    if (language == "de") RemoveTranslations();
    QCOMPARE(answer, QVariant(2));
    QCOMPARE(shown, list);
    // The single result of the layout conditions gathered while the note was open.
    QVERIFY(fits);
}

void DialoguesTest::quitConfirmationDefaultsAndAnswers() {
    const QString confirmed = QStringLiteral("| Info | User confirmed to quit the application now.");
    // Counted at the start, since earlier tests may have written to the same log; only the
    // difference matters.
    const int before = CountLogLines(confirmed);

    auto* w = WAppQuitConfirmation::instance();
    WhenShown(w, [w] {
        QCOMPARE(w->windowTitle(), QStringLiteral("Ondrelo | Quit Application"));
        QCOMPARE(w->ui().LHeadline->text(), QStringLiteral("Do you want to quit the application ?"));
        QCOMPARE(w->ui().LMessage->text(), QStringLiteral("All windows will be closed."));
        QCOMPARE(w->ui().BBQuit->text(), QStringLiteral("Yes, quit application"));
        QCOMPARE(w->ui().BBCancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        QTest::mouseClick(w->ui().BBCancel, Qt::LeftButton);
    });
    // Empty arguments bring the standard title, headline, message and captions. Cancel answers "0"
    // here, not "2" as the second button of the generic question does.
    QCOMPARE(w->ShowMe({}, {}, {}), QVariant(QStringLiteral("0")));
    QCOMPARE(CountLogLines(confirmed), before);

    auto* second = WAppQuitConfirmation::instance();
    // A new question starts without the answer of the one before.
    QVERIFY(!second->UserInput.isValid());
    WhenShown(second, [second] {
        // A given title replaces only the part behind the product name; the headline that was
        // passed empty keeps its standard text.
        QCOMPARE(second->windowTitle(), QStringLiteral("Ondrelo | Quit"));
        QCOMPARE(second->ui().LHeadline->text(), QStringLiteral("Do you want to quit the application ?"));
        QTest::keyClick(second, Qt::Key_Return);
    });
    QCOMPARE(second->ShowMe(QStringLiteral("Quit"), {}, {}), QVariant(QStringLiteral("1")));
    // The answer alone is no quit yet (a later question may keep the program): the quit
    // logs the confirmation once it is decided.
    QCOMPARE(CountLogLines(confirmed), before);

    auto* third = WAppQuitConfirmation::instance();
    WhenShown(third, [third] { QTest::mouseClick(third->ui().BBQuit, Qt::LeftButton); });
    // The answer reads as 1 in number form too, as callers may take it either way.
    QCOMPARE(third->ShowMe({}, QStringLiteral("Sure?"), {}).toInt(), 1);
    QCOMPARE(CountLogLines(confirmed), before);
}

// The windows are made directly and not through instance(), so none of them is left for another
// test; each is deleted at the end of its round.
void DialoguesTest::dialogFrames() {
    // Notes and questions are dialogs: a title bar, no minimise or maximise box, and a
    // size of their own that no frame button can change.
    const std::vector<std::function<DialogueWindow*()>> windows{
        [] { return new WGenericOneButtonNote; },     [] { return new WGenericOneButtonDialogue; },
        [] { return new WGenericTwoButtonDialogue; }, [] { return new WGenericThreeButtonDialogue; },
        [] { return new WFeatureRequiresConfiguration; }, [] { return new WAppQuitConfirmation; }};
    for (size_t i = 0; i < windows.size(); ++i) {
        DialogueWindow* window = windows[i]();
        // The list ends with the quit confirmation at index 5, the one window whose picture may
        // lie under the text.
        const bool exclamation = i < 5;  // every one but the quit question, whose picture is a backdrop
        const Qt::WindowFlags flags = window->windowFlags();
        // The type bits are compared as a whole, because several window types share bits and a
        // test of a single flag could match the wrong one.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal limits keep the user from resizing the window by its border.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        // The message and the rule under the headline end left of the "!" symbol.
        if (exclamation) {
            // Strictly less: right() is the last column the text occupies, and the symbol begins
            // at the next one at the earliest.
            QVERIFY(window->skeleton().LMessage->geometry().right() < window->skeleton().CBackground->x());
            QVERIFY(window->skeleton().MyLine1->geometry().right() < window->skeleton().CBackground->x());
        }
        delete window;
    }
}

// How each way of reading a question's answer takes the buttons and a question that went
// without an answer: closed by Escape (at once) or its close box, or ended by a quit
// without questions.
void DialoguesTest::unansweredIsTheChoiceThatChangesNothing_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("action");  // click1..3, close, escape, quit
    QTest::addColumn<QString>("outcome");
    // The last entry of each list is the outcome without an answer, the ones before it belong to
    // the buttons. "confirm" has three entries, so two buttons and an unanswered "no".
    const QList<std::pair<const char*, QStringList>> questions = {
        // What buttons 1, 2 (3) give, then what an unanswered question gives.
        {"confirm", {"yes", "no", "no"}},
        {"discard input", {"yes", "no", "no"}},
        {"two buttons, unanswered as the first", {"First", "Second", "First"}},
        {"two buttons, unanswered as neither", {"First", "Second", "None"}},
        {"three buttons, unanswered as Cancel", {"First", "Second", "Third", "Third"}},
        {"quit confirmation", {"yes", "no", "no"}},
    };
    for (const auto& [question, outcomes] : questions) {
        // Each question gets one row per button and three for the ways of leaving it: five rows
        // for a question with two buttons and six for the one with three, 31 in all.
        const qsizetype buttons = outcomes.size() - 1;
        for (qsizetype b = 1; b <= buttons; ++b)
            QTest::addRow("%s, button %lld", question, qlonglong(b))
                << QString(question) << QStringLiteral("click%1").arg(b) << outcomes[b - 1];
        // All three ways of leaving share one expected outcome, so no caller has to tell them
        // apart.
        for (const char* way : {"close", "escape", "quit"})
            QTest::addRow("%s, %s", question, way) << QString(question) << QString(way) << outcomes.last();
    }
}

void DialoguesTest::unansweredIsTheChoiceThatChangesNothing() {
    QFETCH(QString, question);
    QFETCH(QString, action);
    QFETCH(QString, outcome);
    // Uses the enum value as an index, so QuestionButton has to count None, First, Second, Third
    // from 0.
    const auto name = [](QuestionButton b) {
        return QStringList{"None", "First", "Second", "Third"}.at(int(b));
    };
    const auto yes = [](bool confirmed) { return QString(confirmed ? "yes" : "no"); };
    DialogueWindow* window = nullptr;
    // The static questions take their window from instance() themselves. The window fetched here
    // is the same one, as it has not been shown yet, and so the action can be armed on it before
    // the question is asked.
    std::function<QString()> ask;
    if (question == u"quit confirmation") {
        window = WAppQuitConfirmation::instance();
        ask = [yes] { return yes(WAppQuitConfirmation::ConfirmQuit()); };
    } else if (question.startsWith(u"three")) {
        window = WGenericThreeButtonDialogue::instance();
        // The same two-step answer as for the others: Choose returns a button, and its name is
        // compared with the table.
        ask = [this, name] {
            return name(WGenericThreeButtonDialogue::Choose(&m_parent, "H", "M", "A", "B", "C", QuestionButton::Third));
        };
    } else {
        window = WGenericTwoButtonDialogue::instance();
        if (question == u"confirm")
            ask = [this, yes] { return yes(WGenericTwoButtonDialogue::Confirm(&m_parent, "H", "M", "A", "B")); };
        else if (question == u"discard input")
            ask = [this, yes] { return yes(WGenericTwoButtonDialogue::ConfirmDiscard(&m_parent)); };
        else
            ask = [this, name, question] {
                // The last argument names the button that an unanswered question counts as: the
                // first in one question, none in the other.
                return name(WGenericTwoButtonDialogue::Choose(
                    &m_parent, "H", "M", "A", "B",
                    question.endsWith(u"first") ? QuestionButton::First : QuestionButton::None));
            };
    }
    bool closedByEscape = false;
    WhenShown(window, [window, action, &closedByEscape] {
        if (action == u"close") {
            UnansweredQuestions::Leave(window, UnansweredQuestions::Way::CloseBox);
        } else if (action == u"escape") {
            QTest::keyClick(window, Qt::Key_Escape);
            // Escape has to hide the window at once, so this is read straight after the key press.
            closedByEscape = !window->isVisible();
        } else if (action == u"quit") {
            UnansweredQuestions::Leave(window, UnansweredQuestions::Way::QuitWithoutQuestions);
        } else {
            // The quit confirmation names its buttons differently, so they are picked by place and
            // not by name. Hidden ones are left out, as they would shift the count.
            QList<BevelButton*> buttons;
            for (BevelButton* button : window->findChildren<BevelButton*>())
                if (button->isVisible()) buttons << button;
            // Left to right, as the answers are numbered.
            std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
            // "click2" takes the digit 2 and so the button at index 1.
            QTest::mouseClick(buttons.at(action.right(1).toInt() - 1), Qt::LeftButton);
        }
    });
    const QString got = ask();
    // Comes before the comparisons, since a failed one would return and skip it, and the state of
    // the quit would reach the next rows.
    if (action == u"quit") UnansweredQuestions::Resume();
    QCOMPARE(got, outcome);
    // True for the Escape rows and false for the others, where the flag is not set.
    QCOMPARE(closedByEscape, action == u"escape");
}

// A headline ends where the rule under it does, clear of the symbol at the right; one too
// long for one line there (the German restore and profile delete questions, the note
// after a cut-off restore in both languages) is shown whole on a second line, the frame
// growing by it and the rule, message and buttons moving down with it, in each question
// frame.
void DialoguesTest::headlinesStayAboveTheirRule_data() {
    // The column wraps says whether the headline needs a second line. The restore question fits on
    // one line in English and not in German, in each of the three frames; with the four single
    // rows this makes ten.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("wraps");
    for (const char* language : {"en", "de"})
        for (int buttons : {1, 2, 3})
            QTest::addRow("%s, %d buttons", language, buttons) << QString(language) << buttons << "restore question"
                                                               << (QString(language) == "de");
    QTest::newRow("de, profile delete question") << "de" << 2 << "profile delete" << true;
    QTest::newRow("en, profile delete question") << "en" << 2 << "profile delete" << true;
    QTest::newRow("en, note after a cut-off restore") << "en" << 1 << "restore cut off" << true;
    QTest::newRow("de, note after a cut-off restore") << "de" << 1 << "restore cut off" << true;
}

void DialoguesTest::headlinesStayAboveTheirRule() {
    QFETCH(QString, language);
    QFETCH(int, buttons);
    QFETCH(QString, which);
    QFETCH(bool, wraps);
    // Installed before the headline is fetched, as the headline itself is translated.
    if (language == u"de") QVERIFY(InstallTranslations("de") > 0);
    const QString headline = which == u"profile delete"    ? SayProject::WindowDeleteUserProfilesHeadline()
                             : which == u"restore cut off" ? RestoreRecovery::SayInterruptedHeadline()
                                                           : SayProject::WindowConfirmRestoreBackupHeadline();
    // The expected wrapping depends on the length of the text, so the two German headlines are
    // fixed here. A changed translation then shows as a changed text and not as a puzzling layout
    // failure.
    if (language == u"de" && which == u"restore question")
        QCOMPARE(headline, QString("Möchten Sie die Datenbanksicherungen wiederherstellen ?"));
    if (language == u"de" && which == u"profile delete")
        QCOMPARE(headline, QString("Möchten Sie die markierten Benutzerprofile wirklich löschen ?"));
    DialogueWindow* window = buttons == 1   ? static_cast<DialogueWindow*>(WGenericOneButtonDialogue::instance())
                             : buttons == 2 ? static_cast<DialogueWindow*>(WGenericTwoButtonDialogue::instance())
                                            : static_cast<DialogueWindow*>(WGenericThreeButtonDialogue::instance());
    // Size and places before showing. The headline is set and the frame grown when the question is
    // asked, so these are the values that the growth is measured against.
    const QSize design = window->size();
    const int ruleDesignTop = window->skeleton().MyLine1->y();
    const int messageDesignTop = window->skeleton().LMessage->y();
    // Filled while the window is open, because it is discarded after the answer. The checks
    // themselves follow after the call.
    QString whole;
    QSize shownSize;
    int lines = 0, labelBottom = 0, labelRight = 0, ruleTop = 0, ruleRight = 0, symbolLeft = 0, messageTop = 0;
    int lowestButton = 0;
    QStringList misfits;
    QList<int> inked;
    int markWidth = 0;
    WhenShown(window, [&, window] {
        const Label* label = window->skeleton().LHeadline;
        whole = label->text();
        // Measures what is really drawn, next to the line count below, which only says how much
        // room the label has.
        inked = InkedLineWidths(window, label);
        // The width of the headline's last character, the measure for a line that would hold
        // nothing but the closing mark.
        markWidth = label->fontMetrics().horizontalAdvance(whole.right(1));
        // Whole lines that fit into the label; the integer division drops a remainder smaller than
        // a line.
        lines = label->height() / label->fontMetrics().lineSpacing();
        labelBottom = label->geometry().bottom();
        labelRight = label->geometry().right();
        ruleTop = window->skeleton().MyLine1->y();
        ruleRight = window->skeleton().MyLine1->geometry().right();
        symbolLeft = window->skeleton().CBackground->x();
        messageTop = window->skeleton().LMessage->y();
        for (const BevelButton* button : window->findChildren<BevelButton*>())
            lowestButton = qMax(lowestButton, button->geometry().bottom());
        shownSize = window->size();
        misfits = TextFit::Misfits(window);
        window->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/question_headline_%1_%2_%3.png")
                                .arg(language)
                                .arg(buttons)
                                .arg(QString(which).replace(' ', '_')));
        // The first button closes each of the frames. Only the one-button window has it without a
        // number.
        QTest::mouseClick(window->findChild<BevelButton*>(buttons == 1 ? "BBAction" : "BBAction1"), Qt::LeftButton);
    });
    // Each call uses the window armed above, as instance() returns it until it is shown.
    if (buttons == 1)
        WGenericOneButtonDialogue::instance()->ShowMe(&m_parent, headline, "M", Say1::Okay());
    else if (buttons == 2)
        WGenericTwoButtonDialogue::Confirm(&m_parent, headline, "M", Say1::Proceed(), Say1::Cancel());
    else
        WGenericThreeButtonDialogue::Choose(&m_parent, headline, "M", "A", "B", Say1::Cancel(), QuestionButton::Third);
    // Before the checks, so that a failure does not leave German installed for the following rows.
    if (language == u"de") RemoveTranslations();
    // The label holds the full text: nothing was shortened or replaced to make it fit.
    QCOMPARE(whole, headline);
    QVERIFY2(labelRight <= ruleRight, qPrintable(QString("%1 > %2").arg(labelRight).arg(ruleRight)));
    QVERIFY(ruleRight < symbolLeft);
    // Whole: every line of it has its room (the fit walk measures the wrapped text), and
    // the rule, the message and the buttons stand under it in the grown frame.
    QCOMPARE(misfits, QStringList());
    // Room for two lines exactly when the table expects wrapping, and the ink below has to agree.
    // Room without ink would mean a gap, and ink without room a cut line.
    QCOMPARE(lines >= 2, wraps);
    // Each line drawn holds more than a closing mark: " !" and " ?" stay with their word.
    QCOMPARE(inked.size() >= 2, wraps);
    // A line with only " ?" on it would have about the width of one mark. Asking for more than
    // twice that rules it out and still lets a short last word pass.
    for (int width : std::as_const(inked))
        QVERIFY2(width > 2 * markWidth, qPrintable(QString("a line %1 px wide, the mark %2 px").arg(width).arg(markWidth)));
    QVERIFY2(ruleTop > labelBottom, qPrintable(QString("%1 <= %2").arg(ruleTop).arg(labelBottom)));
    // Rule and message move down together, so the distance between them is that of the design.
    QCOMPARE(messageTop - ruleTop, messageDesignTop - ruleDesignTop);
    QVERIFY(lowestButton < shownSize.height());
    // The frame grows only in height; a long headline does not widen it.
    QCOMPARE(shownSize.width(), design.width());
    QCOMPARE(shownSize.height() > design.height(), wraps);
    // The window gains just as much height as the rule moved down. Were it more or less, the space
    // below the message would change.
    QCOMPARE(shownSize.height() - design.height(), ruleTop - ruleDesignTop);
}

QTEST_MAIN(DialoguesTest)
#include "dialogues_test.moc"
