// The Add Subscriber window on real encrypted files with the main window: what it
// accepts and refuses, the row it stores and the row the profile page gets, a refused
// insert, the special mails it requests, its close question and its layout.
#include "dialogs/WAddUserProfile.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "mainwindow/BusyTest.h"
#include "platform/BackgroundTimer.h"
#include "pages/RecordPages.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/DateTimes.h"
#include "records/DialogueAnswers.h"
#include "records/RecordFixture.h"
#include "support/EventFlush.h"
#include "texts/SayProject.h"
#include "widgets/SingleWindow.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>

namespace {
const QColor kRed(255, 0, 0);

QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// Answers the configuration note with Cancel once it shows; counts it.
class ConfigurationNoteAnswer {
public:
    void Expect() {
        m_giveUp.setRemainingTime(TestBudget(5000));
        QTimer::singleShot(0, &m_context, [this] { Poll(); });
    }
    int shown = 0;

private:
    void Poll() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* note = qobject_cast<WFeatureRequiresConfiguration*>(window); note && note->isVisible()) {
                ++shown;
                note->ui().BBCancel->click();
                return;
            }
        if (!m_giveUp.hasExpired()) QTimer::singleShot(10, &m_context, [this] { Poll(); });
    }
    QDeadlineTimer m_giveUp;
    QObject m_context;
};
}  // namespace

class AddSubscriberTest : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;
    DialogueAnswers m_answers;

    // A fresh window, shown.
    WAddUserProfile* Window() {
        if (WAddUserProfile* open = WAddUserProfile::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WAddUserProfile* window = WAddUserProfile::instance();
        window->ShowWindow();
        return window;
    }
    static void SelectLists(WAddUserProfile* window, const QStringList& labels) {
        Listbox* list = window->ui().LBRecordLists;
        for (int row = 0; row < list->rowCount(); ++row)
            if (labels.contains(list->item(row, 0)->text()))
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Saves; true when the window closed.
    static bool Save(WAddUserProfile* window) {
        QPointer<WAddUserProfile> guard(window);
        window->ui().BBAddRecord->click();
        // Closed once the profile is on the disk; a refusal gives Add back at once.
        const auto closed = [&guard] { return guard.isNull() || !guard->isVisible(); };
        (void)QTest::qWaitFor([&] { return closed() || guard->ui().BBAddRecord->isEnabled(); }, TestBudget(10000));
        return closed();
    }
    static int Profiles() { return App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles").toInt(); }
    int PageRowOf(const QString& address) const {
        const QTableView* list = m_fixture.ui().Tab3LBRecords;
        for (int row = 0; row < RecordPages::RowCount(list); ++row)
            if (RecordPages::CellText(list, row, 1) == address) return row;
        return -1;
    }
    static int QueuedReplies() { return App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM CommandMails").toInt(); }
    void CompleteMailSettings(bool selfService) {
        Dictionary& c = App().ConfigDetails;
        c["SelfServiceStatus"] = selfService;
        c["SystemMailAccountAddress"] = "news@example.org";
        c["SMTPServerAddress"] = "127.0.0.1";
        c["SMTPPort"] = "2525";
        c["SMTPUserName"] = "mailer";
        c["SMTPPassword"] = "secret";
        c["AdminEMailAddress"] = "admin@example.org";
        c["MailFromAddress"] = "news@example.org";
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        for (const char* label : {"News", "Offers", "Zed"}) QVERIFY(RecordFixture::AddList(label));
        QVERIFY(RecordFixture::AddLanguage("English"));
        QVERIFY(RecordFixture::AddLanguage("German"));
        // A default marked in small letters counts.
        QVERIFY(App().DBMailingLanguages.Exec("UPDATE Languages SET DefaultLanguage = 'true', "
                                              "ProfileDataSubject = 'Your profile data', "
                                              "ProfileDataMessageBody = 'Your data: <.Recipient>', "
                                              "WelcomeSubject = 'Welcome to the list', "
                                              "WelcomeMessageBody = 'Welcome <.Recipient>' WHERE Label = 'German'"));
        BackgroundTimer::SetMode(m_fixture.window->TimerThreadHomeScreenStatistics(),
                                 BackgroundTimer::Off);
    }
    void cleanupTestCase() {
        if (WAddUserProfile* open = WAddUserProfile::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
        }
    }
    void cleanup() {
        App().DataExchange.remove("ForcedQuit");
        App().ConfigDetails["SelfServiceStatus"] = false;
        App().ConfigDetails["UsersCustomField2"] = QString();
    }

    // As it opens: the choices filled, nothing counted as input.
    void opening() {
        App().ConfigDetails["UsersCustomField2"] = "Member no.";
        App().ConfigDetails["SelfServiceStatus"] = true;
        WAddUserProfile* window = Window();
        QCOMPARE(window->windowTitle(), QString("Ondrelo | Add Subscriber"));
        QCOMPARE(WAddUserProfile::instance(), window);
        QCOMPARE(RecordFixture::PopupEntries(window->ui().PMRecordStatus), QStringList({"Active", "Disabled", "Blocked"}));
        QCOMPARE(window->ui().PMRecordStatus->currentText(), QString("Active"));
        QCOMPARE(window->ui().PMRecordLanguage->currentText(), QString("German"));
        QCOMPARE(RecordFixture::Column(window->ui().LBRecordLists, 0).size(), 3);
        QVERIFY(window->ui().LBRecordLists->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(window->ui().STRecordCustom2->text(), QString("Member no."));
        QCOMPARE(window->ui().STRecordCustom3->text(), QString("Custom field 3"));
        QVERIFY(window->ui().CBSendProfileDataSystemMail->isEnabled());
        QVERIFY(!window->ui().CBSendWelcomeSystemMail->isEnabled());
        QVERIFY(!window->ui().BBAddRecord->isEnabled());
        QVERIFY(!window->FlagUnsavedModifications);
        // A list chosen: the welcome box may be used; no list again: it is cleared.
        SelectLists(window, {"News"});
        QVERIFY(window->ui().CBSendWelcomeSystemMail->isEnabled());
        window->ui().CBSendWelcomeSystemMail->setChecked(true);
        window->ui().LBRecordLists->clearSelection();
        QVERIFY(!window->ui().CBSendWelcomeSystemMail->isEnabled());
        QVERIFY(!window->ui().CBSendWelcomeSystemMail->isChecked());
        // The captions follow the settings of an open window only.
        App().ConfigDetails["UsersCustomField5"] = "Branch";
        WAddUserProfile::RenewCustomFieldCaptions();
        QCOMPARE(window->ui().STRecordCustom5->text(), QString("Branch"));
        App().ConfigDetails["UsersCustomField5"] = QString();
        window->FlagRecordSaved = true;
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WAddUserProfile::RenewCustomFieldCaptions();
        QVERIFY(!WAddUserProfile::IfOpen());
    }

    // The profile page's add button opens the one window; a second click brings the same.
    void openedFromPage() {
        if (WAddUserProfile* open = WAddUserProfile::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
        }
        m_fixture.ui().Tab3BBAddRecord->setEnabled(true);
        m_fixture.ui().Tab3BBAddRecord->click();
        WAddUserProfile* window = WAddUserProfile::IfOpen();
        QVERIFY(window && window->isVisible());
        window->ui().TFRecordLastName->setText("Kept");
        m_fixture.ui().Tab3BBAddRecord->click();
        QCOMPARE(WAddUserProfile::IfOpen(), window);
        QCOMPARE(window->ui().TFRecordLastName->text(), QString("Kept"));
        window->FlagRecordSaved = true;
        window->close();
    }

    // The sign, the filter of the address field and the help texts.
    void fieldBehaviour() {
        WAddUserProfile* window = Window();
        TextField* address = window->ui().TFRecordEMail;
        QTest::keyClicks(address, "an,n|a'@x");
        QCOMPARE(address->text(), QString("anna@x"));
        QCOMPARE(address->cursorPosition(), 6);
        address->setCursorPosition(2);
        QTest::keyClick(address, ',');
        QCOMPARE(address->text(), QString("anna@x"));
        QCOMPARE(address->cursorPosition(), 2);
        QVERIFY(window->FlagUnsavedModifications);
        QVERIFY(window->ui().BBAddRecord->isEnabled());
        // The sign read from the window as it is shown, so a sign covered by another
        // control fails too.
        const auto sign = [window] {
            const QImage shown = window->grab().toImage();
            return shown.pixelColor(window->ui().CSignForm->mapTo(window, QPoint(20, 10)) * shown.devicePixelRatio());
        };
        QCOMPARE(sign(), QColor(178, 243, 226));
        address->clear();
        QVERIFY(!window->ui().BBAddRecord->isEnabled());
        QCOMPARE(sign(), QColor(255, 112, 112));
        // A help text while the pointer rests on a caption, in grey; gone when it leaves.
        QMetaObject::invokeMethod(window, "STRecordCustom3_MouseEnter", Q_ARG(Label*, window->ui().STRecordCustom3));
        QCOMPARE(window->ui().STStatus->text(), QString("Command tag used in individualized mailings: <.CustomField3>"));
        QCOMPARE(TextColour(window->ui().STStatus), QColor(96, 96, 96));
        QMetaObject::invokeMethod(window, "STRecordCustom3_MouseExit", Q_ARG(Label*, window->ui().STRecordCustom3));
        QVERIFY(window->ui().STStatus->text().isEmpty());
    }

    void addresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one character after the at sign") << "ann@x" << false;
        QTest::newRow("trailing blank") << "ann@example.org " << false;
        QTest::newRow("inner blank") << "ann lee@example.org" << false;
        QTest::newRow("second at sign") << "ann@lee@example.org" << false;
        QTest::newRow("angle bracket") << "<ann@example.org" << false;
        QTest::newRow("nothing before the at sign") << "@example.org" << false;
        QTest::newRow("two characters, no point") << "bob@xy" << true;
        QTest::newRow("point right after the at sign") << "carl@.example" << true;
    }
    void addresses() {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        WAddUserProfile* window = Window();
        window->ui().TFRecordEMail->setText(address);
        window->ui().BBAddRecord->setEnabled(true);  // an empty address reaches the check too
        const int before = Profiles();
        QCOMPARE(Save(window), accepted);
        QCOMPARE(Profiles(), before + (accepted ? 1 : 0));
        QTRY_COMPARE(PageRowOf(address) >= 0, accepted);  // the list may still wait for its rows read aside
        if (!accepted) {
            QCOMPARE(window->ui().STStatus->text(), SayProject::StatusInvalidAddressFormat());
            QCOMPARE(TextColour(window->ui().STStatus), kRed);
            QVERIFY(window->ui().BBAddRecord->isEnabled());
            QCOMPARE(window->ui().TFRecordEMail->text(), address);
        }
    }

    // Addresses are compared ignoring letter case.
    void otherCaseRefused() {
        QVERIFY(RecordFixture::AddProfile("dora@example.org"));
        WAddUserProfile* window = Window();
        window->ui().TFRecordEMail->setText("Dora@Example.ORG");
        const int before = Profiles();
        QVERIFY(!Save(window));
        QCOMPARE(Profiles(), before);
        QCOMPARE(window->ui().STStatus->text(), QString("There already exists a profile using the same e-mail address."));
        QCOMPARE(TextColour(window->ui().STStatus), kRed);
    }

    // Every column of the stored row, and the profile page's row built from it.
    void storedRow() {
        WAddUserProfile* window = Window();
        const auto& ui = window->ui();
        ui.TFRecordEMail->setText("eve@example.org");
        ui.TFRecordSalutation->setText("Dr.");
        ui.TFRecordFirstName->setText("Eve");
        ui.TFRecordLastName->setText("");
        QList<TextField*> customs = {ui.TFRecordCustom1, ui.TFRecordCustom2, ui.TFRecordCustom3,
                                     ui.TFRecordCustom4, ui.TFRecordCustom5, ui.TFRecordCustom6};
        for (int i = 0; i < 6; ++i) customs[i]->setText(QStringLiteral("c%1").arg(i + 1));
        ui.PMRecordLanguage->setCurrentIndex(ui.PMRecordLanguage->findText("English"));
        ui.PMRecordStatus->setCurrentIndex(1);
        SelectLists(window, {"Offers", "News"});
        const QStringList shown = RecordFixture::Column(ui.LBRecordLists, 0);
        QVERIFY(Save(window));

        const auto rows = App().DBUserProfiles.Select("SELECT * FROM UserProfiles WHERE EMailAddress = ?", {"eve@example.org"});
        QCOMPARE(rows.size(), 1);
        const DatabaseRow& r = rows.first();
        const QString now = r.Text("AdditionDate");
        QVERIFY(ParseSqlDateTime(now).isValid());
        QCOMPARE(r.Text("UpdateDate"), now);
        QCOMPARE(r.Text("Salutation"), QString("Dr."));
        QCOMPARE(r.Text("FirstName"), QString("Eve"));
        QCOMPARE(r.Text("LastName"), QString(""));
        for (int i = 1; i <= 6; ++i) QCOMPARE(r.Text(QStringLiteral("CustomField%1").arg(i)), QStringLiteral("c%1").arg(i));
        QCOMPARE(r.Text("Language"), QString("English"));
        QCOMPARE(r.Text("ProfileStatus"), QString("DISABLED"));
        QCOMPARE(r.Int("ProfileQuality"), 100);
        // The lists in the list box's order, one instant for every date.
        QStringList entries;
        for (const QString& label : shown)
            if (label == u"News" || label == u"Offers") entries << label + ",OK," + now + "|";
        QCOMPARE(r.Text("SubscribedLists"), entries.join(QString()));

        // One row a profile: the added one once, beside those the list follows from the file
        // (an earlier function's profile, stored beside the page, may come in meanwhile).
        const QTableView* list = m_fixture.ui().Tab3LBRecords;
        QTRY_COMPARE_WITH_TIMEOUT(RecordPages::RowCount(list), Profiles(), TestBudget(10000));
        const int row = PageRowOf("eve@example.org");
        QVERIFY(row >= 0);
        QCOMPARE(RecordPages::CellText(list, row, 0), QString("DISABLED"));
        QCOMPARE(RecordPages::CellTag(list, row, 0).toInt(), -1);
        QCOMPARE(RecordPages::CellTag(list, row, 3).toString(), now);
        QStringList words;
        for (const QString& label : shown)
            if (label == u"News" || label == u"Offers") words << label + " → Okay";
        QCOMPARE(RecordPages::CellText(list, row, 4), words.join(" | "));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.ui().Tab3STDBContents->text(), RecordPages::CountText(RecordPages::RowCount(list)),
                                  TestBudget(10000));
        QVERIFY(m_fixture.ui().Tab3PMFilterTarget->isEnabled());
    }

    // A refused insert keeps the window with its input; nothing reaches the page.
    void refusedInsert() {
        QVERIFY(App().DBUserProfiles.Exec("CREATE TRIGGER RefuseProfiles BEFORE INSERT ON UserProfiles "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        WAddUserProfile* window = Window();
        window->ui().TFRecordEMail->setText("fred@example.org");
        const int listed = m_fixture.ui().Tab3LBRecords->rowCount();
        const bool closed = Save(window);
        QVERIFY(App().DBUserProfiles.Exec("DROP TRIGGER RefuseProfiles"));
        QVERIFY(!closed);
        QCOMPARE(window->ui().STStatus->text(), SayProject::StatusRecordUpdateFailed());
        QCOMPARE(TextColour(window->ui().STStatus), kRed);
        QVERIFY(window->ui().BBAddRecord->isEnabled());
        QVERIFY(!window->FlagRecordSaved);
        QCOMPARE(window->ui().TFRecordEMail->text(), QString("fred@example.org"));
        QCOMPARE(m_fixture.ui().Tab3LBRecords->rowCount(), listed);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE EMailAddress = ?",
                                                  {"fred@example.org"}).toInt(), 0);
    }

    // Both boxes: both requests, the profile data first, as queued replies.
    void bothMails() {
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM CommandMails"));
        CompleteMailSettings(true);
        WAddUserProfile* window = Window();
        window->ui().TFRecordEMail->setText("gina@example.org");
        SelectLists(window, {"News"});
        window->ui().CBSendProfileDataSystemMail->setChecked(true);
        window->ui().CBSendWelcomeSystemMail->setChecked(true);
        QVERIFY(Save(window));
        QTRY_COMPARE_WITH_TIMEOUT(QueuedReplies(), 2, 30000);
        QStringList raw;
        for (const DatabaseRow& row : App().DBMailArchive.Select("SELECT RawMessage FROM CommandMails ORDER BY rowid"))
            raw << row.Text("RawMessage");
        QVERIFY2(raw[0].contains("Your profile data"), qPrintable(raw[0].left(400)));
        QVERIFY2(raw[1].contains("Welcome to the list"), qPrintable(raw[1].left(400)));
        for (const QString& message : raw) QVERIFY(message.contains("gina@example.org"));
        QTRY_VERIFY_WITH_TIMEOUT(!BackgroundTimer::IsEnabled(m_fixture.window->TimerThreadQueueSpecialMails()), 30000);
    }

    // A checked box whose mail cannot be requested is said; the profile is stored.
    void incompleteSettings() {
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM CommandMails"));
        CompleteMailSettings(true);
        App().ConfigDetails["SMTPPassword"] = QString();
        WAddUserProfile* window = Window();
        window->ui().TFRecordEMail->setText("hans@example.org");
        window->ui().CBSendProfileDataSystemMail->setChecked(true);
        ConfigurationNoteAnswer note;
        note.Expect();
        QVERIFY(Save(window));
        QCOMPARE(note.shown, 1);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE EMailAddress = ?",
                                                  {"hans@example.org"}).toInt(), 1);
        QVERIFY(PageRowOf("hans@example.org") >= 0);
        // A reply queued anyway would keep the special-mail queue busy until it is stored:
        // with what was triggered run and nothing busy, it would be counted.
        FlushEvents();
        QVERIFY(!BusyTest::IsBusy(m_fixture.window, BusyScope::AllTasksAndSpecialMails));
        QCOMPARE(QueuedReplies(), 0);
    }

    // The close question: asked for input typed at once, not for an untouched window or
    // a forced quit; "No, go back" keeps everything.
    void closeGuard() {
        WAddUserProfile* window = Window();
        QTest::keyClicks(window->ui().TFRecordFirstName, "Ida");
        m_answers.Queue({2});
        window->close();
        QTRY_COMPARE(m_answers.shown, 1);
        QVERIFY(window->isVisible());
        QCOMPARE(window->ui().TFRecordFirstName->text(), QString("Ida"));
        QCOMPARE(WAddUserProfile::instance(), window);
        m_answers.Queue({1});
        window->ui().BBCancel->click();
        QTRY_COMPARE(m_answers.shown, 2);
        QVERIFY(!WAddUserProfile::IfOpen());

        window = Window();
        window->close();  // untouched: no question
        QVERIFY(!WAddUserProfile::IfOpen());
        window = Window();
        QTest::keyClicks(window->ui().TFRecordEMail, "x");
        App().DataExchange["ForcedQuit"] = true;
        window->close();
        QVERIFY(!WAddUserProfile::IfOpen());
        QCOMPARE(m_answers.shown, 2);
    }

    // A quit asked while the close question waits for its answer (Ctrl+Q, the toolbar, the
    // main window's close box all ask the same) puts no second question over it: the close
    // question stays in front, and its answer decides as before.
    void quitWhileTheCloseQuestionAsks() {
        WAddUserProfile* window = Window();
        QTest::keyClicks(window->ui().TFRecordFirstName, "Ida");
        bool quitAsked = false, questionStayed = false, kept = true;
        m_answers.beforeAnswer = [&] {
            // A quit question that showed all the same is answered, so that the test goes on.
            QTimer::singleShot(0, [&quitAsked] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* quit = qobject_cast<WAppQuitConfirmation*>(w); quit && quit->isVisible()) {
                        quitAsked = true;
                        quit->ui().BBCancel->click();
                    }
            });
            kept = !WAppQuitConfirmation::ConfirmQuit();
            auto* question = qobject_cast<WGenericTwoButtonDialogue*>(QApplication::activeModalWidget());
            questionStayed = question && question->isVisible() && !question->IsClosed();
        };
        const auto reset = qScopeGuard([this] { m_answers.beforeAnswer = {}; });
        const int before = m_answers.shown;
        m_answers.Queue({2});
        window->close();
        QTRY_COMPARE(m_answers.shown, before + 1);
        QVERIFY(!quitAsked);
        QVERIFY(kept);
        QVERIFY(questionStayed);
        QVERIFY(window->isVisible());
        QCOMPARE(window->ui().TFRecordFirstName->text(), QString("Ida"));
        m_answers.beforeAnswer = {};
        m_answers.Queue({1});
        window->ui().BBCancel->click();
        QTRY_VERIFY(!WAddUserProfile::IfOpen());
    }

    // The subscribed-lists box of the window and of the profile page shows its three
    // rows whole, none cut by the box's edge, at a height the font fits in.
    // The language the user works in is chosen at opening: the mailing being composed,
    // else the last mailing; without either the default language.
    // Cancel on the quit question (Ctrl+Q in the window, or the main window's close box)
    // gives the front back to the window the user was in: Add Subscriber stays in front
    // of the main window, with the focus.
    void inFrontAfterTheQuitIsCancelled() {
        WAddUserProfile* window = Window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        bool asked = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(SingleWindow<WAppQuitConfirmation>::Shown());
            WAppQuitConfirmation* question = SingleWindow<WAppQuitConfirmation>::Shown();
            asked = true;
            question->ui().BBCancel->click();
        });
        QVERIFY(!WAppQuitConfirmation::ConfirmQuit());
        QVERIFY(asked);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
        QVERIFY(window->isVisible());
    }
    void languageOfTheWorkAtHand_data() {
        QTest::addColumn<QString>("composing");  // the Mailings page's language, empty: none chosen
        QTest::addColumn<bool>("lastMailing");   // an archived mailing in English
        QTest::addColumn<QString>("chosen");
        QTest::newRow("neither: the default") << "" << false << "German";
        QTest::newRow("the mailing being composed") << "English" << false << "English";
        QTest::newRow("the last mailing") << "" << true << "English";
        QTest::newRow("the composed one before the last") << "German" << true << "German";
    }
    void languageOfTheWorkAtHand() {
        QFETCH(QString, composing);
        QFETCH(bool, lastMailing);
        QFETCH(QString, chosen);
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        if (lastMailing) QVERIFY(RecordFixture::AddArchive("m1", "SENT", "USER"));
        PopupMenu* mailingLanguage = m_fixture.ui().Tab2PMMailingLanguage;
        {
            const QSignalBlocker quiet(mailingLanguage);
            if (mailingLanguage->findText("German") < 0) mailingLanguage->addItems({"English", "German"});
            mailingLanguage->setCurrentIndex(composing.isEmpty() ? -1 : mailingLanguage->findText(composing));
        }
        WAddUserProfile* window = Window();
        QCOMPARE(window->ui().PMRecordLanguage->currentText(), chosen);
        QVERIFY(!window->FlagUnsavedModifications);
        window->FlagRecordSaved = true;
        window->close();
        const QSignalBlocker quiet(mailingLanguage);
        mailingLanguage->setCurrentIndex(-1);
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
    }

    // A merge moved a list's members into another: a choice of the emptied list follows
    // them; the other choices stay.
    void listChoiceFollowsAMerge() {
        WAddUserProfile* window = Window();
        SelectLists(window, {"News", "Offers"});
        RecordPages::LabelsChanged change{.table = RecordPages::LabelsChanged::Table::Lists};
        change.from = "Offers";
        change.to = "Zed";
        change.move = RecordPages::LabelsChanged::Move::Merge;
        m_fixture.window->PageObject<UserProfilesPage>()->FollowLabels(change);
        QStringList selected;
        for (const QModelIndex& index : window->ui().LBRecordLists->selectionModel()->selectedRows())
            selected << window->ui().LBRecordLists->item(index.row(), 0)->text();
        selected.sort();
        QCOMPARE(selected, QStringList({"News", "Zed"}));
        window->FlagRecordSaved = true;
        window->close();
    }

    void listsBoxShowsWholeRows_data() {
        QTest::addColumn<bool>("page");
        QTest::newRow("add subscriber") << false;
        QTest::newRow("profile page") << true;
    }
    void listsBoxShowsWholeRows() {
        QFETCH(bool, page);
        Listbox* list = nullptr;
        if (page) {
            m_fixture.window->ShowPage(2);
            m_fixture.window->ResetTabForm(MainPage::UserProfiles);
            list = m_fixture.ui().Tab3LBRecordLists;
        } else {
            list = Window()->ui().LBRecordLists;
        }
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->rowCount(), 3);
        const QRect room = list->viewport()->rect();
        for (int row = 0; row < 3; ++row) {
            const QRect cell = list->visualRect(list->model()->index(row, 0));
            QVERIFY2(room.top() <= cell.top() && cell.bottom() <= room.bottom(),
                     qPrintable(QStringLiteral("row %1 at %2..%3 of 0..%4").arg(row).arg(cell.top()).arg(cell.bottom()).arg(room.bottom())));
            QVERIFY(cell.height() >= list->fontMetrics().height());
        }
        QCOMPARE(room.height() % list->rowHeight(0), 0);
        QVERIFY(!list->verticalScrollBar()->isVisible());
    }

    // The text fields follow the width; the height stays.
    void layout_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("topRow");     // left and width of address, salutation, first, last name
        QTest::addColumn<QList<int>>("customRow");  // left and width of the three columns (label), third field width
        QTest::newRow("900") << 900 << QList<int>{24, 308, 344, 99, 455, 204, 671, 204}
                             << QList<int>{388, 154, 554, 154, 720, 155, 156};
        QTest::newRow("1000") << 1000 << QList<int>{24, 345, 381, 112, 505, 229, 746, 229}
                              << QList<int>{388, 187, 587, 187, 786, 188, 189};
    }
    void layout() {
        QFETCH(int, width);
        QFETCH(QList<int>, topRow);
        QFETCH(QList<int>, customRow);
        WAddUserProfile* window = Window();
        const int height = window->height();
        window->resize(width, height + 200);
        QTRY_COMPARE(window->width(), width);
        QCOMPARE(window->height(), height);
        QCoreApplication::processEvents();
        const auto& ui = window->ui();
        const auto in = [window](QWidget* control) {
            return QRect(control->mapTo(window->ui().GB1->parentWidget(), QPoint(0, 0)), control->size());
        };
        const QList<std::pair<QWidget*, QWidget*>> top = {{ui.STRecordEMail, ui.TFRecordEMail},
                                                          {ui.STRecordSalutation, ui.TFRecordSalutation},
                                                          {ui.STRecordFirstName, ui.TFRecordFirstName},
                                                          {ui.STRecordLastName, ui.TFRecordLastName}};
        for (int i = 0; i < 4; ++i)
            for (QWidget* control : {top[i].first, top[i].second}) {
                QCOMPARE(in(control).left(), topRow[2 * i]);
                QCOMPARE(in(control).width(), topRow[2 * i + 1]);
            }
        const QList<QList<QWidget*>> custom = {
            {ui.STRecordCustom1, ui.STRecordCustom2, ui.STRecordCustom3, ui.TFRecordCustom3},
            {ui.STRecordCustom4, ui.STRecordCustom5, ui.STRecordCustom6, ui.TFRecordCustom6}};
        for (const auto& row : custom) {
            for (int column = 0; column < 3; ++column) {
                QCOMPARE(in(row[column]).left(), customRow[2 * column]);
                QCOMPARE(in(row[column]).width(), customRow[2 * column + 1]);
            }
            QCOMPARE(in(row[3]).width(), customRow[6]);
        }
        // The buttons keep their distance to the right edge.
        QCOMPARE(in(ui.BBCancel).x() + ui.BBCancel->width(), width - 24);
    }
};

QTEST_MAIN(AddSubscriberTest)
#include "add_subscriber_test.moc"
