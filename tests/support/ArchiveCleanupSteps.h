#pragma once
// The mailing archive's clean-up stepped the way the start-up steps it: the event loop
// turning between the steps, a rest while its commit waits for the disk aside.
#include "storage/ArchiveMaintenance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

// Whether the clean-up ran (false when it is off, the setting unknown or the file failed).
inline bool ArchiveCleanedUpAt(const QDateTime& now) {
    ArchiveCleanup cleanup(now);
    while (cleanup.Step()) {
        QCoreApplication::processEvents();
        if (cleanup.Waiting()) QThread::usleep(200);
    }
    return cleanup.Succeeded();
}
