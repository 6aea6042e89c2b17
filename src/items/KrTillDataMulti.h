// The list item: two or more values chained in the com-stream (the cash register's wire format),
// held side by side.
#pragma once

#include "items/KrTillData.h"

// A list of two or more values, each part a single item; value 1 is the first part's, value n > 1
// the next parts' values n - 1 (the last part answers for every value after its own). The stream
// form chains Multi items: a part, then the next part or another Multi; the parts are held side by
// side in slots, four to a heap block, instead of one heap item per part and link.
class tKrTillDataMulti : public tKrTillData {
 public:
  KR_CLASS_NAME(tKrTillDataMulti)
  static constexpr tKrIdSet kIds{{60, 60}, {84, 84}, {103, 103}};
  // The longest chain a stream may hold.
  static constexpr int kMaxStreamDepth = 1000;

  // Raises EKrParam "invalid items" when a part is missing or First is a Multi; a Second that is
  // a Multi adds its parts.
  tKrTillDataMulti(std::unique_ptr<tKrTillData> first, std::unique_ptr<tKrTillData> second);
  tKrTillDataMulti(std::uint8_t id, tKrTillComStreamSource& source);
  ~tKrTillDataMulti() override;
  std::unique_ptr<tKrTillData> Clone() const override;
  void WriteToStream(tKrTillComStreamSink& writer) const override;
  std::string AsText() const override;
  std::string AsRegionalText(const platform::tRegionalSettings& rs) const override;
  std::uint8_t Compare(const tKrTillData* other) const override;

  std::int32_t ValueCount() const override { return Part(count_ - 1).ValueCount() + count_ - 1; }
  void CheckIndex(std::int32_t index) const override;
  std::uint8_t TypeAt(std::int32_t index) const override;
  bool IsEmpty(std::int32_t index) const override;
  std::int32_t GetInt(std::int32_t index) const override;
  tKrBcd GetBcd(std::int32_t index) const override;
  tKrBcdFix GetBcdFix(std::int32_t index) const override;
  std::unique_ptr<tKrBitsetMem> GetBitset(std::int32_t index) const override;
  std::string GetText(std::int32_t index) const override;
  tKrTouch GetTouch(std::int32_t index) const override;
  tKrDateTime GetDateTime(std::int32_t index) const override;
  std::int64_t GetTimeSeconds(std::int32_t index) const override;
  tKrDateTime GetDate(std::int32_t index) const override;
  std::string GetBinary(std::int32_t index) const override;
  std::string GetHex(std::int32_t index) const override;

  std::int32_t PartCount() const { return count_; }
  const tKrTillData& Part(std::int32_t i) const;

 private:
  struct tPart;
  struct tPartBlock;
  tKrTillDataMulti();
  // Room for a part after the last one.
  tPart& AddPart();
  // The part that holds value Index and the index within it; the first part for indexes below 2.
  std::pair<const tKrTillData*, std::int32_t> PartOf(std::int32_t index) const;

  std::unique_ptr<tPartBlock> parts_;
  tPartBlock* lastBlock_ = nullptr;
  std::int32_t count_ = 0;
};
