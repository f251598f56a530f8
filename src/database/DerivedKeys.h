#pragma once
// The keys of the encrypted database files. The engine turns a passphrase into a file's
// key with PBKDF2 over the 16 random bytes at the head of the file (its salt), which is
// slow on purpose: tens of thousands of rounds, a good part of a second on a busy
// machine. Here each file's key is derived once, kept in this process's memory and
// handed to the engine in its raw form ("x'<key><salt>'" in hex), which the engine
// takes as it is. The derivation is exactly the engine's own, so a file opens with
// either form, whichever version of the program made it.
//
// Keys are never written, logged or shown; Forget() drops them (at quit, and for the
// old passphrase once the system password has changed).
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

struct DerivedKey {
    QByteArray key;   // the file's key, kKeySize bytes
    QByteArray salt;  // the file's salt, kSaltSize bytes
    bool IsValid() const;
    // What the engine takes as a key: "x'" + key and salt in hex + "'". A file made
    // anew with it gets this salt. The caller wipes it after use (Wipe).
    QByteArray RawForm() const;
    void Wipe();
};

namespace DerivedKeys {
// The engine's derivation (SQLCipher 3: PBKDF2 with HMAC-SHA1, 64,000 rounds, a
// 256-bit key over a 16-byte salt).
constexpr int kKeySize = 32;
constexpr int kSaltSize = 16;
constexpr int kRounds = 64000;

// The salt at the head of an existing encrypted file; empty when there is none (no
// file, or one too short to hold it). Read through the engine (DatabaseFileHead), so
// that no lock another connection of the process holds on the file is dropped.
QByteArray FileSalt(const QString& path);
// A new random salt for a file made anew.
QByteArray NewSalt();
// The salt chosen for the file that is to be made at path: the same one on every call
// until the file is made, so that its key can be derived ahead of the making.
QByteArray NewFileSalt(const QString& path);
// The salt for the file being made at path: the one chosen for it beforehand (handed out
// once: a file made there later gets another), else a new one.
QByteArray TakeNewFileSalt(const QString& path);
// Whether the passphrase already is a key in the engine's raw form; it goes to the
// engine as it is then, with nothing to derive.
bool IsRawForm(const QByteArray& passphrase);

// The key of passphrase and salt: kept from earlier, or derived now and kept. When
// the same key is being derived on another thread, waits for it instead.
DerivedKey For(const QByteArray& passphrase, const QByteArray& salt);

struct Request {
    QByteArray passphrase;
    QString path;      // the file whose salt is read, when no salt is given
    QByteArray salt;
};
// Starts deriving the keys not yet known, each on a worker thread of its own, and
// returns at once; For() then takes them (waiting for one still under way). A request
// without a salt whose file has none is left out.
void DeriveAhead(const QList<Request>& requests);

// Overwrites the bytes (of a key or its raw form) and empties them.
void Wipe(QByteArray& bytes);

// Drops every kept key (after waiting for derivations under way), or only those of one
// passphrase, or the one of a passphrase and a salt.
void Forget();
void Forget(const QByteArray& passphrase);
void Forget(const QByteArray& passphrase, const QByteArray& salt);

// Whether a derivation started here is still under way (For() would wait for it): any,
// or the one of a passphrase and a salt.
bool UnderWay();
bool UnderWay(const QByteArray& passphrase, const QByteArray& salt);

// Tests: called on the thread of every derivation, before it derives (empty: none).
void SetDerivationHook(std::function<void()> hook);

// How many keys this process has derived: on its main (GUI) thread, and in all.
int DerivationsOnMainThread();
int DerivationsInAll();
}  // namespace DerivedKeys
