// What the preferences window does: filling without edits, the option bindings and
// their value forms, the address indicators, the self-service and scheduler switches,
// the question before closing, and saving.
#include "preferences/DialogueAnswers.h"
#include "preferences/PreferencesFixture.h"

#include "dialogs/WAddUserProfile.h"

#include "menus/MenuBarMain.h"
#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "storage/DatabaseCreation.h"
#include "support/EventFlush.h"
#include "support/HeldDataSync.h"
#include "support/PowerCut.h"
#include "support/SyncWatch.h"
#include "preferences/ConfigurationStatus.h"
#include "settings/Settings.h"
#include "texts/SayConfiguration.h"
#include "texts/SayProject.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>

#include <atomic>

using namespace PreferencesFixture;

namespace {
// Both marks end in a space, and the tests join them straight to a caption: kCheck +
// "Preferences..." is the whole expected text. In closeProtocol_data an empty mark stands for a
// caption that was left alone.
const QString kCross = QString::fromUtf8("\u2718 ");
const QString kCheck = QString::fromUtf8("\u2714 ");

// The value a control hands over: "click" a check box or button, "row N" of a pop-up,
// "type TEXT" into a field at its end (as typing or pasting does), "set TEXT" as code does.
void Act(WManageConfiguration* window, const QString& name, const QString& action) {
    // The control is found by its object name, so a name in a data table must match the widget's
    // exactly. A failed check in here returns from Act alone: the calling test is marked as failed
    // but runs on to its next line.
    QWidget* control = window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // Takes everything after the first space, later spaces included: "type Member no." gives
    // "Member no.", and "type" followed by two spaces gives a single space. For "click" it is
    // empty and goes unused.
    const QString argument = action.section(u' ', 1);
    if (action == u"click") {
        qobject_cast<QAbstractButton*>(control)->click();
    } else if (action.startsWith(u"row ")) {
        // Rows count from 0, so "row 2" picks the third entry.
        qobject_cast<PopupMenu*>(control)->setCurrentIndex(argument.toInt());
    } else if (action.startsWith(u"type ")) {
        if (auto* field = qobject_cast<TextField*>(control)) {
            // insert() works at the caret, so the caret goes to the end first; the text is then
            // appended instead of landing wherever the caret was left.
            field->setCursorPosition(int(field->text().size()));
            field->insert(argument);
        } else {
            auto* area = qobject_cast<QTextEdit*>(control);
            area->moveCursor(QTextCursor::End);
            area->insertPlainText(argument);
        }
    } else if (action.startsWith(u"set ")) {
        // Replaces the whole text from code. Rows that use it show that the window also reacts to
        // a change no key press made.
        qobject_cast<TextField*>(control)->setText(argument);
    }
}

// grab() paints the sign into an image even when its page is not the one on view. Pixel (20, 10)
// is the middle of the 40 by 20 face that indicatorFace checks, well away from the grey lines
// along its top and left edges.
QColor FillOf(Canvas* sign) { return sign->grab().toImage().pixelColor(20, 10); }

// The headlines of the close questions in their order: "A" required settings missing,
// "B" unsaved changes.
QStringList CloseQuestions(const QString& questions) {
    QStringList headlines;
    // Each letter becomes one headline, so "AB" gives the missing-settings question followed by
    // the save question, and an empty text gives an empty list. A letter other than 'A' counts as
    // 'B'.
    for (QChar q : questions)
        headlines << (q == u'A' ? SayConfiguration::RequiredFieldsMissingHeadline() : SayConfiguration::SaveChangesHeadline());
    return headlines;
}
}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the table
// of its namesake, which then runs once per row. init() and cleanup() surround each of those rows.
// The tests talk to the window through App().ConfigDetails, which holds the settings in memory,
// through the settings file, and through the PreferencesHooks callbacks.
class PreferencesBehaviourTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Before the settings file's connections open: each operation opens its own.
        PowerCut::Install();
        // Installed on the thread that later runs the windows. saveWaitsForTheDiskAside and
        // databaseTasksCommitAside depend on that when they require
        // SyncWatch::OnInstallingThread() to be 0.
        SyncWatch::Install();
    }
    // Runs before each test and each data row, so settings inserted by one row have a new home to
    // go to in the next.
    void init() { m_home = FreshHome(); }
    void cleanup() {
        // Qt Test calls cleanup() after a failed check too, which is how a window left open by an
        // early return gets closed. The windows go first, while the home they work in still
        // exists.
        CloseWithoutQuestions();
        m_home.reset();
    }
    void openingChangesNothing();
    void aChangeRightAfterOpeningCounts();
    void optionBindings_data();
    void optionBindings();
    void cleaningKeepsTheCaretWhereTyped();
    void periodPopUpShowsThePeriodInForce_data();
    void periodPopUpShowsThePeriodInForce();
    void addressIndicators_data();
    void addressIndicators();
    void indicatorFace();
    void switchSequences();
    void importedSchedulerWithoutSelfServiceIsTurnedOff();
    void strictSecurityAsksOnlyTheUser();
    void closeProtocol_data();
    void closeProtocol();
    void escapeDoesWhatTheCloseBoxDoes_data();
    void escapeDoesWhatTheCloseBoxDoes();
    void saveStoresPushesCaptionsAndCloses();
    void saveWaitsForTheDiskAside();
    void databaseTasksCommitAside_data();
    void databaseTasksCommitAside();
    void saveWhileIncompleteAsksNoSaveQuestion();
    void failedSaveKeepsTheWindowAndItsEdits_data();
    void failedSaveKeepsTheWindowAndItsEdits();
    void configurationStatusMarksMenuAndButton();
    void newsletterAndPasswordButtons();

private:
    // Set by init() and released by cleanup(), so it is valid for the whole of a test body. Tests
    // use it to find the application log.
    std::unique_ptr<TestHome> m_home;
};

// Puts stored-looking values in the settings, keeps a copy, opens the window and compares key by
// key. Filling the form sets many controls, and each of them could pass for an edit by the user;
// the test holds that none does.
void PreferencesBehaviourTest::openingChangesNothing() {
    Dictionary& settings = App().ConfigDetails;
    // Every switch the other way than the form is made, and values as a stored file gives them.
    settings.insert("SelfServiceStatus", "True");
    settings.insert("SelfServiceRunAtStartup", "False");
    settings.insert("SelfServiceRunAtIntervals", "True");
    settings.insert("ScheduledMailingsStatus", "True");
    settings.insert("StrictSecurityRules", "False");
    settings.insert("AllowProfileAccess", "False");
    settings.insert("KeepUsersWithoutSubscriptions", "False");
    settings.insert("DeleteUnreliableUsers", "True");
    settings.insert("ForwardAllMails", "True");
    settings.insert("CopiesOfCommandMailRepliesRecipient", "copies@example.org");
    settings.insert("UpdateAutoSearch", "False");
    settings.insert("ReliableWANCheck", "True");
    settings.insert("MainWindowVisibility", "False");
    settings.insert("MailPriority", "2");
    settings.insert("CouponCodeStyle", "1");
    settings.insert("RemoteListActionAuthenticationPeriod", "3");
    settings.insert("CustomField3InternalUseFlag", "False");
    settings.insert("UsersCustomField3", "Birthday");
    settings.insert("MailSenderName", "Acme <News>: Letters");
    settings.insert("MailOrganization", "Acme");
    // Above 2147483647, so it does not fit a 32-bit integer. The pop-up's rows go up in steps of
    // 600000000 (row 0 is 10 minutes, row 3 is 2400000000), which makes this value row 5, an hour.
    settings.insert("SelfServiceInterval", "3600000000");
    const Dictionary before = settings;

    // Has no answers to give and stands ready before the window opens, so a question put during
    // opening would show up in its headlines.
    Answerer answerer({});
    WManageConfiguration* window = Open();
    QVERIFY(window);
    FlushEvents();  // a note the opening posts would show now
    QVERIFY(answerer.headlines.isEmpty());
    // Whether the Save button is enabled is how these tests read "there are unsaved edits".
    QVERIFY(!window->frame().BBSave->isEnabled());

    // What the change handlers would have made of the loaded values, and nothing else.
    Dictionary expected = before;
    // The cleaning drops '<', '>' and ':' from "Acme <News>: Letters" while the form is filled.
    // The cleaned text reaches the settings, yet it does not count as an edit.
    expected.insert("MailSenderName", "Acme News Letters");
    expected.insert("SelfServiceInterval", qlonglong(3600000000LL));
    // In Qt 6 a text variant and a bool or number variant are unequal, so "True" rewritten as true
    // would be caught here although it means the same. That is why the values above are inserted
    // as text.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(settings.value(it.key()) == it.value(), qPrintable(it.key()));
    // Number variants of different types do compare equal in Qt 6, so the comparison above cannot
    // tell a 64-bit integer from another number type. The type needs a check of its own.
    QCOMPARE(settings.value("SelfServiceInterval").typeId(), int(QMetaType::LongLong));
    QCOMPARE(window->appearance().TFMailSenderName->text(), QString("Acme News Letters"));

    // The form shows the stored values, and the followers their states.
    const SelfServicePageControls& s = window->selfService();
    QVERIFY(s.CBSchedulerStatus->isChecked() && s.BBResetSchedulerDate->isEnabled());
    QVERIFY(!s.CBStrictSecurity->isChecked() && !s.CBAllowProfileAccess->isChecked());
    QVERIFY(s.CBSendCopiesOfCommandMailReplies->isEnabled() && s.CBSendCopiesOfCommandMailReplies->isChecked());
    QVERIFY(s.TFCopiesOfCommandMailRepliesRecipient->isEnabled());
    // The internal-use boxes follow AllowProfileAccess, stored as "False" above. A disabled box
    // still shows its setting, as the next line finds for field 3.
    QVERIFY(!window->appearance().CBCustomField1AdminOnly->isEnabled());
    QVERIFY(!window->appearance().CBCustomField3AdminOnly->isChecked());
    QCOMPARE(s.PMSelfServiceInterval->currentIndex(), 5);
    QCOMPARE(window->global().PMMainWindowState->currentIndex(), 1);
    QCOMPARE(window->appearance().PMMailPriority->currentIndex(), 2);
    QCOMPARE(window->appearance().TFCustomField3->text(), QString("Birthday"));
    // Activating the window must not turn the loaded values into edits either, so the button is
    // looked at once more.
    window->Event_Activate();
    QVERIFY(!window->frame().BBSave->isEnabled());
}

void PreferencesBehaviourTest::aChangeRightAfterOpeningCounts() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    // No two seconds to wait: the first change the user makes is an edit.
    window->global().CBUpdateAutoSearch->click();
    QVERIFY(window->frame().BBSave->isEnabled());
    // The edit is in the shared settings at once, before any save, and as a bool rather than the
    // text a stored file gives.
    QCOMPARE(App().ConfigDetails.value("UpdateAutoSearch"), QVariant(true));
    // A later activation takes nothing back.
    window->Event_Activate();
    window->Event_Activate();
    QVERIFY(window->frame().BBSave->isEnabled());
}

// Each row names a control, what is done to it, and the key and value that must then be in the
// settings. The value's type matters as much as its content, because optionBindings compares both:
// write QVariant(2) for an int, not QVariant("2").
void PreferencesBehaviourTest::optionBindings_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("update search") << "CBUpdateAutoSearch" << "click" << "UpdateAutoSearch" << QVariant(true);
    QTest::newRow("network check") << "CBReliableWANCheck" << "click" << "ReliableWANCheck" << QVariant(true);
    // The second row, index 1, stores false, so the stored value is not the row number here as it
    // is for the priority and the coupon style.
    QTest::newRow("hide main window") << "PMMainWindowState" << "row 1" << "MainWindowVisibility" << QVariant(false);
    QTest::newRow("priority high") << "PMMailPriority" << "row 2" << "MailPriority" << QVariant(2);
    QTest::newRow("coupon style") << "PMCouponCodeStyle" << "row 2" << "CouponCodeStyle" << QVariant(2);
    // What is stored is the row, not the number of days: 14 days is kept as 2.
    QTest::newRow("14 days is row 2") << "PMRemoteListActionAuthenticationPeriod" << "row 2"
                                      << "RemoteListActionAuthenticationPeriod" << QVariant(2);
    QTest::newRow("10 minutes, 32-bit") << "PMSelfServiceInterval" << "row 0" << "SelfServiceInterval"
                                        << QVariant(600000000);
    // 2400000000 exceeds the 32-bit limit of 2147483647, so from this row of the pop-up on the
    // value must be a 64-bit integer, while 600000000 above stays an int.
    QTest::newRow("40 minutes, 64-bit") << "PMSelfServiceInterval" << "row 3" << "SelfServiceInterval"
                                        << QVariant(qlonglong(2400000000LL));
    // A row that clicks a box and expects false relies on the box being ticked when the window
    // opens with nothing else set. If such a default changes, the expected value here changes with
    // it.
    QTest::newRow("keep profiles") << "CBKeepUsersWithoutSubscriptions" << "click" << "KeepUsersWithoutSubscriptions"
                                   << QVariant(false);
    QTest::newRow("delete unreliable") << "CBDeleteUnreliableUsers" << "click" << "DeleteUnreliableUsers"
                                       << QVariant(true);
    QTest::newRow("run at startup") << "CBSelfServiceRunAtStartup" << "click" << "SelfServiceRunAtStartup"
                                    << QVariant(false);
    QTest::newRow("profile access") << "CBAllowProfileAccess" << "click" << "AllowProfileAccess" << QVariant(false);
    QTest::newRow("copies") << "CBSendCopiesOfCommandMailReplies" << "click" << "ForwardAllMails" << QVariant(true);
    QTest::newRow("scheduler") << "CBSchedulerStatus" << "click" << "ScheduledMailingsStatus" << QVariant(true);
    QTest::newRow("internal use of field 4") << "CBCustomField4AdminOnly" << "click" << "CustomField4InternalUseFlag"
                                             << QVariant(false);
    QTest::newRow("caption of field 2") << "TFCustomField2" << "type Member no." << "UsersCustomField2"
                                        << QVariant("Member no.");
    // A caption of one space is stored as it is, not trimmed to an empty text.
    QTest::newRow("blank caption") << "TFCustomField1" << "type  " << "UsersCustomField1" << QVariant(" ");
    // The reply-to address keeps its comma and quotes, unlike the other address fields here. Its
    // indicator is what reports the comma, as a row of addressIndicators_data shows.
    QTest::newRow("reply-to as typed") << "TFMailReplyToAddress" << "type a,\"b\"@x.org" << "MailReplyToAddress"
                                       << QVariant("a,\"b\"@x.org");
    QTest::newRow("sender name cleaned") << "TFMailSenderName" << "type Acme <News>" << "MailSenderName"
                                         << QVariant("Acme News");
    // All four separators go: ':', '|', the apostrophe and '@'.
    QTest::newRow("organisation cleaned") << "TFMailOrganization" << "type A:B|C'D@E" << "MailOrganization"
                                          << QVariant("ABCDE");
    QTest::newRow("administrator cleaned") << "TFAdminEMailAddress" << "type <adm@x.org>" << "AdminEMailAddress"
                                           << QVariant("adm@x.org");
    // An address loses quotes and commas but must keep its '@', which the organisation's cleaning
    // removes.
    QTest::newRow("sender address cleaned") << "TFMailFromAddress" << "type 'news'@x.org," << "MailFromAddress"
                                            << QVariant("news@x.org");
    // The copies switch is off in this row, so the field is disabled; a text set from code is
    // still cleaned and stored.
    QTest::newRow("copies recipient cleaned") << "TFCopiesOfCommandMailRepliesRecipient" << "set c|c@x.org"
                                              << "CopiesOfCommandMailRepliesRecipient" << QVariant("cc@x.org");
    // Typographic quotes become plain ones and the single ellipsis character becomes three full
    // stops.
    QTest::newRow("headers plain") << "TAMessageHeader" << QString::fromUtf8("type X-Note=\u201Ehi\u201C\u2026")
                                   << "CustomMessageHeaders" << QVariant("X-Note=\"hi\"...");
}

void PreferencesBehaviourTest::optionBindings() {
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // Must be on before the window opens. Several controls in the table are disabled while
    // self-service is off, and click() on a disabled button does nothing, so their rows would find
    // no change.
    App().ConfigDetails.insert("SelfServiceStatus", true);
    WManageConfiguration* window = Open();
    QVERIFY(window);
    // Proves that the window starts without edits; otherwise the enabled button after Act would
    // say nothing about the action.
    QVERIFY(!window->frame().BBSave->isEnabled());
    Act(window, control, action);
    QVERIFY(window->frame().BBSave->isEnabled());
    const QVariant stored = App().ConfigDetails.value(key);
    QCOMPARE(stored, value);
    // QCOMPARE on variants lets an int equal a 64-bit integer of the same value, so the two
    // interval rows would not be told apart without this line.
    QCOMPARE(stored.typeId(), value.typeId());
    // The field shows what is stored.
    if (auto* field = window->findChild<TextField*>(control)) QCOMPARE(field->text(), value.toString());
}

// The authentication period's pop-up shows the period every reader of the setting uses:
// a stored row outside the choice, or none, is the default of seven days. Showing it
// stores nothing.
void PreferencesBehaviourTest::periodPopUpShowsThePeriodInForce_data() {
    QTest::addColumn<QVariant>("stored");  // invalid: none stored
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("days");
    QTest::newRow("3 days") << QVariant("0") << 0 << 3;
    QTest::newRow("30 days, as a number") << QVariant(3) << 3 << 30;
    // The stored value is a row, so "7" means row 7, which the pop-up does not have, and not seven
    // days. The 7 in the last column is the default period, the same as in the rows below.
    QTest::newRow("above the choice") << QVariant("7") << 1 << 7;
    QTest::newRow("below the choice") << QVariant(-1) << 1 << 7;
    QTest::newRow("not a number") << QVariant("soon") << 1 << 7;
    QTest::newRow("none stored") << QVariant() << 1 << 7;
}

void PreferencesBehaviourTest::periodPopUpShowsThePeriodInForce() {
    QFETCH(QVariant, stored);
    QFETCH(int, row);
    QFETCH(int, days);
    Dictionary& settings = App().ConfigDetails;
    // For the row without a stored value the key is taken out, not set to something empty, so that
    // reading it gives an invalid variant. The last check of the test counts on that.
    if (stored.isValid()) settings.insert("RemoteListActionAuthenticationPeriod", stored);
    else settings.remove("RemoteListActionAuthenticationPeriod");
    // Asks the settings reader before the window exists, then holds the pop-up to the same number
    // of days. The two must agree, or the window would show a period that is not in force.
    QCOMPARE(Settings::AuthenticationPeriodDays(), days);
    WManageConfiguration* window = Open();
    QVERIFY(window);
    PopupMenu* period = window->selfService().PMRemoteListActionAuthenticationPeriod;
    QCOMPARE(period->currentIndex(), row);
    // The space after the number matters: without it "3" would also match an entry starting with
    // "30".
    QVERIFY(period->currentText().startsWith(QString::number(days) + u' '));
    QVERIFY(!window->frame().BBSave->isEnabled());
    QCOMPARE(settings.value("RemoteListActionAuthenticationPeriod"), stored);
}

// Cleaning rewrites the text of the field being typed in, and putting a text in from code moves
// the caret to the end. The window therefore has to put the caret back, and the test types a
// rejected character in the middle and at the end to see that it does.
void PreferencesBehaviourTest::cleaningKeepsTheCaretWhereTyped() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    TextField* name = window->appearance().TFMailSenderName;
    name->setText("Acme News");
    name->setCursorPosition(4);
    // The '@' goes in at position 4 and moves the caret to 5. It is then removed, and the caret
    // must return to 4, not jump to the end at 9.
    name->insert("@");
    QCOMPARE(name->text(), QString("Acme News"));
    QCOMPARE(name->cursorPosition(), 4);
    name->setCursorPosition(int(name->text().size()));
    name->insert(":");
    // The colon took the caret from 9 to 10; with the colon gone 9 is the end of "Acme News"
    // again.
    QCOMPARE(name->cursorPosition(), 9);

    TextField* admin = window->appearance().TFAdminEMailAddress;
    admin->setText("adm@x.org");
    admin->setCursorPosition(3);
    admin->insert("<");
    QCOMPARE(admin->text(), QString("adm@x.org"));
    QCOMPARE(admin->cursorPosition(), 3);

    // The ellipsis typed at the end becomes three full stops, the caret after them.
    MyTextArea* headers = window->appearance().TAMessageHeader;
    headers->setPlainText("X=1");
    headers->moveCursor(QTextCursor::End);
    headers->insertPlainText(QString::fromUtf8("\u2026"));
    QCOMPARE(headers->toPlainText(), QString("X=1..."));
    // One typed character became three, so the caret moves on by three: from 3, after "X=1", to 6.
    // Keeping the old position would leave it inside the full stops.
    QCOMPARE(headers->textCursor().position(), 6);
    QCOMPARE(App().ConfigDetails.value("CustomMessageHeaders"), QVariant("X=1..."));
    QCOMPARE(WManageConfiguration::RemoveMagicCharacters(QString::fromUtf8("it\u2019s")), QString("it's"));
}

// The "stored" values go into the settings before the window opens, the "typed" ones into its
// fields afterwards. "sign" is the object name of the indicator and "entry" its key in
// MissingElements.
void PreferencesBehaviourTest::addressIndicators_data() {
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("invalid");
    const QString admin = "CSignTFAdminEMailAddress", from = "CSignTFMailFromAddress",
                  replyTo = "CSignTFMailReplyToAddress", copies = "CSignCBSendCopiesOfCommandMailReplies";
    QTest::newRow("administrator empty") << QVariantMap() << QVariantMap{{"TFAdminEMailAddress", ""}} << admin
                                         << "2.AdminEMailAddress" << true;
    QTest::newRow("administrator valid") << QVariantMap() << QVariantMap{{"TFAdminEMailAddress", "adm@x.org"}}
                                         << admin << "2.AdminEMailAddress" << false;
    QTest::newRow("administrator is the stored system address")
        << QVariantMap{{"SystemMailAccountAddress", "System@X.org"}}
        << QVariantMap{{"TFAdminEMailAddress", "system@x.ORG"}} << admin << "2.AdminEMailAddress" << true;
    // A QVariantMap is walked in key order, not in the order written, so TFAdminEMailAddress is
    // filled first, while no sender has been typed yet. The administrator's sign turns invalid
    // when the sender follows, so a change in one field must judge the other one again.
    QTest::newRow("administrator is the sender typed")
        << QVariantMap() << QVariantMap{{"TFMailFromAddress", "News@x.org"}, {"TFAdminEMailAddress", "news@X.org"}}
        << admin << "2.AdminEMailAddress" << true;
    // Copies are switched off in this row, yet the recipient still in the settings counts as taken
    // and the administrator may not use it.
    QTest::newRow("administrator is the leftover copies recipient")
        << QVariantMap{{"CopiesOfCommandMailRepliesRecipient", "cc@x.org"}}
        << QVariantMap{{"TFAdminEMailAddress", "cc@x.org"}} << admin << "2.AdminEMailAddress" << true;
    QTest::newRow("sender empty") << QVariantMap() << QVariantMap{{"TFMailFromAddress", ""}} << from
                                  << "2.MailFromAddress" << false;
    // One character after the '@' is too short for an address to be accepted.
    QTest::newRow("sender one character after the at sign")
        << QVariantMap() << QVariantMap{{"TFMailFromAddress", "a@b"}} << from << "2.MailFromAddress" << true;
    QTest::newRow("sender is the stored administrator")
        << QVariantMap{{"AdminEMailAddress", "adm@x.org"}} << QVariantMap{{"TFMailFromAddress", "ADM@x.org"}} << from
        << "2.MailFromAddress" << true;
    QTest::newRow("reply-to with a comma") << QVariantMap() << QVariantMap{{"TFMailReplyToAddress", "a,b@x.org"}}
                                           << replyTo << "2.MailReplyToAddress" << true;
    QTest::newRow("reply-to is the stored system address")
        << QVariantMap{{"SystemMailAccountAddress", "sys@x.org"}}
        << QVariantMap{{"TFMailReplyToAddress", "SYS@x.org"}} << replyTo << "2.MailReplyToAddress" << true;
    QTest::newRow("reply-to may be the sender")
        << QVariantMap() << QVariantMap{{"TFMailFromAddress", "news@x.org"}, {"TFMailReplyToAddress", "news@x.org"}}
        << replyTo << "2.MailReplyToAddress" << false;
    // Nothing is typed, so the sign must be right from the stored values alone. It belongs to the
    // copies switch, not to the recipient field.
    QTest::newRow("copies on, self-service on, empty")
        << QVariantMap{{"SelfServiceStatus", true}, {"ForwardAllMails", true}} << QVariantMap() << copies
        << "3.CopiesOfCommandMailRepliesRecipient" << true;
    QTest::newRow("copies on, recipient is the administrator")
        << QVariantMap{{"SelfServiceStatus", true}, {"ForwardAllMails", true}, {"AdminEMailAddress", "adm@x.org"}}
        << QVariantMap{{"TFCopiesOfCommandMailRepliesRecipient", "Adm@x.org"}} << copies
        << "3.CopiesOfCommandMailRepliesRecipient" << true;
    // The recipient is needed when both switches are on. With self-service off, an empty one is no
    // fault even though copies are on.
    QTest::newRow("copies on, self-service off")
        << QVariantMap{{"ForwardAllMails", true}} << QVariantMap() << copies
        << "3.CopiesOfCommandMailRepliesRecipient" << false;
    QTest::newRow("copies off") << QVariantMap{{"SelfServiceStatus", true}} << QVariantMap() << copies
                                << "3.CopiesOfCommandMailRepliesRecipient" << false;
}

void PreferencesBehaviourTest::addressIndicators() {
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, typed);
    QFETCH(QString, sign);
    QFETCH(QString, entry);
    QFETCH(bool, invalid);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) App().ConfigDetails.insert(it.key(), it.value());
    WManageConfiguration* window = Open();
    QVERIFY(window);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        window->findChild<TextField*>(it.key())->setText(it.value().toString());
    auto* canvas = window->findChild<Canvas*>(sign);
    const QColor fill = FillOf(canvas);
    QCOMPARE(window->MissingElements.value(entry), invalid);
    QCOMPARE(fill, invalid ? QColor(0xFF, 0x70, 0x70) : QColor(0xB2, 0xF3, 0xE2));
    // The page caption follows the form at the next change of page, typed or stored.
    TabPanel* panel = window->frame().TabPanel1;
    // The entry's leading number is one more than the page's index: "2." is page 1 and "3." is
    // page 2.
    const int page = entry.startsWith(u'2') ? 1 : 2;
    // Goes to the other page first, so that the next line is a real change of page whichever one
    // was showing.
    panel->setCurrentIndex(page == 1 ? 2 : 1);
    panel->setCurrentIndex(page);
    // Checked for invalid rows alone: one bad entry is enough for a cross, while a good one says
    // nothing about the page's other entries.
    if (invalid) QVERIFY(panel->tabText(page).startsWith(kCross));
}

void PreferencesBehaviourTest::indicatorFace() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    window->frame().TabPanel1->setCurrentIndex(3);
    const QImage face = window->global().CSignCBUpdateAutoSearch->grab().toImage();
    // grab() gives device pixels, so this size, and the coordinates below, hold at a scale factor
    // of 1.
    QCOMPARE(face.size(), QSize(40, 20));
    for (int x = 0; x < 40; ++x) QCOMPARE(face.pixelColor(x, 0), QColor(0xA0, 0xA0, 0xA0));
    for (int y = 0; y < 20; ++y) QCOMPARE(face.pixelColor(0, y), QColor(0xA0, 0xA0, 0xA0));
    // The grey line runs along the top and the left edge. These three pixels show that the fill
    // reaches the right and bottom edges, where there is no line.
    QCOMPARE(face.pixelColor(39, 19), QColor(0xB2, 0xF3, 0xE2));
    QCOMPARE(face.pixelColor(39, 1), QColor(0xB2, 0xF3, 0xE2));
    QCOMPARE(face.pixelColor(1, 19), QColor(0xB2, 0xF3, 0xE2));
}

// Follows one window through a chain of clicks, so each step starts from the state the one before
// left. Adding or moving a click changes what the later checks must expect.
void PreferencesBehaviourTest::switchSequences() {
    QList<bool> manualRun;
    // Keeps each call in order, so the comparisons below check how often the start page was told
    // as well as what it was told.
    PreferencesHooks::EnableRemoteListManagement = [&](bool enabled) { manualRun << enabled; };
    WManageConfiguration* window = Open();
    QVERIFY(window);
    const SelfServicePageControls& s = window->selfService();
    const Dictionary& settings = App().ConfigDetails;
    // First start: self-service off, its followers off, the labels grey.
    QVERIFY(!s.CBSelfServiceRunAtStartup->isEnabled() && !s.PMSelfServiceInterval->isEnabled());
    QVERIFY(!s.CBSendCopiesOfCommandMailReplies->isEnabled() && !s.BBResetSchedulerDate->isEnabled());
    QCOMPARE(s.LLBDeclinedMailDomains->palette().color(QPalette::WindowText), QColor(0xA0, 0xA0, 0xA0));
    // Row 2 is the 30 minutes the form shows while no interval is stored.
    QCOMPARE(s.PMSelfServiceInterval->currentIndex(), 2);

    // The scheduler pulls self-service and the interval mode on.
    s.CBSchedulerStatus->click();
    QCOMPARE(settings.value("ScheduledMailingsStatus"), QVariant(true));
    QCOMPARE(settings.value("SelfServiceStatus"), QVariant(true));
    QCOMPARE(settings.value("SelfServiceRunAtIntervals"), QVariant(true));
    QVERIFY(s.CBSelfServiceStatus->isChecked() && s.CBSelfServiceRunAtIntervals->isChecked());
    QVERIFY(s.PMSelfServiceInterval->isEnabled() && s.BBResetSchedulerDate->isEnabled());
    QVERIFY(s.LBDeclinedMailDomains->isEnabled() && s.CBSendCopiesOfCommandMailReplies->isEnabled());
    // Self-service is on now, but the recipient also waits for the copies switch, which has not
    // been touched.
    QVERIFY(!s.TFCopiesOfCommandMailRepliesRecipient->isEnabled());
    QCOMPARE(s.LLBDeclinedMailDomains->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(window->appearance().CBCustomField2AdminOnly->isEnabled());
    // One click changed three settings but reported the manual run once.
    QCOMPARE(manualRun, QList<bool>{true});
    QVERIFY(window->frame().BBSave->isEnabled());

    // The interval mode off turns the scheduler off; self-service stays.
    s.CBSelfServiceRunAtIntervals->click();
    // The scheduler needs the interval mode and cannot stay on without it. Self-service does not
    // depend on either, so it remains as it was.
    QCOMPARE(settings.value("ScheduledMailingsStatus"), QVariant(false));
    QCOMPARE(settings.value("SelfServiceStatus"), QVariant(true));
    QVERIFY(!s.PMSelfServiceInterval->isEnabled() && !s.BBResetSchedulerDate->isEnabled());

    // Copies follow their switch; profile access the six internal-use boxes.
    s.CBSendCopiesOfCommandMailReplies->click();
    QVERIFY(s.TFCopiesOfCommandMailRepliesRecipient->isEnabled());
    s.CBAllowProfileAccess->click();
    QVERIFY(!window->appearance().CBCustomField6AdminOnly->isEnabled());
    // Disabled and still ticked: taking profile access away locks the boxes without changing what
    // they say.
    QVERIFY(window->appearance().CBCustomField6AdminOnly->isChecked());

    // Self-service off: everything following it off, settings kept.
    s.CBSelfServiceStatus->click();
    QCOMPARE(settings.value("SelfServiceStatus"), QVariant(false));
    QCOMPARE(settings.value("ForwardAllMails"), QVariant(true));
    QCOMPARE(settings.value("AllowProfileAccess"), QVariant(false));
    QVERIFY(!s.CBStrictSecurity->isEnabled() && !s.TFCopiesOfCommandMailRepliesRecipient->isEnabled());
    // The interval, copies and profile clicks in between added nothing to the list; just the two
    // changes of self-service did.
    QCOMPARE(manualRun, (QList<bool>{true, false}));
    // On again: each follower as its own setting says.
    s.CBSelfServiceStatus->click();
    // ForwardAllMails was still true in the settings, so the recipient comes back enabled. The
    // interval and the internal-use boxes stay off because their own switches were turned off
    // above.
    QVERIFY(s.TFCopiesOfCommandMailRepliesRecipient->isEnabled());
    QVERIFY(!s.PMSelfServiceInterval->isEnabled());
    QVERIFY(!window->appearance().CBCustomField1AdminOnly->isEnabled());
    QVERIFY(!s.CBSchedulerStatus->isChecked());
}

// Stores a combination the window itself does not allow: the scheduler on with the interval mode
// off. Self-service is on here, so it is the missing interval mode that turns the scheduler off.
void PreferencesBehaviourTest::importedSchedulerWithoutSelfServiceIsTurnedOff() {
    App().ConfigDetails.insert("ScheduledMailingsStatus", "True");
    App().ConfigDetails.insert("SelfServiceStatus", "True");
    App().ConfigDetails.insert("SelfServiceRunAtIntervals", "False");
    WManageConfiguration* window = Open();
    QVERIFY(window);
    QVERIFY(!window->selfService().CBSchedulerStatus->isChecked());
    // The correction is written to the settings as a bool, in place of the stored text "True".
    // Unlike the cleaning in openingChangesNothing, it counts as an edit.
    QCOMPARE(App().ConfigDetails.value("ScheduledMailingsStatus"), QVariant(false));
    QVERIFY(!window->selfService().BBResetSchedulerDate->isEnabled());
    // An edit the user saves or drops.
    window->Event_Activate();
    QVERIFY(window->frame().BBSave->isEnabled());
}

void PreferencesBehaviourTest::strictSecurityAsksOnlyTheUser() {
    App().ConfigDetails.insert("SelfServiceStatus", true);
    App().ConfigDetails.insert("StrictSecurityRules", false);
    // The answers are used in order, 2 for "No" and then 1 for "Yes". It exists before the window
    // opens, so a question caused by filling in the stored false would be recorded.
    auto answerer = std::make_unique<Answerer>(QList<int>{2, 1});
    WManageConfiguration* window = Open();
    QVERIFY(window);
    CheckBox* strict = window->selfService().CBStrictSecurity;
    QVERIFY(!strict->isChecked());
    QVERIFY(answerer->headlines.isEmpty());
    strict->click();  // on: never asks
    QCOMPARE(App().ConfigDetails.value("StrictSecurityRules"), QVariant(true));
    QVERIFY(answerer->headlines.isEmpty());
    strict->click();  // off: asks; "No" keeps it on
    QCOMPARE(answerer->headlines, QStringList{SayProject::WindowConfirmActionHeadline()});
    // The click had already taken the tick away, so after "No" the window has to put it back. The
    // headline list above holds a single entry, which shows that putting it back asks nothing.
    QVERIFY(strict->isChecked());
    QCOMPARE(App().ConfigDetails.value("StrictSecurityRules"), QVariant(true));
    strict->click();  // asks again; "Yes" stores it off
    QCOMPARE(answerer->headlines.size(), 2);
    QVERIFY(!strict->isChecked());
    QCOMPARE(App().ConfigDetails.value("StrictSecurityRules"), QVariant(false));
}

// "stored" is the sender name expected in the settings file afterwards and "inMemory" the one in
// App().ConfigDetails; the two differ when an edit was neither saved nor dropped. "flag" selects a
// special way of closing and is empty for the usual one.
void PreferencesBehaviourTest::closeProtocol_data() {
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("questions");  // "A" incomplete, "B" unsaved
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("inMemory");
    QTest::addColumn<QString>("mark");  // empty: not marked
    using L = QList<int>;
    // In the answers, 1 means "go back" to question A and "save" to question B; 2 means "ignore"
    // to A and "drop" to B.
    QTest::newRow("complete, clean") << "" << true << false << L{} << "" << false << "Stored" << "Stored" << kCheck;
    QTest::newRow("complete, save") << "" << true << true << L{1} << "B" << false << "Edited" << "Edited" << kCheck;
    QTest::newRow("complete, drop") << "" << true << true << L{2} << "B" << false << "Stored" << "Stored" << kCheck;
    QTest::newRow("incomplete, go back") << "" << false << false << L{1} << "A" << true << "Stored" << "Stored" << "";
    QTest::newRow("incomplete, ignore") << "" << false << false << L{2} << "A" << false << "Stored" << "Stored"
                                        << kCross;
    // Going back ends the matter at the first question: the save question is not reached and the
    // edit stays in memory alone.
    QTest::newRow("incomplete, edited, go back")
        << "" << false << true << L{1} << "A" << true << "Stored" << "Edited" << "";
    // Ignoring the missing settings leads on to the save question. The edit is saved, but the
    // captions get the cross because the required settings are still missing.
    QTest::newRow("incomplete, edited, ignore, save")
        << "" << false << true << L{2, 1} << "AB" << false << "Edited" << "Edited" << kCross;
    QTest::newRow("incomplete, edited, ignore, drop")
        << "" << false << true << L{2, 2} << "AB" << false << "Stored" << "Stored" << kCross;
    // A question closed without an answer keeps the window with its edits, neither saved
    // nor dropped; so does one that a quit without questions ended.
    for (const auto& [way, answer] : {std::pair{"close box", Answerer::kCloseBox},
                                      std::pair{"quit without questions", Answerer::kQuitWithoutQuestions}}) {
        QTest::addRow("complete, edited, save question left by its %s", way)
            << "" << true << true << L{answer} << "B" << true << "Stored" << "Edited" << "";
        QTest::addRow("incomplete, question left by its %s", way)
            << "" << false << false << L{answer} << "A" << true << "Stored" << "Stored" << "";
        QTest::addRow("incomplete, edited, save question left by its %s", way)
            << "" << false << true << L{2, answer} << "AB" << true << "Stored" << "Edited" << "";
    }
    // A field changed and set back to its stored value leaves nothing to save.
    QTest::newRow("complete, edited and set back") << "EditedBack" << true << false << L{} << "" << false << "Stored"
                                                   << "Stored" << kCheck;
    QTest::newRow("incomplete, edited and set back, ignore")
        << "EditedBack" << false << false << L{2} << "A" << false << "Stored" << "Stored" << kCross;
    // No question is asked although settings are missing and an edit is unsaved. The edit stays in
    // memory without reaching the file, and the captions are left unmarked.
    QTest::newRow("forced quit") << "ForcedQuit" << false << true << L{} << "" << false << "Stored" << "Edited" << "";
    QTest::newRow("close at once") << "Immediately" << false << true << L{} << "" << false << "Stored" << "Edited"
                                   << "";
}

void PreferencesBehaviourTest::closeProtocol() {
    QFETCH(QString, flag);
    QFETCH(bool, complete);
    QFETCH(bool, edited);
    QFETCH(QList<int>, answers);
    QFETCH(QString, questions);
    QFETCH(bool, staysOpen);
    QFETCH(QString, stored);
    QFETCH(QString, inMemory);
    QFETCH(QString, mark);
    Dictionary& settings = App().ConfigDetails;
    if (complete) FillRequired(settings);
    settings.insert("MailSenderName", "Stored");
    // Writes "Stored" to the file before the window opens. The last checks can then tell a saved
    // edit ("Edited" in the file) from one that is in memory only.
    QVERIFY(MyIdentity::ConfigSave(true));
    QString buttonCaption;
    QList<bool> manualRun;
    PreferencesHooks::SetPreferencesButtonCaption = [&](const QString& caption) { buttonCaption = caption; };
    PreferencesHooks::EnableRemoteListManagement = [&](bool enabled) { manualRun << enabled; };
    QAction* item = MenuBarMain::instance().Item("MIMyPreferences");
    // The menu bar is one shared object that outlives a row, so a mark set by the row before must
    // be cleared before this one is judged.
    item->setText("Preferences...");

    // The pointer turns null when the window is deleted, and that is how the test sees that it has
    // closed.
    QPointer<WManageConfiguration> window = Open();
    QVERIFY(window);
    if (edited) window->appearance().TFMailSenderName->setText("Edited");
    if (flag == u"EditedBack") {
        window->appearance().TFMailSenderName->setText("Edited");
        window->appearance().TFMailSenderName->setText("Stored");
    }
    if (flag == u"ForcedQuit") App().DataExchange.insert("ForcedQuit", true);
    if (flag == u"Immediately") window->FlagCloseWindowImmediately = true;

    Answerer answerer(answers);
    // The questions are put and answered before click() returns, so the headlines can be compared
    // straight away. The window's deletion can come later and is waited for below.
    window->frame().BBClose->click();
    if (answers.contains(Answerer::kQuitWithoutQuestions)) UnansweredQuestions::Resume();
    QCOMPARE(answerer.headlines, CloseQuestions(questions));
    if (staysOpen) {
        QVERIFY(window && window->isVisible());
    } else {
        QTRY_VERIFY(!window);
        QVERIFY(!WManageConfiguration::openWindow());
    }
    QCOMPARE(MyIdentity::ConfigRead().value("MailSenderName").toString(), stored);
    QCOMPARE(settings.value("MailSenderName").toString(), inMemory);
    // Without a mark the caption hook was not called with any text, so the variable is still
    // empty; the menu item likewise keeps the text given to it above.
    QCOMPARE(buttonCaption, mark.isEmpty() ? QString() : mark + "Preferences...");
    QCOMPARE(item->text(), mark.isEmpty() ? QString("Preferences...") : mark + "Preferences...");
    // Dropped edits: the start page's manual run follows the stored switch again.
    if (questions.endsWith(u'B') && answers.last() == 2) QCOMPARE(manualRun, QList<bool>{false});
    App().DataExchange.remove("ForcedQuit");
}

// Escape pressed where the user types closes the window as its close box does: at once
// when nothing is unsaved, else after the same question, whose answer it follows; a
// question left unanswered keeps the window with its edits.
void PreferencesBehaviourTest::escapeDoesWhatTheCloseBoxDoes_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("questions");  // "A" incomplete, "B" unsaved
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("stored");
    using L = QList<int>;
    // The answers have the same meaning as in closeProtocol_data: 1 goes back or saves, 2 ignores
    // or drops.
    QTest::newRow("nothing unsaved") << true << false << L{} << "" << false << "Stored";
    QTest::newRow("edited, save") << true << true << L{1} << "B" << false << "Edited";
    QTest::newRow("edited, drop") << true << true << L{2} << "B" << false << "Stored";
    QTest::newRow("edited, question left by its close box") << true << true << L{Answerer::kCloseBox} << "B" << true
                                                            << "Stored";
    QTest::newRow("incomplete, go back") << false << false << L{1} << "A" << true << "Stored";
}

void PreferencesBehaviourTest::escapeDoesWhatTheCloseBoxDoes() {
    QFETCH(bool, complete);
    QFETCH(bool, edited);
    QFETCH(QList<int>, answers);
    QFETCH(QString, questions);
    QFETCH(bool, staysOpen);
    QFETCH(QString, stored);
    if (complete) FillRequired(App().ConfigDetails);
    App().ConfigDetails.insert("MailSenderName", "Stored");
    QVERIFY(MyIdentity::ConfigSave(true));
    QPointer<WManageConfiguration> window = Open();
    QVERIFY(window);
    TextField* field = window->appearance().TFMailSenderName;
    // The sender name is on page 1, and a field on a hidden page cannot take the focus.
    window->frame().TabPanel1->setCurrentIndex(1);
    field->setFocus();
    if (edited) {
        // Selects "Stored" so that the typed text replaces it; otherwise the keys would add to it.
        // Real key events are used here, not setText, because the test is about where keys go.
        field->selectAll();
        QTest::keyClicks(field, "Edited");
    }
    Answerer answerer(answers);
    // The key goes where the typing went: the field, which leaves it to the window.
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(answerer.headlines, CloseQuestions(questions));
    if (staysOpen) {
        QVERIFY(window && window->isVisible());
        QCOMPARE(field->text(), edited ? QString("Edited") : QString("Stored"));
    } else {
        QTRY_VERIFY(!window);
    }
    QCOMPARE(MyIdentity::ConfigRead().value("MailSenderName").toString(), stored);
}

// Saves two changed settings and follows them to each place they must reach: the settings file,
// the log, the main window's hook and an add-subscriber window that is already open.
void PreferencesBehaviourTest::saveStoresPushesCaptionsAndCloses() {
    FillRequired(App().ConfigDetails);
    QMap<int, QString> mainCaptions;
    PreferencesHooks::SetCustomFieldCaption = [&](int field, const QString& caption) { mainCaptions[field] = caption; };
    // An open add-subscriber window follows the new names.
    QPointer<WAddUserProfile> dialog = WAddUserProfile::instance();
    const QList<QLabel*> labels = {dialog->ui().STRecordCustom1, dialog->ui().STRecordCustom2};
    dialog->show();

    QPointer<WManageConfiguration> window = Open();
    QVERIFY(window);
    window->appearance().TFCustomField2->setText("Member no.");
    window->global().PMMainWindowState->setCurrentIndex(1);
    Answerer answerer({});
    window->frame().BBSave->click();
    // The save finishes on a worker and the window closes after that, so the close has to be
    // waited for.
    QTRY_VERIFY(!window);
    QVERIFY(answerer.headlines.isEmpty());

    const Dictionary rows = MyIdentity::ConfigRead();
    QCOMPARE(rows.value("UsersCustomField2").toString(), QString("Member no."));
    // The file keeps switches as the texts "True" and "False", which is why openingChangesNothing
    // feeds the window such texts. Row 1 of the pop-up stands for false.
    QCOMPARE(rows.value("MainWindowVisibility").toString(), QString("False"));
    QCOMPARE(rows.value("AdminEMailAddress").toString(), QString("admin@example.org"));
    const QString log = ReadTextFile(m_home->File("System/AppLog.dat"));
    QVERIFY(log.contains(QStringLiteral("| Info | Software configuration saved successfully (")));
    // Only the changed field is passed on: the map would hold more than the entry for field 2 if
    // unchanged names were pushed too.
    QCOMPARE(mainCaptions, (QMap<int, QString>{{2, "Member no."}}));
    QCOMPARE(labels[1]->text(), QString("Member no."));
    QCOMPARE(labels[0]->text(), QString("Custom field 1"));
    // This window is not the one being closed by the save, so the test deletes it itself. Deleting
    // a pointer that is already null does nothing.
    delete dialog.data();
}

// The Save's commits wait for the disk on a worker: while the worker stands at the file's
// sync the window stays open, the window's thread syncs no file, and a power cut right
// after the window has closed finds the settings saved.
void PreferencesBehaviourTest::saveWaitsForTheDiskAside() {
    FillRequired(App().ConfigDetails);
    QVERIFY(MyIdentity::ConfigSave(true));
    QPointer<WManageConfiguration> window = Open();
    QVERIFY(window);
    window->appearance().TFMailSenderName->setText("Saved aside");
    // Set by the worker thread and read by this one while it waits, hence atomic.
    std::atomic<bool> reached{false};
    QSemaphore held;
    SyncWatch::SetOffThreadDataSyncHook([&] {
        // exchange() returns the old value, so just the first sync waits and later ones pass. The
        // wait has a time limit, so a test that goes wrong before release() does not hold the
        // worker for good.
        if (!reached.exchange(true)) (void)held.tryAcquire(1, TestBudget(10000));
    });
    Answerer answerer({});
    PowerCut::Start(QFileInfo(MyIdentity::SettingsFile()).absolutePath());
    // Sets the counts back right before the click, so syncs made while saving the starting state
    // or opening the window are left out.
    SyncWatch::Reset();
    window->frame().BBSave->click();
    const bool heldAside = QTest::qWaitFor([&] { return reached.load(); }, TestBudget(10000));
    FlushEvents();  // a close would happen now
    // Kept in a variable and checked at the end. A failed check returns at once, and here that
    // would leave the worker held and the hook pointing at locals that no longer exist.
    const bool openWhileHeld = window && window->isVisible();
    held.release();
    QTRY_VERIFY_WITH_TIMEOUT(!window, TestBudget(10000));
    // Recording ends as soon as the window is gone, so the end of the record is the moment the
    // save has been reported as done. That is the moment of the power cut judged below.
    PowerCut::Stop();
    SyncWatch::SetOffThreadDataSyncHook({});
    QVERIFY(heldAside);
    QVERIFY(openWhileHeld);
    QCOMPARE(SyncWatch::OnInstallingThread(), 0);
    QVERIFY(answerer.headlines.isEmpty());
    QVERIFY(ReadTextFile(m_home->File("System/AppLog.dat")).contains("| Info | Software configuration saved successfully ("));
    const QString name = QFileInfo(MyIdentity::SettingsFile()).fileName();
    // Judges one folder as the power cut could have left it. An empty result means the save is
    // intact; any other text is the complaint that goes into the outcome's failures.
    const auto judge = [&name](const QString& folder) -> QString {
        Database db;
        if (!db.Open(QDir(folder).filePath(name), BuiltinKey())) return name + QStringLiteral(" does not open: ") + db.ErrorMessage();
        if (const QString complaint = PowerCut::IntegrityComplaint(db); !complaint.isEmpty()) return complaint;
        // Tells a query that failed from a sender that is really empty, since both would give an
        // empty text.
        bool read = false;
        const QString sender = db.SelectValue(QStringLiteral("SELECT Value FROM Configuration WHERE Label = 'MailSenderName'"), {},
                                              &read).toString();
        if (!read) return QStringLiteral("the settings cannot be read: ") + db.ErrorMessage();
        return sender == u"Saved aside" ? QString() : QStringLiteral("the save is lost (sender \"%1\")").arg(sender);
    };
    QTemporaryDir states;
    const PowerCut::Outcome outcome = PowerCut::StatesAtEnd(states.path(), judge);
    qInfo("%s", qPrintable(PowerCut::Summary(outcome)));
    // Without any state to judge there would be no failures either, and the next check would pass
    // without having tested anything.
    QVERIFY(outcome.states > 0);
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
}

// The window's two tasks on the data files (the reply queue emptied, the scheduler's date
// reset) commit with their waits for the disk on a worker: from the click to the caption
// that says it is done, the window's thread syncs no file, the button stays off while the
// commit waits, and a power cut right after the caption finds the change stored.
void PreferencesBehaviourTest::databaseTasksCommitAside_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("query");  // its value once the change is stored
    QTest::addColumn<QString>("stored");
    QTest::newRow("reply queue emptied") << "MailArchive.db" << "SELECT count(*) FROM CommandMails" << "0";
    QTest::newRow("scheduler date reset") << "Scheduler.db" << "SELECT LastScheduledMailingsExecutionDate FROM Statistics"
                                          << NeverDateTimeText();
}

void PreferencesBehaviourTest::databaseTasksCommitAside() {
    QFETCH(QString, file);
    QFETCH(QString, query);
    QFETCH(QString, stored);
    QDir().mkpath(Paths::Databases());
    // One flag picks the database, the preparation and the button, so the two rows share the rest
    // of the test.
    const bool archive = file == "MailArchive.db";
    Database& db = archive ? App().DBMailArchive : App().DBScheduler;
    QVERIFY(CreateDatabase(file, Paths::Databases() + u'/' + file, BuiltinKey()));
    QVERIFY(db.Open(Paths::Databases() + u'/' + file, BuiltinKey()));
    // Runs on each way out, a failed check included, so the shared database object is closed
    // before the next row opens it.
    const auto closed = qScopeGuard([&db] { db.Close(); });
    if (archive) {
        // Three queued replies, so that the count of 0 expected at the end can only come from the
        // emptying.
        for (int i = 0; i < 3; ++i) QVERIFY(db.Exec("INSERT INTO CommandMails (Identifier) VALUES (?)", {QString::number(i)}));
    } else {
        QVERIFY(db.Exec("UPDATE Statistics SET LastScheduledMailingsExecutionDate = '2026-12-17 00:00:01'"));
        // All three are needed: the reset button is enabled while the scheduler is on, and the
        // window turns the scheduler off if the interval mode is missing.
        App().ConfigDetails.insert("SelfServiceStatus", true);
        App().ConfigDetails.insert("SelfServiceRunAtIntervals", true);
        App().ConfigDetails.insert("ScheduledMailingsStatus", true);
    }
    QPointer<WManageConfiguration> window = Open();
    QVERIFY(window);
    BevelButton* button = archive ? window->selfService().BBCleanCommandMailDatabase : window->selfService().BBResetSchedulerDate;
    // The caption before the click. A different caption later is the sign that the task has
    // reported its end.
    const QString idle = button->text();
    QVERIFY(button->isEnabled());
    // Made after the window has opened and the data is prepared, so the sync it catches is the one
    // the click causes.
    HeldDataSync held;
    Answerer answerer({1});
    PowerCut::Start(Paths::Databases());
    SyncWatch::Reset();
    // The click is queued and runs inside the event loop of the wait below. A direct click() would
    // have to return before the test could start to wait for the held commit.
    QTimer::singleShot(0, button, [button] { button->click(); });
    const bool heldAside = held.WaitUntilHeld();
    FlushEvents();
    // While the commit waits the caption must still be the old one; a new caption now would report
    // a change the disk does not have yet.
    const bool offWhileHeld = !button->isEnabled() && button->text() == idle;
    held.Release();
    QTRY_VERIFY_WITH_TIMEOUT(button->text() != idle && button->isEnabled(), TestBudget(10000));
    PowerCut::Stop();
    // Read before the test queries the database itself, so the count covers the window's work and
    // nothing else.
    const int windowSyncs = SyncWatch::OnInstallingThread();
    QVERIFY(heldAside);
    QVERIFY(offWhileHeld);
    QCOMPARE(windowSyncs, 0);
    QCOMPARE(db.SelectValue(query).toString(), stored);
    const auto judge = [&](const QString& folder) -> QString {
        Database copy;
        if (!copy.Open(QDir(folder).filePath(file), BuiltinKey())) return file + " does not open: " + copy.ErrorMessage();
        if (const QString complaint = PowerCut::IntegrityComplaint(copy); !complaint.isEmpty()) return complaint;
        const QString value = copy.SelectValue(query).toString();
        return value == stored ? QString() : QString("the change is lost (\"%1\")").arg(value);
    };
    QTemporaryDir states;
    const PowerCut::Outcome outcome = PowerCut::StatesAtEnd(states.path(), judge);
    QVERIFY(outcome.states > 0);
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
}

// Saving with mail settings still missing stores the edits: the close that follows (and
// any later one) warns about the missing settings, but never asks to save again.
void PreferencesBehaviourTest::saveWhileIncompleteAsksNoSaveQuestion() {
    Dictionary& settings = App().ConfigDetails;
    // An empty administrator address is what makes the settings incomplete here, so the close
    // question has something to warn about.
    settings.insert("AdminEMailAddress", QString());
    QVERIFY(MyIdentity::ConfigSave(true));
    QPointer<WManageConfiguration> window = Open();
    QVERIFY(window);
    window->appearance().TFMailSenderName->setText("Saved while incomplete");
    {
        // Has one answer, 2 for "ignore". A second question, such as the one about saving, would
        // add a headline and fail the comparison below. It lives in its own block so that it is
        // gone before the loop makes its own.
        Answerer ignore({2});
        window->frame().BBSave->click();
        QTRY_VERIFY(!window);
        QCOMPARE(ignore.headlines, QStringList{SayConfiguration::RequiredFieldsMissingHeadline()});
    }
    QCOMPARE(MyIdentity::ConfigRead().value("MailSenderName").toString(), QString("Saved while incomplete"));
    // Opens and closes twice, to show that the saved edit does not come back as unsaved at a later
    // opening either.
    for (int opening = 0; opening < 2; ++opening) {
        window = Open();
        QVERIFY(window);
        QVERIFY(!window->frame().BBSave->isEnabled());
        Answerer ignore({2});
        window->frame().BBClose->click();
        QTRY_VERIFY(!window);
        QCOMPARE(ignore.headlines, QStringList{SayConfiguration::RequiredFieldsMissingHeadline()});
    }
}

// A Save that stores nothing says so over the window in words, with why, and that the
// window keeps the values (no error window with the engine's line, which the log keeps);
// the window stays with its edits, and so it does when the close question's Save fails.
void PreferencesBehaviourTest::failedSaveKeepsTheWindowAndItsEdits_data() {
    // The log text may be just the start of the engine's line, as in the second row: the test
    // counts occurrences in the log and does not compare whole lines.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("reason");  // the note's first sentence, in the language
    QTest::addColumn<QString>("logged");  // in the log's line of the failure
    QTest::newRow("a failing disk under a system password")
        << "disk" << "" << "The disk reported an error while the settings were written." << "1034: disk I/O error";
    QTest::newRow("a folder in the settings file's place, in German")
        << "folder" << "de"
        << QString::fromUtf8("Die Einstellungsdatei ist beschädigt, oder sie ist keine Einstellungsdatei dieser "
                             "Software.")
        << "26: ";
}

void PreferencesBehaviourTest::failedSaveKeepsTheWindowAndItsEdits() {
    QFETCH(QString, fault);
    QFETCH(QString, language);
    QFETCH(QString, reason);
    QFETCH(QString, logged);
    // The language is in place before the window is made, so the note appears in it. An empty
    // language leaves the texts in English.
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    const auto untranslated = qScopeGuard([] { RemoveTranslations(); });
    FillRequired(App().ConfigDetails);
    const QString file = MyIdentity::SettingsFile();
    const QString security = Paths::Databases() + "/Security.db";
    // Undoes the fault on each way out, failed checks included: the failing sync is switched off,
    // Security.db closed, the security level removed and a folder in the settings file's place
    // deleted. Otherwise the next row would start with the fault still there.
    const auto faultGone = qScopeGuard([&] {
        PowerCut::FailSync(QString(), 0);
        App().DBSecurity.Close();
        App().DataExchange.remove("SecurityLevel");
        if (QFileInfo(file).isDir()) QDir(file).removeRecursively();
    });
    if (fault == "disk") {
        // The mail passwords are kept in Security.db under the system password: the save
        // writes both files in one transaction, and the disk fails that file's sync.
        QDir().mkpath(Paths::Databases());
        QVERIFY(CreateDatabase("Security.db", security, "the system password"));
        QVERIFY(App().DBSecurity.Open(security, "the system password"));
        App().DataExchange.insert("SecurityLevel", "Individual");
    }
    QPointer<WManageConfiguration> window = Open();
    QVERIFY(window);
    window->appearance().TFMailOrganization->setText("Edited");
    if (fault == "disk") {
        // Armed after the window has opened and the edit is made, so that the save meets the
        // fault. It is armed again before the second save, whereas the folder stays in the file's
        // place by itself.
        PowerCut::FailSync("Security.db", 1);
    } else {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
    }
    QStringList errorWindow;
    // Collects what would otherwise appear in an error window. The list must stay empty, because
    // the failure is told by the window's own note.
    MyLog::SetShowHandler([&errorWindow](const QString& message) { errorWindow << message; });
    const auto handlerGone = qScopeGuard([] { MyLog::SetShowHandler({}); });
    const QString failed = QStringLiteral("MyIdentity.ConfigSave: DB engine error... ") + logged;
    // Reads the log anew at each call, so the same expression gives 1 after the first failure and
    // 2 after the second.
    const auto failures = [&] { return ReadTextFile(m_home->File("System/AppLog.dat")).count(failed); };
    DialogueAnswers answers({1});  // "Save settings" at the close question
    window->frame().BBSave->click();
    // The failure is told once the worker has found it; a close would happen by then.
    QTRY_COMPARE_WITH_TIMEOUT(answers.Count("note: "), 1, TestBudget(10000));
    QCOMPARE(failures(), 1);
    FlushEvents();
    // One note and nothing else: pressing Save asks no question, so the prepared answer 1 is still
    // there for the close below.
    QCOMPARE(answers.seen, QStringList{"note: " + WManageConfiguration::SayNotSavedHeadline()});
    QCOMPARE(answers.noteMessages.value(0), WManageConfiguration::SayNotSavedMessage().arg(reason));
    QCOMPARE(answers.noteMisfits, QStringList());
    QVERIFY2(errorWindow.isEmpty(), qPrintable(errorWindow.join('\n')));
    QVERIFY(window && window->isVisible());
    // The edit is still unsaved, so the button must stay on for another try.
    QVERIFY(window->frame().BBSave->isEnabled());
    QCOMPARE(App().ConfigDetails.value("MailOrganization"), QVariant("Edited"));
    // Nothing of it is stored (the folder in the file's place holds nothing to read).
    if (fault == "disk") QVERIFY(MyIdentity::ConfigRead().value("MailOrganization").toString() != "Edited");
    // Saving again from the close question fails the same way: told alike, the window stays.
    if (fault == "disk") PowerCut::FailSync("Security.db", 1);
    window->close();
    QTRY_COMPARE_WITH_TIMEOUT(answers.Count("note: "), 2, TestBudget(10000));
    // Entry 0 is the first note. The close adds the question, which is answered with "save", and
    // then the second note from the save that fails.
    QCOMPARE(answers.seen.value(1), "question: " + SayConfiguration::SaveChangesHeadline());
    QCOMPARE(answers.noteMessages.value(1), answers.noteMessages.value(0));
    QCOMPARE(failures(), 2);
    FlushEvents();
    QVERIFY2(errorWindow.isEmpty(), qPrintable(errorWindow.join(u'\n')));
    QVERIFY(window && window->isVisible());
    QVERIFY(window->frame().BBSave->isEnabled());
}

void PreferencesBehaviourTest::configurationStatusMarksMenuAndButton() {
    QString buttonCaption;
    PreferencesHooks::SetPreferencesButtonCaption = [&](const QString& caption) { buttonCaption = caption; };
    QAction* item = MenuBarMain::instance().Item("MIMyPreferences");
    MarkConfigurationStatus();
    // The fresh home has no required settings, so both captions start with the cross.
    QCOMPARE(item->text(), kCross + "Preferences...");
    QCOMPARE(buttonCaption, kCross + "Preferences...");
    // Emptiness alone: an address an indicator rejects counts as present.
    FillRequired(App().ConfigDetails);
    App().ConfigDetails.insert("AdminEMailAddress", "not an address");
    // With the menus off the two captions part: the button goes on to the check mark while the
    // menu item keeps its cross. Turning them on does not update the item by itself; the test
    // marks again before it expects the new text.
    MenuBarMain::instance().SetMenusEnabled(false);
    MarkConfigurationStatus();
    QCOMPARE(item->text(), kCross + "Preferences...");  // a switched-off menu keeps its text
    QCOMPARE(buttonCaption, kCheck + "Preferences...");
    MenuBarMain::instance().SetMenusEnabled(true);
    MarkConfigurationStatus();
    QCOMPARE(item->text(), kCheck + "Preferences...");
}

void PreferencesBehaviourTest::newsletterAndPasswordButtons() {
    App().ConfigDetails.insert("MakerWebsiteHost", "maker.example");
    QList<QUrl> opened;
    // The opener is static and so shared by all windows. It is kept here and put back at the end.
    const auto previous = WManageConfiguration::UrlOpener;
    // Collects the address instead of opening a browser.
    WManageConfiguration::UrlOpener = [&](const QUrl& url) { opened << url; };
    WManageConfiguration* window = Open();
    QVERIFY(window);
    window->frame().TabPanel1->setCurrentIndex(3);
    window->global().BBNewsletter->click();
    QCOMPARE(opened, QList<QUrl>{QUrl("https://maker.example/Newsletter/")});
    // Pressing a button that only opens a page is not an edit.
    QVERIFY(!window->frame().BBSave->isEnabled());
    // The note beside a button turns blue while the pointer is over the button.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent() delivers at once, so the colour can be read on the next line. It does not take
    // the event over, which is why the same object can serve the second button below.
    QApplication::sendEvent(window->global().BBNewsletter, &enter);
    QCOMPARE(window->global().LNewsletter->palette().color(QPalette::WindowText), QColor(0x16, 0x3E, 0xFF));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window->global().BBNewsletter, &leave);
    QCOMPARE(window->global().LNewsletter->palette().color(QPalette::WindowText), QColor(0x60, 0x60, 0x60));
    // Pointing at the newsletter button must not have coloured the other button's note.
    QCOMPARE(window->global().LPasswordProtection->palette().color(QPalette::WindowText), QColor(0x60, 0x60, 0x60));
    QApplication::sendEvent(window->global().BBPasswordProtection, &enter);
    QCOMPARE(window->global().LPasswordProtection->palette().color(QPalette::WindowText), QColor(0x16, 0x3E, 0xFF));
    WManageConfiguration::UrlOpener = previous;
}

// Creates the QApplication the widgets need and runs the slots. Because the Q_OBJECT class stands
// in this source file, its generated .moc has to be included after it.
QTEST_MAIN(PreferencesBehaviourTest)
#include "preferences_behaviour_test.moc"
