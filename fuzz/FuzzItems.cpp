// Data items and com-stream elements read from arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>

#include "journal/KrTillFiscalStreamParser.h"

namespace {

// Feeds arbitrary bytes to the item reader and to the stream parser. The input first passes
// through tBytesSource as a single data item, which is then rendered, cloned and compared. The
// same bytes are then parsed as a stream, in a fresh memory file for each of the four flag pairs.
// A std::exception ends only the attempt that raised it, so the later ones still run.
class tBytesSource : public tKrTillComStreamSource {
 public:
  tBytesSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  void ReadBytes(void* buffer, std::int32_t count, std::int64_t) override {
    // The subtraction cannot wrap, as position_ never passes size_; count is tested for negative
    // values first because the cast would make them huge.
    if (count < 0 || size_ - position_ < static_cast<std::size_t>(count)) throw EKrMisc("EOF");
    std::memcpy(buffer, data_ + position_, static_cast<std::size_t>(count));
    position_ += static_cast<std::size_t>(count);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    tBytesSource source(data, size);
    std::unique_ptr<tKrTillData> item = ReadItem(source);
    item->AsText();
    item->AsRegionalText(platform::DefaultRegionalSettings());
    item->Clone()->Compare(item.get());
  } catch (const std::exception&) {
  }
  for (bool linkCheck : {false, true}) {
    for (bool noFollow : {false, true}) {
      try {
        tKrTillStreamFileMem stream;
        stream.WriteOrRaise(data, static_cast<std::int32_t>(size));
        stream.Seek(0);
        tTillFiscalStreamWriterDummy writer;
        tKrFiscalStreamSourceBinary source(stream, 0);
        tKrTillFiscalStreamParser parser(0, &source, &writer);
        parser.Parse(stream, linkCheck, noFollow, stream.Size());
      } catch (const std::exception&) {
      }
    }
  }
  return 0;
}
