#pragma once
// What a password change is asked to do and what it reports: the System Password window
// fills it, PasswordChangeWorker reads the request and writes the state, the share done
// and the result, and the window's watch timer shows them. The worker's steps run as a
// cooperative thread on the GUI thread, so the window and the worker share the one
// progress without locks; the window keeps it, and the worker only points at it.
#include "platform/EngineStatus.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

enum class PasswordChangeTask {
    IndividualPassword,  // the files go under the typed password
    FactoryDefault,      // back to the built-in key
};

struct PasswordChangeProgress {
    PasswordChangeTask task = PasswordChangeTask::IndividualPassword;
    // The key the files go under. Never logged or shown; the worker empties it once the
    // work is done, whatever the outcome.
    QByteArray newKey;

    EngineStatus status = EngineStatus::Waiting;  // ChangingPassword, then PasswordChangeEnded
    std::optional<int> progress;                  // the share done (0 to 100) once the work has begun
    // Once ended: whether the files are under the new key, and after a failure the file
    // and the engine's message.
    bool succeeded = false;
    QString error;
    // After success: the backups that could not follow the new key (their file names);
    // they do not open until new backups have replaced them.
    QStringList unfinishedBackups;
    // After success: the backups found damaged, left as they are (their file names).
    QStringList damagedBackups;
};
