#pragma once
// Whose a send's refused recipient is: the recipient's own (recorded as its refusal,
// lowering its quality) or the session's (the run pauses, its recipients pending). It
// decides; the engine records and pauses as it says, in the order it gives.
//   - A refusal whose answer does not say whether it concerns the mailbox or the session
//     waits while it is one of the same refusals at the start of the connection: a few of
//     them alike concern the session, anything else decides them as their recipients'.
//   - A refusal to relay is the recipient's once the server has taken mail for another
//     address of its domain in this run; until then it waits: a delivery to the domain
//     decides the waiting ones as their recipients' refusals, and a few waiting at once,
//     or one still waiting when every other message has gone, show that the server relays
//     for this sender not at all or not to that domain.
#include "transport/SmtpRefusals.h"

#include <QList>
#include <QSet>
#include <QString>

class RefusalPolicy {
public:
    struct Refusal {
        int position = -1;
        QString recipient;
        int code = 0;
        QString text;
    };
    // What the engine does with a refusal: first records the decided ones as their
    // recipients' refusals, then pauses when a cause is given; the refusal itself is
    // recorded after them unless it waits.
    struct Verdict {
        QList<Refusal> decided;
        QString pauseCause;  // English, ConnectionFailures' words
        bool waits = false;
    };

    // A new run.
    void Reset();
    // A new connection of the run: the refusals of the earlier one were not alike enough
    // to stop it, and they are decided.
    QList<Refusal> ConnectionEstablished();
    // The refusals that wait for their connection's verdict, decided as their
    // recipients'; the connection's first answers are then known to concern the recipients.
    QList<Refusal> Decide();
    Verdict Refused(const Refusal& refusal);
    // After a delivery to the recipient: its domain is one the server takes, and the
    // refusals to relay that wait for it are decided as their recipients' own.
    QList<Refusal> Delivered(const QString& recipient);
    // Every message has gone: the refusals that wait are decided, and a refusal to relay
    // that no delivery to its domain followed is the server's setting, which must lower
    // no one (a pause).
    Verdict AllSent();
    // The connection failed: the refusals that wait stay pending with it.
    void ConnectionLost();

    // Whom the server's refusal of a recipient concerns.
    static SmtpRefusals::Subject SubjectOf(const QString& recipient, int code, const QString& text);
    // The server's text on one log line.
    static QString OneLine(QString text);
    // The server's reply to a refused recipient as the delivery report shows it.
    static QString Reply(int code, const QString& text);

private:
    QString PauseForRelaying();

    QList<Refusal> m_waiting;
    bool m_connectionDecided = false;
    // The domains (lower case) of the recipients the server has taken mail for in this
    // run, and the refusals to relay that wait for a verdict.
    QSet<QString> m_acceptedDomains;
    QList<Refusal> m_relaying;
};
