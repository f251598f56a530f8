#include "storage/Reencryption.h"

#include "platform/Database.h"
#include "platform/Paths.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/MyLog.h"
#include "storage/SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
// A connection inside someone's transaction is waited for, at most this many steps.
constexpr int kMaxWaitSteps = 3000;
int g_runningChanges = 0;
}  // namespace

// Holds back a request to quit while it lives and repeats it afterwards.
class QuitHoldBack : public QObject {
public:
    QuitHoldBack() {
        if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    }
    ~QuitHoldBack() override {
        if (QCoreApplication::instance()) {
            QCoreApplication::instance()->removeEventFilter(this);
            if (m_quitAsked) QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            m_quitAsked = true;
            event->ignore();
            return true;
        }
        return false;
    }

private:
    bool m_quitAsked = false;
};

bool PasswordChangeRunning() { return g_runningChanges > 0; }

// ---------------------------------------------------------------------------

Reencryption::Reencryption(QList<Database*> connections, QByteArray oldKey, QByteArray newKey,
                           QString backupFolder)
    : m_connections(std::move(connections)),
      m_oldKey(std::move(oldKey)),
      m_newKey(std::move(newKey)),
      m_backupFolder(std::move(backupFolder)) {}

Reencryption::~Reencryption() = default;

QString Reencryption::CopyPath(int index) const {
    return m_backupFolder + u'/' + QFileInfo(m_connections.at(index)->DatabaseFile()).fileName();
}

void Reencryption::Fail(int index, const QString& message) {
    const QString file = (index >= 0 && index < m_connections.size())
                             ? QFileInfo(m_connections.at(index)->DatabaseFile()).fileName()
                             : QString();
    m_failure = file.isEmpty() ? message : file + QStringLiteral(": ") + message;
}

bool Reencryption::RunToEnd() {
    while (Step()) {
    }
    return Succeeded();
}

bool Reencryption::Step() {
    switch (m_phase) {
    case Phase::Check: {
        // Every file must be open and provably under the current key: otherwise a
        // failure could not be set back and the files might end under two keys.
        if (m_newKey.isEmpty()) {
            Fail(-1, QStringLiteral("The new key is empty."));
            Finish();
            return false;
        }
        for (int i = 0; i < m_connections.size(); ++i) {
            Database* c = m_connections.at(i);
            if (!c->IsOpen()) {
                Fail(i, QStringLiteral("The database is not connected."));
                Finish();
                return false;
            }
            if (!DatabaseKeyCheck::KeyOpens(c->DatabaseFile(), m_oldKey)) {
                Fail(i, QStringLiteral("The database does not open with the key in force."));
                Finish();
                return false;
            }
        }
        QDir(m_backupFolder).removeRecursively();
        if (!QDir().mkpath(m_backupFolder)) {
            Fail(-1, QStringLiteral("The folder for the safety copies cannot be created."));
            Finish();
            return false;
        }
        m_phase = Phase::Backup;
        m_index = 0;
        return true;
    }
    case Phase::Backup: {
        if (m_index >= m_connections.size()) {
            m_phase = Phase::ForcedBackup;
            return true;
        }
        Database* c = m_connections.at(m_index);
        if (!c->BackupTo(CopyPath(m_index), m_oldKey)) {
            // Nothing has been changed yet; without a safety copy nothing will be.
            Fail(m_index, c->ErrorMessage());
            QDir(m_backupFolder).removeRecursively();
            Finish();
            return false;
        }
        ++m_index;
        return true;
    }
    case Phase::ForcedBackup:
        if (m_forcedBackup) m_forcedBackup();
        m_phase = Phase::Rekey;
        m_index = 0;
        return true;
    case Phase::Rekey: {
        if (m_index >= m_connections.size()) {
            Finish();
            return false;
        }
        Database* c = m_connections.at(m_index);
        if (c->InTransaction() && m_waitSteps < kMaxWaitSteps) {
            ++m_waitSteps;  // another task is inside a transaction on it: wait for its end
            return true;
        }
        if (!c->Rekey(m_newKey)) {
            Fail(m_index, c->ErrorMessage());
            m_failedIndex = m_index;
            m_phase = Phase::RollBack;
            return true;
        }
        ++m_index;
        return true;
    }
    case Phase::RollBack: {
        // m_index counts down from the failed file to the first one.
        if (m_index < 0) {
            Finish();
            return false;
        }
        if (!RestoreOldKey(m_index, m_index != m_failedIndex)) {
            m_rolledBack = false;
            m_keepCopies = true;
        }
        --m_index;
        return true;
    }
    case Phase::Done:
        return false;
    }
    return false;
}

bool Reencryption::RestoreOldKey(int index, bool rekeyed) {
    Database* c = m_connections.at(index);
    const QString path = c->DatabaseFile();
    if (rekeyed && c->Rekey(m_oldKey)) return true;
    // The state of the connection is not known: start it afresh with the old key.
    c->Close();
    if (c->Open(path, m_oldKey)) return true;
    if (c->Open(path, m_newKey) && c->Rekey(m_oldKey)) return true;
    c->Close();
    if (RestoreFromCopy(index)) {
        if (c->Open(path, m_oldKey)) return true;
    }
    // Leave the connection open under whatever key still reads the file.
    if (!c->Open(path, m_oldKey)) c->Open(path, m_newKey);
    return false;
}

bool Reencryption::RestoreFromCopy(int index) {
    const QString path = m_connections.at(index)->DatabaseFile();
    const QString copy = CopyPath(index);
    if (!QFileInfo::exists(copy)) return false;
    const QString temporary = path + QStringLiteral(".restore");
    QFile::remove(temporary);
    if (!QFile::copy(copy, temporary)) return false;
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) return false;
    MyLog::Write(QStringLiteral("Warning"),
                 QStringLiteral("Reencryption: %1 was restored from its safety copy.")
                     .arg(QFileInfo(path).fileName()));
    return true;
}

void Reencryption::Finish() {
    m_phase = Phase::Done;
    if (!m_keepCopies) {
        QDir(m_backupFolder).removeRecursively();
    } else {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("Reencryption: the previous key could not be restored on every "
                                    "file; safety copies are kept in %1")
                         .arg(QDir::toNativeSeparators(m_backupFolder)));
    }
}

// ---------------------------------------------------------------------------

PasswordChangeWorker::PasswordChangeWorker(Dictionary* communication)
    : m_communication(communication),
      m_backupFolder(Paths::Backups() + QStringLiteral("/PasswordChange")),
      m_holdQuit(std::make_unique<QuitHoldBack>()) {
    ++g_runningChanges;
}

PasswordChangeWorker::~PasswordChangeWorker() {
    if (m_holdQuit) --g_runningChanges;
}

bool PasswordChangeWorker::Step() {
    if (m_ended) return false;
    Dictionary& d = *m_communication;
    if (!m_work) {
        d.insert(QStringLiteral("Status"), 1);
        const QByteArray newKey = d.value(QStringLiteral("Password")).toString().toUtf8();
        m_work = std::make_unique<Reencryption>(App().AllDatabases(), App().DatabaseKey, newKey,
                                                m_backupFolder);
        m_work->SetForcedBackup(m_forcedBackup);
        return true;
    }
    if (m_work->Step()) return true;
    End();
    return false;
}

void PasswordChangeWorker::End() {
    m_ended = true;
    Dictionary& d = *m_communication;
    const QString task = d.value(QStringLiteral("Task")).toString();
    if (m_work->Succeeded()) {
        App().DatabaseKey = d.value(QStringLiteral("Password")).toString().toUtf8();
        if (task == QLatin1String("Factory default"))
            App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
        else if (task == QLatin1String("Individual password"))
            App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Individual"));
        // Every file is under the new key: the secrets go where the new level keeps them.
        SecretStore::FollowSecurityLevel();
        d.insert(QStringLiteral("Result"), QStringLiteral("OK"));
    } else {
        d.insert(QStringLiteral("Result"), QStringLiteral("Error"));
        d.insert(QStringLiteral("Error"), m_work->Failure());
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("The system password could not be changed (%1); %2")
                         .arg(m_work->Failure(),
                              m_work->RolledBack()
                                  ? QStringLiteral("every database file keeps its previous key.")
                                  : QStringLiteral("the previous key could not be restored on every file.")));
    }
    d.remove(QStringLiteral("Password"));
    d.insert(QStringLiteral("Status"), 100);
    --g_runningChanges;
    m_holdQuit.reset();
}
