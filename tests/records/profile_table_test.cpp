// The profiles held in memory answer every search and filter of the profile page with the
// rows, and in the order, that the query on the real encrypted file gives: letters outside
// ASCII in every case, NULL and empty texts, "%" and "_" typed into the search, qualities
// stored as texts and fractions, and equal keys. Their ranks order a column as the
// collator orders its cell texts, equal texts keeping their order.
#include "support/TestHome.h"

#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "codecs/TextOrder.h"
#include "records/ListPrefetch.h"
#include "records/ProfileSearch.h"
#include "records/ProfileTable.h"
#include "storage/DatabaseCreation.h"
#include "support/ProfileRowsByHand.h"
#include "support/TestTime.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>
#include <optional>

#include <sqlite3.h>

class ProfileTableTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void searchAsTheFile_data();
    void searchAsTheFile();
    void filterAsTheFile();
    void heldRowsAnswerWhileTheSharedWorkersAreBusy();
    void ranksAsTheCollator();
    void longColumnRanksAsTheCollator();
    void rankInputLeavesTheRowsUnshared();
    void like_data();
    void like();
    void rowsHoldTheirValues_data();
    void rowsHoldTheirValues();
    void rowsOfReadOnlyTheirPages();
    void changesFound_data();
    void changesFound();
    void recordedChangesAloneAreRead();
    // Last: the stop holds for the rest of the process.
    void rankingStopsForTheEnd();

private:
    // The addresses of the rows found, in their order.
    QStringList FromFile(const ProfileSearch::Query& query);
    QStringList FromTable(const ProfileSearch::Query& query);
    // A copy of the file in dir, open on other (a case changes its own); empty when it failed.
    QString Copy(const QTemporaryDir& dir, Database& other) {
        const QString file = dir.filePath("UserProfiles.db");
        return dir.isValid() && m_db.BackupTo(file) && other.Open(file, BuiltinKey()) ? file : QString();
    }
    std::unique_ptr<TestHome> m_home;
    Database m_db;
    QVector<ProfileTable::Row> m_rows;
};

namespace {
using C = ProfileSearch::Comparison;
}

void ProfileTableTest::initTestCase() {
    m_home = std::make_unique<TestHome>();
    QVERIFY(QDir().mkpath(m_home->File("Workspace/Databases")));
    const QString file = m_home->File("Workspace/Databases/UserProfiles.db");
    QVERIFY(CreateDatabase("UserProfiles.db", file, BuiltinKey()));
    QVERIFY(m_db.Open(file, BuiltinKey()));
    QVERIFY(ProfileRowsByHand::Exec(m_db, "DELETE FROM UserProfiles"));  // the samples of a new file
    const QDateTime now = QDateTime::currentDateTime();
    const QString recent = now.addDays(-3).toString("yyyy-MM-dd HH:mm:ss");
    // address, first, last, lists, status, quality, addition date (NULLs as they stand).
    const QList<QVariantList> rows = {
        {"anna.mueller@example.org", "Anna", QString::fromUtf8("Müller"), "News,OK,2024-01-01 10:00:00|", "OK", 80, recent},
        {QString::fromUtf8("MÜLLER@example.org"), "ANNA", QString::fromUtf8("MÜLLER"), "Offers,OPTIN,2024-01-01 10:00:00|",
         "OK", 50, "2020-01-01 10:00:00"},
        {"b@example.org", QVariant(), "mueller", "|", "DISABLED", QVariant(), recent},
        {"C@Example.ORG", "", QString::fromUtf8("Straße"), "", "BLOCKED", "n/a", QVariant()},
        {"d_percent%@example.org", "50%_off", "STRASSE", QVariant(), "OK", 50.5, 20240101},
        {QString::fromUtf8("émile@exämple.org"), QString::fromUtf8("Émile"), QString::fromUtf8("Ärger"),
         "OKOPTIN,OK,2024-01-01 10:00:00|Press,OPTOUT,2024-01-01 10:00:00|", "OK", 100, recent},
        {"e@example.org", QString::fromUtf8("\U0001F600x"), "Anna", "News,OK,2024-01-01 10:00:00|", "OK", 50,
         "2099-12-31 23:59:59"},
        {"f@example.org", "anna", "Zander", "news,ok,2024-01-01 10:00:00|", "OK", 0, recent},
        {"gone@example.org", "Anna", "Anna", "", "OK", 50, recent},
    };
    for (const QVariantList& r : rows)
        QVERIFY2(ProfileRowsByHand::Exec(m_db, "INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, SubscribedLists, ProfileStatus, "
                           "ProfileQuality, AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, '2024-02-02 10:00:00')",
                           r),
                 qPrintable(m_db.ErrorMessage()));
    // A gap in the rowids, and a row that comes last.
    QVERIFY(ProfileRowsByHand::Exec(m_db, "DELETE FROM UserProfiles WHERE EMailAddress = 'gone@example.org'"));
    QVERIFY(ProfileRowsByHand::Exec(m_db, "INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, ProfileStatus, ProfileQuality, "
                      "AdditionDate) VALUES ('z@example.org', 'Anna', 'Anna', 'OK', 50, ?)",
                      {recent}));
    QVERIFY(ProfileTable::LoadRows(m_db, m_rows, nullptr));
    QCOMPARE(m_rows.size(), 9);
}

QStringList ProfileTableTest::FromFile(const ProfileSearch::Query& query) {
    QStringList found;
    // As the page reads a long table: in stretches of rowids, one after another.
    for (const ProfileSearch::Part& part : ProfileSearch::Parts(query, ProfileSearch::TableEnd(m_db), 3)) {
        QVector<RecordQueries::ListedProfile> rows;
        if (!part.query.matchesNothing && !ProfileSearch::Run(m_db, part.query, rows, nullptr)) return {"failed"};
        for (const RecordQueries::ListedProfile& p : rows) found << p.address;
    }
    return found;
}

QStringList ProfileTableTest::FromTable(const ProfileSearch::Query& query) {
    QStringList found;
    for (int i : ProfileTable::Matching(m_rows, query)) found << m_rows[i].Address();
    return found;
}

void ProfileTableTest::searchAsTheFile_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("comparison");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");  // rows found, so that no case passes by finding nothing
    const QString mueller = QString::fromUtf8("müller"), strasse = QString::fromUtf8("STRAßE");
    const struct {
        const char* name;
        int field;
        C comparison;
        QString text;
        int expected;
    } cases[] = {
        {"address contains, any case", ProfileSearch::EMailAddress, C::Contains, "EXAMPLE.org", 8},
        {"address contains umlaut", ProfileSearch::EMailAddress, C::Contains, QString::fromUtf8("Ü"), 1},
        {"address equal in other case", ProfileSearch::EMailAddress, C::IsEqualTo, "c@example.org", 1},
        {"address equal, umlaut in capitals", ProfileSearch::EMailAddress, C::IsEqualTo,
         QString::fromUtf8("ÉMILE@EXÄMPLE.ORG"), 1},
        {"address begins", ProfileSearch::EMailAddress, C::BeginsWith, "A", 1},
        {"address ends", ProfileSearch::EMailAddress, C::EndsWith, ".ORG", 9},
        {"address underscore is any character", ProfileSearch::EMailAddress, C::Contains, "d_p", 1},
        {"address percent inside", ProfileSearch::EMailAddress, C::Contains, "a%org", 8},
        {"address does not contain", ProfileSearch::EMailAddress, C::DoesNotContain, "mueller", 8},
        {"last name folded umlaut", ProfileSearch::LastName, C::Contains, mueller, 2},
        {"last name sharp s as ss", ProfileSearch::LastName, C::Contains, strasse, 2},
        {"last name equal is exact", ProfileSearch::LastName, C::IsEqualTo, QString::fromUtf8("Müller"), 1},
        {"first name skips NULL", ProfileSearch::FirstName, C::DoesNotContain, "anna", 4},
        {"first name percent typed", ProfileSearch::FirstName, C::Contains, "%", 8},
        {"first name underscore after percent", ProfileSearch::FirstName, C::BeginsWith, "50%_", 1},
        {"first name one character beyond BMP", ProfileSearch::FirstName, C::BeginsWith, "_x", 1},
        {"first name empty equal", ProfileSearch::FirstName, C::IsEqualTo, "", 1},
        {"first name ends", ProfileSearch::FirstName, C::EndsWith, "NA", 4},
        {"lists contain, any case", ProfileSearch::SubscribedLists, C::Contains, "NEWS", 3},
        {"lists equal is exact", ProfileSearch::SubscribedLists, C::IsEqualTo, "|", 1},
        {"lists do not contain", ProfileSearch::SubscribedLists, C::DoesNotContain, "optin", 5},
        {"quality equal", ProfileSearch::ProfileQuality, C::IsEqualTo, "50", 3},
        {"quality greater: texts too", ProfileSearch::ProfileQuality, C::GreaterThan, "50", 4},
        {"quality less", ProfileSearch::ProfileQuality, C::LessThan, "51", 5},
        {"quality no number", ProfileSearch::ProfileQuality, C::IsEqualTo, "fifty", 0},
    };
    for (const auto& c : cases) QTest::newRow(c.name) << c.field << int(c.comparison) << c.text << c.expected;
}

void ProfileTableTest::searchAsTheFile() {
    QFETCH(int, field);
    QFETCH(int, comparison);
    QFETCH(QString, text);
    QFETCH(int, expected);
    const ProfileSearch::Query query = ProfileSearch::SearchQuery(field, C(comparison), text);
    QVERIFY(ProfileTable::Answers(query));
    const QStringList file = FromFile(query);
    QCOMPARE(file.size(), expected);
    QCOMPARE(FromTable(query), file);
}

void ProfileTableTest::filterAsTheFile() {
    const QDateTime now = QDateTime::currentDateTime();
    const int expected[] = {6, 1, 1, 2, 2};
    for (int f = 0; f < 5; ++f) {
        const ProfileSearch::Query query = ProfileSearch::FilterQuery(ProfileSearch::Filter(f), now);
        QVERIFY(ProfileTable::Answers(query));
        const QStringList file = FromFile(query);
        QCOMPARE(file.size(), expected[f]);
        QCOMPARE(FromTable(query), file);
    }
}

void ProfileTableTest::heldRowsAnswerWhileTheSharedWorkersAreBusy() {
    // The window waits for a filter of the rows it holds; the shared workers meanwhile may
    // all be in a long read or a sync of a file (a send's, a list's). The filter's stretches
    // must not queue behind them: here each shared worker waits until the filter has
    // answered, or until the budget runs out (the answer came only once they let go).
    QVector<ProfileTable::Row> rows;
    constexpr int kRows = 100000;  // a few stretches
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        RecordQueries::ListedProfile p;
        p.address = QStringLiteral("p%1@example.org").arg(i);
        p.subscribedLists = i % 7 == 0 ? QStringLiteral("News,OPTIN,2024-01-01 10:00:00|")
                                       : QStringLiteral("News,OK,2024-01-01 10:00:00|");
        p.profileStatus = QStringLiteral("OK");
        rows.append(ProfileTable::Row(p, QString()));
    }
    QThreadPool* shared = QThreadPool::globalInstance();
    // Every shared thread free when it begins: the earlier functions' work aside is through.
    QVERIFY(shared->waitForDone(TestBudget(10000)));
    QSemaphore answered, started;
    std::atomic<int> outwaited{0};
    const int busy = shared->maxThreadCount();
    QList<QFuture<void>> workers;
    const auto letGo = [&] {
        answered.release(busy);
        for (QFuture<void>& worker : workers) worker.waitForFinished();
        workers.clear();
    };
    // On a failed check as well: no worker outlives the semaphores it waits on.
    const auto joined = qScopeGuard([&] { letGo(); });
    for (int i = 0; i < busy; ++i)
        workers << QtConcurrent::run(shared, [&] {
            started.release();
            if (!answered.tryAcquire(1, TestBudget(20000))) ++outwaited;
        });
    QVERIFY(started.tryAcquire(busy, TestBudget(10000)));
    const std::vector<int> found =
        ProfileTable::Matching(rows, ProfileSearch::FilterQuery(ProfileSearch::Filter::PendingOptIn, QDateTime()));
    letGo();
    QCOMPARE(outwaited.load(), 0);
    QCOMPARE(found.size(), size_t((kRows + 6) / 7));
    QCOMPARE(found.back(), (kRows - 1) / 7 * 7);
}

void ProfileTableTest::ranksAsTheCollator() {
    // Umlauts and case variants, with equal texts among them.
    const QStringList texts = {"Zander", QString::fromUtf8("Übel"), "ober", QString::fromUtf8("Ärmel"), "Ober", "ulm",
                               QString::fromUtf8("Maß"), "Mass", "Mast", "bauer", "Ober", "", "zander"};
    const std::vector<qint32> ranks = ProfileTable::Ranks(texts);
    const QCollator collator = TextOrder::Collator();
    for (int a = 0; a < texts.size(); ++a)
        for (int b = 0; b < texts.size(); ++b) {
            const int order = collator.compare(texts[a], texts[b]);
            QCOMPARE(ranks[a] < ranks[b], order < 0);
            QCOMPARE(ranks[a] == ranks[b], order == 0);
        }
    QCOMPARE(ranks[2], ranks[4]);  // letter case ignored
    QCOMPARE(ranks[4], ranks[10]);
    // Spaced out: a changed text finds a free rank below the lowest and between any two.
    std::vector<qint32> distinct(ranks.begin(), ranks.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    QVERIFY(distinct.front() >= 2);
    QVERIFY(distinct.back() < ProfileTable::kRankSpan - 1);
    for (size_t i = 1; i < distinct.size(); ++i) QVERIFY(distinct[i] - distinct[i - 1] >= 2);
    // The ranks of a column come from the cell texts the list shows.
    const ProfileTable::RankInput names = ProfileTable::RankInputOf(m_rows, ProfileTable::RankName);
    QCOMPARE(ProfileTable::Ranks(names).size(), size_t(m_rows.size()));
}

void ProfileTableTest::longColumnRanksAsTheCollator() {
    // A column longer than the keys held at once is ranked in runs that are merged: texts
    // the collator holds equal (letter case, an umlaut) lie in different runs.
    constexpr int kMany = 300000, kDistinct = 60000;  // each number five times
    QStringList texts;
    texts.reserve(kMany);
    const QString forms[] = {QString::fromUtf8("Müller%1"), QString::fromUtf8("MÜLLER%1"), QString::fromUtf8("mÜller%1"),
                             QStringLiteral("Mueller%1")};
    QSet<QString> different;  // the texts that differ for the collator: each number with or without the "e"
    for (int i = 0; i < kMany; ++i) {
        const int form = (i / 7) % 4;
        const qint64 number = (qint64(i) * 7919) % kDistinct;
        texts << forms[form].arg(number);
        different << QString::number(number) + (form == 3 ? u'e' : u'u');
    }
    const std::vector<qint32> ranks = ProfileTable::Ranks(texts);
    QCOMPARE(ranks.size(), size_t(kMany));
    std::vector<int> order(kMany);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return ranks[a] < ranks[b]; });
    // In the order of the ranks each text follows or equals the one before, as the
    // collator says, and the ranks tell the two apart as it does.
    const QCollator collator = TextOrder::Collator();
    QVERIFY(ranks[order.front()] >= 2);
    QVERIFY(ranks[order.back()] < ProfileTable::kRankSpan - 1);
    int distinct = 1;
    for (int i = 1; i < kMany; ++i) {
        const int a = order[i - 1], b = order[i];
        const int compared = collator.compare(texts[a], texts[b]);
        if (compared > 0 || (compared == 0) != (ranks[a] == ranks[b]) || (ranks[a] != ranks[b] && ranks[b] - ranks[a] < 2))
            QFAIL(qPrintable(QStringLiteral("%1 (rank %2) before %3 (rank %4)")
                                 .arg(texts[a]).arg(ranks[a]).arg(texts[b]).arg(ranks[b])));
        if (ranks[a] != ranks[b]) ++distinct;
    }
    QCOMPARE(distinct, int(different.size()));
}

void ProfileTableTest::rankInputLeavesTheRowsUnshared() {
    // A worker ranks a column while the window's thread changes rows: the change of a row
    // changes it in place (a table shared with the worker would be copied whole, a million
    // rows), and the worker ranks the texts the rows had when its input was made.
    QVector<ProfileTable::Row> rows = m_rows;
    rows.detach();
    QStringList addresses;
    for (const ProfileTable::Row& row : rows) addresses << row.Address();
    const ProfileTable::RankInput input = ProfileTable::RankInputOf(rows, ProfileTable::RankAddress);
    const ProfileTable::Row* held = rows.constData();
    RecordQueries::ListedProfile changed = rows[0].Listed();
    changed.address = QStringLiteral("zzz@example.org");
    rows[0].TakeValues(ProfileTable::Row(changed, rows[0].AdditionDate()));
    rows[1].SetLists(QStringLiteral("Later,OK,2024-01-01 10:00:00|"));
    QCOMPARE(rows.constData(), held);
    QCOMPARE(rows[0].Address(), changed.address);
    QCOMPARE(ProfileTable::Ranks(input), ProfileTable::Ranks(addresses));
}

void ProfileTableTest::like_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("empty by empty") << "" << "" << true;
    QTest::newRow("empty by percent") << "" << "%" << true;
    QTest::newRow("underscore needs one") << "" << "_" << false;
    QTest::newRow("backtracking") << "abcabd" << "%ab_" << true;
    QTest::newRow("two runs") << "xaybz" << "%a%b%" << true;
    QTest::newRow("order of runs") << "xbyaz" << "%a%b%" << false;
    QTest::newRow("surrogate pair is one") << QString::fromUtf8("\U0001F600") << "_" << true;
    QTest::newRow("surrogate pair not two") << QString::fromUtf8("\U0001F600") << "__" << false;
    QTest::newRow("after a pair") << QString::fromUtf8("a\U0001F600b") << "%_b" << true;
    QTest::newRow("tail") << "abc" << "a%c%" << true;
    QTest::newRow("exact") << "abc" << "abd" << false;
}

void ProfileTableTest::like() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(ProfileTable::Like(text, pattern), matches);
    // The engine's LIKE (case-sensitive on this connection) says the same.
    bool ok = false;
    QCOMPARE(m_db.SelectValue("SELECT ? LIKE ?", {text, pattern}, &ok).toLongLong() != 0, matches);
    QVERIFY(ok);
}

namespace {
// The texts of a row as they were given: NULL stays NULL, an empty text stays a text.
void CompareTexts(const ProfileTable::Row& row, const RecordQueries::ListedProfile& p, const QString& addition) {
    const std::pair<QString, QString> texts[] = {{row.Address(), p.address},
                                                 {row.FirstName(), p.firstName},
                                                 {row.LastName(), p.lastName},
                                                 {row.SubscribedLists(), p.subscribedLists},
                                                 {row.ProfileStatus(), p.profileStatus},
                                                 {row.Date(), p.date},
                                                 {row.AdditionDate(), addition}};
    for (const auto& [held, given] : texts) {
        QCOMPARE(held, given);
        QCOMPARE(held.isNull(), given.isNull());
    }
    QCOMPARE(row.ProfileQuality().typeId(), p.profileQuality.typeId());
    QCOMPARE(row.ProfileQuality(), p.profileQuality);
    QCOMPARE(row.StateNumber(), ProfileTable::StateNumber(p));
    QCOMPARE(row.Moment(), ProfileTable::Moment(p.date));
    QCOMPARE(row.AdditionMoment(), ProfileTable::Moment(addition));
}
}  // namespace

void ProfileTableTest::rowsHoldTheirValues_data() {
    QTest::addColumn<QVariantList>("values");  // address, first, last, lists, status, quality, date, addition
    const QString longAscii(40000, u'x'), longWide = QString(200, u'a') + QString::fromUtf8("Σ");
    QTest::newRow("ASCII") << QVariantList{"a@example.org", "Anna", "Meier", "News,OK,2024-01-01 10:00:00|", "OK",
                                           qint64(80), "2024-02-02 10:00:00", "0001-01-01 00:00:00"};
    QTest::newRow("NULL and empty") << QVariantList{"", QString(), "", QString(), "", QVariant(), QString(), QString()};
    QTest::newRow("Latin-1, odd dates") << QVariantList{QString::fromUtf8("émile@exämple.org"), QString::fromUtf8("Émile"),
                                                        QString::fromUtf8("Straße"), "", "OK", 50.5,
                                                        "2024-13-45 99:99:99", "2024-01-01"};
    QTest::newRow("beyond Latin-1") << QVariantList{"e@example.org", QString::fromUtf8("😀x"),
                                                    QString::fromUtf8("Σίσυφος"), longWide, "OK", "n/a",
                                                    "2024-02-02 10:00:00x", " 2024-02-02 10:00:00"};
    QTest::newRow("blob quality, long texts") << QVariantList{"b@example.org", longAscii, "", longAscii + longWide,
                                                              "DISABLED", QByteArray("\x00\xff", 2), "", "x"};
}

void ProfileTableTest::rowsHoldTheirValues() {
    // A row keeps its values packed: every one comes back as it was given, and a change
    // of one leaves the others and the ranks.
    QFETCH(QVariantList, values);
    RecordQueries::ListedProfile p;
    const auto text = [&values](int i) { return values[i].isNull() ? QString() : values[i].toString(); };
    p.address = text(0);
    p.firstName = text(1);
    p.lastName = text(2);
    p.subscribedLists = text(3);
    p.profileStatus = text(4);
    p.profileQuality = values[5];
    p.date = text(6);
    p.rowid = 42;
    const QString addition = text(7);
    ProfileTable::Row row(p, addition, false);
    CompareTexts(row, p, addition);
    QCOMPARE(row.Rowid(), 42);
    QVERIFY(!row.AdditionIsText());
    QVERIFY(row.AddressIs(p.address));
    QVERIFY(!row.AddressIs(p.address + u'x'));
    // The key of the address is that of its text, in a block of one byte a character or two.
    const quint32 key = ProfileTable::Row::AddressKeyOf(p.address);
    QVERIFY(row.AddressIs(p.address, key));
    QVERIFY(!row.AddressIs(p.address + u'x', ProfileTable::Row::AddressKeyOf(p.address + u'x')));
    row.rank = {3, 4, 5};
    const ProfileTable::Row copy = row;
    row.SetDate(QStringLiteral("2025-05-05 05:05:05"));
    p.date = QStringLiteral("2025-05-05 05:05:05");
    CompareTexts(row, p, addition);
    row.SetState(QStringLiteral("OK"), qint64(70));
    p.profileStatus = QStringLiteral("OK");
    p.profileQuality = qint64(70);
    CompareTexts(row, p, addition);
    row.SetLists(QString::fromUtf8("Ωmega,OK,2024-01-01 10:00:00|"));
    p.subscribedLists = QString::fromUtf8("Ωmega,OK,2024-01-01 10:00:00|");
    CompareTexts(row, p, addition);
    QVERIFY(row.ListsContain(QString::fromUtf8("Ωmega,OK")));
    QVERIFY(row.AddressIs(p.address, key));
    QVERIFY(!row.ListsContain(QString::fromUtf8("ωmega,OK")));
    QCOMPARE(row.rank, (std::array<qint32, ProfileTable::RankedCount>{3, 4, 5}));
    // The copy made before holds the values of then.
    QCOMPARE(copy.Date(), text(6));
    QCOMPARE(copy.SubscribedLists(), text(3));
}

void ProfileTableTest::rankingStopsForTheEnd() {
    // At the end of the program the workers are waited for: a ranking under way of a large
    // list ends at the stop with no ranks, and so does every one asked for later, in each
    // column's way of making its texts.
    constexpr int kMany = 400000;
    QStringList many(kMany);
    for (int i = 0; i < kMany; ++i) many[i] = QStringLiteral("user%1@example.org").arg((qint64(i) * 7919) % kMany);
    QVector<ProfileTable::Row> rows;
    rows.reserve(kMany);
    for (int i = 0; i < kMany; ++i) {
        RecordQueries::ListedProfile p;
        p.address = many[i];
        p.subscribedLists = QStringLiteral("News%1,OK,2024-01-01 10:00:00|Offers,OPTIN,2024-01-01 10:00:00|").arg(i);
        rows.append(ProfileTable::Row(p, QString()));
    }
    const ProfileTable::RankInput lists = ProfileTable::RankInputOf(rows, ProfileTable::RankLists);
    QFuture<std::vector<qint32>> addresses = QtConcurrent::run([many] { return ProfileTable::Ranks(many); });
    QFuture<std::vector<qint32>> subscriptions = QtConcurrent::run([lists] { return ProfileTable::Ranks(lists); });
    QVERIFY(!ProfileTable::RankingStopped());
    ProfileTable::StopRanking();
    QVERIFY(ProfileTable::RankingStopped());
    QVERIFY(addresses.result().empty());
    QVERIFY(subscriptions.result().empty());
    QVERIFY(ProfileTable::Ranks(QStringList{QStringLiteral("b"), QStringLiteral("a")}).empty());
    QVERIFY(ProfileTable::Ranks(ProfileTable::RankInputOf(m_rows, ProfileTable::RankName)).empty());
}

// The rows changed by other work are read by their rowids, whatever the planner's figures
// say: with the statistics of a table of two rows while it holds thousands, a fresh
// connection reads the few pages on the way to the rows asked for, not the whole table.
void ProfileTableTest::rowsOfReadOnlyTheirPages() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("UserProfiles.db");
    QVERIFY(CreateDatabase("UserProfiles.db", file, BuiltinKey()));
    {
        Database db;
        QVERIFY(db.Open(file, BuiltinKey()));
        QVERIFY(ProfileRowsByHand::Exec(db, "DELETE FROM UserProfiles"));
        QVERIFY(ProfileRowsByHand::Exec(db, "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, ProfileStatus) VALUES "
                        "('a@example.org', '|', 'OK'), ('b@example.org', '|', 'OK')"));
        QVERIFY(db.Exec("ANALYZE"));
        QVERIFY(ProfileRowsByHand::Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                        "INSERT INTO UserProfiles (EMailAddress, FirstName, SubscribedLists, ProfileStatus) "
                        "SELECT 'p' || i || '@example.org', printf('%.200c', 'x'), 'News,OK,2024-01-01 10:00:00|', 'OK' "
                        "FROM n"));
    }
    Database db;
    QVERIFY(db.Open(file, BuiltinKey()));
    const std::vector<qint64> rowids = {1, 5000, 19999};
    int misses = 0, unused = 0;
    QCOMPARE(sqlite3_db_status(db.Handle(), SQLITE_DBSTATUS_CACHE_MISS, &unused, &unused, 1), SQLITE_OK);
    QVector<ProfileTable::Row> rows;
    QString error;
    QVERIFY2(ProfileTable::LoadRowsOf(db, rowids, rows, &error), qPrintable(error));
    QCOMPARE(sqlite3_db_status(db.Handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &unused, 0), SQLITE_OK);
    QCOMPARE(rows.size(), 3);
    for (int i = 0; i < 3; ++i) QCOMPARE(rows[i].Rowid(), rowids[size_t(i)]);
    QCOMPARE(rows[1].Address(), QString("p4998@example.org"));
    // A few pages per row (the schema, the tree's inner pages, the row's leaf); the table has over a thousand.
    QVERIFY2(misses < 40, qPrintable(QString::number(misses)));
}

// What another connection changed beside the held rows, read in stretches: the rows that
// differ, went or came, whatever stretch they fall in (the read aside takes one stretch of
// this small table; the finder is also fed stretches of two rows); and the same from the
// rows the file's record of changes lists since the held rows were read.
void ProfileTableTest::changesFound_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("stored");  // the addresses of the rows given, in rowid order
    QTest::addColumn<int>("rowids");          // rowids that differ, went or came
    QTest::addColumn<int>("inserted");
    QTest::addColumn<bool>("tooMany");  // more than four
    QTest::newRow("nothing") << "" << QStringList{} << 0 << 0 << false;
    QTest::newRow("a name") << "UPDATE UserProfiles SET FirstName = 'Bea' WHERE EMailAddress = 'b@example.org'"
                            << QStringList{"b@example.org"} << 1 << 0 << false;
    QTest::newRow("a quality stored as a text, now a number")
        << "UPDATE UserProfiles SET ProfileQuality = 5 WHERE EMailAddress = 'C@Example.ORG'" << QStringList{"C@Example.ORG"}
        << 1 << 0 << false;
    QTest::newRow("letter case only") << "UPDATE UserProfiles SET LastName = 'müller' WHERE EMailAddress = 'anna.mueller@example.org'"
                                      << QStringList{"anna.mueller@example.org"} << 1 << 0 << false;
    QTest::newRow("the addition date") << "UPDATE UserProfiles SET AdditionDate = '2001-01-01 00:00:00' WHERE EMailAddress = 'z@example.org'"
                                       << QStringList{"z@example.org"} << 1 << 0 << false;
    QTest::newRow("a value no list shows") << "UPDATE UserProfiles SET CustomField1 = 'x'" << QStringList{} << 0 << 0 << false;
    QTest::newRow("the first and the last deleted")
        << "DELETE FROM UserProfiles WHERE EMailAddress IN ('anna.mueller@example.org', 'z@example.org')" << QStringList{}
        << 2 << 0 << false;
    QTest::newRow("one added") << "INSERT INTO UserProfiles (EMailAddress, ProfileStatus) VALUES ('new@example.org', 'OK')"
                               << QStringList{"new@example.org"} << 1 << 1 << false;
    QTest::newRow("deleted and added again as it was")
        << "DELETE FROM UserProfiles WHERE EMailAddress = 'b@example.org'; "
           "INSERT INTO UserProfiles (EMailAddress, LastName, SubscribedLists, ProfileStatus, AdditionDate, UpdateDate) "
           "SELECT 'b@example.org', 'mueller', '|', 'DISABLED', AdditionDate, '2024-02-02 10:00:00' FROM UserProfiles "
           "WHERE EMailAddress = 'anna.mueller@example.org'"
        << QStringList{"b@example.org"} << 2 << 1 << false;
    QTest::newRow("too many") << "UPDATE UserProfiles SET ProfileStatus = 'BLOCKED'" << QStringList{} << 0 << 0 << true;
}

void ProfileTableTest::changesFound() {
    QFETCH(QString, change);
    QFETCH(QStringList, stored);
    QFETCH(int, rowids);
    QFETCH(int, inserted);
    QFETCH(bool, tooMany);
    QTemporaryDir dir;
    Database other;
    const QString file = Copy(dir, other);
    QVERIFY(!file.isEmpty());
    // Where the copy's record stands (a copy has a schema version of its own).
    const ProfileChangeLog::Position from = ProfileChangeLog::Now(other);
    QVERIFY(from.IsValid());
    if (!change.isEmpty()) QVERIFY2(ProfileRowsByHand::AsAnotherProgram(other, change), qPrintable(other.ErrorMessage()));
    const auto check = [&](const ProfileTable::Changes& found) {
        QCOMPARE(found.tooMany, tooMany);
        QStringList addresses;
        for (const ProfileTable::Row& row : found.stored) addresses << row.Address();
        QCOMPARE(addresses, stored);
        QCOMPARE(int(found.rowids.size()), rowids);
        QVERIFY(std::is_sorted(found.rowids.begin(), found.rowids.end()));
        QCOMPARE(int(found.inserted.size()), inserted);
        // The rows given are the file's as it is now.
        for (const ProfileTable::Row& row : found.stored) {
            QVector<ProfileTable::Row> now;
            QVERIFY(ProfileTable::LoadRowsOf(other, {row.Rowid()}, now, nullptr));
            QCOMPARE(now.size(), 1);
            QVERIFY(ProfileTable::SameValues(now[0], row));
        }
    };
    ProfileTable::ChangeFinder finder(m_rows, 4);
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        QVector<ProfileTable::Row> stretch;
        QVERIFY(ProfileTable::LoadRowsAfter(other, after, 2, stretch, nullptr));
        if (stretch.isEmpty()) break;
        after = stretch.constLast().Rowid();
        if (!finder.Compare(std::move(stretch))) break;
    }
    check(finder.Finish());
    const std::optional<ProfileTable::Changes> aside = ListPrefetch::ReadProfileChanges(file, BuiltinKey(), m_rows, 4).result();
    QVERIFY(aside);
    check(*aside);
    // Only what the record lists since the held rows' place is read.
    const std::optional<ProfileTable::Changes> recorded =
        ListPrefetch::ReadProfileChanges(file, BuiltinKey(), m_rows, 4, from).result();
    QVERIFY(recorded);
    check(*recorded);
    QCOMPARE(recorded->logAt.schema, from.schema);
    QCOMPARE(recorded->logAt.serial > from.serial, !change.isEmpty());
}

// The follow reads only the rows that the file's record lists: a held row that differs
// from the file though nothing changed it there (made here in the held rows) is found by
// the comparison of every profile alone. The record's read falls back to that comparison
// once it cannot tell (a compaction), and reads what is recorded again from where that
// one read it.
void ProfileTableTest::recordedChangesAloneAreRead() {
    QTemporaryDir dir;
    Database other;
    const QString file = Copy(dir, other);
    QVERIFY(!file.isEmpty());
    QVector<ProfileTable::Row> held;
    ProfileChangeLog::Position from;
    QVERIFY(ProfileTable::LoadRows(other, held, nullptr, &from));
    RecordQueries::ListedProfile off = held[0].Listed();
    off.firstName = "Not in the file";
    held[0] = ProfileTable::Row(off, held[0].AdditionDate(), held[0].AdditionIsText());
    const qint64 offRowid = held[0].Rowid();
    QVERIFY(ProfileRowsByHand::Exec(other, "UPDATE UserProfiles SET FirstName = 'Bea' WHERE EMailAddress = 'b@example.org'"));
    const qint64 changed = other.SelectValue("SELECT rowid FROM UserProfiles WHERE EMailAddress = 'b@example.org'").toLongLong();
    const auto read = [&](const ProfileChangeLog::Position& from) {
        const std::optional<ProfileTable::Changes> found =
            ListPrefetch::ReadProfileChanges(file, BuiltinKey(), held, 20, from).result();
        return found ? *found : ProfileTable::Changes{{}, {}, {}, true, {}};
    };
    const ProfileTable::Changes recorded = read(from);
    QCOMPARE(recorded.rowids, std::vector<qint64>{changed});
    QCOMPARE(read({}).rowids, (std::vector<qint64>{offRowid, changed}));
    // A compaction: every profile compared, from where the record stood then.
    QVERIFY(other.Exec("VACUUM"));
    const ProfileTable::Changes compared = read(recorded.logAt);
    QCOMPARE(compared.rowids, (std::vector<qint64>{offRowid, changed}));
    QVERIFY(compared.logAt.IsValid());
    QVERIFY(compared.logAt.schema != recorded.logAt.schema);
    QVERIFY(ProfileRowsByHand::Exec(other, "DELETE FROM UserProfiles WHERE EMailAddress = 'z@example.org'"));
    const qint64 gone = m_rows.constLast().Rowid();
    QCOMPARE(read(compared.logAt).rowids, std::vector<qint64>{gone});
}

QTEST_GUILESS_MAIN(ProfileTableTest)
#include "profile_table_test.moc"
