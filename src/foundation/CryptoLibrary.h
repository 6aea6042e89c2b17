// The system's cryptographic library (libgcrypt), made ready once per process before its first use.
#pragma once

// Raises EKrMisc when the library is older than the one the program was built with.
void ReadyCryptoLibrary();
