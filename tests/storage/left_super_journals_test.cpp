// The records of transactions over several files ("-mj" super-journals) that a cut-off
// commit or rollback leaves: the start removes those that no journal names, as the
// engine's own rollback would, and keeps one that a journal still names.
#include "platform/Paths.h"
#include "storage/PasswordChangeRecovery.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
void BigEndian(QByteArray& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((value >> shift) & 0xff);
}

// A rollback journal as the engine leaves it in a commit over several files: pages, then
// the name of the super-journal, its length, the sum of its bytes and the magic.
QByteArray JournalNaming(const QString& superJournal) {
    QByteArray journal(512, '\x11');
    const QByteArray name = QFile::encodeName(superJournal);
    quint32 sum = 0;
    for (const char c : name) sum += quint32(qint32(static_cast<signed char>(c)));
    BigEndian(journal, 0x40000000u / 512 + 1);
    journal += name;
    BigEndian(journal, quint32(name.size()));
    BigEndian(journal, sum);
    journal += QByteArray::fromHex("d9d505f920a163d7");
    return journal;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}  // namespace

class LeftSuperJournalsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unnamedOnesGoAtStart_data() {
        QTest::addColumn<QString>("journals");  // what the two journals it lists are
        QTest::addColumn<bool>("kept");
        QTest::newRow("both journals gone") << "gone gone" << false;
        QTest::newRow("a journal that names no super-journal") << "plain gone" << false;
        QTest::newRow("a journal that names another one") << "other gone" << false;
        QTest::newRow("a journal that names it") << "gone naming" << true;
        QTest::newRow("a journal that names it, with a damaged sum") << "damaged gone" << false;
    }

    void unnamedOnesGoAtStart() {
        QFETCH(QString, journals);
        QFETCH(bool, kept);
        TestHome home;
        QVERIFY(QDir().mkpath(Paths::Databases()) && QDir().mkpath(Paths::System()));
        // Named as the engine names them ("-mj", six hex digits, a 9, two more); the settings
        // file's below as older versions did (eight hex digits).
        const QString superJournal = Paths::Databases() + QStringLiteral("/Security.db-mj1A2B3C94D");
        const QStringList children = {Paths::Databases() + QStringLiteral("/Security.db-journal"),
                                      Paths::System() + QStringLiteral("/AppSettings.db-journal")};
        QByteArray list;
        for (const QString& child : children) list += QFile::encodeName(child) + '\0';
        QVERIFY(Write(superJournal, list));
        const QStringList kinds = journals.split(u' ');
        for (int i = 0; i < 2; ++i) {
            const QString& kind = kinds.at(i);
            if (kind == u"plain") QVERIFY(Write(children.at(i), QByteArray(1024, '\x22')));
            if (kind == u"other") QVERIFY(Write(children.at(i), JournalNaming(superJournal.chopped(1) + u'E')));
            if (kind == u"naming") QVERIFY(Write(children.at(i), JournalNaming(superJournal)));
            if (kind == u"damaged") {
                QByteArray journal = JournalNaming(superJournal);
                journal[journal.size() - 9] = char(journal.at(journal.size() - 9) ^ 1);
                QVERIFY(Write(children.at(i), journal));
            }
        }
        // Also one of the settings file's, listing nothing that exists.
        const QString settingsSuper = Paths::System() + QStringLiteral("/AppSettings.db-mj00000001");
        QVERIFY(Write(settingsSuper, QFile::encodeName(Paths::System() + QStringLiteral("/Gone.db-journal")) + '\0'));

        PasswordChangeRecovery::RecoverAtStartup();
        QCOMPARE(QFileInfo::exists(superJournal), kept);
        QVERIFY(!QFileInfo::exists(settingsSuper));
        // The journals themselves are the engine's: none is touched.
        for (int i = 0; i < 2; ++i) QCOMPARE(QFileInfo::exists(children.at(i)), kinds.at(i) != u"gone");
        if (!kept)
            QVERIFY(ReadTextFile(Paths::System() + QStringLiteral("/AppLog.dat"))
                        .contains(u"Removed Security.db-mj1A2B3C94D"_qs));
    }
};

QTEST_GUILESS_MAIN(LeftSuperJournalsTest)
#include "left_super_journals_test.moc"
