// The three small windows around the preferences and the import: the declined-domain
// dialog, the connection-test report and the import test-run results.
#include "dialogs/WConfigAddDomain.h"
#include "dialogs/WConnectionTestErrorOutput.h"
#include "dialogs/WImportTestRunResults.h"
#include "platform/Localized.h"
#include "support/TestHome.h"
#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

// Lets QVariant and QMetaType handle the result type, because reportLines passes it through a
// column of its data table with addColumn and QFETCH.
Q_DECLARE_METATYPE(ConnectionTestResult)

namespace {
// Runs act once the modal window shows; closes it after a while should act fail.
void WhenShown(QWidget* window, std::function<void()> act) {
    // The timer is a child of the window and the window is also the connection's context, so
    // destroying the window ends the polling. ShowMe of the two sheets returns only after they
    // close, so a test has to call WhenShown first and ShowMe second. Actions may capture the
    // test's locals by reference, since those outlive the blocking ShowMe.
    auto* poll = new QTimer(window);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, act] {
        // A tick that finds the window still hidden does nothing; the next one comes 10 ms later.
        if (!window->isVisible()) return;
        // Stopped before act runs, because act may process events, and a further tick would then
        // start it a second time.
        poll->stop();
        act();
    });
    poll->start();
}

// Used both to set the captions and to compare them afterwards, so a caption touched by the report
// shows as a mismatch.
const QString kFailed = QStringLiteral("Connection FAILED... click for details !");

// The preferences window as far as the report concerns it: its three test buttons,
// showing the failure caption.
class PreferencesStandIn : public QWidget {
public:
    // The object names are what Caption searches by, so they have to match the names used in the
    // tests letter for letter.
    PreferencesStandIn() {
        for (const char* name : {"BBCheckConnectionPOP", "BBCheckConnectionSMTP", "BBCleanMailAccount"}) {
            auto* button = new BevelButton(this);
            button->setObjectName(QString::fromLatin1(name));
            button->setText(kFailed);
        }
        resize(800, 600);
    }
    // The result of findChild is used unchecked: a name other than the three set in the
    // constructor gives a null pointer here.
    QString Caption(const char* name) const {
        return findChild<BevelButton*>(QString::fromLatin1(name))->text();
    }
};

// Height of the menu bar above a window's form. The size checks add it to the form's own height,
// as in 165 + bar for the domain dialog. It takes the size hint, not the current height, so it
// also works on a window that has not been shown yet. The window must have a menu bar.
int FormTop(QWidget* window) { return window->findChild<QMenuBar*>()->sizeHint().height(); }
}  // namespace

// The tests share one parent window and leave no dialog open behind them, because instance() would
// hand an open one to the next test.
class AuxiliaryDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this after every test function and data row, also after a failed one, so
    // German installed by screenshots does not reach a later test.
    void cleanup() { RemoveTranslations(); }
    void domainButtonFollowsTheField();
    void domainAnswers_data();
    void domainAnswers();
    void reportLines_data();
    void reportLines();
    void reportLeavesItsParentAlone();
    void reportResizesItsOutputOnly();
    void resultsWindowIsReused();
    void resultsListIsCopiedNotEditedAndEscapeCloses();
    void screenshots();

private:
    TestHome m_home;
    // Made once in initTestCase and shared by the tests as the parent of both sheets.
    PreferencesStandIn* m_parent = nullptr;
};

void AuxiliaryDialogsTest::initTestCase() {
    m_parent = new PreferencesStandIn;
    m_parent->show();
    // The sheets need a parent that is really on screen before the first of them opens.
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
}

// --- declined mail domain --------------------------------------------------------

void AuxiliaryDialogsTest::domainButtonFollowsTheField() {
    // A QPointer turns null when the dialog is destroyed, which is how the end of this test sees
    // that closing also deletes.
    QPointer<WConfigAddDomain> dialog = WConfigAddDomain::instance();
    QCOMPARE(WConfigAddDomain::instance(), dialog.data());  // the open dialog
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Ondrelo | My Preferences"));
    QCOMPARE(dialog->pos(), WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), dialog->size()));
    QCOMPARE(dialog->size(), QSize(450, 165 + FormTop(dialog)));
    // Equal minimum and maximum mean that the user cannot resize the dialog.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog->ui().LHeadline->text(), QStringLiteral("Provide a (partial) domain name being declined..."));
    QCOMPARE(dialog->ui().BBAction1->text(), QStringLiteral("Add entry"));
    QCOMPARE(dialog->ui().BBAction2->text(), QStringLiteral("Cancel"));

    // Parent and modality are read while the dialog is open, and compared after ShowMe has
    // returned. Both must hold for "sheet": the preferences window as parent and modality towards
    // that window only.
    QString modality;
    WhenShown(dialog, [&] {
        modality = dialog->parentWidget() == m_parent && dialog->windowModality() == Qt::WindowModal
                       ? QStringLiteral("sheet")
                       : QStringLiteral("other");
        QVERIFY(!dialog->ui().BBAction1->isEnabled());
        // Typed as key events, so the button is tested along the path a user's input takes.
        QTest::keyClick(dialog->ui().TFListEntry, Qt::Key_A);
        QVERIFY(dialog->ui().BBAction1->isEnabled());
        QTest::keyClick(dialog->ui().TFListEntry, Qt::Key_Backspace);
        QVERIFY(!dialog->ui().BBAction1->isEnabled());
        QTest::keyClick(dialog->ui().TFListEntry, Qt::Key_Space);
        QVERIFY(dialog->ui().BBAction1->isEnabled());  // blanks count
        // clear() changes the text from code and not by typing; the button has to follow that as
        // well.
        dialog->ui().TFListEntry->clear();
        QVERIFY(!dialog->ui().BBAction1->isEnabled());
        QTest::keyClick(dialog->ui().TFListEntry, Qt::Key_Return);  // nothing to add: stays open
        QVERIFY(dialog->isVisible());
        // Ends the modal wait; without this click ShowMe would not return.
        dialog->ui().BBAction2->click();
    });
    // "*2" is the answer for Cancel, in the same string form in which an entered domain comes
    // back.
    QCOMPARE(dialog->ShowMe(m_parent).toString(), QStringLiteral("*2"));
    QCOMPARE(modality, QStringLiteral("sheet"));

    // The next opening starts empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The dialog deletes itself through a deferred delete, which is flushed explicitly above
    // because no event loop is running at this point. Without that the pointer could still be set.
    QVERIFY(dialog.isNull());
    WConfigAddDomain* next = WConfigAddDomain::instance();
    QVERIFY(next->ui().TFListEntry->text().isEmpty());
    QVERIFY(!next->ui().BBAction1->isEnabled());
    // The second dialog is opened and cancelled as well, so that it is gone before the next test
    // asks for an instance.
    WhenShown(next, [next] { next->ui().BBAction2->click(); });
    next->ShowMe(m_parent);
}

void AuxiliaryDialogsTest::domainAnswers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    // The text must come back character for character: neither the outer blanks nor the capitals
    // are normalised by the dialog.
    QTest::newRow("as typed, blanks and case kept") << " Mail.Example.COM  " << "add" << " Mail.Example.COM  ";
    QTest::newRow("blanks only") << "   " << "add" << "   ";
    QTest::newRow("part of a domain") << "spam" << "return" << "spam";
    // A typed "*2" equals the answer for Cancel, so a caller cannot tell the two apart from the
    // returned text.
    QTest::newRow("typed *2 reaches the caller as such") << "*2" << "add" << "*2";
    // Text already in the field is dropped: both ways of cancelling give "*2" and not
    // "example.org".
    QTest::newRow("cancel with text") << "example.org" << "cancel" << "*2";
    QTest::newRow("escape cancels") << "example.org" << "escape" << "*2";
}

void AuxiliaryDialogsTest::domainAnswers() {
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    WConfigAddDomain* dialog = WConfigAddDomain::instance();
    // Captures by reference are fine here, since ShowMe below keeps this function's locals alive
    // until the dialog has closed.
    WhenShown(dialog, [&] {
        QTest::keyClicks(dialog->ui().TFListEntry, typed);
        // The last branch takes whatever is not add, cancel or return, so a misspelt action in the
        // table would act as Escape.
        if (action == u"add") QTest::mouseClick(dialog->ui().BBAction1, Qt::LeftButton);
        else if (action == u"cancel") QTest::mouseClick(dialog->ui().BBAction2, Qt::LeftButton);
        else if (action == u"return") QTest::keyClick(dialog->ui().TFListEntry, Qt::Key_Return);
        else QTest::keyClick(dialog->ui().TFListEntry, Qt::Key_Escape);
    });
    const QVariant answer = dialog->ShowMe(m_parent);
    QCOMPARE(answer.toString(), expected);
}

// --- connection-test report ------------------------------------------------------

void AuxiliaryDialogsTest::reportLines_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<ConnectionTestResult>("test");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("output");

    // The output is the line with the code, an empty line and then the server's text: code 5 gives
    // "Error code: 5", two line breaks and the -ERR line.
    const ConnectionTestResult pop{"pop.example.org", ConnectionFailure{5, "-ERR [AUTH] Authentication failed."}};
    QTest::newRow("POP3 server error") << "POP3(S)" << pop << "POP3(S): pop.example.org"
                                       << "Error code: 5\n\n-ERR [AUTH] Authentication failed.";

    // A code of 0 is still a recorded failure and is printed as 0. The dashes are kept for a
    // result without any failure.
    const ConnectionTestResult smtp{"smtp.example.org", ConnectionFailure{0, "Unspecific network error !"}};
    QTest::newRow("SMTP failure without a server code") << "SMTP(S)" << smtp << "SMTP(S): smtp.example.org"
                                                        << "Error code: 0\n\nUnspecific network error !";

    // A lost network ends a clean-up without a cause.
    const ConnectionTestResult clean{"pop.example.org", std::nullopt};
    // The clean-up mode is labelled POP3(S) like the POP3 test, and the missing failure gives
    // dashes for both the code and the text.
    QTest::newRow("clean-up that could not connect") << "CleanMailAccount" << clean << "POP3(S): pop.example.org"
                                                     << "Error code: ---\n\n---";

    // An empty server name still leaves the label with its colon and blank, "SMTP(S): ".
    QTest::newRow("no server recorded") << "SMTP(S)" << ConnectionTestResult() << "SMTP(S): "
                                        << "Error code: ---\n\n---";
    // A mode the report does not know leaves both fields empty, although the result itself holds a
    // server and a failure.
    QTest::newRow("unknown mode") << "IMAP" << pop << "" << "";
}

void AuxiliaryDialogsTest::reportLines() {
    QFETCH(QString, mode);
    QFETCH(ConnectionTestResult, test);
    QFETCH(QString, server);
    QFETCH(QString, output);
    // Fill works without showing the window. The report is made directly and not through
    // instance(), and as it is never closed it has to be deleted at the end.
    auto* report = new WConnectionTestErrorOutput();
    report->Fill(mode, test);
    QCOMPARE(report->ui().TFServerInfo->text(), server);
    QCOMPARE(report->ui().TAServerOutput->toPlainText(), output);
    QVERIFY(report->ui().TFServerInfo->isReadOnly());
    QVERIFY(report->ui().TAServerOutput->isReadOnly());
    delete report;
}

// Opened as a sheet of the preferences window, the report leaves that window's buttons
// as they are (their captions are the window's own business); its Close button ends it.
void AuxiliaryDialogsTest::reportLeavesItsParentAlone() {
    const ConnectionTestResult test{"pop.example.org", ConnectionFailure{3, "-ERR Mailbox locked"}};
    QPointer<WConnectionTestErrorOutput> report = WConnectionTestErrorOutput::instance();
    QCOMPARE(report->windowTitle(), QStringLiteral("Ondrelo | Gateway Debugger"));
    QVERIFY(!report->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QString captionWhileShown, modality;
    // The caption is read while the report is open and again after it has closed, so a change that
    // is undone on closing would be noticed too.
    WhenShown(report, [&] {
        captionWhileShown = m_parent->Caption("BBCheckConnectionPOP");
        modality = report->parentWidget() == m_parent && report->windowModality() == Qt::WindowModal
                       ? QStringLiteral("sheet")
                       : QStringLiteral("other");
        QTest::mouseClick(report->ui().BBAction1, Qt::LeftButton);
    });
    QVERIFY(report->ShowMe(m_parent, QStringLiteral("POP3(S)"), test));
    QCOMPARE(captionWhileShown, kFailed);
    QCOMPARE(modality, QStringLiteral("sheet"));
    // All three buttons are checked, not just the one whose mode was reported.
    for (const char* name : {"BBCheckConnectionPOP", "BBCheckConnectionSMTP", "BBCleanMailAccount"})
        QCOMPARE(m_parent->Caption(name), kFailed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(report.isNull());  // the next failure makes a new report
}

void AuxiliaryDialogsTest::reportResizesItsOutputOnly() {
    auto* report = new WConnectionTestErrorOutput();
    const int bar = FormTop(report);
    // The smallest size is a form of 450 x 300 with the menu bar's height added.
    QCOMPARE(report->minimumSize(), QSize(450, 300 + bar));
    report->show();
    QVERIFY(QTest::qWaitForWindowExposed(report));
    // The starting rectangles are taken after the window is exposed, when its parts have their
    // places. The expectations below are differences to them and hold on any platform's fonts.
    const QRect area = report->ui().TAServerOutput->geometry();
    const QRect button = report->ui().BBAction1->geometry();
    const QRect information = report->ui().STInformation->geometry();
    const QRect server = report->ui().TFServerInfo->geometry();
    report->resize(report->size() + QSize(100, 80));
    // Top left stays, the right edge moves by 100 and the bottom by 80, so this field takes up the
    // whole growth. The check retries because the resize may arrive later; once it has, the other
    // parts are compared without waiting.
    QTRY_COMPARE(report->ui().TAServerOutput->geometry(), area.adjusted(0, 0, 100, 80));
    // The button keeps its size and its distance to the bottom right corner.
    QCOMPARE(report->ui().BBAction1->geometry(), button.translated(100, 80));
    // Top and bottom both move by 80, so the hint keeps its height and slides down, while its
    // right edge follows the window's width.
    QCOMPARE(report->ui().STInformation->geometry(), information.adjusted(0, 80, 100, 80));
    // The server line becomes 100 wider and keeps its height and place at the top.
    QCOMPARE(report->ui().TFServerInfo->geometry(), server.adjusted(0, 0, 100, 0));
    QCOMPARE(report->ui().STInformation->text(),
             QStringLiteral("How to solve problems:\n    1. Please check your server settings.\n    2. Consult the user "
                            "guide for troubleshooting tips.\n    3. Contact your service provider or our customer "
                            "service."));
    delete report;
}

// --- import test-run results -----------------------------------------------------

void AuxiliaryDialogsTest::resultsWindowIsReused() {
    QPointer<WImportTestRunResults> window = WImportTestRunResults::instance();
    QCOMPARE(window->windowTitle(), QStringLiteral("Ondrelo | Data Exchange"));
    QCOMPARE(window->pos(), WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), window->size()));
    // This window is not modal, so ShowMe returns at once and the test goes on working with it
    // while it is open; no WhenShown is needed.
    QVERIFY(window->ShowMe(QString()));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->ui().TAImportResults->toPlainText().isEmpty());
    QCOMPARE(window->ui().LNote->text(),
             QStringLiteral("This list contains the first 100 found entries (see status window for details)."));
    QCOMPARE(window->windowModality(), Qt::NonModal);

    // The user moved it; the second run's list replaces the first in the same window.
    window->move(window->pos() + QPoint(37, 21));
    // Read back after the move instead of calculated, as the window system may place the window
    // elsewhere.
    const QPoint moved = window->pos();
    QVERIFY(window->ShowMe(QStringLiteral("● anna@example.org: Anna\n")));
    // While the window is open, instance() hands out that same window; this is what lets a second
    // run replace the first list.
    QCOMPARE(WImportTestRunResults::instance(), window.data());
    QVERIFY(window->ShowMe(QStringLiteral("● bert@example.org\n● carla@example.org: Carla\n")));
    QCOMPARE(window->ui().TAImportResults->toPlainText(),
             QStringLiteral("● bert@example.org\n● carla@example.org: Carla\n"));
    // Showing the window again must not put it back to its opening position.
    QCOMPARE(window->pos(), moved);

    // Smaller than 400 x 300 it does not go; enlarging it enlarges only the list.
    const int bar = FormTop(window);
    QCOMPARE(window->minimumSize(), QSize(400, 300 + bar));
    const QRect list = window->ui().TAImportResults->geometry();
    const QRect button = window->ui().BBAction1->geometry();
    window->resize(window->size() + QSize(60, 40));
    // The list grows by the full 60 x 40, while the button below only moves by it.
    QTRY_COMPARE(window->ui().TAImportResults->geometry(), list.adjusted(0, 0, 60, 40));
    QCOMPARE(window->ui().BBAction1->geometry(), button.translated(60, 40));

    // Closed is gone: the next run gets a new window.
    QTest::mouseClick(window->ui().BBAction1, Qt::LeftButton);
    // The deletion follows the click through the event loop, so the check retries until the
    // pointer is null.
    QTRY_VERIFY(window.isNull());
    QVERIFY(WImportTestRunResults::instance() != nullptr);
    // The window made by the line above is returned again by this call, and is deleted so that the
    // next test starts without one.
    delete WImportTestRunResults::instance();
}

void AuxiliaryDialogsTest::resultsListIsCopiedNotEditedAndEscapeCloses() {
    WImportTestRunResults* window = WImportTestRunResults::instance();
    window->ShowMe(QStringLiteral("● anna@example.org: Anna\n"));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    TextArea* list = window->ui().TAImportResults;
    QVERIFY(list->isReadOnly());
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    list->setFocus();
    // The list has the focus, so the keys do reach it; only its read-only state keeps the text
    // unchanged.
    QTest::keyClicks(list, QStringLiteral("xyz"));
    QCOMPARE(list->toPlainText(), QStringLiteral("● anna@example.org: Anna\n"));
    list->selectAll();
    list->copy();
    // The copy includes the closing line break of the last entry.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("● anna@example.org: Anna\n"));
    // Escape in the list closes the window as its close box does.
    QPointer<WImportTestRunResults> closing = window;
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(closing.isNull());
}

// Saves a picture of each window in English and in German into the build folder. The windows are
// made anew in each round, after the language has been set, so that their texts come out in it.
void AuxiliaryDialogsTest::screenshots() {
    const QDir folder(QStringLiteral(ONDRELO_BINARY_DIR));
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("de")}) {
        RemoveTranslations();
        // English needs no installation, since the texts in the code are English; for German at
        // least one translation has to load.
        if (language == u"de") QVERIFY(InstallTranslations(language) > 0);
        // English files carry no suffix: declined_domain.png next to declined_domain_de.png.
        const QString suffix = language == u"en" ? QString() : QStringLiteral("_de");

        WConfigAddDomain* domain = WConfigAddDomain::instance();
        WhenShown(domain, [&] {
            QTest::keyClicks(domain->ui().TFListEntry, QStringLiteral("mailinator.com"));
            QVERIFY(domain->grab().save(folder.filePath(QStringLiteral("declined_domain%1.png").arg(suffix))));
            domain->ui().BBAction2->click();
        });
        // Blocks until the action above has saved the picture and clicked Cancel; the report below
        // works the same way.
        domain->ShowMe(m_parent);

        const ConnectionTestResult test{"smtp.example.org:587",
                                        ConnectionFailure{535, "5.7.8 Authentication credentials invalid"}};
        WConnectionTestErrorOutput* report = WConnectionTestErrorOutput::instance();
        WhenShown(report, [&] {
            QVERIFY(report->grab().save(folder.filePath(QStringLiteral("connection_test_report%1.png").arg(suffix))));
            report->ui().BBAction1->click();
        });
        report->ShowMe(m_parent, QStringLiteral("SMTP(S)"), test);

        WImportTestRunResults* results = WImportTestRunResults::instance();
        QString list;
        const QStringList names = {"Anna", "Bert", "Carla", "", "Emil", "Frieda", "", "Hanna", "Ida", "Jakob", "Karl"};
        for (int i = 0; i < names.size(); ++i) {
            list += QStringLiteral("● reader%1@example.org").arg(i + 1);
            if (!names[i].isEmpty()) list += QStringLiteral(": ") + names[i];
            list += u'\n';
        }
        results->ShowMe(list);
        QVERIFY(QTest::qWaitForWindowExposed(results));
        QVERIFY(results->grab().save(folder.filePath(QStringLiteral("import_results%1.png").arg(suffix))));
        // This window stays open by itself, and instance() would return it again with its English
        // texts in the German round.
        delete results;
    }
}

QTEST_MAIN(AuxiliaryDialogsTest)
#include "auxiliary_dialogs_test.moc"
