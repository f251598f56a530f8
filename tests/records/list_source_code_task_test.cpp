// The lists page's task "Source code assistant...": it opens the assistant with the
// selected public list chosen, and refuses with its note for an internal list and
// without a system mailbox address.
#include "RecordFixture.h"
#include "DialogueAnswers.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WSourceCodeGenerator.h"
#include "widgets/TaskMenus.h"
#include "pages/mailinglists/MailingListsPage.h"

#include <QAction>
#include <QtTest>

class ListSourceCodeTaskTest : public QObject {
    Q_OBJECT
    RecordFixture* fixture = nullptr;
    MailingListsPage* page = nullptr;

    // Chooses the source code assistant in the task menu for the list shown with that label.
    void RunTask(const QString& label) {
        RecordPages::SelectRow(fixture->ui().Tab4LBRecords, page->RowOfKey(label));
        QVERIFY(page->ShowRecord(label));  // tasks work on the list shown in the form
        QAction item(QStringLiteral("Source code assistant..."));
        item.setData(QVariant::fromValue(MailingListsPage::Task::SourceCodeAssistant));
        page->Tab4BBTasks_Action(fixture->ui().Tab4BBTasks, &item);
    }

private Q_SLOTS:
    void initTestCase() {
        fixture = new RecordFixture;
        QVERIFY(fixture->Open());
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
        QVERIFY(RecordFixture::AddList(QStringLiteral("Alpha")) && RecordFixture::AddList(QStringLiteral("Beta")));
        QVERIFY(RecordFixture::AddList(QStringLiteral("Intern"), QStringLiteral("Staff"), true));
        QVERIFY(fixture->window->RefreshTabs({.lists = true}));
        page = fixture->window->PageObject<MailingListsPage>();
    }
    void cleanupTestCase() { delete fixture; }
    void init() {
        App().ConfigDetails[QStringLiteral("SystemMailAccountAddress")] = QStringLiteral("system@example.org");
    }
    void cleanup() {
        if (WSourceCodeGenerator::IsOpen()) WSourceCodeGenerator::instance()->close();
        QTRY_VERIFY(!WSourceCodeGenerator::IsOpen());
    }

    void PublicListOpensTheAssistant() {
        RunTask(QStringLiteral("Beta"));
        QVERIFY(WSourceCodeGenerator::IsOpen());
        QVERIFY(WSourceCodeGenerator::instance()->isVisible());
        QCOMPARE(WSourceCodeGenerator::instance()->ui().PMMailingList->currentText(), QStringLiteral("Beta"));
        // Again with another list: the same window, that list chosen.
        WSourceCodeGenerator* open = WSourceCodeGenerator::instance();
        RunTask(QStringLiteral("Alpha"));
        QCOMPARE(WSourceCodeGenerator::instance(), open);
        QCOMPARE(open->ui().PMMailingList->currentText(), QStringLiteral("Alpha"));
    }

    void InternalListIsRefused() {
        DialogueAnswers answers;
        answers.Queue({1});
        RunTask(QStringLiteral("Intern"));
        QCOMPARE(answers.kinds, QStringList{QStringLiteral("one")});
        QVERIFY(!WSourceCodeGenerator::IsOpen());
    }

    void NoMailboxAddressIsRefused() {
        App().ConfigDetails[QStringLiteral("SystemMailAccountAddress")] = QString();
        bool noted = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* note = qobject_cast<WFeatureRequiresConfiguration*>(window);
                if (!note || !note->isVisible()) continue;
                noted = true;
                note->ui().BBCancel->click();
            }
        });
        poll.start(10);
        RunTask(QStringLiteral("Alpha"));
        QVERIFY(noted);
        QVERIFY(!WSourceCodeGenerator::IsOpen());
    }
};

QTEST_MAIN(ListSourceCodeTaskTest)
#include "list_source_code_task_test.moc"
