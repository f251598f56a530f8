// The import as the user runs it, on a real encrypted UserProfiles.db with 10,000
// stored profiles: a UTF-8 record file of 100,000 lines (task 4 with a list; 10 % of
// the addresses already stored, in other letter case) and a free-text file with
// 100,000 addresses (smart detection), each run through the event loop from its start
// to "Status" 89, backup and commit included. Prints the time of each run and the
// longest wait of a 10 ms timer during the runs.
#include "dataexchange/DataExchangeChoices.h"
#include "pages/DataExchangeFixture.h"
#include "storage/DatabaseBackup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

namespace {
bool OpenSecurity() {
    const QString path = Paths::Databases() + QStringLiteral("/Security.db");
    return CreateDatabase(QStringLiteral("Security.db"), path, BuiltinKey()) && App().DBSecurity.Open(path, BuiltinKey());
}

QString Address(int i) { return QStringLiteral("user%1@example.org").arg(i); }
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DataExchangeFixture f;
    if (!f.Open() || !OpenSecurity() || !RecordFixture::AddLanguage("English", true) || !RecordFixture::AddList("News")) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    QDir().mkpath(Paths::Backups());
    App().ConfigDetails["DatabaseBackupInterval"] = 1;
    f.window->ShowPage(8);

    // 10,000 stored profiles: every tenth address of the record file, stored in lower case.
    Database& db = App().DBUserProfiles;
    db.Begin();
    for (int i = 0; i < 100000; i += 10)
        RecordFixture::AddProfile(Address(i), QStringLiteral("Other,OK,2024-01-01 00:00:00|"));
    db.Commit();

    const QString records = f.home.File(QStringLiteral("records.txt"));
    const QString freeText = f.home.File(QStringLiteral("free.txt"));
    {
        QFile file(records);
        file.open(QIODevice::WriteOnly);
        QTextStream out(&file);
        for (int i = 0; i < 100000; ++i) {
            const QString address = i % 10 == 0 ? Address(i).toUpper() : Address(i);
            out << address << "\tFrau\tJosé Müller\tŁukasz Øberg\tc1\tc2\n";
        }
    }
    {
        QFile file(freeText);
        file.open(QIODevice::WriteOnly);
        QTextStream out(&file);
        for (int i = 0; i < 100000; ++i)
            out << "Dear " << (i % 2 ? "Ms" : "Mr") << " Ärger, write to <" << QStringLiteral("free%1@example.net").arg(i)
                << "> or call us.\n";
    }

    // The longest wait of a 10 ms timer while the runs go on.
    qint64 longestPause = 0;
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestPause = qMax(longestPause, sinceTick.elapsed());
        sinceTick.restart();
    });

    bool ok = true;
    const QList<QPair<QString, QString>> runs = {{QStringLiteral("4"), records}, {QStringLiteral("1"), freeText}};
    for (const auto& [task, file] : runs) {
        const QString text = task == u"4" ? DataExchangeChoices::SayTab9PMImportTaskEntry4()
                                          : DataExchangeChoices::SayTab9PMImportTaskEntry1();
        // The application's own event loop (a test's wait sleeps between its passes).
        if (!f.StartImport(file, text)) {
            std::fprintf(stderr, "the import of task %s did not start\n", qPrintable(task));
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        probe.start();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (f.Status() == 89 || f.Status() == 95 || f.Status() == 96 || f.Status() == 97 || f.Status() == 98 ||
                f.Status() == 99)
                loop.quit();
        });
        poll.start(1);
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        probe.stop();
        poll.stop();
        const int status = f.Status();
        f.WaitForEnd();
        std::printf("import %s: 100000 addresses in %.2f s\n", qPrintable(task), seconds);
        if (status != 89 || seconds >= 5.0) {
            std::fprintf(stderr, "run of task %s ended with %d\n", qPrintable(task), status);
            ok = false;
        }
    }
    std::printf("longest pause: %lld ms\n", static_cast<long long>(longestPause));
    const qint64 stored = db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles")).toLongLong();
    if (stored != 200000) {
        std::fprintf(stderr, "expected 200000 profiles, found %lld\n", static_cast<long long>(stored));
        ok = false;
    }
    if (!QFile::exists(BackupFilePath(QStringLiteral("UserProfiles.db"), 1))) {
        std::fprintf(stderr, "no backup was made\n");
        for (const QString& line : RecordFixture::ErrorLines()) std::fprintf(stderr, "%s\n", qPrintable(line));
        ok = false;
    }
    App().DBSecurity.Close();
    return ok && longestPause < 250 ? 0 : 1;
}
