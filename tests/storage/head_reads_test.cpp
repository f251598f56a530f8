// Whatever reads a data file's head beside a connection of this process that holds the
// file (a second connection's key, a key derived ahead, the checks of a file for damage,
// the password change's salts, the export of the settings) leaves that connection's
// locks as they were: seen from a child process, the file stays locked while the first
// connection's transaction is open. A descriptor of the file opened and closed beside the
// engine would drop every lock the process holds on it.
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/DerivedKeys.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/SettingsExchange.h"
#include "support/LockProbe.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"

#include <QDir>
#include <QtTest>

#include <functional>

class HeadReadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() {
        DerivedKeys::Forget();
        m_home.reset();
    }
    void readBesideATransactionKeepsItsLock_data();
    void readBesideATransactionKeepsItsLock();

private:
    std::unique_ptr<TestHome> m_home;
};

namespace {
// A read of the file at path; false when it did not give what it should.
using Reading = std::function<bool(const QString& path)>;

QString ProfilesPath() { return DatabaseSchema::FilePath(QStringLiteral("UserProfiles.db")); }
}  // namespace

Q_DECLARE_METATYPE(Reading)

void HeadReadsTest::initTestCase() {
    m_home = std::make_unique<TestHome>();
    QVERIFY(MyLog::Rotate());
    QVERIFY(QDir().mkpath(Paths::Databases()));
    QVERIFY(CreateDatabase(QStringLiteral("UserProfiles.db"), ProfilesPath(), BuiltinKey()));
    App().ConfigDetails = BuildConfiguration();
    QVERIFY(MyIdentity::DatabaseCreate());
}

void HeadReadsTest::readBesideATransactionKeepsItsLock_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("write");  // what the first connection's transaction writes
    QTest::addColumn<Reading>("reading");
    const QString profiles = ProfilesPath();
    const QString settings = MyIdentity::SettingsFile();
    const QString addProfile = QStringLiteral("INSERT INTO UserProfiles (EMailAddress) VALUES ('held@example.org')");
    const QString addSetting = QStringLiteral("INSERT INTO Configuration (Label, Value) VALUES ('Held', 'x')");
    QTest::newRow("a second connection opened with the passphrase")
        << profiles << addProfile << Reading([](const QString& path) {
               Database second;
               return second.Open(path, BuiltinKey()) &&
                      second.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles")).toInt() == 2;
           });
    QTest::newRow("a key derived ahead") << profiles << addProfile << Reading([](const QString& path) {
        DerivedKeys::DeriveAhead({{QByteArrayLiteral("another passphrase"), path, {}}});
        return true;
    });
    QTest::newRow("the file's salt") << profiles << addProfile << Reading([](const QString& path) {
        return DerivedKeys::FileSalt(path).size() == DerivedKeys::kSaltSize;
    });
    QTest::newRow("the check for damage without a key") << profiles << addProfile << Reading([](const QString& path) {
        return DatabaseKeyCheck::DamageWithoutKey(path).isEmpty();
    });
    QTest::newRow("the whole check of the file") << profiles << addProfile << Reading([](const QString& path) {
        return DatabaseKeyCheck::CheckFile(path, BuiltinKey(), DatabaseSchema::Find(QStringLiteral("UserProfiles.db"))->tables)
            .Good();
    });
    QTest::newRow("the password change's salt") << profiles << addProfile << Reading([](const QString& path) {
        return PasswordChangeJournal::FileSalt(path).size() == DerivedKeys::kSaltSize;
    });
    QTest::newRow("the settings' export") << settings << addSetting << Reading([](const QString& path) {
        const QString target = Paths::Base() + QStringLiteral("/exported.db");
        return SettingsExchange::ExportConfigurationTo(target) && SettingsExchange::PassesAuthenticityCheck(target) &&
               path == MyIdentity::SettingsFile();
    });
}

void HeadReadsTest::readBesideATransactionKeepsItsLock() {
    QFETCH(QString, file);
    QFETCH(QString, write);
    QFETCH(Reading, reading);
    Database holder;
    QVERIFY(holder.Open(file, BuiltinKey()));
    QVERIFY(holder.Begin());
    QVERIFY(ProfileRowsByHand::Exec(holder, write));
    QVERIFY2(LockProbe::HeldSeenFromOutside(file), "the transaction holds no lock");
    QVERIFY(reading(file));
    const bool held = LockProbe::HeldSeenFromOutside(file);
    holder.Rollback();
    QVERIFY2(held, "the read dropped the transaction's lock");
}

QTEST_GUILESS_MAIN(HeadReadsTest)
#include "head_reads_test.moc"
