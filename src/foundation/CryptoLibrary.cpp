// Readiness of libgcrypt.
#include "foundation/CryptoLibrary.h"

#include <gcrypt.h>

#include "foundation/KrException.h"

// Only digests are asked of the library, so it needs no secure memory.
void ReadyCryptoLibrary() {
  static const bool ready = [] {
    if (!gcry_check_version(GCRYPT_VERSION)) return false;
    gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    return true;
  }();
  if (!ready) throw EKrMisc("The cryptographic library libgcrypt is older than the one the program was built with");
}
