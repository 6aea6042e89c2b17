// The ASCII internal reader on arbitrary bytes, through the whole chain into the Belgian and French tables.
#include "FuzzConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Convert(data, size, eReaderChoice::AsciiInternal);
  return 0;
}
