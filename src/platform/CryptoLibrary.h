#pragma once
// The crypto library below the encrypted database files and the mail transports' TLS.

namespace CryptoLibrary {
// Leaves the library's state in place until the process is gone. By default the library
// frees it in a handler of exit(), while other threads may still be inside it: the
// pool's threads, which Qt lets run their per-thread clean-up (the library's too) after
// the application object has waited for them, and the mail transports' threads, which
// run until the end. Freed under them, that state crashed a quit ("double free or
// corruption"). Takes effect only as the library's first use: the database and the mail
// connections call it while the process loads (so every program that links them, tests
// included, is covered), and main() first thing. True when the library accepted it.
bool KeepUntilProcessEnd();
}  // namespace CryptoLibrary
