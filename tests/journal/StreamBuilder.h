// Builds binary fiscal journal streams element by element, and their ASCII internal form.
#pragma once

#include <memory>
#include <string>

#include "items/ItemStreams.h"
#include "items/KrTillComStreamData.h"

namespace testutil {

class tStreamBuilder {
 public:
  // A record with content: short form for types 0..16, else the four-byte form.
  tStreamBuilder& Record(std::int32_t type, const tKrTillData& item) {
    if (type >= 0 && type <= 16) {
      Byte(116 + type);
    } else {
      Byte(136);
      Dword(type);
    }
    return Item(item);
  }
  // A record of several values, as a Multi chain.
  tStreamBuilder& Record(std::int32_t type, std::vector<std::unique_ptr<tKrTillData>> values) {
    std::unique_ptr<tKrTillData> chain = std::move(values.back());
    for (std::size_t i = values.size() - 1; i-- > 0;) chain = std::make_unique<tKrTillDataMulti>(std::move(values[i]), std::move(chain));
    return Record(type, *chain);
  }
  tStreamBuilder& Empty(std::int32_t type) { return Byte(137 + type); }
  tStreamBuilder& Field(std::int32_t fieldNo, const tKrTillData& item) {
    Byte(158 + fieldNo);
    return Item(item);
  }
  tStreamBuilder& Command(std::int32_t level, std::int32_t code) { return Record(8 + level, tKrTillDataInt(code)); }
  tStreamBuilder& Dword(std::int32_t value) {
    tStringSink sink;
    WriteDWord(sink, value);
    Bytes += sink.Bytes;
    return *this;
  }
  tStreamBuilder& Byte(int value) {
    Bytes += static_cast<char>(value);
    return *this;
  }
  tStreamBuilder& Item(const tKrTillData& item) {
    tStringSink sink;
    item.WriteToStream(sink);
    Bytes += sink.Bytes;
    return *this;
  }
  std::size_t Size() const { return Bytes.size(); }

  std::string Bytes;
};

inline std::string HexOf(const std::string& bytes) {
  std::string hex;
  for (char c : bytes) {
    hex += "0123456789ABCDEF"[static_cast<unsigned char>(c) >> 4];
    hex += "0123456789ABCDEF"[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

// One block of the ASCII internal input: a header line and data lines of at most 40 bytes.
inline std::string AsciiBlock(const std::string& bytes, int kind = 2, const std::string& header = "1,1;10,7") {
  std::string text = "200,H," + header + "\r\n";
  for (std::size_t i = 0; i < bytes.size(); i += 40) {
    text += "242,D," + std::to_string(kind) + ",part:" + HexOf(bytes.substr(i, 40)) + "\r\n";
  }
  return text;
}

}  // namespace testutil
