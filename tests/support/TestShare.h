#pragma once
// A share of a long test's independent rounds, so that CTest can run the shares of one
// test side by side. ONDRELO_TEST_PART="k/n" keeps the rounds whose number leaves k-1
// when divided by n (round by round, so every share gets some of each kind); without it
// a test runs all its rounds. The rounds are offered in the same order in every share,
// and every random value is drawn whether or not the share takes the round, so that a
// printed seed gives the same rounds in a share as in the whole test.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TestShare {
public:
    TestShare(int part, int parts) : m_part(part), m_parts(parts) {}

    // The share named by ONDRELO_TEST_PART; a value that names no share stops the test,
    // for a share that quietly ran nothing would hide every round it was meant to run.
    static TestShare FromEnvironment() {
        const QByteArray value = qgetenv("ONDRELO_TEST_PART").trimmed();
        if (value.isEmpty()) return TestShare(1, 1);
        const QList<QByteArray> pieces = value.split('/');
        bool partOk = false;
        bool partsOk = false;
        const int part = pieces.value(0).toInt(&partOk);
        const int parts = pieces.value(1).toInt(&partsOk);
        if (pieces.size() != 2 || !partOk || !partsOk || parts < 1 || part < 1 || part > parts)
            qFatal("ONDRELO_TEST_PART must be \"k/n\" with 1 <= k <= n, not \"%s\"", value.constData());
        return TestShare(part, parts);
    }

    int Part() const { return m_part; }
    int Parts() const { return m_parts; }
    bool IsWhole() const { return m_parts == 1; }

    // Whether this share runs round `round` (counted from 0).
    bool Takes(int round) const { return round % m_parts == m_part - 1; }

    // Offers the next round by name; true when this share runs it. The names of the rounds
    // taken are kept for the report.
    bool Offer(const QString& name) {
        const bool taken = Takes(m_offered++);
        if (taken) m_taken << name;
        return taken;
    }
    int Offered() const { return m_offered; }
    const QStringList& Taken() const { return m_taken; }

    // One line saying which rounds this share runs, so the shares of a run can be added up.
    void Report(const char* what) const {
        qInfo("Share %d/%d of %s: %lld of %d rounds: %s", m_part, m_parts, what, qlonglong(m_taken.size()), m_offered,
              qPrintable(m_taken.join(QStringLiteral("; "))));
    }

private:
    int m_part = 1;
    int m_parts = 1;
    int m_offered = 0;
    QStringList m_taken;
};
