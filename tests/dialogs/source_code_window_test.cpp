// The source-code assistant window over real encrypted list and language files: its
// opening state, the formats and pop-ups per task, the validation states, ShowMe, the
// resize rule, generation with its notes, the refusal without a mailbox address, the
// clipboard, the menu command, Escape, and a picture of the window in English and German.
#include "app/Application.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WSourceCodeGenerator.h"
#include "mail/MailDatabases.h"
#include "mail/PlaceholderCollection.h"
#include "platform/Localized.h"
#include "selfservice/SourceCodeGenerator.h"
#include "texts/SayProject.h"
#include "widgets/ShownTexts.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QAbstractItemView>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace SourceCodeTexts;

namespace {
// Reads the palette, not the painted pixels, so the tests compare the exact colour set on the
// label, whatever the font rendering or the style does.
QColor TextColour(const QWidget* label) { return label->palette().color(QPalette::WindowText); }

// An entry without text stays in the result as an empty string. The expected task list therefore
// has a QString() between the fourth and the fifth task, and leaving it out would fail the
// comparison.
QStringList Rows(const PopupMenu* popup) {
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i) rows << popup->itemText(i);
    return rows;
}

// Picks an entry by its visible text, so a test doesn't depend on row numbers, which shift when a
// task changes the formats. QVERIFY2 returns only from this helper: after a missing entry the test
// is marked as failed, but its next statements still run with the old choice.
void Choose(PopupMenu* popup, const QString& text) {
    const int row = popup->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    popup->setCurrentIndex(row);
}

// Answers the next note that opens (a one-button dialogue or the configuration note)
// and records the texts it showed.
class NoteWatcher : public QObject {
public:
    // Call this before the click that opens the note. The click returns only once the note has
    // been answered, so the answer has to come from a timer that fires inside the note's event
    // loop. One call covers one note, and clearing the list keeps texts of an earlier note from
    // satisfying a later check.
    void Arm() {
        shown.clear();
        m_giveUp.setRemainingTime(TestBudget(5000));
        QTimer::singleShot(0, this, [this] { Poll(); });
    }
    // Holds the text of each label for a one-button dialogue, but just the headline for the
    // configuration note. It stays empty if no note was answered.
    QStringList shown;

private:
    // Looks once through the top-level windows and answers the first note it finds. After an
    // answer it returns without starting the timer again, so a second note needs another Arm().
    void Poll() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The list of top-level widgets also contains hidden ones, and clicking in a hidden
            // dialogue would use up the single answer.
            if (!window->isVisible()) continue;
            if (auto* one = qobject_cast<WGenericOneButtonDialogue*>(window)) {
                // The texts are collected before the click, because the click ends the dialogue
                // and its labels may go with it.
                for (auto* label : one->findChildren<QLabel*>()) shown << label->text();
                one->ui().BBAction->click();
                return;
            }
            if (auto* note = qobject_cast<WFeatureRequiresConfiguration*>(window)) {
                // The type of the window identifies this note. The headline is recorded as a
                // marker and not read from the window's labels.
                shown << WFeatureRequiresConfiguration::SayHeadline();
                note->ui().BBCancel->click();
                return;
            }
        }
        // Tries again every 10 ms until the deadline set in Arm(), then stops quietly. A note that
        // never came shows up as a failed check of the recorded texts.
        if (!m_giveUp.hasExpired()) QTimer::singleShot(10, this, [this] { Poll(); });
    }
    QDeadlineTimer m_giveUp;
};
}  // namespace

// The databases are filled once and shared by all tests, while the settings are set again before
// each test and the window is closed after each. A test may therefore change settings and choices
// freely, but not lists or languages, on whose exact rows other tests rely.
class SourceCodeWindowTest : public QObject {
    Q_OBJECT
    MailDatabases databases;
    NoteWatcher notes;

    // The accessor creates the window if none is open and otherwise returns the open one. The
    // tests get a fresh window here only because cleanup() has waited for the previous one to
    // disappear.
    WSourceCodeGenerator* Open() {
        WSourceCodeGenerator* w = WSourceCodeGenerator::instance();
        w->ShowWindow();
        return w;
    }

private Q_SLOTS:
    // The order of these calls matters. Zeta is added before Alpha, yet the window must list Alpha
    // first; German is added before English and must stay first. English, added with true, is the
    // language chosen at opening, and Intern, added with true, must not be offered.
    void initTestCase() {
        QVERIFY(databases.Open());
        QVERIFY(MailDatabases::AddLanguage("German", false, "", ""));
        QVERIFY(MailDatabases::AddLanguage("English", true, "", ""));
        QVERIFY(MailDatabases::AddList("Zeta", "Z"));
        QVERIFY(MailDatabases::AddList("Alpha", "A"));
        QVERIFY(MailDatabases::AddList("Intern", "I", true));
    }
    // Restores the three settings that single tests switch off or empty. Without this, a test that
    // ends with a setting off would bring up a note, or a refusal, in the next test that generates
    // code.
    void init() {
        App().ConfigDetails[QStringLiteral("SystemMailAccountAddress")] = QStringLiteral("system@example.org");
        App().ConfigDetails[QStringLiteral("SelfServiceStatus")] = true;
        App().ConfigDetails[QStringLiteral("AllowProfileAccess")] = true;
    }
    void cleanup() {
        // The check comes first because instance() would create a window just to close it.
        if (WSourceCodeGenerator::IsOpen()) WSourceCodeGenerator::instance()->close();
        // The window disappears only after events have been processed, so this waits. Otherwise
        // the next test could be handed the window that is closing.
        QTRY_VERIFY(!WSourceCodeGenerator::IsOpen());
        RemoveTranslations();
    }

    void OpeningState() {
        WSourceCodeGenerator* w = Open();
        const auto& ui = w->ui();
        QCOMPARE(w->windowTitle(), QStringLiteral("Ondrelo | Source Code Assistant (Self-Service Remote User Mgt.)"));
        QCOMPARE(Rows(ui.PMCommandTask),
                 (QStringList{SayPMCommandTaskMenu11(), SayPMCommandTaskMenu12(), SayPMCommandTaskMenu13(),
                              SayPMCommandTaskMenu14(), QString(), SayPMCommandTaskMenu21(), SayPMCommandTaskMenu22(),
                              SayPMCommandTaskMenu23()}));
        QCOMPARE(Rows(ui.PMMailingList), (QStringList{"Alpha", "Zeta"}));
        QCOMPARE(Rows(ui.PMLanguage), (QStringList{"German", "English"}));
        QCOMPARE(Rows(ui.PMFormat), (QStringList{SayPMFormatMenu1(), SayPMFormatMenu2(), SayPMFormatMenu3()}));
        QCOMPARE(ui.PMCommandTask->currentIndex(), -1);
        QCOMPARE(ui.PMMailingList->currentIndex(), -1);
        QCOMPARE(ui.PMFormat->currentIndex(), -1);
        // The language is the one pop-up with a choice at opening; the other three start at -1,
        // with nothing chosen.
        QCOMPARE(ui.PMLanguage->currentText(), QStringLiteral("English"));
        QCOMPARE(ui.STStatus->text(), QString());
        QVERIFY(!ui.BBGenerateCode->isEnabled());
        QVERIFY(!ui.BBCopyToClipboard->isEnabled());
        QVERIFY(ui.BBClose->isEnabled());
        QVERIFY(!ui.TASourceCode->isReadOnly());
        // Choices before a task leave the status line empty.
        Choose(ui.PMMailingList, "Zeta");
        Choose(ui.PMLanguage, "German");
        QCOMPARE(ui.STStatus->text(), QString());
        // The closed format menu is too narrow for its first entry: it shows the entry
        // shortened, never cut within a word, and whole as its tool tip.
        Choose(ui.PMFormat, SayPMFormatMenu1());
        QCOMPARE(ui.PMFormat->toolTip(), SayPMFormatMenu1());
        QVERIFY2(ClosedEntry::Shown(ui.PMFormat).endsWith(QChar(0x2026)), qPrintable(ClosedEntry::Shown(ui.PMFormat)));
        Choose(ui.PMFormat, SayPMFormatMenu2());
        QCOMPARE(ClosedEntry::Shown(ui.PMFormat), SayPMFormatMenu2());
        QCOMPARE(ui.PMFormat->toolTip(), QString());
        // One window: the accessor returns the open one.
        QCOMPARE(WSourceCodeGenerator::instance(), w);
    }

    // Tasks 11 to 13 use a list and a language, 14 uses a list only, and 21 to 23 use neither.
    // Tasks 12 and 22 lack the second format and 13 lacks the first, so the rows also cover a menu
    // that gets shorter.
    void TaskRules_data() {
        QTest::addColumn<int>("task");
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("language");
        const QString web = SayPMFormatMenu1(), text = SayPMFormatMenu2(), html = SayPMFormatMenu3();
        QTest::newRow("11") << 11 << QStringList{web, text, html} << true << true;
        QTest::newRow("12") << 12 << QStringList{web, html} << true << true;
        QTest::newRow("13") << 13 << QStringList{text, html} << true << true;
        QTest::newRow("14") << 14 << QStringList{web, text, html} << true << false;
        QTest::newRow("21") << 21 << QStringList{web, text, html} << false << false;
        QTest::newRow("22") << 22 << QStringList{web, html} << false << false;
        QTest::newRow("23") << 23 << QStringList{web, text, html} << false << false;
    }
    void TaskRules() {
        QFETCH(int, task);
        QFETCH(QStringList, formats);
        QFETCH(bool, list);
        QFETCH(bool, language);
        WSourceCodeGenerator* w = Open();
        const auto& ui = w->ui();
        // List and language are chosen before the task, so that afterwards only the format is
        // missing and the button's state depends on it alone.
        Choose(ui.PMMailingList, "Zeta");
        Choose(ui.PMLanguage, "German");
        Choose(ui.PMCommandTask, SourceCode::MenuText(SourceCode::Task(task)));
        QCOMPARE(Rows(ui.PMFormat), formats);
        QCOMPARE(ui.PMFormat->currentIndex(), -1);
        QCOMPARE(ui.PMMailingList->isEnabled(), list);
        QCOMPARE(ui.PMLanguage->isEnabled(), language);
        QCOMPARE(TextColour(ui.STMailingList), list ? QColor(0, 0, 0) : QColor(160, 160, 160));
        QCOMPARE(TextColour(ui.STLanguage), language ? QColor(0, 0, 0) : QColor(160, 160, 160));
        // Greyed pop-ups keep their choices.
        QCOMPARE(ui.PMMailingList->currentText(), QStringLiteral("Zeta"));
        QCOMPARE(ui.PMLanguage->currentText(), QStringLiteral("German"));
        QVERIFY(!ui.BBGenerateCode->isEnabled());
        QCOMPARE(ui.STStatus->text(), SayInfoStart());
        QCOMPARE(TextColour(ui.STStatus), QColor(96, 96, 96));
        // Takes the last format the task offers. For task 13 the list has two entries, so this is
        // row 1, the third format of the full menu.
        ui.PMFormat->setCurrentIndex(int(formats.size()) - 1);
        QVERIFY(ui.BBGenerateCode->isEnabled());
        QCOMPARE(ui.STStatus->text(), SayInfoGo());
        QCOMPARE(TextColour(ui.STStatus), QColor(22, 62, 255));
    }

    void Validation() {
        WSourceCodeGenerator* w = Open();
        const auto& ui = w->ui();
        // Task 14: a list and a format suffice, whatever the language pop-up holds.
        ui.PMLanguage->setCurrentIndex(-1);
        Choose(ui.PMCommandTask, SayPMCommandTaskMenu14());
        Choose(ui.PMFormat, SayPMFormatMenu2());
        // The list is still unchosen at this point, so task and format alone must not enable the
        // button.
        QVERIFY(!ui.BBGenerateCode->isEnabled());
        Choose(ui.PMMailingList, "Alpha");
        QVERIFY(ui.BBGenerateCode->isEnabled());
        QCOMPARE(ui.STStatus->text(), SayInfoGo());
        // Task 22 without a language stays incomplete; its language counts though disabled.
        Choose(ui.PMCommandTask, SayPMCommandTaskMenu22());
        QVERIFY(!ui.BBGenerateCode->isEnabled());  // a task change empties the format
        Choose(ui.PMFormat, SayPMFormatMenu1());
        // Task, list and format are chosen now; the language, emptied at the start, is the only
        // gap.
        QVERIFY(!ui.BBGenerateCode->isEnabled());
        QCOMPARE(ui.STStatus->text(), SayInfoStart());
        // Goes through task 11 because it enables the language pop-up. Returning to task 22
        // disables it again but keeps German, and empties the format, which is why a format has to
        // be chosen once more.
        Choose(ui.PMCommandTask, SayPMCommandTaskMenu11());
        Choose(ui.PMLanguage, "German");
        Choose(ui.PMCommandTask, SayPMCommandTaskMenu22());
        Choose(ui.PMFormat, SayPMFormatMenu3());
        QVERIFY(ui.BBGenerateCode->isEnabled());
        // Typing enables the copy button, emptying disables it; a task change keeps the text.
        ui.TASourceCode->setPlainText(QStringLiteral("x"));
        QVERIFY(ui.BBCopyToClipboard->isEnabled());
        Choose(ui.PMCommandTask, SayPMCommandTaskMenu21());
        QCOMPARE(ui.TASourceCode->toPlainText(), QStringLiteral("x"));
        ui.TASourceCode->clear();
        QVERIFY(!ui.BBCopyToClipboard->isEnabled());
    }

    void ShowMeChoosesTheList() {
        // Doesn't use Open(), so that ShowMe itself has to make the window visible.
        WSourceCodeGenerator* w = WSourceCodeGenerator::instance();
        w->ShowMe(QStringLiteral("Zeta"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->ui().PMMailingList->currentText(), QStringLiteral("Zeta"));
        Choose(w->ui().PMCommandTask, SayPMCommandTaskMenu13());
        w->ShowMe(QStringLiteral("Nope"));
        // An unknown name leaves the earlier choice in place and doesn't clear it.
        QCOMPARE(w->ui().PMMailingList->currentText(), QStringLiteral("Zeta"));
        w->ShowMe(QStringLiteral("Alpha"));
        QCOMPARE(w->ui().PMMailingList->currentText(), QStringLiteral("Alpha"));
        QCOMPARE(w->ui().PMCommandTask->currentText(), SayPMCommandTaskMenu13());
        QCOMPARE(WSourceCodeGenerator::instance(), w);
        // The internal list is not offered.
        w->ShowMe(QStringLiteral("Intern"));
        QCOMPARE(w->ui().PMMailingList->currentText(), QStringLiteral("Alpha"));
    }

    // From 650 to 850 the list pop-up gains 76 and each of the other two 63, so the columns don't
    // grow equally. A request for 500 must give the same widths as 650.
    void ResizeRule_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("listWidth");
        QTest::addColumn<int>("otherWidth");
        QTest::newRow("design width") << 650 << 218 << 180;
        QTest::newRow("wider") << 850 << 294 << 243;
        QTest::newRow("never narrower") << 500 << 218 << 180;
    }
    void ResizeRule() {
        QFETCH(int, width);
        QFETCH(int, listWidth);
        QFETCH(int, otherWidth);
        WSourceCodeGenerator* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto& ui = w->ui();
        // Growth counts from the design width and is never negative: 850 gives 200, while 500
        // gives 0.
        const int grow = qMax(width, 650) - 650;
        w->resize(width, w->height());
        // The new layout arrives with later events, so the first width is waited for; the checks
        // after it can then compare at once.
        QTRY_COMPARE(ui.PMMailingList->width(), listWidth);
        // Measures a control's left edge within the form, whatever parents lie between them. The
        // form must be an ancestor of the control for mapTo to work.
        const auto left = [w](QWidget* c) { return c->mapTo(w->findChild<QWidget*>("Form"), QPoint(0, 0)).x(); };
        QCOMPARE(ui.STMailingList->width(), listWidth);
        QCOMPARE(left(ui.PMMailingList), 24);
        // The casts give the braced list a single element type, since label and pop-up pointers
        // differ.
        for (QWidget* c : {static_cast<QWidget*>(ui.STFormat), static_cast<QWidget*>(ui.PMFormat)}) {
            QCOMPARE(c->width(), otherWidth);
            QCOMPARE(left(c), 24 + listWidth + 12);
        }
        for (QWidget* c : {static_cast<QWidget*>(ui.STLanguage), static_cast<QWidget*>(ui.PMLanguage)}) {
            QCOMPARE(c->width(), otherWidth);
            // In the wider row the second column starts at 24 + 294 + 12 = 330 and the third at
            // 330 + 243 + 12 = 585.
            QCOMPARE(left(c), 24 + listWidth + 12 + otherWidth + 12);
        }
        // The others follow their anchors.
        QCOMPARE(ui.PMCommandTask->width(), 601 + grow);
        QCOMPARE(ui.TASourceCode->width(), 602 + grow);
        // The Close button keeps its size and moves right with the window's edge, to 686 in the
        // wider row, while the copy button stays at the left.
        QCOMPARE(left(ui.BBClose), 486 + grow);
        QCOMPARE(left(ui.BBCopyToClipboard), 24);
    }

    void GenerateWithNotesAndCopy() {
        App().ConfigDetails[QStringLiteral("SelfServiceStatus")] = false;
        WSourceCodeGenerator* w = Open();
        const auto& ui = w->ui();
        Choose(ui.PMCommandTask, SayPMCommandTaskMenu11());
        Choose(ui.PMMailingList, "Alpha");
        Choose(ui.PMLanguage, "German");
        Choose(ui.PMFormat, SayPMFormatMenu2());
        notes.Arm();
        ui.BBGenerateCode->click();
        QVERIFY(notes.shown.contains(SayProject::WindowNotificationSelfServiceDisabled()));
        // The note does not stop the generation.
        const QString code = ui.TASourceCode->toPlainText();
        QVERIFY2(code.startsWith(SayClickHereToSubscribeText1() + QStringLiteral(" 'Alpha' ")), qPrintable(code));
        // The link must carry the mailbox address from the settings and, as its subject, the
        // subscribe command for exactly the chosen list and language.
        QVERIFY(code.contains(QStringLiteral("system@example.org?Subject=") +
                              CommandMailSubject(SourceCode::SubscribeCommand("Alpha", "German"))));
        QCOMPARE(ui.STStatus->text(), SayReadyMailing());
        QCOMPARE(TextColour(ui.STStatus), QColor(0, 153, 114));
        QVERIFY(ui.BBCopyToClipboard->isEnabled());
        // A second click gives the same text; a change of a pop-up makes the status ready again.
        App().ConfigDetails[QStringLiteral("SelfServiceStatus")] = true;
        // No watcher is armed for this click, because the setting that brought up the note is on
        // again.
        ui.BBGenerateCode->click();
        QCOMPARE(ui.TASourceCode->toPlainText(), code);
        Choose(ui.PMFormat, SayPMFormatMenu1());
        QCOMPARE(ui.STStatus->text(), SayInfoGo());

        // Copy: the text area's text, characters outside ASCII included.
        const QString edited = code + QStringLiteral("Grüße, €5 — 日本");
        ui.TASourceCode->setPlainText(edited);
        ui.BBCopyToClipboard->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), edited);
    }

    // Task 23 needs no list, and the language chosen at opening completes the input, so only a
    // format is added. Self-service itself stays on, which leaves profile access as the reason for
    // the note.
    void ProfileAccessNote() {
        App().ConfigDetails[QStringLiteral("AllowProfileAccess")] = false;
        WSourceCodeGenerator* w = Open();
        const auto& ui = w->ui();
        Choose(ui.PMCommandTask, SayPMCommandTaskMenu23());
        Choose(ui.PMFormat, SayPMFormatMenu1());
        notes.Arm();
        ui.BBGenerateCode->click();
        QVERIFY(notes.shown.contains(SayProject::WindowNotificationSelfServiceProfileAccessDisabled()));
        QVERIFY(ui.TASourceCode->toPlainText().startsWith(SayClickHereToDeleteProfile()));
        QCOMPARE(ui.STStatus->text(), SayReadyWebsite());
    }

    void NoMailboxAddressWritesNoCode() {
        WSourceCodeGenerator* w = Open();
        const auto& ui = w->ui();
        Choose(ui.PMCommandTask, SayPMCommandTaskMenu21());
        Choose(ui.PMFormat, SayPMFormatMenu2());
        ui.TASourceCode->setPlainText(QStringLiteral("earlier"));
        // Emptied just before the click, after the window has reached its ready state, so the
        // refusal has to come from the generation and not from the validation.
        App().ConfigDetails[QStringLiteral("SystemMailAccountAddress")] = QString();
        notes.Arm();
        ui.BBGenerateCode->click();
        // Compares the whole list, so no other text may have been recorded.
        QCOMPARE(notes.shown, QStringList{WFeatureRequiresConfiguration::SayHeadline()});
        QCOMPARE(ui.TASourceCode->toPlainText(), QStringLiteral("earlier"));
        QCOMPARE(ui.STStatus->text(), SayInfoGo());
    }

    void MenuCommandOpensTheWindow() {
        // Shows that no window is left from an earlier test and that asking doesn't create one;
        // otherwise the check after the command would prove nothing.
        QVERIFY(!WSourceCodeGenerator::IsOpen());
        QVERIFY(Application::instance()->HandleMenuCommand("MIListsCommandMails"));
        QVERIFY(WSourceCodeGenerator::IsOpen());
        WSourceCodeGenerator* w = WSourceCodeGenerator::instance();
        QVERIFY(w->isVisible());
        QCOMPARE(w->ui().PMMailingList->currentIndex(), -1);
    }

    // Escape leaves the window as its Close button does, wherever the focus is; an open
    // pop-up takes the first Escape itself.
    void EscapeCloses_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("popupOpen");
        QTest::newRow("task pop-up") << "PMCommandTask" << false;
        QTest::newRow("generated code") << "TASourceCode" << false;
        QTest::newRow("Close button") << "BBClose" << false;
        QTest::newRow("open pop-up") << "PMFormat" << true;
    }
    void EscapeCloses() {
        QFETCH(QString, focus);
        QFETCH(bool, popupOpen);
        WSourceCodeGenerator* w = Open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The window is deleted when it closes, which leaves w dangling. The guarded pointer turns
        // null instead and can still be tested.
        QPointer<WSourceCodeGenerator> window(w);
        w->ui().TASourceCode->setPlainText(QStringLiteral("<a href=\"mailto:x\">x</a>"));
        auto* control = w->findChild<QWidget*>(focus);
        QVERIFY(control);
        control->setFocus();
        // Escape is meant to be tested from a given focus, so the test waits until the control
        // really has it.
        QTRY_COMPARE(QApplication::focusWidget(), control);
        if (popupOpen) {
            // The cast relies on the test data: the only row with an open pop-up names PMFormat.
            auto* popup = static_cast<PopupMenu*>(control);
            popup->showPopup();
            QTRY_VERIFY(popup->view()->isVisible());
            // The open list is a window of its own, so the first Escape goes to its view. The
            // second, sent to the control below, must then close the window.
            QTest::keyClick(popup->view(), Qt::Key_Escape);
            QTRY_VERIFY(!popup->view()->isVisible());
            QVERIFY(window && window->isVisible());
        }
        QTest::keyClick(control, Qt::Key_Escape);
        QTRY_VERIFY(window.isNull());  // closed, and so gone
        QVERIFY(!WSourceCodeGenerator::IsOpen());
    }

    void Screenshot_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << QStringLiteral("de");
    }
    void Screenshot() {
        QFETCH(QString, language);
        // Translations are installed before the window is built. The texts the test looks up are
        // then in the same language as the menu entries, so Choose() still finds them. cleanup()
        // removes them again.
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        WSourceCodeGenerator* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto& ui = w->ui();
        Choose(ui.PMCommandTask, SayPMCommandTaskMenu11());
        Choose(ui.PMMailingList, "Alpha");
        Choose(ui.PMLanguage, "German");
        Choose(ui.PMFormat, SayPMFormatMenu1());
        ui.BBGenerateCode->click();
        QCOMPARE(ui.STStatus->text(), SayReadyWebsite());
        const QImage picture = w->grab().toImage();
        // Gives source_code_assistant.png for English and source_code_assistant_de.png for German,
        // both in the current directory, where a new run replaces them.
        const QString name = QStringLiteral("source_code_assistant") +
                             (language.isEmpty() ? QString() : u'_' + language) + QStringLiteral(".png");
        QVERIFY(picture.save(QDir::current().filePath(name)));
    }
};

// Written out instead of using Qt's macro, because the tests need the program's own Application,
// for example for its menu commands. It is created before the test object and destroyed after it,
// so the databases and the watcher never outlive it.
int main(int argc, char** argv) {
    Application app(argc, argv);
    SourceCodeWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "source_code_window_test.moc"
