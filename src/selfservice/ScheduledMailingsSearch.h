#pragma once
// The daily search for due scheduled mailings: each scheduled mailing that is due today
// (SendDateRules::IsDue) and has recipients becomes one Archive row of origin
// "SCHEDULER" in state "PAUSED" holding every recipient as pending; the self-service run
// sends those rows later like interrupted mailings.
//
// Recipients: profiles with status "OK", the mailing's language (exact) and an entry for
// the target list in state OK or OPTOUT (decided by the entry parser). A day count N is
// due for a recipient on the calendar day N days after the date of that entry.
//
// One day is one unit: the rows of the search and the stamp of the day in the Statistics
// record ("LastScheduledMailingsExecutionDate" = "<today> 00:00:01") commit together
// across MailArchive.db and Scheduler.db, after the stamp was checked in the same
// transaction. A cancellation or any failure leaves nothing of the day and the day
// unstamped, so a later search of the same day queues each mailing once. The unit's
// commit waits for the disk on a worker (AsideSyncedTransaction): the steps after the
// writing take its end; once handed to the worker, a cancel no longer undoes it.
#include "database/AsideSyncedTransaction.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct ScheduledSearchResult {
    enum Status {
        Queued,       // the day is stamped; mailings rows were added (possibly none)
        AlreadyDone,  // the day was stamped before: nothing queued
        Cancelled,    // the cancellation test answered true: nothing queued, the day unstamped
        Failed,       // a query or a write failed (logged): nothing queued, the day unstamped
    };
    Status status = Failed;
    int mailings = 0;  // Archive rows added
};

// The search cut into steps for a cooperative thread: one scheduled mailing per step.
class ScheduledMailingsSearch {
public:
    // today: the date of the run that searches.
    explicit ScheduledMailingsSearch(const QDate& today);
    ~ScheduledMailingsSearch();
    ScheduledMailingsSearch(const ScheduledMailingsSearch&) = delete;
    ScheduledMailingsSearch& operator=(const ScheduledMailingsSearch&) = delete;

    // One step; true while more steps follow. The last step writes the day's unit.
    [[nodiscard]] bool Step();
    // Ends the search without writing anything; the result becomes Cancelled.
    void Cancel();
    const ScheduledSearchResult& Result() const { return m_result; }

private:
    struct Mailing {
        QString subject, bodyText, bodyHtml, targetList, language;
        QVariant attachments;
        QStringList recipients;
    };
    bool Start();
    bool SearchOne(const QVariantMap& row);
    bool WriteDay();
    // A piece of the day's commit (now: at once, on this thread); true while it goes on.
    bool DayStep(bool now);
    // The day's transaction gone (rolled back when still open) and the scheduler's file detached.
    void EndDay();
    // A step that finds the day's commit waiting for the disk rests so long.
    static constexpr int kDayRestMs = 2;
    bool Finish(ScheduledSearchResult::Status status);

    QDate m_today;
    QDateTime m_start;
    bool m_started = false;
    bool m_finished = false;
    QList<QVariantMap> m_rows;
    qsizetype m_next = 0;
    QList<Mailing> m_due;
    std::unique_ptr<AsideSyncedTransaction> m_day;  // the day's unit while its commit goes on
    int m_written = 0;
    ScheduledSearchResult m_result;
};

// The whole search in one call; cancelled (optional) is asked after each mailing.
ScheduledSearchResult QueueScheduledMailings(const QDate& today, const std::function<bool()>& cancelled = {});

// The day's stamp in the Statistics record: the date followed by " 00:00:01".
QString ScheduledMailingsStamp(const QDate& day);
