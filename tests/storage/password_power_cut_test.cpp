// A password change under a power cut at any point, on the seven real encrypted data files
// with three backup generations: every change it makes below the base folder is recorded
// (the engine's writes and syncs; every name made, renamed, linked and removed, in the data
// files' folder, the generations' folder below it, the folder of the safety copies and the
// settings' folder; every flush of a file or a folder), and every disk state a cut may
// leave gets the next start's recovery. Then the data files and every generation open with
// one key, the one the data files have (the previous or the new), every file holds its rows
// and each generation its own, nothing of the change is left over, and no super-journal is
// left that no journal names. Once from the built-in key to a password, once back.
#include "PasswordChangeFixture.h"
#include "StoredSecrets.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/PasswordChangeRecovery.h"
#include "support/CrashRuns.h"
#include "support/PowerCut.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// Cut points of one change, each giving six states: of the points just before and after
// every sync and every change of a name (several hundred) an even share, and a quarter of
// them spread over the writes between.
constexpr int kCutPoints = 90;

// The super-journals in the two folders that a commit over Security.db and the settings
// file spans that no journal there names (by the full path the engine writes into each
// journal it lists).
QStringList SuperJournals() {
    const QStringList folders = {Paths::Databases(), Paths::System()};
    QList<QByteArray> journals;
    for (const QString& folder : folders)
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*-journal")}, QDir::Files)) {
            QFile journal(folder + u'/' + name);
            if (journal.open(QIODevice::ReadOnly)) journals << journal.readAll();
        }
    QStringList found;
    for (const QString& folder : folders)
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*-mj*")}, QDir::Files)) {
            const QByteArray path = QFile::encodeName(QFileInfo(folder + u'/' + name).absoluteFilePath());
            const bool named = std::any_of(journals.cbegin(), journals.cend(),
                                           [&path](const QByteArray& journal) { return journal.contains(path); });
            if (!named) found << name;
        }
    return found;
}

// What is wrong with the files below ONDRELO_HOME once the next start's recovery has run
// on them after a change from the template's key to newKey was cut off (empty: nothing);
// completed tells whether the files are under the new key.
QString StateAfterTheStart(const Template& from, const QByteArray& newKey, bool* completed) {
    PasswordChangeRecovery::RecoverAtStartup();
    QStringList wrong;
    if (!NoJournalLeft()) wrong << QStringLiteral("a journal of the change or of a rotation is left");
    if (const QStringList unnamed = SuperJournals(); !unnamed.isEmpty())
        wrong << QStringLiteral("super-journals that no journal names: ") + unnamed.join(u' ');
    // The files under one key, the one they had (every row as it was), or the new one.
    const Rows underOld = Fingerprints(from.key);
    QByteArray key = from.key;
    if (underOld != from.rows) {
        key = newKey;
        const Rows underNew = Fingerprints(newKey);
        for (const QString& name : DatabaseKeyCheck::DataFileNames())
            if (underOld.value(name) != u"unreadable" ||
                underNew.value(name).section(u'/', 1) != from.rows.value(name).section(u'/', 1))
                wrong << QStringLiteral("%1 reads %2 under the previous key, %3 under the new one")
                             .arg(name, underOld.value(name), underNew.value(name));
    }
    *completed = key == newKey;
    // Signed in: the generations follow the key of the files.
    PasswordChangeRecovery::PlaceRekeyedGenerations(key);
    if (const QString generations = GenerationsComplaint(from, key); !generations.isEmpty()) wrong << generations;
    QStringList leftovers = QDir(Paths::Backups()).entryList(
        {QStringLiteral("*.rekey*"), QStringLiteral("*.old"), QStringLiteral("*.backup-new*")}, QDir::Files);
    leftovers << QDir(Paths::Databases())
                     .entryList({QStringLiteral("*.rekey*"), QStringLiteral("*.old"), QStringLiteral("*.rollback*"),
                                 QStringLiteral("*.restore")},
                                QDir::Files);
    if (!leftovers.isEmpty()) wrong << QStringLiteral("left over: ") + leftovers.join(u' ');
    // The settings file opened as well, as the start opens it: the engine's rollbacks of the
    // journals leave no super-journal that no journal names either (one that a journal not
    // played back still names stays, by the engine's own rule, until that journal goes).
    if (StoredSettings().isEmpty()) wrong << QStringLiteral("the settings file does not open");
    if (const QStringList left = SuperJournals(); !left.isEmpty())
        wrong << QStringLiteral("super-journals that no journal names once every file was opened: ") + left.join(u' ');
    return wrong.join(QStringLiteral("; "));
}

void CloseAll() {
    for (Database* db : App().AllDatabases()) db->Close();
    App().DataExchange.clear();
    App().ConfigDetails.clear();
}
}  // namespace

class PasswordPowerCutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cutChangeToAPasswordLeavesOneKey();
    void cutChangeBackLeavesOneKey();

private:
    // The change from the template's files to the other key, recorded, and every state a
    // cut of it may leave judged after the next start.
    void EveryCutLeavesOneKey(const Template& from, bool back);

    // The seven files (filler rows in each, three backup generations, the mail passwords in
    // the settings) under the built-in key; the same after a completed change to the
    // password, with three generations of their own.
    Template m_base;
    Template m_underPassword;
};

void PasswordPowerCutTest::initTestCase() {
    PowerCut::Install();  // before the connections open
    QVERIFY(m_base.dir.isValid() && m_underPassword.dir.isValid());
    qputenv("ONDRELO_HOME", m_base.dir.path().toUtf8());
    // The secrets move between the settings file and Security.db with the change: a commit
    // over both files, with a super-journal.
    App().ConfigDetails.insert(QStringLiteral("POPPassword"), QStringLiteral("pop \u00e4 secret"));
    App().ConfigDetails.insert(QStringLiteral("SMTPPassword"), QStringLiteral("smtp secret"));
    QVERIFY(MakeFilledFiles());
    m_base.key = BuiltinKey();
    const QString made = MakeThreeGenerations(m_base);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    CloseAll();

    CopyFolder(m_base.dir.path(), m_underPassword.dir.path());
    qputenv("ONDRELO_HOME", m_underPassword.dir.path().toUtf8());
    ProgramPasswordChange change;
    QVERIFY(change.Begin(false));
    while (change.Step()) {
    }
    QVERIFY(change.Progress().succeeded);
    CloseAll();
    m_underPassword.key = kNewKey;
    const QString madeUnderPassword = MakeThreeGenerations(m_underPassword);
    QVERIFY2(madeUnderPassword.isEmpty(), qPrintable(madeUnderPassword));
    CloseAll();
    qunsetenv("ONDRELO_HOME");
}

void PasswordPowerCutTest::cutChangeToAPasswordLeavesOneKey() { EveryCutLeavesOneKey(m_base, false); }

void PasswordPowerCutTest::cutChangeBackLeavesOneKey() { EveryCutLeavesOneKey(m_underPassword, true); }

void PasswordPowerCutTest::EveryCutLeavesOneKey(const Template& from, bool back) {
    const QByteArray newKey = back ? BuiltinKey() : kNewKey;
    TestHome home;
    CopyFolder(from.dir.path(), home.Path());
    ProgramPasswordChange change;
    QVERIFY(change.Begin(back));
    // The whole base folder: the generations and the safety copies stand in folders below
    // the data files', the settings file beside them.
    PowerCut::StartTree(home.Path());
    while (change.Step()) {
    }
    PowerCut::Stop();
    QVERIFY(change.Progress().succeeded);
    CloseAll();
    // The recording followed every change the program made: its last state is the disk's.
    const QString unseen = PowerCut::TreeComplaint();
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen));
    QVERIFY(PowerCut::Syncs() > 0);
    // The change as it ended, for a control: the forced backup is the newest generation,
    // and every file and generation opens with the new key.
    QCOMPARE(Fingerprints(newKey, 1), from.rows);
    bool completed = false;
    const QString atTheEnd = StateAfterTheStart(from, newKey, &completed);
    QVERIFY2(atTheEnd.isEmpty(), qPrintable(atTheEnd));
    QVERIFY(completed);

    const PowerCut::HomeOutcome outcome = PowerCut::StatesAsHome(
        home.Path(), [&](bool* newKeyHolds) { return StateAfterTheStart(from, newKey, newKeyHolds); }, kCutPoints,
        "put back", "with the change made");
    QVERIFY(outcome.states > 300);
    // Both ends are reached: a cut before the commit puts the change back, one after it
    // finds the change made.
    QVERIFY(outcome.before > 0 && outcome.after > 0);
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PasswordPowerCutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "password_power_cut_test.moc"
