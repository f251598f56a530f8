#pragma once
// The start page's statistics, counted over the databases in small steps.
// A headless engine whose Step() the thread "ThreadHomeScreenStatistics" calls between events.
//
// One run: the lists and languages first (small tables), then one pass over the
// profiles in batches on a connection of its own on a worker thread (a large
// organisation's profiles are seconds of work, which the window's thread does not do),
// then the two texts. The pass counts what is committed; a run stopped or begun anew
// meanwhile lets it end at its next batch and drops its figures. Subscription figures
// come from the parsed subscription lists, matched label by label exactly as stored.
// The texts land in the output only at the very end: both texts, then the mark that they
// are written. A statement that fails ends the run with one "Error" log line and nothing
// written.
#include "storage/PlannerStatistics.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The two texts of a finished run, as the start page's labels show them.
struct HomeScreenStatisticsOutput {
    QString first;         // the profiles overview
    QString second;        // the subscriptions overview and the moment of the run
    bool written = false;  // both texts are there
};

class HomeScreenStatistics : public QObject {
    Q_OBJECT
public:
    explicit HomeScreenStatistics(QObject* parent = nullptr);
    ~HomeScreenStatistics() override;  // a pass still under way ends at its next batch

    // Where the run writes its texts: the starter puts a fresh one in place per run, so a
    // run stopped between its steps never writes into the next run's; made by the run
    // when none is there.
    std::shared_ptr<HomeScreenStatisticsOutput> Output;

    // Starts a run afresh: the moment N is taken and every figure set to 0. The thread
    // calls it when it starts; a run that was stopped between its steps is forgotten.
    void Begin();
    // One step of the task; true while more steps follow.
    [[nodiscard]] bool Step();
    // Ends the run where it stands (the quit): the pass over the profiles stops at its next
    // batch, nothing is written, and a later Step begins afresh.
    void Stop();

    // Whether the last run ended on a failed statement (nothing was written).
    bool Failed() const { return m_failed; }
    // The moment of the current (or last) run.
    QDateTime Now() const { return m_now; }

    // The figures of one run, and the two texts made from them and the settings.
    struct Figures {
        qint64 profiles = 0, active = 0, fresh = 0, updated = 0;
        qint64 lists = 0, internal = 0, languages = 0;
        QString defaultLabel;  // empty when no language is marked as default
        qint64 entries = 0, subscribed = 0, optIn = 0, optOut = 0;
    };
    static QString FirstText(const Figures& f);
    static QString SecondText(const Figures& f, const QDateTime& now);
    // x × 100 / total rounded half up to a whole number (1 to 99 for a part that is neither
    // none nor all, as WholePercent); the average subscribed / total
    // half up to two decimals with at least one (pattern "0.0#"), in the locale's form.
    static QString Share(qint64 part, qint64 total);
    static QString Average(qint64 part, qint64 total);

    // Tests: the clock of the runs (unset: the local time) and the profiles read per batch.
    static void SetClock(std::function<QDateTime()> clock);
    static constexpr int kBatchRows = 2000;
    // Tests: called on the worker with its connection before each batch of profiles.
    static void SetBatchHook(std::function<void(Database&)> hook);
    // How long a step that only waits for work aside lets the window have.
    static constexpr int kRestMs = 5;

private:
    enum class Phase { Idle, Tables, Profiles, Compose };
    struct ProfileCount {
        Figures figures;  // the profiles' share
        QString error;    // the engine's message of a statement that failed
    };
    bool ReadTables();
    void StartProfileCount();
    bool TakeProfileCount();
    void Compose();
    bool Fail(const QString& what, const QString& error);

    Phase m_phase = Phase::Idle;
    bool m_failed = false;
    QDateTime m_now;
    QString m_since;  // B: N moved back by 30 days, as SQL date-time text
    Figures m_figures;
    QHash<QString, int> m_labels;  // list label → how often Lists holds it
    QFuture<std::optional<ProfileCount>> m_count;
    bool m_counting = false;
    std::shared_ptr<std::atomic<bool>> m_stop;  // of the pass under way
    // The profiles' recorded size, brought up to date aside before the batches.
    PlannerStatistics::Aside m_plannerStatistics;
};
