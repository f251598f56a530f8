#pragma once
// What the pages of the preferences window share: the window their questions stand
// over, the controls of every page (a page's indicator reads addresses of the others),
// the marks of missing or invalid settings that the indicators write, whether the
// form has been filled, and the edit state that BBSave follows.
#include "preferences/AppearancePageControls.h"
#include "preferences/GlobalPreferencesPageControls.h"
#include "preferences/PreferencesFrameControls.h"
#include "preferences/SelfServicePageControls.h"
#include "preferences/ServerSettingsPageControls.h"
#include "preferencerules/RequiredSettings.h"
#include "settings/AppState.h"

#include <QObject>

#include <functional>

class PreferencesForm : public QObject {
    Q_OBJECT
public:
    // The generated structs of the window's tables, filled once the controls exist.
    struct Pages {
        const PreferencesFrameControls& frame;
        const ServerSettingsPageControls& server;
        const AppearancePageControls& appearance;
        const SelfServicePageControls& selfService;
        const GlobalPreferencesPageControls& global;
    };

    // missing and filled are the window's: the one holds "<page digit>.<key>" -> true
    // while missing or not valid, the other turns true once the form has been filled.
    PreferencesForm(QWidget* window, Pages pages, RequiredSettings::Entries& missing, const bool& filled);

    QWidget* Window() const { return m_window; }
    const Pages ui;
    RequiredSettings::Entries& missing;
    // Whether the form has been filled: a change before that is no edit of the user's.
    bool Filled() const { return m_filled; }

    // An edit by the user: BBSave on at once; once the handler has stored its value,
    // BBSave follows whether the settings differ from the stored ones.
    void Edited();
    // BBSave on exactly while a setting differs from what the window found stored (and
    // no save is under way).
    void FollowStored();
    // The settings in memory are what is stored now (found when filling, or just saved).
    void KeepStored() { m_stored = App().ConfigDetails; }
    const Dictionary& Stored() const { return m_stored; }
    // Saves the settings in memory, a port that names none excepted (it keeps what was
    // stored, TellPortsKept), and keeps them as stored; false when the store failed (it has
    // logged the error, and a note over the window says that nothing was saved, why, and
    // that the window keeps the values). The window's thread waits for the disk: for a
    // caller that must know at once (the quit).
    bool SaveNow();
    // The same with the file's commits waiting for the disk on a worker: ended is told on
    // this thread while the form lives, true once the settings are stored and on the disk
    // (they are then kept as stored), false when the store failed (logged and told). False
    // when nothing was begun (logged and told; ended is not told).
    bool SaveAside(std::function<void(bool saved)> ended);
    // Whether a save aside is under way.
    bool Saving() const { return m_saving; }
    // After a save that stored: tells the user of each port field that holds a text naming
    // no port, which the save left out for the stored port, and shows that port in the
    // field again.
    void TellPortsKept();

    // The refusal of a start while the main window works with the mail servers (the
    // user has been told); false when nothing else runs.
    bool OtherMailWorkRefused();
    // The refusal of a task that needs the files to itself (the settings replaced, the
    // reply queue emptied, the password changed) while any other work runs; asked before
    // the task's question and again after its answer, since work may have started meanwhile.
    bool FilesBusyRefused();
    // The same while a self-service run is under way (it reads and writes the scheduler's date).
    bool SelfServiceRunRefused();

private:
    bool DiffersFromStored() const;
    // The note of a save that stored nothing, over the window (none: it has gone, and the
    // error window tells it).
    static void TellNotSaved(QWidget* window, const QString& reason);

    QWidget* m_window;
    const bool& m_filled;
    // The settings as the window found them stored, before any edit or settling.
    Dictionary m_stored;
    bool m_followPending = false;
    bool m_saving = false;
};
