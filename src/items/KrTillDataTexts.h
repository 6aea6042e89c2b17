// The text and byte items: texts, untranslated texts, binary and hexadecimal bytes, with their
// com-stream payloads (the cash register's wire format), text forms, comparisons and getters.
#pragma once

#include <string>
#include <string_view>

#include "items/KrTillData.h"

// Opaque bytes: Binary up to 65535 of them, Hex up to 255 (shown in hexadecimal either way).
class tKrTillDataBytes : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataBytes)

  const std::string& Bytes() const { return bytes_; }
  std::string AsText() const override;
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || bytes_.empty(); }

 protected:
  tKrTillDataBytes(std::uint8_t typeCode, std::string bytes) : tKrTillData(typeCode), bytes_(std::move(bytes)) {}
  void SetBytes(std::string bytes) { bytes_ = std::move(bytes); }

 private:
  std::string bytes_;
};

class tKrTillDataBinary : public tKrTillDataBytes {
 public:
  KR_CLASS_NAME(tKrTillDataBinary)
  static constexpr tKrIdSet kIds{{113, 115}};

  tKrTillDataBinary() : tKrTillDataBytes(kTypeBinary, {}) {}
  tKrTillDataBinary(const void* bytes, std::int32_t count);
  tKrTillDataBinary(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override;
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string GetBinary(std::int32_t index) const override { return index == 1 ? Bytes() : std::string(); }
};

class tKrTillDataHex : public tKrTillDataBytes {
 public:
  KR_CLASS_NAME(tKrTillDataHex)
  static constexpr tKrIdSet kIds{{179, 180}};

  tKrTillDataHex() : tKrTillDataBytes(kTypeHex, {}) {}
  tKrTillDataHex(const void* bytes, std::int32_t count);
  tKrTillDataHex(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override;
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string GetHex(std::int32_t index) const override { return index == 1 ? Bytes() : std::string(); }
};

// Text; the control bytes 1, 2, 3, 4 and 11 are held as the escapes "^L", "^C", "^R", "^-", "^|".
class tKrTillDataStr : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataStr)
  static constexpr tKrIdSet kIds{{54, 56}};

  explicit tKrTillDataStr(std::string text) : tKrTillData(kTypeStr), text_(std::move(text)) {}
  tKrTillDataStr(std::uint8_t id, tKrTillComStreamSource& source);
  // The text of an identifier of the class, read as the item reads it: where it stands in a source
  // that lends its bytes, or in Buffer (whose room is used again from one text to the next); valid
  // until Buffer or the source's stream changes.
  static std::string_view ReadText(std::uint8_t id, tKrTillComStreamSource& source, std::string& buffer);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataStr>(text_); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override { return text_; }
  std::uint8_t Compare(const tKrTillData* other) const override;
  bool IsEmpty(std::int32_t index) const override { return !IsOwnIndex(index) || text_.empty(); }
  std::string GetText(std::int32_t index) const override { return index == 1 ? text_ : std::string(); }
  const std::string& Text() const { return text_; }
  // Gives the item another text in the room it has (an item lent for one call after another).
  void AssignText(std::string_view text) { text_.assign(text); }

 protected:
  tKrTillDataStr(std::uint8_t typeCode, std::string text) : tKrTillData(typeCode), text_(std::move(text)) {}
  void SetText(std::string text) { text_ = std::move(text); }
  // Writes Bytes with the empty, one-byte-length and two-byte-length identifiers from First.
  void WriteBytes(tKrTillComStreamSink& writer, std::uint8_t first, std::string_view bytes) const;

 private:
  std::string text_;
};

// Text stored and written without any translation.
class tKrTillDataStrAI : public tKrTillDataStr {
 public:
  KR_CLASS_NAME(tKrTillDataStrAI)
  static constexpr tKrIdSet kIds{{85, 87}};

  explicit tKrTillDataStrAI(std::string text) : tKrTillDataStr(kTypeStrAI, std::move(text)) {}
  tKrTillDataStrAI(std::uint8_t id, tKrTillComStreamSource& source);
  std::unique_ptr<tKrTillData> Clone() const override { return std::make_unique<tKrTillDataStrAI>(Text()); }
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::uint8_t Compare(const tKrTillData* other) const override;
};
