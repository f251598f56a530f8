#pragma once
// The one driver of a ListSubscriptionRun for the pages: a save whose change reaches every
// profile (a list's new label or options, a language's new label), and the mailing lists
// page's tasks (merge, duplicate, subscribe-all and remove-all, a list's deletion). The run
// goes in cooperative steps on the profile connection with the other files it writes
// attached, one transaction whose flushes and commit wait for the disk on a worker, counted
// by the window's busy test while it runs. The window's thread runs slices of profiles for a
// few milliseconds a step and answers between them; after a long step its other timers and
// input come first.
// Meanwhile the widgets given are held (disabled: for a save, no second edit of the record,
// and no other record read from the files the run keeps), and the status line counts the
// profiles done. Its end is told once the commit is on the disk, or once the run has failed
// (nothing of it stays). A quit, or the page going with its window, stops it between two
// steps and tells no one: the transaction is rolled back, every file stays as it was, and
// the form's unsaved mark, which the quit asks about, was never taken off. Once the run's
// commit has begun nothing can take it back: a quit then lets it end.
#include "records/ListSubscriptionRun.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CooperativeThread;
class Label;
class QWidget;

class SaveInSteps : public QObject {
public:
    enum class Ended { Stored, Gone, Failed };
    // Told once, on this thread; error says why a run failed.
    using Told = std::function<void(Ended ended, const QString& error)>;
    // What a run left for its owner once it ended (a task's end reads its task and the
    // recipients it gathered); error is the run's own, empty also for a run stopped.
    struct Outcome {
        Ended ended = Ended::Failed;
        QString error;
        ListSubscriptionTask task;
        QStringList recipients;
    };
    using ToldOutcome = std::function<void(const Outcome& outcome)>;

    // threadName: the name of the steps' thread, as the activity window shows it;
    // languages: whether the run relabels the languages' file too (a save does).
    explicit SaveInSteps(QObject* parent, const QString& threadName = QStringLiteral("ThreadSaveInSteps"),
                         bool languages = true);
    ~SaveInSteps() override;
    SaveInSteps(const SaveInSteps&) = delete;
    SaveInSteps& operator=(const SaveInSteps&) = delete;

    // Starts the run of task with held disabled until its end, the count of profiles done
    // on status (out of total, the profiles the run goes through, when known: above 0);
    // false (error says why) when it could not begin: nothing is held or written, and
    // nothing will be told.
    bool Start(const ListSubscriptionTask& task, Label* status, const QList<QWidget*>& held, Told told,
               QString* error, qint64 total = 0);
    bool Start(const ListSubscriptionTask& task, Label* status, const QList<QWidget*>& held, ToldOutcome told,
               QString* error, qint64 total = 0);
    bool Running() const { return m_run != nullptr; }
    // The run under way, null when none runs.
    const ListSubscriptionRun* Run() const { return m_run.get(); }
    // The profiles done so far, and the total given (0: not known).
    qint64 Done() const;
    qint64 Total() const { return m_total; }
    // "<done> of <total>" with the language's thousands separator; done alone without a total.
    static QString Progress(qint64 done, qint64 total);
    // The same for the run under way, as far as it has gone.
    QString ProgressNow() const { return Progress(Done(), Total()); }
    // "<count> <one>", or "<count> <many>" for any count but 1 (the thousands separator as above).
    static QString Counted(qint64 count, const QString& one, const QString& many);
    // Whether the run's commit has begun: from then on a stop takes nothing back.
    bool CommitBegun() const { return m_run && m_run->CommitBegun(); }
    // Stops a run under way between two steps: it is rolled back and its end told to no one.
    // A run whose commit has begun is ended now instead (its worker waited for, as the event
    // loop may no longer turn): it is kept, or it failed, and its end is told to no one.
    void Stop();
    // At a quit that lets the event loop turn: a run whose commit has begun goes on to its
    // end, told as always; any other is stopped.
    void StopOrLetEnd();
    // Told once a quit has reached a run, at the run's end (before its own end is told):
    // whether the change stays (kept) or nothing of it does, and whether the quit's
    // question had offered to abort it and went because the run's commit began meanwhile
    // (rather than the quit coming while the change was already being stored).
    using QuitReached = std::function<void(bool kept, bool outlivedQuestion)>;
    void SetQuitReached(QuitReached told) { m_quitReached = std::move(told); }
    // The quit's question that offered to abort the run under way went by itself.
    void NoteQuitQuestionOutlived() {
        if (m_run) m_outlivedQuestion = true;
    }

private:
    void Finish();
    void Release();

    std::unique_ptr<ListSubscriptionRun> m_run;
    CooperativeThread* m_thread = nullptr;
    bool m_languages = true;
    QPointer<Label> m_status;
    QList<QPair<QPointer<QWidget>, bool>> m_held;  // each with the state it had
    ToldOutcome m_told;
    QuitReached m_quitReached;
    bool m_reachedByQuit = false;  // a quit has reached the run under way
    bool m_outlivedQuestion = false;  // see NoteQuitQuestionOutlived
    qint64 m_total = 0;
};
