/*
 * Turns passphrases into file keys with PBKDF2 and remembers them by salt and passphrase until
 * they are forgotten. The store holds a shared future for each pair, put in before the work
 * starts: Claim gives the promise to the first caller, and later ones wait on the future. For
 * derives on the calling thread, DeriveAhead on workers, and Forget removes entries and waits for
 * those still running. Salts chosen for files not made yet are kept apart, under a mutex of their
 * own.
 */
#include "database/DerivedKeys.h"

#include "database/DatabaseFileHead.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

bool DerivedKey::IsValid() const { return key.size() == DerivedKeys::kKeySize && salt.size() == DerivedKeys::kSaltSize; }

QByteArray DerivedKey::RawForm() const {
    if (!IsValid()) return {};
    QByteArray form;
    form.reserve(3 + 2 * (DerivedKeys::kKeySize + DerivedKeys::kSaltSize));
    form += "x'";
    form += key.toHex();
    form += salt.toHex();
    form += '\'';
    return form;
}

void DerivedKey::Wipe() {
    DerivedKeys::Wipe(key);
    // The salt is no secret (FileSalt reads it from the start of the file), so it is dropped
    // without being overwritten.
    salt.clear();
}

namespace DerivedKeys {
namespace {
std::atomic<int> onMainThread{0};
std::atomic<int> inAll{0};

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

// The one place where a key is derived.
QByteArray Derive(const QByteArray& passphrase, const QByteArray& salt) {
    if (Hook()) Hook()();
    QByteArray key(kKeySize, Qt::Uninitialized);
    const bool derived =
        PKCS5_PBKDF2_HMAC(passphrase.constData(), int(passphrase.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), kRounds,
                          EVP_sha1(), kKeySize, reinterpret_cast<unsigned char*>(key.data())) == 1;
    ++inAll;
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) ++onMainThread;
    if (!derived) {
        OPENSSL_cleanse(key.data(), size_t(key.size()));
        return {};
    }
    return key;
}

// A key kept or being derived, by salt (fixed size, first) and passphrase.
struct Store {
    QMutex mutex;
    QHash<QByteArray, std::shared_future<QByteArray>> keys;
};

Store& Kept() {
    static Store store;
    return store;
}

// The fixed-size salt in front keeps pairs apart and lets Forget cut the passphrase out again.
// With salts of varying length, "ab" + "c" and "a" + "bc" would be one entry.
QByteArray Entry(const QByteArray& passphrase, const QByteArray& salt) { return salt + passphrase; }

// The salts chosen for files not made yet, by path.
struct NewFiles {
    QMutex mutex;
    QHash<QString, QByteArray> salts;
};

NewFiles& ChosenSalts() {
    static NewFiles chosen;
    return chosen;
}

// Takes the entry for a new derivation when there is none yet; the caller then
// derives and fulfils the promise.
std::shared_ptr<std::promise<QByteArray>> Claim(const QByteArray& entry, std::shared_future<QByteArray>* existing) {
    Store& store = Kept();
    // Search and insert happen under one lock, so two threads asking for the same pair cannot both
    // become the one that derives.
    QMutexLocker lock(&store.mutex);
    if (const auto found = store.keys.constFind(entry); found != store.keys.constEnd()) {
        *existing = found.value();
        return nullptr;
    }
    // Whoever gets the promise must fulfil it, as others may already wait on its future. It is
    // shared so that a worker's task can hold it after DeriveAhead has returned.
    auto promise = std::make_shared<std::promise<QByteArray>>();
    store.keys.insert(entry, promise->get_future().share());
    return promise;
}

void Drop(const std::function<bool(const QByteArray& entry)>& which) {
    Store& store = Kept();
    // Collected under the lock but waited for after it is released, so that other threads can use
    // the store during a long derivation.
    QList<std::shared_future<QByteArray>> dropped;
    {
        QMutexLocker lock(&store.mutex);
        for (auto it = store.keys.begin(); it != store.keys.end();) {
            if (which(it.key())) {
                // This copy shares the entry's buffer. Wipe overwrites bytes only for a sole
                // owner, so it comes after erase has dropped the map's reference.
                QByteArray entry = it.key();
                dropped << it.value();
                it = store.keys.erase(it);
                Wipe(entry);
            } else {
                ++it;
            }
        }
    }
    // A derivation under way is waited for, so that none outlives the forgetting.
    for (const std::shared_future<QByteArray>& future : std::as_const(dropped)) future.wait();
}
}  // namespace

void Wipe(QByteArray& bytes) {
    // Only bytes of its own: a shared buffer would be copied first and the copy wiped.
    if (!bytes.isEmpty() && !bytes.isDetached()) bytes.clear();
    if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

QByteArray FileSalt(const QString& path) { return DatabaseFileHead::Read(path, kSaltSize); }

QByteArray NewSalt() {
    QByteArray salt(kSaltSize, Qt::Uninitialized);
    // The empty salt of a failure has the wrong size, so For answers it with an invalid key.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltSize) != 1) return {};
    return salt;
}

QByteArray NewFileSalt(const QString& path) {
    NewFiles& chosen = ChosenSalts();
    QMutexLocker lock(&chosen.mutex);
    QByteArray& salt = chosen.salts[path];
    if (salt.isEmpty()) salt = NewSalt();
    return salt;
}

QByteArray TakeNewFileSalt(const QString& path) {
    NewFiles& chosen = ChosenSalts();
    QMutexLocker lock(&chosen.mutex);
    // Taking removes the entry, so a salt serves one file: after NewFileSalt gave S for a path,
    // the first take returns S and the next a fresh one.
    const QByteArray salt = chosen.salts.take(path);
    return salt.isEmpty() ? NewSalt() : salt;
}

bool IsRawForm(const QByteArray& passphrase) {
    // The 3 are the x and the two quotes. An empty passphrase gives -3, matches neither length and
    // is refused before a byte is read.
    const qsizetype digits = passphrase.size() - 3;
    if (digits != 2 * kKeySize && digits != 2 * (kKeySize + kSaltSize)) return false;
    if (!(passphrase.startsWith("x'") || passphrase.startsWith("X'")) || !passphrase.endsWith('\'')) return false;
    for (qsizetype i = 2; i < passphrase.size() - 1; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(passphrase.at(i)))) return false;
    return true;
}

DerivedKey For(const QByteArray& passphrase, const QByteArray& salt) {
    DerivedKey derived;
    if (salt.size() != kSaltSize) return derived;
    const QByteArray entry = Entry(passphrase, salt);
    std::shared_future<QByteArray> existing;
    if (const auto promise = Claim(entry, &existing)) {
        derived.key = Derive(passphrase, salt);
        // Set even when the key is empty, so that threads waiting on the future are released and
        // see the failure too.
        promise->set_value(derived.key);
    } else {
        derived.key = existing.get();
    }
    // The future is already fulfilled here, so the wait inside Forget does not block on this
    // thread's own derivation.
    if (derived.key.isEmpty()) {
        // A failed derivation is not kept: the next open tries again.
        Forget(passphrase, salt);
        return {};
    }
    derived.salt = salt;
    return derived;
}

void DeriveAhead(const QList<Request>& requests) {
    for (const Request& request : requests) {
        const QByteArray salt = request.salt.isEmpty() ? FileSalt(request.path) : request.salt;
        if (salt.size() != kSaltSize || request.passphrase.isEmpty() || IsRawForm(request.passphrase)) continue;
        std::shared_future<QByteArray> existing;
        const auto promise = Claim(Entry(request.passphrase, salt), &existing);
        // The pair is already kept or being derived. If the task below fails, its empty key stays
        // in the store until For meets it and forgets it.
        if (!promise) continue;
        const QByteArray passphrase = request.passphrase;
        // The promise carries the key to whoever waits for it; the task's own future is not needed.
        static_cast<void>(QtConcurrent::run([promise, passphrase, salt] { promise->set_value(Derive(passphrase, salt)); }));
    }
}

void Forget() {
    Drop([](const QByteArray&) { return true; });
}

void Forget(const QByteArray& passphrase) {
    // Compares what follows the salt, so the passphrase is forgotten under every salt it was used
    // with.
    Drop([&passphrase](const QByteArray& entry) { return entry.mid(kSaltSize) == passphrase; });
}

void Forget(const QByteArray& passphrase, const QByteArray& salt) {
    const QByteArray entry = Entry(passphrase, salt);
    Drop([&entry](const QByteArray& kept) { return kept == entry; });
}

// The hook is called without a lock on whichever thread derives, so set it while no derivation
// runs.
void SetDerivationHook(std::function<void()> hook) { Hook() = std::move(hook); }

bool UnderWay() {
    Store& store = Kept();
    QMutexLocker lock(&store.mutex);
    for (const std::shared_future<QByteArray>& future : std::as_const(store.keys))
        if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
    return false;
}

bool UnderWay(const QByteArray& passphrase, const QByteArray& salt) {
    Store& store = Kept();
    QMutexLocker lock(&store.mutex);
    const auto found = store.keys.constFind(Entry(passphrase, salt));
    // False both for a pair that is not in the store and for one whose derivation has ended.
    return found != store.keys.constEnd() && found->wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

int DerivationsOnMainThread() { return onMainThread.load(); }
int DerivationsInAll() { return inAll.load(); }
}  // namespace DerivedKeys
