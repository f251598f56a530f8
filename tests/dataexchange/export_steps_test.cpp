// The export in steps on a real encrypted UserProfiles.db, stepped by its cooperative
// thread as the window steps it, onto a disk planted slow or full: the window's thread
// never writes the file (a write can wait for the disk as long as the system makes it),
// and every export ends, with its file whole or its error named and the earlier file kept.
#include "dataexchange/DataExchangeProgress.h"
#include "dataexchange/ExportRun.h"
#include "platform/BuiltinKey.h"
#include "platform/CooperativeThread.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseCreation.h"
#include "support/PlantedWrites.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
QString ProfilesPath() { return Paths::Databases() + QStringLiteral("/UserProfiles.db"); }

constexpr int kProfiles = 3000;  // some 1.3 MB of XML: several of the writer's pieces

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file an export of every profile in the layout holds, in rowid order.
QByteArray Expected(ExportLayout layout) {
    QString text = ExportRun::FileHead(layout);
    for (const DatabaseRow& row : App().DBUserProfiles.Select(QStringLiteral(
             "SELECT EMailAddress, Salutation, FirstName, LastName, CustomField1, CustomField2, CustomField3, "
             "CustomField4, CustomField5, CustomField6 FROM UserProfiles ORDER BY rowid"))) {
        QStringList values;
        for (int i = 0; i < row.Count(); ++i) values << row.Value(i).toString();
        text += ExportRun::ProfileText(layout, values);
    }
    return (text + ExportRun::FileTail(layout)).toUtf8();
}
}  // namespace

class ExportStepsTest : public QObject {
    Q_OBJECT
    TestHome m_home;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDir().mkpath(Paths::Databases()));
        QVERIFY(QDir().mkpath(Paths::System()));
        App().DatabaseKey = BuiltinKey();
        QVERIFY(CreateDatabase(QStringLiteral("UserProfiles.db"), ProfilesPath(), BuiltinKey()));
        Database& db = App().DBUserProfiles;
        QVERIFY(db.Open(ProfilesPath(), BuiltinKey()));
        QVERIFY(db.Begin());
        QVERIFY(ProfileRowsByHand::Exec(db, QStringLiteral("DELETE FROM UserProfiles")));  // the new file's samples
        for (int i = 0; i < kProfiles; ++i)
            QVERIFY(ProfileRowsByHand::Exec(db, QStringLiteral("INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, "
                                           "CustomField1, SubscribedLists, Language, ProfileStatus, ProfileQuality, "
                                           "AdditionDate, UpdateDate) VALUES (?, 'Dear', ?, ?, ?, 'News,OK,x|', "
                                           "'English', 'OK', 100, '2024-01-01 00:00:00', '2024-01-01 00:00:00')"),
                            {QStringLiteral("member%1@example.org").arg(i), QStringLiteral("Anna & <%1>").arg(i),
                             QStringLiteral("Lee%1").arg(i % 97), QStringLiteral("customer %1").arg(i)}));
        QVERIFY(db.Commit());
        QVERIFY(QDir().mkpath(m_home.File(QStringLiteral("exports"))));
    }
    void cleanup() { PlantedWrites::Clear(); }

    // On a slow disk the file is written aside piece by piece while the steps go on, and a
    // cancellation during a write ends the export once that write is back; on a disk that
    // fills up the export ends with the write failure named. Unless it is whole, the new
    // file never takes the place of the earlier one, and nothing else is left in the folder.
    void slowOrFullDisk_data() {
        QTest::addColumn<int>("delayMs");           // each write into the folder waits this long first
        QTest::addColumn<qint64>("bytesUntilFull");  // -1: the disk never fills up
        QTest::addColumn<bool>("cancel");            // the user cancels while a write waits
        QTest::addColumn<int>("layout");
        QTest::addColumn<EngineStatus>("end");
        QTest::newRow("slow disk, XML") << 40 << qint64(-1) << false << int(ExportLayout::Xml) << EngineStatus::Finished;
        QTest::newRow("slow disk, Tab/CRLF") << 40 << qint64(-1) << false << int(ExportLayout::TabCrlf)
                                             << EngineStatus::Finished;
        QTest::newRow("full after 300 kB") << 0 << qint64(300000) << false << int(ExportLayout::Xml)
                                           << EngineStatus::FileWriteFailure;
        QTest::newRow("full at once") << 0 << qint64(0) << false << int(ExportLayout::Xml)
                                      << EngineStatus::FileWriteFailure;
        QTest::newRow("cancelled during a slow write") << 300 << qint64(-1) << true << int(ExportLayout::Xml)
                                                       << EngineStatus::Cancelled;
    }
    void slowOrFullDisk() {
        QFETCH(int, delayMs);
        QFETCH(qint64, bytesUntilFull);
        QFETCH(bool, cancel);
        QFETCH(int, layout);
        QFETCH(EngineStatus, end);
        const QString folder = m_home.File(QStringLiteral("exports"));
        const QString target = folder + QStringLiteral("/export.txt");
        const QByteArray earlier = "the earlier export\n";
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        }

        auto progress = std::make_shared<DataExchangeProgress>();
        progress->status = EngineStatus::ChoosingExportFile;
        ExportRun run(progress, target, {QStringLiteral("News"), std::nullopt, ExportProfileStatus::Any,
                                         ExportLayout(layout)});
        CooperativeThread thread(QStringLiteral("ThreadDataExport"));
        thread.SetStep([&run] { return run.Step(); });
        PlantedWrites::Set(folder, delayMs, bytesUntilFull);
        thread.Run();
        if (cancel) {
            QTRY_VERIFY(PlantedWrites::Waiting() > 0);
            progress->cancellationRequested = true;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!thread.IsRunning(), 120000);
        PlantedWrites::Clear();

        QCOMPARE(progress->status, end);
        QVERIFY(PlantedWrites::OnOtherThreads() > 0);
        QCOMPARE(PlantedWrites::OnPlantingThread(), 0);
        QCOMPARE(Read(target), end == EngineStatus::Finished ? Expected(ExportLayout(layout)) : earlier);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("export.txt")});
        if (end == EngineStatus::Finished) QCOMPARE(progress->percent, 100.0);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ExportStepsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "export_steps_test.moc"
