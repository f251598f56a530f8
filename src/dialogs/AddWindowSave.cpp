#include "dialogs/AddWindowSave.h"

#include "dialogs/WGenericDialogues.h"
#include "database/AsideCommit.h"
#include "database/AsideSyncedTransaction.h"
#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/Controls.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace AddWindowSave {
namespace {

// Whether a write on db now would wait: a unit of its connection still commits (beginning
// another would end it first, on this thread), or a worker or another connection's commit
// has a file of db.
bool WayHeld(const Database& db) { return AsideCommit::UnitUnderWay(db) || AsideSyncedTransaction::WriteWaits(db); }

// The wait of one save for the way to its file: looked at again on the next turn after each
// end of work aside, and after the unit that held the way has gone (its end told; no other
// end may follow it).
class WayWait : public QObject {
public:
    WayWait(Database& db, QObject* window, std::function<void()> then)
        : QObject(window), m_db(db), m_then(std::move(then)) {
        connect(&AsideEnds::Instance(), &AsideEnds::Ended, this, [this] { LookSoon(); });
        Follow();
    }

private:
    void Follow() {
        AsideCommit* unit = AsideCommit::UnitUnderWay(m_db);
        if (!unit || unit == m_unit) return;
        m_unit = unit;
        connect(unit, &QObject::destroyed, this, [this] { LookSoon(); });
    }
    void LookSoon() {
        if (std::exchange(m_lookPosted, true)) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_lookPosted = false;
                Look();
            },
            Qt::QueuedConnection);
    }
    void Look() {
        if (!m_then) return;
        if (WayHeld(m_db)) {
            Follow();
            return;
        }
        // Gone before the save runs: the save may close the window, and this with it.
        const std::function<void()> then = std::exchange(m_then, {});
        deleteLater();
        then();
    }

    Database& m_db;
    std::function<void()> m_then;
    QPointer<AsideCommit> m_unit;
    bool m_lookPosted = false;
};

// Whether the window may close: at once on a quit without questions or when nothing
// typed would be lost; otherwise the user is asked and may keep the window open.
bool MayClose(QWidget* window, bool unsavedInput) {
    if (ApplicationQuit::WithoutQuestions() || !unsavedInput) return true;
    return WGenericTwoButtonDialogue::ConfirmDiscard(window);
}

}  // namespace

void ShowStatus(Label* status, const QString& text, const QColor& colour) {
    QPalette palette = status->palette();
    palette.setColor(QPalette::WindowText, colour);
    status->setPalette(palette);
    status->setText(text);
}

void Begin(BevelButton* button, Label* status) {
    button->setEnabled(false);
    button->repaint();
    ShowStatus(status, SayProject::StatusAddingRecord(), kProgress);
    status->repaint();
}

void Refuse(BevelButton* button, Label* status, const QString& text) {
    ShowStatus(status, text, kRefusal);
    button->setEnabled(true);
}

QObject* AwaitWay(Database& db, QWidget* window, std::function<void()> then) {
    if (!WayHeld(db)) return nullptr;
    return new WayWait(db, window, std::move(then));
}

bool Closes(QWidget* window, QCloseEvent* event, const AsideCommit* commit, bool unsavedInput, bool& closeWhenTold) {
    const bool underWay = commit && commit->Pending();
    if (underWay && !ApplicationQuit::IsQuitting()) {
        closeWhenTold = true;
        event->ignore();
        return false;
    }
    // The quit waits for no disk either: the commit outlives the window (AsideCommit), its
    // file is closed after it, and what was written is kept.
    if (!underWay && !MayClose(window, unsavedInput)) {
        event->ignore();
        return false;
    }
    return true;
}

}  // namespace AddWindowSave
