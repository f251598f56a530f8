/*
 * Asks OpenSSL to register no exit handler, returning whether it agreed.
 */
#include "platform/CryptoLibrary.h"

#include <openssl/crypto.h>

namespace CryptoLibrary {
bool KeepUntilProcessEnd() { return OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1; }
}  // namespace CryptoLibrary
