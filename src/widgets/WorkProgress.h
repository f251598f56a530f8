#pragma once
// A long piece of work that holds the program up (the backup at quit, the restore of a
// backup): it runs in short steps on a cooperative thread inside an event loop of its
// own, while a small window shows how far it has come and the cursor says the program
// is busy, so the program never looks hung. Until it ends, nothing else of the program
// runs on timers (their events wait until the work is over).
#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;

class WWorkProgress : public QWidget {
    Q_OBJECT
public:
    // name: the window's object name; messageName and barName those of its label and bar.
    WWorkProgress(const QString& name, const QString& title, const QString& message, const QString& messageName,
                  const QString& barName);

    // 0 to 100; the bar moves by hundredths of a point, so that a long backup's bar creeps
    // on instead of standing still for the whole of each point.
    void SetPercent(double percent);
    // The bar's steps from 0 to 100 %.
    static constexpr int kBarSteps = 10000;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_message;
    QProgressBar* m_bar;
};

namespace WorkProgress {
// While it lives, the program's timers wait: their events are held back (a timer fires
// again once it has gone), but for those of the objects let through and their children.
class OtherTimersHeld : public QObject {
public:
    explicit OtherTimersHeld(QList<const QObject*> through = {});
    ~OtherTimersHeld() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<const QObject*> m_through;
};

// Shows the window (modal to the whole program) and runs step until it returns false,
// giving the window percent() (0 to 100) after each step and every 50 ms (while the steps
// rest for work aside); hides the window again at the end. A request to quit meanwhile ends the
// work between two steps, unless untilDone. Then afterWork runs while the other timers
// are still held (a note on the outcome: only the timers of the modal window in front pass).
void Run(WWorkProgress& window, const QString& threadName, const std::function<bool()>& step,
         const std::function<double()>& percent, bool untilDone = false, const std::function<void()>& afterWork = {});
}  // namespace WorkProgress
