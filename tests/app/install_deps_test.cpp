// scripts/install-deps.sh, run with stand-ins for the package and service tools on its
// PATH (no package is looked up or installed, no service touched): every package looks
// missing, apt-get and the service tools write down how they were called. Both apt-get
// runs wait for the package manager's lock instead of failing at once, and while another
// process holds the lock the script says once that it waits. The held lock is a real lock
// on a file of the test: the stand-in for `stat` gives that file's inode for the package
// manager's lock files. What running the program needs brings no mail server; the tests'
// servers come with --tests, and each of their services is disabled.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool WriteScript(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + text) < 0) return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
}  // namespace

class InstallDepsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void waitsForThePackageLock_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("tests");
        QTest::newRow("lock free") << false << false;
        QTest::newRow("lock held by another run") << true << false;
        QTest::newRow("with the tests' packages") << false << true;
    }
    void waitsForThePackageLock() {
        QFETCH(bool, held);
        QFETCH(bool, tests);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString tools = dir.filePath("tools");
        QVERIFY(QDir().mkpath(tools));
        const QString calls = dir.filePath("calls");
        const QString lockFile = dir.filePath("lock");
        QVERIFY(WriteScript(lockFile, ""));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(lockFile).constData(), &info) == 0);
        QVERIFY(WriteScript(tools + "/dpkg-query", "exit 1\n"));
        QVERIFY(WriteScript(tools + "/sudo", "exec \"$@\"\n"));  // run as another user than root
        QVERIFY(WriteScript(tools + "/apt-get", "echo \"$*\" >> '" + calls.toUtf8() + "'\n"));
        QVERIFY(WriteScript(tools + "/stat", "echo " + QByteArray::number(qulonglong(info.st_ino)) + "\n"));
        const QString services = dir.filePath("services");
        // The two that the script feeds through a pipe read what they are given, as the real
        // ones do: a stand-in that left its input unread ended the script's writer by SIGPIPE
        // whenever it exited first (on a busy machine).
        for (const char* tool : {"systemctl", "update-rc.d", "debconf-set-selections", "tee", "chmod"}) {
            const QByteArray reads = qstrcmp(tool, "debconf-set-selections") == 0 || qstrcmp(tool, "tee") == 0
                                         ? QByteArray("cat >/dev/null\n")
                                         : QByteArray();
            QVERIFY(WriteScript(tools + "/" + tool,
                                reads + "echo \"" + tool + " $*\" >> '" + services.toUtf8() + "'\n"));
        }

        // The lock as dpkg takes it: an fcntl lock, which this process holds while the script runs.
        const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR);
        QVERIFY(fd >= 0);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (held) QVERIFY(::fcntl(fd, F_SETLK, &lock) == 0);

        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", tools + ":" + environment.value("PATH"));
        script.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral(ONDRELO_SOURCE_DIR "/scripts/install-deps.sh")};
        if (tests) arguments << QStringLiteral("--tests");
        script.start("bash", arguments);
        const bool ended = script.waitForFinished(TestBudget(30000));
        ::close(fd);
        QVERIFY(ended);
        const QString said = QString::fromUtf8(script.readAllStandardOutput());
        QCOMPARE(script.exitCode(), 0);
        QCOMPARE(said.count("waiting until it has finished"), held ? 1 : 0);

        QFile written(calls);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QStringList runs = QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(runs.size(), 2);
        QVERIFY2(runs.at(0).startsWith("-o DPkg::Lock::Timeout=") && runs.at(0).contains(" update"), qPrintable(runs.at(0)));
        QVERIFY2(runs.at(1).startsWith("-o DPkg::Lock::Timeout=") && runs.at(1).contains(" install -y"), qPrintable(runs.at(1)));
        const QStringList installed = runs.at(1).split(' ');
        QVERIFY(installed.contains("qt6-base-dev") && installed.contains("libsqlcipher-dev"));
        for (const char* server : {"dovecot-core", "dovecot-pop3d", "postfix"})
            QVERIFY2(installed.contains(server) == tests, server);

        // Every service of the servers it installed is disabled, none enabled or started.
        QFile serviceFile(services);
        const QString serviceCalls = serviceFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(serviceFile.readAll()) : QString();
        QVERIFY2(!serviceCalls.contains(" enable") && !serviceCalls.contains(" start"), qPrintable(serviceCalls));
        for (const char* unit : {"dovecot.service", "dovecot.socket", "postfix.service"})
            QVERIFY2(serviceCalls.contains(QRegularExpression(QStringLiteral("systemctl disable .*%1\\n").arg(QLatin1String(unit)))) == tests,
                     qPrintable(QString::fromLatin1(unit) + ": " + serviceCalls));
    }
};

QTEST_GUILESS_MAIN(InstallDepsTest)
#include "install_deps_test.moc"
