// The preferences window as it is built: every control of its tables in place, every
// handler under its name, the frame, the page marks, and pictures of the four pages.
#include "preferences/PreferencesFixture.h"

#include "menus/MenuBarMain.h"
#include "windowing/ControlTable.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>

using namespace PreferencesFixture;

namespace {
// The controls and background objects, in the order of the window's accessors.
const QStringList kAccessors = {
    "BBClose", "BBSave", "BBTasks", "TabPanel1", "TFPOPServerAddress", "TFPOPPassword", "TFPOPUserName",
    "LPOPAuthentication", "PMPOPConnectionMethod", "TFPOPPort", "TFSMTPServerAddress", "TFSMTPPassword",
    "LTFSMTPUserName", "CSignTFSMTPUserName", "TFSMTPUserName", "LTFSMTPAuthentication", "LSMTPConnection",
    "PMSMTPConnectionMethod", "TFSMTPPort", "LTFSMTPServerAddress", "CSignTFSMTPServerAddress",
    "CSignSMTPConnection", "CSignSMTPAuthentication", "LTab1Section3", "BBCheckConnectionPOP",
    "LPOPConnection", "CSignPOPConnection", "CSignTFPOPServerAddress", "LTFPOPServerAddress", "LTFPOPUserName",
    "CSignTFPOPUserName", "CSignPOPAuthentication", "LTab0Section1", "CSignCBUpdateAutoSearch",
    "CBUpdateAutoSearch", "BBNewsletter", "LNewsletter", "LTab0Section3", "PMDatabaseBackupInterval",
    "LPMDatabaseBackupInterval", "CSignPMDatabaseBackupInterval", "PMMailArchiveCleanup",
    "LPMMailArchiveCleanup", "CSignPMMailArchiveCleanup", "Tab0Rectangle1", "BBRestoreBackup1",
    "BBRestoreBackup2", "BBRestoreBackup3", "LTab2Section2", "LTFMailFromAddress", "CSignTFMailFromAddress",
    "TFMailFromAddress", "PMMailPriority", "LPMMailPriority", "CSignPMMailPriority", "PMPOPAuthenticationType",
    "LTab2Section3", "LTab0Section4", "TFMailOrganization", "CSignTFMailOrganization", "LTFMailOrganization",
    "CBSelfServiceRunAtStartup", "PMSelfServiceInterval", "CBSelfServiceStatus", "CBSelfServiceRunAtIntervals",
    "CSignSelfServiceStatus", "LTab3Section1", "BBCheckConnectionSMTP", "TFCustomField1",
    "LTFUsersCustomField1", "CSignTFUsersCustomField1", "CSignTFUsersCustomField2", "TFCustomField2",
    "LTFUsersCustomField2", "LTFUsersCustomField3", "LTab3Section2", "TFCustomField4", "LTFUsersCustomField4",
    "CSignTFUsersCustomField4", "CSignTFUsersCustomField5", "TFCustomField5", "LTFUsersCustomField5",
    "TFCustomField6", "LTFUsersCustomField6", "CSignTFUsersCustomField6", "CSignTFUsersCustomField3",
    "TFCustomField3", "PMRemoteListActionAuthenticationPeriod", "CSignPMRemoteListActionAuthenticationPeriod",
    "LPMRemoteListActionAuthenticationPeriod", "CSignCBKeepUsersWithoutSubscriptions",
    "CBKeepUsersWithoutSubscriptions", "LLBDeclinedMailDomains", "BBDeclinedMailDomainsAdd",
    "BBDeclinedMailDomainsDelete", "LBDeclinedMailDomains", "CSignLBDeclinedMailDomains",
    "CSignCBAllowProfileAccess", "CBAllowProfileAccess", "BBCheckConnectionPOPCancel",
    "BBCheckConnectionSMTPCancel", "LTFSystemMailAccountAddress", "CSignTFSystemMailAccountAddress",
    "TFSystemMailAccountAddress", "LTab3Section3", "CBSchedulerStatus", "CSignSchedulerStatus", "LScheduler",
    "LTab1Section1", "TFCopiesOfCommandMailRepliesRecipient", "CSignCBSendCopiesOfCommandMailReplies",
    "CBSendCopiesOfCommandMailReplies", "LTab1Section2", "CBDeleteUnreliableUsers",
    "CSignCBDeleteUnreliableUsers", "BBCleanMailAccount", "BBCleanMailAccountCancel",
    "BBCleanCommandMailDatabase", "TFMailSenderName", "CSignTFMailSenderName", "LTFMailSenderName",
    "CBStrictSecurity", "CSignCBStrictSecurity", "CBReliableWANCheck", "CSignCBReliableWANCheck",
    "LTab0Section2", "LSenderEMailAddressNote", "Tab0MyLine1", "Tab0MyLine2", "Tab0MyLine3", "Tab0MyLine4",
    "Tab1MyLine1", "Tab1MyLine2", "Tab1MyLine3", "Tab2MyLine2", "Tab2MyLine3", "Tab3MyLine1", "Tab3MyLine2",
    "TAb3MyLine3", "BBPasswordProtection", "LPasswordProtection", "LPMMainWindowState",
    "CSignPMMainWindowState", "PMMainWindowState", "CBCustomField1AdminOnly", "CBCustomField2AdminOnly",
    "CBCustomField3AdminOnly", "CBCustomField4AdminOnly", "CBCustomField5AdminOnly", "CBCustomField6AdminOnly",
    "LTAMessageHeader", "CSignTAMessageHeader", "TAMessageHeader", "LMessageHeader", "LSystemMailAccountNote",
    "CSignTFAdminEMailAddress", "TFAdminEMailAddress", "LTFAdminEMailAddress", "LTab2Section1",
    "LAdminEMailAddressNote", "Tab2MyLine1", "LDeclinedMailDomains", "BBResetSchedulerDate",
    "PMSMTPAuthenticationMethod", "CSignPMCouponCodeStyle", "PMCouponCodeStyle", "LPMCouponCodeStyle",
    "LTFMailReplyToAddress", "CSignTFMailReplyToAddress", "TFMailReplyToAddress", "TAPrintConfigHelper",
    "TimerModificationCounter"};
// The order matters here: namesAndBackgroundObjects builds its own list of the same seven objects
// and compares the two index by index. TimerModificationCounter is not among them; it stands at
// the end of kAccessors instead and has its interval checked separately.
const QStringList kBackground = {"ThreadCheckConnection", "TimerThreadCheckConnection", "SocketReceiveMail",
                                 "SocketSendMail", "TimerThreadCleanMailAccount", "ThreadCleanMailAccount",
                                 "SocketCleanMailAccount"};

// Every handler of the window and of its pages' controllers.
const QStringList kHandlers = {
    "BBClose_Action", "BBSave_Action", "BBTasks_Action", "BBTasks_Open", "TabPanel1_Change",
    "TFPOPServerAddress_Open", "TFPOPServerAddress_TextChange", "TFPOPPassword_Open",
    "TFPOPPassword_TextChange", "TFPOPUserName_Open", "TFPOPUserName_TextChange",
    "PMPOPConnectionMethod_Change", "PMPOPConnectionMethod_Open", "TFPOPPort_Open", "TFPOPPort_TextChange",
    "TFSMTPServerAddress_Open", "TFSMTPServerAddress_TextChange", "TFSMTPPassword_Open",
    "TFSMTPPassword_TextChange", "CSignTFSMTPUserName_Paint", "TFSMTPUserName_Open",
    "TFSMTPUserName_TextChange", "PMSMTPConnectionMethod_Change", "PMSMTPConnectionMethod_Open",
    "TFSMTPPort_Open", "TFSMTPPort_TextChange", "CSignTFSMTPServerAddress_Paint", "CSignSMTPConnection_Paint",
    "CSignSMTPAuthentication_Paint", "BBCheckConnectionPOP_Action", "CSignPOPConnection_Paint",
    "CSignTFPOPServerAddress_Paint", "CSignTFPOPUserName_Paint", "CSignPOPAuthentication_Paint",
    "CSignCBUpdateAutoSearch_Paint", "CBUpdateAutoSearch_Open", "CBUpdateAutoSearch_Action",
    "BBNewsletter_Action", "BBNewsletter_MouseEnter", "BBNewsletter_MouseExit",
    "PMDatabaseBackupInterval_Change", "PMDatabaseBackupInterval_Open", "CSignPMDatabaseBackupInterval_Paint",
    "PMMailArchiveCleanup_Change", "PMMailArchiveCleanup_Open", "CSignPMMailArchiveCleanup_Paint",
    "BBRestoreBackup1_Action", "BBRestoreBackup2_Action", "BBRestoreBackup3_Action",
    "CSignTFMailFromAddress_Paint", "TFMailFromAddress_Open", "TFMailFromAddress_TextChange",
    "PMMailPriority_Change", "PMMailPriority_Open", "CSignPMMailPriority_Paint",
    "PMPOPAuthenticationType_Change", "PMPOPAuthenticationType_Open", "TFMailOrganization_Open",
    "TFMailOrganization_TextChange", "CSignTFMailOrganization_Paint", "CBSelfServiceRunAtStartup_Open",
    "CBSelfServiceRunAtStartup_Action", "PMSelfServiceInterval_Change", "PMSelfServiceInterval_Open",
    "CBSelfServiceStatus_Open", "CBSelfServiceStatus_Action", "CBSelfServiceRunAtIntervals_Open",
    "CBSelfServiceRunAtIntervals_Action", "CSignSelfServiceStatus_Paint", "BBCheckConnectionSMTP_Action",
    "TFCustomField1_Open", "TFCustomField1_TextChange", "CSignTFUsersCustomField1_Paint",
    "CSignTFUsersCustomField2_Paint", "TFCustomField2_Open", "TFCustomField2_TextChange",
    "TFCustomField4_Open", "TFCustomField4_TextChange", "CSignTFUsersCustomField4_Paint",
    "CSignTFUsersCustomField5_Paint", "TFCustomField5_Open", "TFCustomField5_TextChange",
    "TFCustomField6_Open", "TFCustomField6_TextChange", "CSignTFUsersCustomField6_Paint",
    "CSignTFUsersCustomField3_Paint", "TFCustomField3_Open", "TFCustomField3_TextChange",
    "PMRemoteListActionAuthenticationPeriod_Change", "PMRemoteListActionAuthenticationPeriod_Open",
    "CSignPMRemoteListActionAuthenticationPeriod_Paint", "CSignCBKeepUsersWithoutSubscriptions_Paint",
    "CBKeepUsersWithoutSubscriptions_Open", "CBKeepUsersWithoutSubscriptions_Action",
    "BBDeclinedMailDomainsAdd_Action", "BBDeclinedMailDomainsDelete_Action", "LBDeclinedMailDomains_Change",
    "LBDeclinedMailDomains_Open", "CSignLBDeclinedMailDomains_Paint", "CSignCBAllowProfileAccess_Paint",
    "CBAllowProfileAccess_Action", "CBAllowProfileAccess_Open", "BBCheckConnectionPOPCancel_Action",
    "BBCheckConnectionSMTPCancel_Action", "CSignTFSystemMailAccountAddress_Paint",
    "TFSystemMailAccountAddress_Open", "TFSystemMailAccountAddress_TextChange", "CBSchedulerStatus_Open",
    "CBSchedulerStatus_Action", "CSignSchedulerStatus_Paint", "TFCopiesOfCommandMailRepliesRecipient_Open",
    "TFCopiesOfCommandMailRepliesRecipient_TextChange", "CSignCBSendCopiesOfCommandMailReplies_Paint",
    "CBSendCopiesOfCommandMailReplies_Open", "CBSendCopiesOfCommandMailReplies_Action",
    "CBDeleteUnreliableUsers_Action", "CBDeleteUnreliableUsers_Open", "CSignCBDeleteUnreliableUsers_Paint",
    "BBCleanMailAccount_Action", "BBCleanMailAccountCancel_Action", "BBCleanCommandMailDatabase_Action",
    "TFMailSenderName_Open", "TFMailSenderName_TextChange", "CSignTFMailSenderName_Paint",
    "CBStrictSecurity_Action", "CBStrictSecurity_Open", "CSignCBStrictSecurity_Paint",
    "CBReliableWANCheck_Open", "CBReliableWANCheck_Action", "CSignCBReliableWANCheck_Paint",
    "BBPasswordProtection_Action", "BBPasswordProtection_MouseEnter", "BBPasswordProtection_MouseExit",
    "CSignPMMainWindowState_Paint", "PMMainWindowState_Change", "PMMainWindowState_Open",
    "CBCustomField1AdminOnly_Action", "CBCustomField1AdminOnly_Open", "CBCustomField2AdminOnly_Action",
    "CBCustomField2AdminOnly_Open", "CBCustomField3AdminOnly_Action", "CBCustomField3AdminOnly_Open",
    "CBCustomField4AdminOnly_Action", "CBCustomField4AdminOnly_Open", "CBCustomField5AdminOnly_Action",
    "CBCustomField5AdminOnly_Open", "CBCustomField6AdminOnly_Action", "CBCustomField6AdminOnly_Open",
    "CSignTAMessageHeader_Paint", "TAMessageHeader_TextChange", "TAMessageHeader_Open",
    "CSignTFAdminEMailAddress_Paint", "TFAdminEMailAddress_Open", "TFAdminEMailAddress_TextChange",
    "BBResetSchedulerDate_Action", "PMSMTPAuthenticationMethod_Change", "PMSMTPAuthenticationMethod_Open",
    "CSignPMCouponCodeStyle_Paint", "PMCouponCodeStyle_Change", "PMCouponCodeStyle_Open",
    "CSignTFMailReplyToAddress_Paint", "TFMailReplyToAddress_Open", "TFMailReplyToAddress_TextChange",
    "ThreadCheckConnection_Run", "TimerThreadCheckConnection_Action", "SocketReceiveMail_ServerError",
    "SocketReceiveMail_LoginSuccessful", "SocketSendMail_ConnectionEstablished", "SocketSendMail_Error",
    "SocketSendMail_MailSent", "SocketSendMail_MessageSent", "SocketSendMail_ServerError",
    "TimerThreadCleanMailAccount_Action", "ThreadCleanMailAccount_Run", "SocketCleanMailAccount_ServerError",
    "SocketCleanMailAccount_LoginSuccessful", "SocketCleanMailAccount_MessageCount",
    "SocketCleanMailAccount_MessageDeleted", "TimerModificationCounter_Action"};

// Turns the kind given in a table row into the name QMetaObject::className() reports, which
// includes the namespace. "MyLine" becomes "MyStaticBasisTools::MyLine", while a kind such as
// "CheckBox" passes through unchanged. Another control class inside a namespace would need its own
// case here.
QString ClassOf(const char* kind) {
    return QString::fromLatin1(kind) == u"MyLine" ? QStringLiteral("MyStaticBasisTools::MyLine")
                                                   : QString::fromLatin1(kind);
}
}  // namespace

// Qt Test runs the private slots as tests, in the order they are declared, with init() before and
// cleanup() after each one. The tests therefore share no window: each opens its own with Open()
// and may leave it open at the end.
class PreferencesWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new home for each test keeps settings stored by one, such as the invalid sender address
    // saved in pageMarksOnOpeningAndTabChange, from showing up in the next.
    void init() { m_home = FreshHome(); }
    // A failed QVERIFY or QCOMPARE returns from the test at once, so closing the window is left to
    // this slot, which runs after a failure too. The window goes before the home, so that it never
    // outlives the home it was opened in.
    void cleanup() {
        CloseWithoutQuestions();
        m_home.reset();
    }
    void everyRowIsPlacedAsItsTableSays();
    void namesAndBackgroundObjects();
    void initialStatesOfTheForm();
    void everyHandlerUnderItsName();
    void frameAndSingleInstance();
    void pageMarksOnOpeningAndTabChange();
    void screenshotsOfTheFourPages();

private:
    // Owned from init() to cleanup(); empty between two tests.
    std::unique_ptr<TestHome> m_home;
};

// Takes the control tables as the specification and looks up the live widget for each row,
// comparing class, parent, position, tab index and caption. A wrong row and a wrongly built
// control both show up here as a mismatch.
void PreferencesWindowTest::everyRowIsPlacedAsItsTableSays() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    QWidget* contents = window->centralWidget();
    TabPanel* panel = window->frame().TabPanel1;
    // Counted so that the checks in the loop cannot pass by running over too few rows; the total
    // is compared after the loop.
    int rows = 0;
    for (const QList<ControlSpec>* table : WManageConfiguration::Tables()) {
        for (const ControlSpec& row : *table) {
            ++rows;
            const QString name = QString::fromLatin1(row.name);
            // findChild() searches the whole tree below the window, so a control on a tab page or
            // lying on another control is found by name as well. The name is passed to QVERIFY2
            // because the failing row could not be told from the line alone.
            auto* control = window->findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            // className() gives the most derived class that has a Q_OBJECT macro, so a control
            // built as a mere base class or as a subclass of the kind fails, where a qobject_cast
            // would let the subclass through.
            QCOMPARE(QString::fromLatin1(control->metaObject()->className()), ClassOf(row.kind));
            // Parent and page.
            const QString parent = QString::fromLatin1(row.parent);
            // The parent column has three forms: "window" for the central widget, "TabPanel1:"
            // with a page number, or else the object name of another control.
            if (parent == u"window") {
                QCOMPARE(control->parentWidget(), contents);
            } else if (parent.startsWith(u"TabPanel1:")) {
                // Pages are numbered from 1 in the tables and from 0 in the panel: "TabPanel1:3"
                // splits at the colon, gives 3, and so asks for widget(2).
                QWidget* page = panel->widget(parent.section(u':', 1).toInt() - 1);
                QCOMPARE(control->parentWidget(), page);
            } else {
                // Only the name of the direct parent is compared, which covers controls lying on
                // another control, such as the two domain list buttons on their label.
                QCOMPARE(control->parentWidget()->objectName(), parent);
            }
            // Window coordinates at the design size, whatever the parent.
            QCOMPARE(ControlTable::DesignRect(control), row.geometry);
            // The geometry in a row is relative to the contents, while a widget's own geometry()
            // is relative to its parent, so the top left corner is mapped up to the contents
            // first. The line above compares what ControlTable holds as the design rectangle; this
            // one compares where the widget really is.
            QCOMPARE(QRect(control->mapTo(contents, QPoint(0, 0)), control->size()), row.geometry);
            QCOMPARE(control->property("ondreloTabIndex").toInt(), row.tabIndex);
            // The English caption (no translation is installed).
            if (*row.textKey && !QString::fromLatin1(row.textKey).contains(u'|')) {
                // Rows without a text key, or with a "|" in it, skip the caption check. Some
                // captions that the window sets itself are compared after the loop.
                const QString english = QString::fromUtf8(row.text);
                // The casts give null for other kinds of control, so a text field or a popup menu
                // passes without a caption check even when its row has a text key.
                if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), english);
                if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), english);
            }
        }
    }
    // A row added to or removed from a table needs this number changed, and the name added to or
    // removed from kAccessors as well, or namesAndBackgroundObjects fails.
    QCOMPARE(rows, 171);
    // Texts the window sets itself.
    QCOMPARE(window->selfService().BBDeclinedMailDomainsAdd->text(), QString("+"));
    QCOMPARE(window->selfService().BBDeclinedMailDomainsDelete->text(), QString("-"));
    // The line break is part of the expected text, so the label must hold the sentence as two
    // fixed lines and not rely on wrapping.
    QCOMPARE(window->global().LNewsletter->text(),
             QString("Stay current with news about Velmora - subscribe to our newsletter !\n"
                     "Please visit our website for details."));
    QCOMPARE(window->appearance().LMessageHeader->text(), QString("Format: Name=Value<CR> (one pair per line)"));
    QCOMPARE(window->selfService().BBResetSchedulerDate->text(),
             QString::fromUtf8("Reset last execution date of scheduled mailings\u2026"));
    QCOMPARE(window->appearance().LTFMailReplyToAddress->text(), QString("Reply-to address"));
    // The two buttons of the domain list lie on their label, at its right end.
    QCOMPARE(window->selfService().BBDeclinedMailDomainsDelete->geometry(), QRect(238, 0, 20, 18));
}

// Compares three sources of names with one another: the accessor list above, the rows of the
// tables, and the names the window itself can look up. After that it checks the state, name and
// parent of the background objects.
void PreferencesWindowTest::namesAndBackgroundObjects() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    QStringList tableNames;
    for (const QList<ControlSpec>* table : WManageConfiguration::Tables())
        for (const ControlSpec& row : *table) tableNames << QString::fromLatin1(row.name);
    QStringList expected = kAccessors;
    // The timer is the one accessor in the list that has no table row, so it is taken out before
    // the comparison.
    expected.removeOne("TimerModificationCounter");
    // Compared as sets because the accessors and the tables list the controls in different orders.
    QCOMPARE(QSet<QString>(tableNames.begin(), tableNames.end()), QSet<QString>(expected.begin(), expected.end()));
    // The window knows by name each control of its tables and nothing else: its
    // background objects are typed members, found without a name.
    const QStringList names = window->Controls().Names();
    QCOMPARE(QSet<QString>(names.begin(), names.end()), QSet<QString>(tableNames.begin(), tableNames.end()));
    // Sets hide duplicates. If one name stood in two rows and the window kept it once, the sets
    // would still be equal, but the window's list would be one shorter than the list of rows.
    QCOMPARE(names.size(), tableNames.size());

    // The background objects exist, idle, under their names.
    QVERIFY(window->ThreadCheckConnection() && !window->ThreadCheckConnection()->IsRunning());
    // The pointer is tested first, so a missing object gives a failed check and not a crash on the
    // call to IsRunning().
    QVERIFY(window->ThreadCleanMailAccount() && !window->ThreadCleanMailAccount()->IsRunning());
    QVERIFY(window->SocketReceiveMail() && window->SocketCleanMailAccount() && window->SocketSendMail());
    QVERIFY(!window->SocketSendMail()->IsConnected());
    for (QTimer* timer : {window->TimerThreadCheckConnection(), window->TimerThreadCleanMailAccount()}) {
        QVERIFY(timer);
        // The two thread timers must be set to 100 ms but not yet running, since no connection
        // check or mail account cleaning has been started on a window just opened.
        QCOMPARE(timer->interval(), 100);
        QVERIFY(!timer->isActive());
    }
    // Only the interval is checked for this timer; whether it is running is left open.
    QCOMPARE(window->TimerModificationCounter()->interval(), 2000);
    // Keep this in the same order as kBackground, because the loop below pairs the two by index.
    const QList<QObject*> background = {window->ThreadCheckConnection(),       window->TimerThreadCheckConnection(),
                                        window->SocketReceiveMail(),           window->SocketSendMail(),
                                        window->TimerThreadCleanMailAccount(), window->ThreadCleanMailAccount(),
                                        window->SocketCleanMailAccount()};
    // Comes before the loop on purpose: a mismatch ends the test here, so kBackground[i] is never
    // read past its end.
    QCOMPARE(background.size(), kBackground.size());
    for (qsizetype i = 0; i < background.size(); ++i) {
        QCOMPARE(background[i]->objectName(), kBackground[i]);
        // Being children of the window, these objects are deleted together with it by Qt's parent
        // ownership and need no deletion of their own.
        QCOMPARE(background[i]->parent(), window);
    }
    // The form has been filled: changes count from now on.
    QVERIFY(window->FlagModificationCounter);
}

// Goes through the table rows again, this time for the enabled and checked states. The two sets
// list the exceptions, so a control missing from a set is tested as well: it must be enabled, or
// its box unticked.
void PreferencesWindowTest::initialStatesOfTheForm() {
    // Stored values equal to the form's own: what shows is the form as designed.
    Dictionary& settings = App().ConfigDetails;
    // The settings are written before Open() because the window fills its form from them while
    // opening. The keys are not always the control names: StrictSecurityRules, for instance,
    // belongs to the box CBStrictSecurity.
    for (const char* on : {"SelfServiceStatus", "SelfServiceRunAtStartup", "SelfServiceRunAtIntervals",
                           "StrictSecurityRules", "KeepUsersWithoutSubscriptions", "UpdateAutoSearch"})
        settings.insert(on, true);
    // ForwardAllMails stands for the copies switch, CBSendCopiesOfCommandMailReplies. With it off,
    // the recipient field TFCopiesOfCommandMailRepliesRecipient is expected to be disabled.
    for (const char* off : {"ScheduledMailingsStatus", "AllowProfileAccess", "DeleteUnreliableUsers",
                            "ForwardAllMails", "ReliableWANCheck"})
        settings.insert(off, false);
    WManageConfiguration* window = Open();
    QVERIFY(window);
    // BBSave belongs here because filling the form must not count as a change by the user.
    const QSet<QString> disabled = {"BBSave", "BBCheckConnectionPOPCancel", "BBCheckConnectionSMTPCancel",
                                    "BBCleanMailAccountCancel", "BBDeclinedMailDomainsDelete",
                                    "TFCopiesOfCommandMailRepliesRecipient", "BBResetSchedulerDate",
                                    "BBRestoreBackup1", "BBRestoreBackup2", "BBRestoreBackup3",
                                    // Self-service is on, so the copies switch is enabled; profile
                                    // access is off, so the six internal-use boxes are not.
                                    "CBCustomField1AdminOnly", "CBCustomField2AdminOnly", "CBCustomField3AdminOnly",
                                    "CBCustomField4AdminOnly", "CBCustomField5AdminOnly", "CBCustomField6AdminOnly"};
    // The six CustomField boxes appear in both sets: they are ticked although no value is inserted
    // for them above, and disabled at the same time. Being disabled does not clear a tick.
    const QSet<QString> checked = {"CBSelfServiceStatus", "CBSelfServiceRunAtStartup", "CBSelfServiceRunAtIntervals",
                                   "CBStrictSecurity", "CBKeepUsersWithoutSubscriptions", "CBUpdateAutoSearch",
                                   "CBCustomField1AdminOnly", "CBCustomField2AdminOnly", "CBCustomField3AdminOnly",
                                   "CBCustomField4AdminOnly", "CBCustomField5AdminOnly", "CBCustomField6AdminOnly"};
    for (const QList<ControlSpec>* table : WManageConfiguration::Tables()) {
        for (const ControlSpec& row : *table) {
            const QString name = QString::fromLatin1(row.name);
            auto* control = window->findChild<QWidget*>(name);
            // isEnabled() is also false when a parent is disabled, so disabling a control that
            // carries others would make those fail here under their own names.
            QVERIFY2(control->isEnabled() != disabled.contains(name), qPrintable(name));
            // Only the check boxes are compared with the checked set; for other kinds the cast
            // gives null.
            if (auto* box = qobject_cast<CheckBox*>(control))
                QVERIFY2(box->isChecked() == checked.contains(name), qPrintable(name));
        }
    }
    QVERIFY(!window->frame().TAPrintConfigHelper->isVisible());
    QCOMPARE(window->frame().TAPrintConfigHelper->focusPolicy(), Qt::NoFocus);
    // font().family() returns the family that was asked for, not the one the system found, so this
    // holds on a machine without Courier New too.
    QCOMPARE(window->frame().TAPrintConfigHelper->font().family(), QString("Courier New"));
    QCOMPARE(window->server().TFPOPPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(window->server().TFSMTPPassword->echoMode(), QLineEdit::Password);
    QVERIFY(window->frame().BBTasks->menu());
    QCOMPARE(window->frame().TabPanel1->currentIndex(), 0);
    QCOMPARE(window->selfService().LLBDeclinedMailDomains->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// Reads the handlers from Qt's meta-objects and compares them with kHandlers in both directions,
// so a handler that was renamed, forgotten or added without being listed fails the test.
void PreferencesWindowTest::everyHandlerUnderItsName() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    // The window's own handlers and those of its pages' controllers.
    QStringList own;
    QList<QObject*> owners = {window};
    // The handlers are spread over the window and the controllers of its pages, and only all of
    // them together make up the list.
    owners += window->Sections();
    for (const QObject* owner : std::as_const(owners)) {
        const QMetaObject* meta = owner->metaObject();
        // Starting at methodOffset() leaves out what is inherited, such as the slots of QWidget.
        // Signals are then dropped by their type. Slots and Q_INVOKABLE methods remain, so even a
        // helper declared as a slot in one of these classes has to be listed in kHandlers.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Slot || method.methodType() == QMetaMethod::Method)
                own << QString::fromLatin1(method.name());
        }
    }
    QCOMPARE(QSet<QString>(own.begin(), own.end()), QSet<QString>(kHandlers.begin(), kHandlers.end()));
    // The set comparison would miss a name that occurs twice, for example the same handler in two
    // controllers, or a slot with a default argument, which moc records once for each way to call
    // it.
    QCOMPARE(own.size(), kHandlers.size());
    // Labels, lines, the frame and the print area bind nothing.
    for (const QString& handler : kHandlers) {
        // Cuts off the event after the last underscore: "TFPOPPort_TextChange" gives "TFPOPPort".
        const QString control = handler.section(u'_', 0, -2);
        // Labels begin with L, but so do list boxes with LB, which may have handlers:
        // "LBDeclinedMailDomains" is accepted, while "LTFMailFromAddress" and
        // "LLBDeclinedMailDomains" would fail.
        QVERIFY2(!(control.startsWith(u'L') && !control.startsWith(u"LB")) && !control.contains(u"MyLine") && control != u"Tab0Rectangle1" &&
                     control != u"TAPrintConfigHelper",
                 qPrintable(handler));
    }
}

void PreferencesWindowTest::frameAndSingleInstance() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Ondrelo | My Preferences"));
    // This is the size of the contents alone; the menu bar and the window frame come on top of it.
    QCOMPARE(window->centralWidget()->size(), QSize(700, 652));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(0xE8, 0xE8, 0xE8));
    // The shared menus.
    QStringList menus;
    for (QAction* action : window->menuBar()->actions()) menus << action->text();
    // The expected number is taken from the shared menu bar, so a menu added there needs no change
    // in this test.
    QCOMPARE(menus.size(), MenuBarMain::instance().MenuNames().size());
    // One window at a time; it is found open and visible.
    QCOMPARE(WManageConfiguration::instance(), window);
    // A second call while the window is open must reuse it: the pointer found afterwards is still
    // the same one.
    WManageConfiguration::ShowWindow();
    QCOMPARE(WManageConfiguration::openWindow(), window);
    QVERIFY(WManageConfiguration::IsOpenAndVisible());
    // A hidden window still exists but does not count as open and visible. Closing it goes
    // further, and openWindow() must then return null; the local pointer is not used again after
    // that.
    window->hide();
    QVERIFY(!WManageConfiguration::IsOpenAndVisible());
    CloseWithoutQuestions();
    QVERIFY(!WManageConfiguration::IsOpenAndVisible());
    QVERIFY(!WManageConfiguration::openWindow());
}

// A page's caption starts with a cross while something required on it is missing or invalid, and
// with a check mark otherwise. The test follows the marks through a first start, a complete setup,
// a wrong entry, and that entry after saving and reopening.
void PreferencesWindowTest::pageMarksOnOpeningAndTabChange() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    TabPanel* panel = window->frame().TabPanel1;
    const QStringList firstStart = {QString::fromUtf8("\u2718 Server Settings"), QString::fromUtf8("\u2718 Appearance"),
                                    QString::fromUtf8("\u2714 Self-Service"),
                                    QString::fromUtf8("\u2714 Global Preferences")};
    for (int tab = 0; tab < 4; ++tab) QCOMPARE(panel->tabText(tab), firstStart[tab]);
    // The eight empty required settings, and the server indicators' own verdicts on
    // the methods, ports and POP authentication type, which are filled.
    QCOMPARE(window->MissingElements.size(), 13);
    // The number before the dot is the page counted from 1, so "1." is the server page at tab
    // index 0 and "2." the appearance page at index 1.
    QCOMPARE(window->MissingElements.value("1.POPPort"), false);
    CloseWithoutQuestions();

    // The settings are filled between closing and opening, because a window that is already open
    // would not show them.
    FillRequired(App().ConfigDetails);
    window = Open();
    QVERIFY(window);
    // The earlier panel belonged to the closed window, so the pointer has to be fetched again.
    panel = window->frame().TabPanel1;
    for (int tab = 0; tab < 4; ++tab) QVERIFY(panel->tabText(tab).startsWith(QString::fromUtf8("\u2714 ")));
    // An invalid sender address typed turns its sign red at once; the page's caption
    // follows at the next change of page, and marks the page from the opening once the
    // address is saved.
    panel->setCurrentIndex(1);
    // QLineEdit emits textChanged for setText() as it does for typing, so the field's change
    // handler runs before the next line.
    window->appearance().TFMailFromAddress->setText("a@b");
    QVERIFY(window->MissingElements.value("2.MailFromAddress"));
    QCOMPARE(panel->tabText(1), QString::fromUtf8("\u2714 Appearance"));
    panel->setCurrentIndex(2);
    QCOMPARE(panel->tabText(1), QString::fromUtf8("\u2718 Appearance"));
    // A QPointer becomes null when its object is deleted, so the end of the window can be watched
    // without touching a dangling pointer.
    QPointer<WManageConfiguration> saving = window;
    // Has to exist before the click, since the question comes up while the save is being handled
    // and needs an answer for it to go on.
    Answerer answerer({2});  // "Ignore" at the missing settings
    // click() does nothing on a disabled button. BBSave is disabled on a freshly opened form, so
    // the window closing below also shows that the edit enabled it.
    window->frame().BBSave->click();
    // The window may be deleted only once control is back in the event loop. QTRY_VERIFY keeps
    // processing events while it waits and fails if the window is still there when its time runs
    // out.
    QTRY_VERIFY(!saving);
    window = Open();
    QVERIFY(window);
    panel = window->frame().TabPanel1;
    QCOMPARE(panel->tabText(1), QString::fromUtf8("\u2718 Appearance"));
    QVERIFY(panel->tabText(0).startsWith(QString::fromUtf8("\u2714 ")));
    QVERIFY(panel->tabText(3).startsWith(QString::fromUtf8("\u2714 ")));
}

// Saves a picture of each page in English and in German to the build directory for a person to
// look at. The checks cover only the size, one sign's colour and one translated caption.
void PreferencesWindowTest::screenshotsOfTheFourPages() {
    Dictionary& settings = App().ConfigDetails;
    // Comes first, so that the values inserted afterwards replace those it may have set under the
    // same keys.
    FillRequired(settings);
    settings.insert("MailFromAddress", "news@example.org");
    settings.insert("MailSenderName", "Example News");
    settings.insert("MailOrganization", "Example Society");
    settings.insert("CustomMessageHeaders", "X-Campaign=Spring");
    settings.insert("UsersCustomField1", "Member no.");
    settings.insert("SelfServiceStatus", true);
    // Switches the copies on without giving a recipient, which produces the red sign checked at
    // the end of each round.
    settings.insert("ForwardAllMails", true);
    // English has to come first: the translations installed for the German round stay in place
    // until after the loop.
    for (const QString& language : {QString("en"), QString("de")}) {
        // Installed before Open(), so that the window is built with German captions from the
        // start.
        if (language == u"de") QVERIFY(InstallTranslations("de") > 0);
        WManageConfiguration* window = Open();
        QVERIFY(window);
        for (int page = 1; page <= 4; ++page) {
            window->frame().TabPanel1->setCurrentIndex(page - 1);
            const QImage picture = window->grab().toImage();
            // At least, not exactly: the picture includes the menu bar above the contents, and on
            // a high resolution screen it is larger by the device pixel ratio.
            QVERIFY(picture.width() >= 700 && picture.height() >= 652);
            const QString suffix = language == u"en" ? QString() : QStringLiteral("_de");
            // Page 1 gives preferences_page1.png in the English round and preferences_page1_de.png
            // in the German one. ONDRELO_BINARY_DIR must be a string literal, since it is joined
            // to the text at compile time.
            const QString path =
                QStringLiteral(ONDRELO_BINARY_DIR "/preferences_page%1%2.png").arg(page).arg(suffix);
            QVERIFY(picture.save(path));
        }
        // The copies recipient is missing while copies and self-service are on: red.
        const QImage sign = window->selfService().CSignCBSendCopiesOfCommandMailReplies->grab().toImage();
        // The point lies inside the sign, away from its edge. The loop has left the last page
        // showing, but grab() paints a widget whether or not its page is the current one.
        QCOMPARE(sign.pixelColor(10, 10), QColor(0xFF, 0x70, 0x70));
        // The mark must survive translation: only the words after it change.
        if (language == u"de")
            QCOMPARE(window->frame().TabPanel1->tabText(0), QString::fromUtf8("\u2714 Servereinstellungen"));
        // Each language needs a new window, so the old one is closed before the next round calls
        // Open().
        CloseWithoutQuestions();
    }
    // Translations are installed for the whole application and outlast the window. Left in place,
    // they would give German captions to a test run afterwards that expects English ones.
    RemoveTranslations();
}

// Creates the QApplication that widgets need and runs the tests. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(PreferencesWindowTest)
#include "preferences_window_test.moc"
