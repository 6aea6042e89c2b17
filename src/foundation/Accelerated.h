// The processor's vector instructions, where a build has them (SSE2 on x86-64).
//
// A routine that they speed up comes as a pair of twins beside each other in one file, with the
// same meaning: NamePortable, plain C++ for every processor, and NameVector. The routine Name
// chooses with kVector, always the same way:
//
//   if constexpr (accelerated::kVector) return NameVector(...);
//   return NamePortable(...);
//
// NameVector is only defined where kVector holds; a test compares the twins on every input shape
// and says plainly when a build has no vector twin to compare.
#pragma once

#if defined(__SSE2__)
#define JNLCONV_VECTOR 1
#else
#define JNLCONV_VECTOR 0
#endif

namespace accelerated {

inline constexpr bool kVector = JNLCONV_VECTOR != 0;
inline constexpr const char* kNoVectorTwin = "this build has no vector instructions: only the portable twin ran";

}  // namespace accelerated
