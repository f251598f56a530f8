// The language editor and the replacement-language dialog on real encrypted databases
// in a temporary home, with the main window and the local SMTP server: the default
// texts, the placeholder menus, the form sign and the close guard, the save with its
// refusals and its refreshes, the two tasks, and the dialog's offers and answers.
#include "contentwindows/WValidateLinks.h"
#include "dialogs/WAddLanguage.h"
#include "mainwindow/BusyTest.h"
#include "dialogs/WReplaceLanguage.h"
#include "dialogs/WSoftwareErrorMessage.h"
#include "mail/Placeholders.h"
#include "platform/BackgroundTimer.h"
#include "platform/CooperativeThread.h"
#include "support/EventFlush.h"
#include "pages/languages/LanguagesPage.h"
#include "settings/DefaultSystemMails.h"
#include "support/KeptAbove.h"
#include "support/PageFixture.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"

#include <QJsonArray>
#include <QSignalBlocker>
#include <optional>
#include <QScrollBar>
#include <QMenuBar>
#include <QtTest>

namespace {
// Compared with m_answers.shown, which lists the questions and notices that came up during a test.
const QString kTagQuestion = QStringLiteral("Missing command tags");
const QString kNoNetwork = QStringLiteral("No network connection available !");
const QString kBusy = QStringLiteral("Currently running an other task !");
const QString kWrongPage = QStringLiteral("Important note about this task !");
// Colours of the form sign: green while the label and all subjects and bodies are filled, pink as
// soon as one of them is empty.
const QColor kGreen(178, 243, 226);
const QColor kPink(255, 112, 112);

// Lets the tests treat subjects and bodies alike. The field has to be a line edit or a text edit,
// or a class derived from one, because the result of the second cast is used without a test.
QString Text(const QWidget* field) {
    if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    return qobject_cast<const QTextEdit*>(field)->toPlainText();
}
}  // namespace

// The tests share one main window, one languages table and one set of settings. Most begin with a
// fresh editor, act through its real buttons and then look at the database, the main window's
// lists, the mail server's record or m_answers, which supplies queued button numbers and notes
// what was shown. Several tests count on exactly English and German being stored, so a test that
// adds or removes a language puts the table back before it ends.
class LanguageEditorTest : public PageTest {
    Q_OBJECT

    int ArchiveRows() const { return App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(); }
    int Languages() const { return App().DBMailingLanguages.SelectValue("SELECT COUNT(*) FROM Languages").toInt(); }
    // Reads the labels as the main window displays them, not as they are stored, so a missing
    // refresh shows up here. save() finds the default language in this list by a pattern, not by
    // its plain label.
    QStringList ListedLanguages() const {
        QStringList labels;
        for (int row = 0; row < Window()->ui().Tab6LBRecords->rowCount(); ++row)
            labels << Window()->ui().Tab6LBRecords->item(row, 0)->text();
        return labels;
    }

    // A fresh editor on the test's default texts, shown.
    WAddLanguage* Editor() { return PageFixture::FreshEditor<WAddLanguage>(); }
    // Read from the window as it is shown, so a sign covered by another control fails too.
    static QColor SignPixel(WAddLanguage* editor) {
        const QImage shown = editor->grab().toImage();
        // The sign's point is mapped to the editor's logical coordinates and then scaled, since
        // the grabbed image is addressed in device pixels: at a ratio of 2, (120, 60) becomes
        // (240, 120).
        return shown.pixelColor(editor->ui().CSignForm->mapTo(editor, QPoint(20, 10)) * shown.devicePixelRatio());
    }
    // Task 0 validates the links of the shown page, task 1 sends its preview. The button is
    // enabled by hand because the callers leave the label empty, and an incomplete form keeps the
    // button disabled. This way a task can be tested without filling in the whole form.
    void TriggerTask(WAddLanguage* editor, int task) {
        editor->ui().BBTasks->setEnabled(true);
        editor->ui().BBTasks->menu()->actions().at(task)->trigger();
    }

private Q_SLOTS:
    // The order matters: the databases must be open before languages are added, and the rows must
    // exist before RefreshTabs() so that the list and the mailing pop-up contain them. The SMTP
    // settings use the same account as the server started just above.
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        QVERIFY(Window()->RefreshTabs({.mailing = true, .languages = true}));
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "secret")), qPrintable(m_fixture.SmtpError()));
        QVERIFY(AddDefaultSystemMails(App().ConfigDetails, "english"));
        m_fixture.UseSmtpSettings("mailer", "secret");
        // Makes the network count as present, whatever the machine's real connection. refusals()
        // switches it to "-1", which counts as down.
        qputenv("ONDRELO_NETWORK_CHECK", "1");
    }
    void cleanupTestCase() { PageFixture::CloseEditor<WAddLanguage>(); }
    // Qt Test runs this after each test function and each data row, also after a failed one, so a
    // row that took the network down can't affect the next.
    void cleanup() {
        QVERIFY(m_fixture.Settle());
        qputenv("ONDRELO_NETWORK_CHECK", "1");
    }

    // The window and its handlers; one editor however often it is asked for.
    void window() {
        WAddLanguage* editor = Editor();
        QCOMPARE(editor->windowTitle(), QString("Ondrelo | Add Language"));
        QVERIFY(editor->minimumWidth() >= 900);
        QCOMPARE(editor->ui().TPSystemMails->count(), 7);
        QCOMPARE(editor->ui().TPSystemMails->tabText(6), QString("Exceptions"));
        QCOMPARE(editor->ui().TPSystemMails->currentIndex(), 0);
        // The texts are prefilled but the label is empty, so the form starts out incomplete.
        QVERIFY(!editor->ui().BBAddRecord->isEnabled());
        editor->ui().TFRecordLabel->setText("Dutch");
        // Asking for the editor a second time must bring back the open one. The label typed before
        // the click proves that it was neither replaced nor filled anew.
        Window()->ui().Tab6BBAddRecord->click();
        QCOMPARE(WAddLanguage::instance(), editor);
        QCOMPARE(editor->ui().TFRecordLabel->text(), QString("Dutch"));
        QVERIFY(editor->isVisible());
    }

    // Every field opens with its setting (the system subject from the error subject's
    // key), in either interface language; the fill is no edit.
    void defaults_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "english";
        QTest::newRow("deutsch") << "deutsch";
    }
    // Two dictionaries get the same defaults: the application's settings, which the editor reads,
    // and a separate one that serves as the expectation.
    void defaults() {
        QFETCH(QString, language);
        Dictionary settings;
        QVERIFY(AddDefaultSystemMails(settings, language));
        QVERIFY(AddDefaultSystemMails(App().ConfigDetails, language));
        // Set after the defaults, so they can't overwrite it. The value, such as "System subject
        // deutsch", occurs nowhere else, so finding it in the field proves which key the field was
        // filled from.
        App().ConfigDetails["LanguageDefaultErrorMessageSubject"] = "System subject " + language;
        settings["LanguageDefaultErrorMessageSubject"] = "System subject " + language;
        WAddLanguage* editor = Editor();
        const QList<QWidget*> fields = editor->TextFields();
        // Must follow the order of TextFields(): six pairs of subject and body at 0 to 11, then
        // the four error texts at 12 to 15. Index 10 is therefore the system subject. save() and
        // signAndLabel() rely on the same positions.
        const QStringList keys = {"LanguageDefaultOptInMessageSubject",       "LanguageDefaultOptInMessageBody",
                                  "LanguageDefaultWelcomeMessageSubject",     "LanguageDefaultWelcomeMessageBody",
                                  "LanguageDefaultProfileDataMessageSubject", "LanguageDefaultProfileDataMessageBody",
                                  "LanguageDefaultOptOutMessageSubject",      "LanguageDefaultOptOutMessageBody",
                                  "LanguageDefaultGoodbyeMessageSubject",     "LanguageDefaultGoodbyeMessageBody",
                                  "LanguageDefaultErrorMessageSubject",       "LanguageDefaultSystemMessageBody",
                                  "LanguageDefaultErrorNoProfileFound",       "LanguageDefaultErrorProfileAccessDisabled",
                                  "LanguageDefaultErrorNoMatchingMailingList", "LanguageDefaultErrorIllogicalAction"};
        QCOMPARE(fields.size(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            // Without this, a key missing from the defaults would give an empty expectation that
            // an empty field meets.
            QVERIFY2(!settings.value(keys[i]).toString().isEmpty(), qPrintable(keys[i]));
            QCOMPARE(Text(fields[i]), settings.value(keys[i]).toString());
        }
        // Every body opens at its start, its first line in view, also on the pages not shown yet.
        for (int page = 0; page < editor->ui().TPSystemMails->count(); ++page) {
            // A body is visible only while its page is the current one, so every page is opened in
            // turn and the visibility test below picks the bodies that belong to it.
            editor->ui().TPSystemMails->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (QWidget* field : fields)
                if (auto* body = qobject_cast<QTextEdit*>(field); body && body->isVisible()) {
                    QVERIFY2(body->textCursor().position() == 0, qPrintable(body->objectName()));
                    QVERIFY2(body->verticalScrollBar()->value() == 0, qPrintable(body->objectName()));
                }
        }
        editor->ui().TPSystemMails->setCurrentIndex(0);
        QVERIFY(editor->ui().TFRecordLabel->text().isEmpty());
        // Checked after walking through all pages, so neither the filling nor the change of page
        // may count as an edit.
        QVERIFY(!editor->FlagUnsavedModifications);
        // An edit right after opening counts: closing asks.
        QTest::keyClicks(editor->ui().TFRecordLabel, "X");
        QVERIFY(editor->FlagUnsavedModifications);
        // Button 2 declines to discard, which is why the editor has to be still open afterwards.
        m_answers.Queue({2});
        editor->ui().BBCancel->click();
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{"Do you want to discard your input ?"});
        QVERIFY(editor->isVisible());
        // The settings outlive this test, and the last row leaves the German texts in them. Later
        // tests build their editors from the English ones.
        QVERIFY(AddDefaultSystemMails(App().ConfigDetails, "english"));
    }

    // The menu of each field, token by token ("-" for the separator).
    void menus_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("entries");
        // Expected entries are put together from shared groups. The five subjects offer the data
        // placeholders and end with a separator; the bodies continue after it with the links that
        // suit their mail. The system mail has its own shorter list without the recipient's data.
        const QStringList data = GetDataPlaceholders();
        const QStringList few = {"<.EMailAddress>", "<.LocalShortDate>", "<.LocalLongDate>", "<.LocalShortTime>",
                                 "<.LocalLongTime>", "<.SQLDate>", "<.SQLDateTime>", "<.AdminEMailAddress>",
                                 "<.SystemMailAccountAddress>", "<.CouponCode>"};
        const QStringList profile = {"<.ShowProfileLink>", "<.ShowProfileSubject>", "<.DeleteProfileLink>",
                                     "<.DeleteProfileSubject>"};
        const QStringList summaries = {"<.BasicProfileText>", "<.BasicProfileHTML>"};
        for (const char* subject : {"TFRecordOptInRequestSubject", "TFRecordWelcomeSubject", "TFRecordProfileDataSubject",
                                    "TFRecordOptOutRequestSubject", "TFRecordGoodbyeSubject"})
            QTest::newRow(subject) << subject << data + QStringList{"-"};
        QTest::newRow("opt-in body") << "TARecordOptInRequestBody"
                                     << data + QStringList{"-"} + profile +
                                            QStringList{"<.OptInConfirmLink>", "<.OptInConfirmSubject>"};
        QTest::newRow("welcome body") << "TARecordWelcomeBody"
                                      << data + QStringList{"-"} + summaries +
                                             QStringList{"<.RemoveFromListLink>", "<.RemoveFromListSubject>"} + profile;
        QTest::newRow("profile body") << "TARecordProfileDataBody" << data + QStringList{"-"} + summaries + profile;
        QTest::newRow("opt-out body") << "TARecordOptOutRequestBody"
                                      << data + QStringList{"-"} + profile +
                                             QStringList{"<.OptOutConfirmLink>", "<.OptOutConfirmSubject>"};
        QTest::newRow("goodbye body") << "TARecordGoodbyeBody" << data + QStringList{"-"} + profile;
        QTest::newRow("system subject") << "TFRecordSystemSubject" << few + QStringList{"-"};
        QTest::newRow("system body") << "TARecordSystemBody" << few + QStringList{"-", "<.CommandErrors>"};
        // An empty list stands for no menu at all: menus() then expects the editor to have no
        // handler for this field.
        QTest::newRow("error field") << "TFRecordErrorNoProfileFound" << QStringList{};
    }
    // Finds the handler by name through the meta-object, so one test covers every field, including
    // those that must not have one.
    void menus() {
        QFETCH(QString, field);
        QFETCH(QStringList, entries);
        WAddLanguage* editor = Editor();
        QWidget* control = editor->findChild<QWidget*>(field);
        QVERIFY(control);
        QMenu menu;
        const QString slot = field + "_ConstructContextualMenu";
        // For "TARecordGoodbyeBody" the lookup is
        // "TARecordGoodbyeBody_ConstructContextualMenu(MyTextArea*,QMenu*,int,int)"; names
        // starting with "TF" take a TextField* instead. indexOfMethod() gives -1 when no such
        // method is known to the meta-object, and it needs the normalized form of the signature to
        // match.
        const bool hasMenu = editor->metaObject()->indexOfMethod(
                                 QMetaObject::normalizedSignature(qPrintable(
                                     slot + (field.startsWith("TF") ? "(TextField*,QMenu*,int,int)"
                                                                    : "(MyTextArea*,QMenu*,int,int)")))) >= 0;
        QCOMPARE(hasMenu, !entries.isEmpty());
        if (!hasMenu) return;
        // Stays false if the invocation itself fails, so a handler that can't be called fails the
        // test as well as one that declines.
        bool handled = false;
        if (auto* line = qobject_cast<TextField*>(control))
            QMetaObject::invokeMethod(editor, qPrintable(slot), Q_RETURN_ARG(bool, handled), Q_ARG(TextField*, line),
                                      Q_ARG(QMenu*, &menu), Q_ARG(int, 0), Q_ARG(int, 0));
        else
            QMetaObject::invokeMethod(editor, qPrintable(slot), Q_RETURN_ARG(bool, handled),
                                      Q_ARG(MyTextArea*, qobject_cast<MyTextArea*>(control)), Q_ARG(QMenu*, &menu),
                                      Q_ARG(int, 0), Q_ARG(int, 0));
        QVERIFY(handled);
        QStringList shown;
        // Separators are written as "-" so that their position is compared along with the tokens.
        for (QAction* item : menu.actions()) shown << (item->isSeparator() ? QString("-") : item->text());
        QCOMPARE(shown, entries);
    }

    // A chosen token replaces the selection and counts as an edit.
    void insertToken() {
        WAddLanguage* editor = Editor();
        TextField* subject = editor->ui().TFRecordWelcomeSubject;
        subject->setText("Hello NAME, welcome");
        // Setting the text on the line before may already count as an edit. With the flag cleared,
        // only the insertion can set it again.
        editor->FlagUnsavedModifications = false;
        // "Hello " takes positions 0 to 5, so four characters from 6 on are exactly "NAME".
        subject->setSelection(6, 4);
        QMenu menu;
        // The menu is never opened. One handler fills it, and the action found in it goes straight
        // to the second handler, as a user's choice would.
        editor->TFRecordWelcomeSubject_ConstructContextualMenu(subject, &menu, 0, 0);
        QAction* first = nullptr;
        for (QAction* item : menu.actions())
            if (item->text() == "<.FirstName>") first = item;
        QVERIFY(first);
        QVERIFY(editor->TFRecordWelcomeSubject_ContextualMenuAction(subject, first));
        QCOMPARE(subject->text(), QString("Hello <.FirstName>, welcome"));
        QVERIFY(editor->FlagUnsavedModifications);
    }

    // The sign: label and the twelve subjects and bodies; error texts optional. The label
    // drops commas, bars and apostrophes.
    void signAndLabel() {
        WAddLanguage* editor = Editor();
        QVERIFY(!editor->ui().BBAddRecord->isEnabled());
        QCOMPARE(SignPixel(editor), kPink);
        // Nine characters are typed and six remain: the comma, the bar and the apostrophe are
        // dropped, the letters around them stay in order.
        QTest::keyClicks(editor->ui().TFRecordLabel, "Fr,e|n'ch");
        QCOMPARE(editor->ui().TFRecordLabel->text(), QString("French"));
        // Positions 12 to 15 are the error texts. Emptying them first shows that the green sign
        // below doesn't depend on them.
        for (QWidget* error : editor->TextFields().mid(12)) qobject_cast<QLineEdit*>(error)->clear();
        QCOMPARE(SignPixel(editor), kGreen);
        QVERIFY(editor->ui().BBAddRecord->isEnabled());
        QVERIFY(editor->ui().BBTasks->isEnabled());
        // One empty body out of the twelve required texts is enough to turn the sign back and
        // disable both buttons.
        editor->BodyOfPage(4)->clear();
        QCOMPARE(SignPixel(editor), kPink);
        QVERIFY(!editor->ui().BBAddRecord->isEnabled());
        QVERIFY(!editor->ui().BBTasks->isEnabled());
        // Forced quit closes without a question.
        App().DataExchange.insert("ForcedQuit", true);
        // The label and the cleared texts are unsaved input here, so without the forced quit this
        // would bring up the question about discarding.
        QVERIFY(editor->close());
        QVERIFY(m_answers.shown.isEmpty());
    }

    // "German" is stored by initTestCase(), so "gERMAN" shows that duplicates are found regardless
    // of letter case. The trailing blank shows that a label is refused as typed and not trimmed
    // into a valid one.
    void badLabels_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("status");
        const QString invalid = "The key field contains invalid chars; please use only A-Z, a-z, 0-9.";
        QTest::newRow("hyphen") << "Swiss-German" << invalid;
        QTest::newRow("blank") << "Swiss German" << invalid;
        QTest::newRow("trailing blank") << "Swiss " << invalid;
        QTest::newRow("accent") << QString::fromUtf8("Français") << invalid;
        QTest::newRow("same label") << "German" << "There already exists a language using the same label.";
        QTest::newRow("other case") << "gERMAN" << "There already exists a language using the same label.";
    }
    void badLabels() {
        QFETCH(QString, label);
        QFETCH(QString, status);
        const int before = Languages();
        WAddLanguage* editor = Editor();
        editor->ui().TFRecordLabel->setText(label);
        // The sign only asks for a label to be there, so a bad one still leaves the button
        // enabled. Its form and its uniqueness are tested when the button is clicked.
        QVERIFY(editor->ui().BBAddRecord->isEnabled());
        editor->ui().BBAddRecord->click();
        QCOMPARE(editor->ui().STStatus->text(), status);
        QCOMPARE(editor->ui().STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The button has to be usable again after the refusal, so that the user can correct the
        // label and retry.
        QVERIFY(editor->ui().BBAddRecord->isEnabled());
        QVERIFY(editor->isVisible());
        QCOMPARE(Languages(), before);
    }

    // Missing tags are appended and asked about once; Cancel stores nothing and keeps
    // them; a look-alike tag does not count; the next save asks nothing.
    void tagQuestion() {
        WAddLanguage* editor = Editor();
        editor->ui().TFRecordLabel->setText("Italian");
        MyTextArea* optIn = editor->BodyOfPage(0);
        MyTextArea* optOut = editor->BodyOfPage(3);
        // The look-alike has an "x" where the real tag has a dot. A search that took the dot as
        // "any character" would accept it and append nothing.
        optIn->setPlainText("Confirm: <xOptInConfirmLink>");
        optOut->setPlainText("Leave: <.OptOutConfirmLink>");
        // Button 2 is Cancel. The single answer has to suffice, as one question covers all the
        // missing tags.
        m_answers.Queue({2});
        editor->ui().BBAddRecord->click();
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{kTagQuestion});
        // The tag is added after a blank line and followed by a line break; the existing text,
        // look-alike included, is left as it was. The opt-out body already has its tag and must
        // come through unchanged.
        QCOMPARE(optIn->toPlainText(), QString("Confirm: <xOptInConfirmLink>\n\n<.OptInConfirmLink>\n"));
        QCOMPARE(optOut->toPlainText(), QString("Leave: <.OptOutConfirmLink>"));
        QCOMPARE(Languages(), 2);
        QVERIFY(editor->isVisible());
        // Second save: no question, stored.
        m_answers.shown.clear();
        // The tags appended by the cancelled save are still in the bodies, so this time nothing is
        // missing and the language is stored.
        editor->ui().BBAddRecord->click();
        QVERIFY(m_answers.shown.isEmpty());
        QCOMPARE(Languages(), 3);
        // Deleted directly in the database, which the main window doesn't notice. The refresh that
        // follows brings its list back in step.
        QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages WHERE Label = 'Italian'"));
        QVERIFY(Window()->RefreshTabs({.languages = true}));
    }

    // The stored row, the sorted list, the refreshed pop-up with its choice kept, and the
    // editor closed without a question.
    void save() {
        PopupMenu* mailingLanguage = Window()->ui().Tab2PMMailingLanguage;
        // Chosen before the save, so that the refresh has a selection to keep. The pop-up gains an
        // entry, and the choice has to be kept by its text.
        mailingLanguage->setCurrentIndex(mailingLanguage->findText("German"));
        WAddLanguage* editor = Editor();
        // The editor is deleted some time after a successful save. The guarded pointer turns null
        // at that moment, and QTRY_VERIFY below waits for it.
        QPointer<WAddLanguage> guard(editor);
        editor->ui().TFRecordLabel->setText("Danish");
        editor->ui().TFRecordErrorIllogicalAction->clear();
        const QList<QWidget*> fields = editor->TextFields();
        // Copied before the click, because the fields go away together with the editor and
        // couldn't be read for the comparison afterwards.
        QStringList texts;
        for (QWidget* field : fields) texts << Text(field);
        editor->ui().BBAddRecord->click();
        QVERIFY(m_answers.shown.isEmpty());
        QTRY_VERIFY(!guard);
        const DatabaseRow row =
            App().DBMailingLanguages.Select("SELECT * FROM Languages WHERE Label = 'Danish'").value(0);
        QCOMPARE(row.Text("Label"), QString("Danish"));
        QCOMPARE(row.Text("OptInMessageBody"), texts[1]);
        QCOMPARE(row.Text("SystemSubject"), texts[10]);
        QCOMPARE(row.Text("IllogicalActionMessage"), QString());
        // Not the default language, flagged as every other row is: "FALSE", never nothing.
        QCOMPARE(row.Value("DefaultLanguage"), QVariant(QStringLiteral("FALSE")));
        // The stored rows are Danish, English and German, with English the default. Sorted as
        // text, "FALSE" comes before "TRUE", which gives "FALSE,FALSE,TRUE". group_concat() skips
        // NULL, so a row without a flag would make the result shorter and fail the comparison.
        QCOMPARE(App().DBMailingLanguages.SelectValue("SELECT group_concat(DefaultLanguage, ',') FROM (SELECT "
                                                      "DefaultLanguage FROM Languages ORDER BY DefaultLanguage)"),
                 QVariant(QStringLiteral("FALSE,FALSE,TRUE")));
        QVERIFY(!row.Text("AdditionDate").isEmpty());
        // A new row counts as last updated when it was added, so both columns hold the same value.
        QCOMPARE(row.Text("AdditionDate"), row.Text("UpdateDate"));
        QStringList listed = ListedLanguages();
        // Needed before the next comparison: if Danish were missing, indexOf() would give -1, and
        // -1 + 1 would equal the position of English at the top of the list.
        QVERIFY(listed.indexOf("Danish") >= 0);
        QCOMPARE(listed.indexOf("Danish") + 1, listed.indexOf(QRegularExpression("English.*")));
        QVERIFY(mailingLanguage->findText("Danish") >= 0);
        QCOMPARE(mailingLanguage->currentText(), QString("German"));
        QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages WHERE Label = 'Danish'"));
        // Both parts are refreshed since the language was shown in the list and in the mailing
        // page's pop-up.
        QVERIFY(Window()->RefreshTabs({.mailing = true, .languages = true}));
    }

    // An insert the database refuses: the editor stays open with its texts, the failure
    // shown in red, Save enabled again.
    void refusedInsert() {
        // The trigger aborts every insert into the table, so the save gets past the editor's own
        // tests and fails only in the database.
        QVERIFY(App().DBMailingLanguages.Exec(
            "CREATE TRIGGER RefuseLanguage BEFORE INSERT ON Languages BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        WAddLanguage* editor = Editor();
        editor->ui().TFRecordLabel->setText("Polish");
        editor->BodyOfPage(2)->setPlainText("Kept text");
        const QStringList before = ListedLanguages();
        editor->ui().BBAddRecord->click();
        // Dropped straight after the click and ahead of the checks. A failed check leaves the
        // function at once, and a trigger still in place would refuse the inserts of later tests.
        QVERIFY(App().DBMailingLanguages.Exec("DROP TRIGGER RefuseLanguage"));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->ui().STStatus->text(), SayProject::StatusRecordUpdateFailed());
        QCOMPARE(editor->ui().STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(editor->ui().BBAddRecord->isEnabled());
        QCOMPARE(editor->BodyOfPage(2)->toPlainText(), QString("Kept text"));
        QCOMPARE(editor->ui().TFRecordLabel->text(), QString("Polish"));
        // The main window must not show a language that was never stored.
        QCOMPARE(ListedLanguages(), before);
        QCOMPARE(Languages(), 2);
    }

    // The preview of the shown page: one message to the administrator with that subject
    // and body, no Archive row, the activity window's title.
    void preview() {
        // The server keeps the mails of the whole run, so the test looks only at what arrives
        // after this count.
        const int before = int(m_fixture.Envelopes().size());
        // Plants an old attachment where a mailing collects its files. The preview must neither
        // send it nor leave it behind, which the checks on the mail's data and on the folder
        // confirm.
        QVERIFY(WriteLeftover());
        WAddLanguage* editor = Editor();
        editor->ui().TPSystemMails->setCurrentIndex(5);
        // Texts that occur in no default, so finding them in the mail proves that the preview
        // takes the fields as they are now and not the stored settings.
        editor->SubjectOfPage(5)->setText("System preview");
        editor->BodyOfPage(5)->setPlainText("System body line");
        TriggerTask(editor, 1);
        QVERIFY(Info());
        QCOMPARE(Info()->windowTitle(), QString("Ondrelo | Activity - Send Preview"));
        // Asked for in the editor, its window comes up in front of the editor, kept above
        // it as long as the editor shows.
        QPointer<WThreadInformation> info = Info();
        QCOMPARE(KeptAbove(info), static_cast<QWidget*>(editor));
        QVERIFY(editor->ui().BBTasks->isEnabled());
        // The mail goes out in the background; counting the envelopes before the task has ended
        // could find none.
        QVERIFY(WaitForEnd());
        const QList<QJsonObject> envelopes = m_fixture.Envelopes(before);
        QCOMPARE(envelopes.size(), 1);
        QCOMPARE(envelopes.first()["rcpt_tos"].toArray().first().toString(), QString("admin@example.org"));
        const QString data = envelopes.first()["data"].toString();
        QVERIFY(data.contains("System preview"));
        QVERIFY(data.contains("System body line"));
        QVERIFY(!data.contains("leftover.txt"));
        QVERIFY(!data.contains("text/html"));
        QCOMPARE(ArchiveRows(), 0);
        QVERIFY(RecordFixture::FolderNames("ActiveMailing/Attachments").isEmpty());
        // Once the editor has gone, the window belongs to the main window again.
        QVERIFY(PageFixture::CloseEditor<WAddLanguage>());
        // The activity window was kept above the editor but must not be closed or deleted along
        // with it.
        QVERIFY(info);
        QTRY_COMPARE(KeptAbove(info), static_cast<QWidget*>(Window()));
    }
    // True only if the file was opened and all three bytes were written, so preview() can't pass
    // merely because there was nothing to leave out.
    static bool WriteLeftover() {
        const QString folder = Paths::Workspace() + "/ActiveMailing/Attachments";
        QDir().mkpath(folder);
        QFile file(folder + "/leftover.txt");
        return file.open(QIODevice::WriteOnly) && file.write("old") == 3;
    }

    // Refusals: the "Exceptions" page (nothing else tested), a missing setting (no network
    // check), no network, and a send whose thread ended while its watch timer is still on.
    void refusals_data() {
        // Task 0 is the link validation, task 1 the preview. The list in "shown" is compared as a
        // whole, so a single entry also means that no second notice followed.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("task");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("exceptions, links") << "exceptions" << 0 << QStringList{kWrongPage};
        QTest::newRow("exceptions, preview") << "exceptions" << 1 << QStringList{kWrongPage};
        QTest::newRow("missing setting") << "setting" << 1 << QStringList{"config"};
        QTest::newRow("no network, preview") << "network" << 1 << QStringList{kNoNetwork};
        QTest::newRow("no network, links") << "network" << 0 << QStringList{kNoNetwork};
        QTest::newRow("send still watched") << "busy" << 1 << QStringList{kBusy};
    }
    void refusals() {
        QFETCH(QString, kind);
        QFETCH(int, task);
        QFETCH(QStringList, shown);
        const int before = int(m_fixture.Envelopes().size());
        WAddLanguage* editor = Editor();
        // Gives the link task something to validate, so that in the network row only the missing
        // connection can stop it.
        editor->BodyOfPage(0)->setPlainText("See http://127.0.0.1:9/a");
        // Kept because the "setting" row empties the address in the shared settings.
        const QString admin = App().ConfigDetails.value("AdminEMailAddress").toString();
        // Where the network must not be looked at, it is down: a check would show its notice.
        if (kind == "exceptions" || kind == "setting") qputenv("ONDRELO_NETWORK_CHECK", "-1");
        if (kind == "exceptions") editor->ui().TPSystemMails->setCurrentIndex(6);
        if (kind == "setting") App().ConfigDetails["AdminEMailAddress"] = "";
        if (kind == "network") qputenv("ONDRELO_NETWORK_CHECK", "-1");
        // A send whose thread has ended, its end not yet handled: the watch timer is on
        // (kept quiet here, so it handles nothing).
        std::optional<QSignalBlocker> quiet;
        if (kind == "busy") {
            quiet.emplace(WatchTimer());
            BackgroundTimer::SetMode(WatchTimer(), BackgroundTimer::Repeating);
            BackgroundTimer::SetEnabled(WatchTimer(), true);
            // Makes sure the thread itself is idle, so the refusal can only come from the watch
            // timer.
            QVERIFY(Window()->ThreadSendMailing()->State() != CooperativeThread::Running);
        }
        // The activity window that exists before the task, if there is one. A refused task must
        // not open another, so the same pointer is expected afterwards.
        QPointer<WThreadInformation> info(Info());
        m_answers.Queue({1});
        TriggerTask(editor, task);
        QTRY_VERIFY(m_answers.Done());
        // The address and the timer are put back before the first comparison, because a failed one
        // would return and leave them changed for the following tests.
        App().ConfigDetails["AdminEMailAddress"] = admin;
        if (kind == "busy") {
            // The timer goes off while its signals are still blocked. The other way round, a tick
            // could get through and be handled as the end of a send.
            BackgroundTimer::SetEnabled(WatchTimer(), false);
            quiet.reset();
        }
        QCOMPARE(m_answers.shown, shown);
        QCOMPARE(Info(), info.data());
        QVERIFY(editor->ui().BBTasks->isEnabled());
        // A mail sent anyway would keep its task busy until its end was handled, and the
        // server records it before it answers: with what was triggered run and no task
        // busy, it would be on the record.
        FlushEvents();
        QVERIFY(!BusyTest::IsBusy(Window(), BusyScope::AllTasksAndSpecialMails));
        QCOMPARE(int(m_fixture.Envelopes().size()), before);
    }

    // The links of the shown page's body, in the collector's order with repeats.
    void links_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("order and repeats")
            << 1 << "a http://127.0.0.1:9/x b https://127.0.0.1:9/y c http://127.0.0.1:9/x\n  www.example.invalid/z"
            << QStringList{"http://127.0.0.1:9/x", "http://127.0.0.1:9/x", "https://127.0.0.1:9/y",
                           "www.example.invalid/z"};
        QTest::newRow("www at the start") << 2 << "www.example.invalid/a and http://127.0.0.1:9/b"
                                          << QStringList{"http://127.0.0.1:9/b"};
        QTest::newRow("letter case") << 4 << "Go to HTTP://127.0.0.1:9/C now" << QStringList{"HTTP://127.0.0.1:9/C"};
    }
    void links() {
        QFETCH(int, page);
        QFETCH(QString, body);
        QFETCH(QStringList, links);
        WAddLanguage* editor = Editor();
        editor->ui().TPSystemMails->setCurrentIndex(page);
        editor->BodyOfPage(page)->setPlainText(body);
        // A link on a page that isn't shown. The rows use pages 1, 2 and 4, so this never
        // overwrites the body under test, and it must not appear in the result.
        editor->BodyOfPage(0)->setPlainText("http://127.0.0.1:9/not-this-page");
        TriggerTask(editor, 0);
        WValidateLinks* validator = WValidateLinks::instance();
        QCOMPARE(validator->MyHyperlinks, links);
        validator->close();
    }
    void noLinks() {
        WAddLanguage* editor = Editor();
        // The editor opens on page 0, so this is the body the task reads. With nothing to
        // validate, the user gets a notice instead of an empty list.
        editor->BodyOfPage(0)->setPlainText("No address here at all.");
        m_answers.Queue({1});
        TriggerTask(editor, 0);
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{"Validation of hyperlinks"});
    }

    // The replacement dialog: every other language (exact comparison), the first chosen;
    // Proceed answers it, Cancel "*2"; with no other language only "*2".
    void replacement_data() {
        // "english" is added by the test as a third language. Deleting "English" still offers it,
        // which shows that only the exact label is left out. The first offer, "German", is the
        // answer when nothing else is chosen.
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("answer");
        QTest::newRow("proceed") << "English" << 1 << QStringList{"German", "english"} << "German";
        QTest::newRow("cancel") << "German" << 2 << QStringList{"English", "english"} << "*2";
    }
    void replacement() {
        QFETCH(QString, deleted);
        QFETCH(int, button);
        QFETCH(QStringList, offered);
        QFETCH(QString, answer);
        QVERIFY(RecordFixture::AddLanguage("english"));
        QStringList seen;
        // ShowMe() holds the test until the dialog is answered, so everything that looks at the
        // dialog and clicks its button is queued first. The local variables taken by reference
        // stay valid, as this function is still waiting in ShowMe() when the steps run.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(WReplaceLanguage::instance()->isVisible());
            WReplaceLanguage* dialog = WReplaceLanguage::instance();
            for (int i = 0; i < dialog->ui().PMReplacementLanguage->count(); ++i)
                seen << dialog->ui().PMReplacementLanguage->itemText(i);
            // The title goes in last, behind the offered languages, and the final comparison
            // expects it there. If the steps end early, the list is too short and the test fails.
            seen << dialog->windowTitle();
            const ReplaceLanguageControls& ui = dialog->ui();
            QCOMPARE(ui.BBAction1->parentWidget()->size(), QSize(450, 148));
            // A question of the deletion's chain, as the one before it: no menus in it,
            // the window no larger than its form.
            QVERIFY(!dialog->findChild<QMenuBar*>());
            QCOMPARE(dialog->size(), QSize(450, 148));
            QCOMPARE(ui.LHeadline->geometry(), QRect(20, 13, 412, 20));
            QCOMPARE(ui.STReplacementLanguage->geometry(), QRect(20, 46, 170, 20));
            QCOMPARE(ui.PMReplacementLanguage->geometry(), QRect(20, 67, 412, 20));
            QCOMPARE(ui.BBAction1->geometry(), QRect(20, 106, 267, 22));
            QCOMPARE(ui.BBAction2->geometry(), QRect(299, 106, 133, 22));
            QCOMPARE(ui.MyLine1->geometry(), QRect(20, 34, 410, 1));
            (button == 1 ? dialog->ui().BBAction1 : dialog->ui().BBAction2)->click();
        });
        const QString result = WReplaceLanguage::instance()->ShowMe(Window(), deleted, "Languages").toString();
        // Removed before the results are compared, so a failed comparison can't leave a third
        // language to the next row.
        QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages WHERE Label = 'english'"));
        QCOMPARE(result, answer);
        QCOMPARE(seen, offered + QStringList{"Ondrelo | Languages"});
    }
    // A languages query that fails answers "*2", so nothing is deleted, but not silently:
    // the log names the failure and the error window tells the user.
    void replacementQueryFails() {
        // Earlier tests may have logged errors too, so only the lines after this count are
        // examined.
        const qsizetype errors = RecordFixture::ErrorLines().size();
        // Closing the database is what makes the query fail. No click is queued for the dialog,
        // since ShowMe() has to return by itself. The connection is opened again before any
        // comparison, as the remaining tests need it.
        App().DBMailingLanguages.Close();
        const QString result = WReplaceLanguage::instance()->ShowMe(Window(), "English", "Languages").toString();
        QVERIFY(App().DBMailingLanguages.Connect());
        QCOMPARE(result, QString("*2"));
        const QStringList logged = RecordFixture::ErrorLines().mid(errors);
        // Exactly one line: the failure is logged, and not a second time.
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().contains("WReplaceLanguage.ShowMe: the languages could not be read"),
                 qPrintable(logged.first()));
        WSoftwareErrorMessage* shown = WSoftwareErrorMessage::openWindow();
        QVERIFY(shown && shown->isVisible());
        QVERIFY(shown->ui().LMessage->text().startsWith(SayThreads::InfoDatabaseError()));
        shown->close();
    }
    void replacementAlone() {
        // Leaves English as the only language, so there is nothing to offer and ShowMe() has to
        // answer without waiting for a click; none is queued here. German is added again before
        // the comparison, so that a failure doesn't change the table for good.
        QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages WHERE Label = 'German'"));
        const QString result = WReplaceLanguage::instance()->ShowMe(Window(), "English", "Languages").toString();
        QVERIFY(RecordFixture::AddLanguage("German"));
        QCOMPARE(result, QString("*2"));
    }
};

QTEST_MAIN(LanguageEditorTest)
#include "language_editor_test.moc"
