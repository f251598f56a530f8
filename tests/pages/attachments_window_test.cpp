// The attachments window of an archived mailing: sizes and totals (also above 2 GiB),
// the questions for all and selected rows, opening through the operating system's
// opener, and saving into a folder without overwriting.
#include "archivewindows/WMailingAttachments.h"
#include "contentwindows/WPreviewHTML.h"
#include "dialogs/WGenericDialogues.h"
#include "platform/AttachmentExport.h"
#include "storage/LastNativePath.h"
#include "support/TestHome.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QMenu>
#include <QtTest>

namespace {
// Gives back the path it was handed, so a list of files can be built in one expression, and a null
// string if the file cannot be opened. An existing file of that name is emptied first.
QString MakeFile(const QString& path, qint64 size, char fill = 'x') {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    // Up to 1048576 bytes the content is really written, so a test can compare it later, and the
    // cast to int loses nothing within that bound. Larger files get their length alone.
    if (size <= (1 << 20)) file.write(QByteArray(int(size), fill));
    else file.resize(size);  // sparse: takes no room on the disk
    return path;
}

// Answers the generic questions and notes shown, in order (the number of the button to
// press); records the captions of the last question and the texts of the notes.
class Answer : public QObject {
public:
    void Queue(QList<int> buttons) {
        m_buttons = std::move(buttons);
        m_giveUp.setRemainingTime(TestBudget(5000));
        // The first look happens from the event loop, so Queue() returns at once. It has to be
        // called before the action that asks, because that action comes back after its question is
        // answered and the dialogue's own loop is what runs Poll().
        QTimer::singleShot(0, this, [this] { Poll(); });
    }
    void Queue(int button) { Queue(QList<int>{button}); }
    QStringList captions;
    QString message;

private:
    // Handles one dialogue per round and then arms itself again every 10 ms until the queue is
    // empty or the deadline has passed. After the deadline it stops looking and the remaining
    // answers stay unused.
    void Poll() {
        if (m_buttons.isEmpty()) return;
        const int button = m_buttons.constFirst();
        bool answered = true;
        QWidget* shown = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && (qobject_cast<WGenericThreeButtonDialogue*>(window) ||
                                        qobject_cast<WGenericTwoButtonDialogue*>(window) ||
                                        qobject_cast<WGenericOneButtonDialogue*>(window)))
                shown = window;
        if (auto* three = qobject_cast<WGenericThreeButtonDialogue*>(shown)) {
            // Captions are read before the click, as the click may close the dialogue. They
            // replace those of an earlier question, and a number other than 1 or 2 presses the
            // third button.
            captions = {three->ui().BBAction1->text(), three->ui().BBAction2->text(), three->ui().BBAction3->text()};
            (button == 1 ? three->ui().BBAction1 : button == 2 ? three->ui().BBAction2 : three->ui().BBAction3)->click();
        } else if (auto* two = qobject_cast<WGenericTwoButtonDialogue*>(shown)) {
            captions = {two->ui().BBAction1->text(), two->ui().BBAction2->text()};
            (button == 1 ? two->ui().BBAction1 : two->ui().BBAction2)->click();
        } else if (auto* one = qobject_cast<WGenericOneButtonDialogue*>(shown)) {
            // The texts are appended, so several notes add up in one message. A note has a single
            // button: its queued number is not looked at, yet it still uses up one entry of the
            // queue.
            for (QLabel* label : one->findChildren<QLabel*>()) message += label->text() + u'\n';
            one->ui().BBAction->click();
        } else {
            answered = false;
        }
        if (answered) {
            // An entry is taken off when a dialogue was found for it, and the deadline starts
            // afresh, so a slow first question does not eat the time of the second.
            m_buttons.removeFirst();
            m_giveUp.setRemainingTime(TestBudget(5000));
        }
        if (!m_buttons.isEmpty() && !m_giveUp.hasExpired()) QTimer::singleShot(10, this, [this] { Poll(); });
    }
    QList<int> m_buttons;
    QDeadlineTimer m_giveUp;
};
}  // namespace

class AttachmentsWindowTest : public QObject {
    Q_OBJECT
    TestHome m_home;
    // Local paths handed to the opener, in the order of the calls. Filled by the function set in
    // initTestCase() and emptied by init().
    QStringList m_opened;

    std::unique_ptr<WMailingAttachments> Window(const QStringList& files) {
        auto window = std::make_unique<WMailingAttachments>();
        // The unique_ptr owns the window. If closing deleted it as well, the pointer would later
        // delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->ShowMe(files);
        return window;
    }
    // Finds a menu entry by its position, so the tests depend on the menu's order: 0 opens and 1
    // saves.
    QAction* Row(WMailingAttachments* window, int row) { return window->ui().BBTasks->menu()->actions().at(row); }

private Q_SLOTS:
    void initTestCase() {
        // The expected sizes have a comma between thousands and a point before decimals, as in
        // 1,023.98 KB, so they must not hang on the locale of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        WPreviewHTML::SetExternalOpener([this](const QUrl& url) { m_opened << url.toLocalFile(); });
    }
    // Qt Test runs this before every test function and every data row, so paths opened by one do
    // not show up in the next.
    void init() { m_opened.clear(); }

    void sizesAndTotals_data() {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("statistics");
        // No file that holds anything shows as 0.00: below a kilobyte in bytes, below a
        // megabyte in kilobytes, and so is a total below a megabyte.
        QTest::newRow("a file of 45 bytes") << QList<qint64>{45} << QStringList{"45 bytes"} << "1 attachment: 45 bytes";
        QTest::newRow("an empty file") << QList<qint64>{0} << QStringList{"0 bytes"} << "1 attachment: 0.00 MB (0.00 KB)";
        QTest::newRow("one file of 1 KB") << QList<qint64>{1024} << QStringList{"1.00 KB"} << "1 attachment: 1.00 KB";
        // Together 1000 + 1047552 = 1048552 bytes, 24 short of a megabyte, so the total stays in
        // kilobytes: 1048552 / 1024 = 1023.977, shown as 1,023.98. The second file alone is
        // exactly 1023 KB.
        QTest::newRow("just below 1 MB") << QList<qint64>{1000, 1047552} << QStringList{"1,000 bytes", "1,023.00 KB"}
                                         << "2 attachments: 1,023.98 KB";
        QTest::newRow("two files") << QList<qint64>{1048576, 524288} << QStringList{"1.00 MB", "512.00 KB"}
                                   << "2 attachments: 1.50 MB (1,536.00 KB)";
        // 3 << 30 is 3221225472, more than a signed 32-bit number holds, and the sum of 4294967296
        // would wrap to 0 in an unsigned one. Sizes and total therefore need 64 bits, and the
        // qint64 cast must come before the shift.
        QTest::newRow("above 2 GiB") << QList<qint64>{qint64(3) << 30, qint64(1) << 30}
                                     << QStringList{"3,072.00 MB", "1,024.00 MB"}
                                     << "2 attachments: 4,096.00 MB (4,194,304.00 KB)";
        QTest::newRow("none") << QList<qint64>{} << QStringList{} << "0 attachments: 0.00 MB (0.00 KB)";
    }
    void sizesAndTotals() {
        QFETCH(QList<qint64>, sizes);
        QFETCH(QStringList, rows);
        QFETCH(QString, statistics);
        QStringList files;
        // A folder per data row keeps the files of one row, which are numbered from 0 every time,
        // apart from those of another.
        const QString folder = m_home.File(QString("sizes-%1").arg(QTest::currentDataTag()));
        QDir().mkpath(folder);
        for (int i = 0; i < sizes.size(); ++i) files << MakeFile(QString("%1/file%2.bin").arg(folder).arg(i), sizes[i]);
        auto window = Window(files);
        Listbox* list = window->ui().LBAttachments;
        QCOMPARE(list->rowCount(), rows.size());
        for (int row = 0; row < rows.size(); ++row) {
            QCOMPARE(list->item(row, 0)->text(), rows[row]);
            QCOMPARE(list->item(row, 1)->text(), QString("file%1.bin").arg(row));
        }
        QCOMPARE(window->ui().STStatistics->text(), statistics);
        QCOMPARE(window->ui().BBTasks->isEnabled(), !sizes.isEmpty());
        QCOMPARE(window->windowTitle(), QStringLiteral("Ondrelo | List of Attachments"));
    }

    void openQuestions() {
        const QString folder = m_home.File("open");
        QDir().mkpath(folder);
        QStringList files;
        for (int i = 0; i < 5; ++i) files << MakeFile(QString("%1/f%2.txt").arg(folder).arg(i), 10);
        auto window = Window(files);
        Listbox* list = window->ui().LBAttachments;
        Answer answer;

        // No row selected: the two-button question; Cancel opens nothing.
        list->clearSelection();
        answer.Queue(2);
        window->BBTasks_Action(window->ui().BBTasks, Row(window.get(), 0));
        QCOMPARE(answer.captions, (QStringList{"Proceed", "Cancel"}));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(window->ui().BBTasks->isEnabled());

        // Two of five selected: All (5), Selected (2); answer 2 opens exactly those.
        list->item(1, 0)->setSelected(true);
        list->item(3, 0)->setSelected(true);
        answer.Queue(2);
        window->BBTasks_Action(window->ui().BBTasks, Row(window.get(), 0));
        QCOMPARE(answer.captions, (QStringList{"All (5)", "Selected (2)", "Cancel"}));
        QCOMPARE(m_opened, (QStringList{files[1], files[3]}));

        // Answer 1 opens all, in the given order.
        m_opened.clear();
        answer.Queue(1);
        window->BBTasks_Action(window->ui().BBTasks, Row(window.get(), 0));
        QCOMPARE(m_opened, files);
        // The save question names its own buttons.
        answer.Queue(3);
        window->BBTasks_Action(window->ui().BBTasks, Row(window.get(), 1));
        QCOMPARE(answer.captions, (QStringList{"All (5)", "Selected (2)", "Cancel"}));
        // No entry chosen: the button is enabled again.
        window->BBTasks_Action(window->ui().BBTasks, nullptr);
        QVERIFY(window->ui().BBTasks->isEnabled());
    }

    void saveWithoutOverwriting() {
        const QString source = m_home.File("source");
        const QString target = m_home.File("target");
        QDir().mkpath(source);
        QDir().mkpath(target);
        // Length and letter differ from file to file, so a mixed-up or cut copy is noticed by its
        // text: five a, six b, seven c.
        const QStringList files = {MakeFile(source + "/a.txt", 5, 'a'), MakeFile(source + "/b.txt", 6, 'b'),
                                   MakeFile(source + "/c.txt", 7, 'c')};
        QVERIFY(WriteTextFile(target + "/b.txt", "older"));
        auto window = Window(files);
        window->ui().LBAttachments->clearSelection();
        QString offered;
        // Stands in for the folder dialogue. It refers to variables of this function and must not
        // outlive them; the one set further down refers to none.
        WMailingAttachments::SetFolderChooser([&](QWidget*, const QString& start) {
            offered = start;
            return target;
        });
        Answer answer;
        // The question, then the note naming what was not saved.
        answer.Queue({1, 1});
        window->BBTasks_Action(window->ui().BBTasks, Row(window.get(), 1));
        QCOMPARE(ReadTextFile(target + "/a.txt"), QStringLiteral("aaaaa"));
        QCOMPARE(ReadTextFile(target + "/b.txt"), QStringLiteral("older"));
        QCOMPARE(ReadTextFile(target + "/c.txt"), QStringLiteral("ccccccc"));
        QVERIFY2(answer.message.contains(WMailingAttachments::SayNotSavedMessage()), qPrintable(answer.message));
        QVERIFY(answer.message.contains("b.txt"));
        QVERIFY(!answer.message.contains("a.txt"));
        // The saved copies are plain files, and the next dialog starts in that folder.
        QVERIFY(!(QFile::permissions(target + "/a.txt") & QFile::ExeOwner));
        QCOMPARE(QDir(GetLastNativePath()).absolutePath(), QDir(target).absolutePath());

        // A cancelled folder dialog copies nothing and keeps the remembered folder.
        const QString other = m_home.File("other");
        QDir().mkpath(other);
        WMailingAttachments::SetFolderChooser([](QWidget*, const QString&) { return QString(); });
        // One answer is enough here: after the question an empty folder name ends the action, with
        // no note to close.
        answer.Queue(1);
        window->BBTasks_Action(window->ui().BBTasks, Row(window.get(), 1));
        QVERIFY(QDir(other).isEmpty());
        QCOMPARE(QDir(GetLastNativePath()).absolutePath(), QDir(target).absolutePath());
        QVERIFY(window->ui().BBTasks->isEnabled());
        // Called directly, without a window: a.txt lies in the target since the first save, so a
        // second one has to report it by name.
        QVERIFY(AttachmentExport::SaveInto(files, target).contains("a.txt"));
    }
};

QTEST_MAIN(AttachmentsWindowTest)
#include "attachments_window_test.moc"
