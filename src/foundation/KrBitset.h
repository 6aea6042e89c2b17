// Numbered rows of flags, numbered from 1, with hexadecimal and binary text forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KrClass.h"

class tKrBitset : public tKrClass {
 public:
  KR_CLASS_NAME(tKrBitset)

  // The set as a binary number where bit i is worth 2^(i-1), upper-case hexadecimal with an even
  // number of digits; empty when no bit is set.
  virtual std::string AsHexText() const;
  virtual void FromHexText(const std::string& text);
  // "1" or "0" per bit from bit 1 up to the highest set bit.
  virtual std::string AsBinText() const;
  virtual void FromBinText(const std::string& text);
  virtual int Count() const = 0;
  virtual void ClearAll() = 0;
  virtual void SetAll() = 0;
  virtual void SetBit(int index, bool value) = 0;
  virtual bool GetBit(int index) const = 0;
  virtual void Exclude(int index) { SetBit(index, false); }
  virtual void Include(int index) { SetBit(index, true); }
  virtual void Toggle(int index) { SetBit(index, !GetBit(index)); }
  virtual int Highest() const;
  virtual int CountSet() const;
  virtual int CountClear() const { return Count() - CountSet(); }
  virtual bool IsEmpty() const { return Highest() == 0; }

  // Clears all, then takes Source's bits up to the smaller count.
  void Assign(const tKrBitset* source);
};

// A bit set held in memory: bit i is bit (i-1) mod 8 of byte (i-1) div 8.
class tKrBitsetMem : public tKrBitset {
 public:
  KR_CLASS_NAME(tKrBitsetMem)

  explicit tKrBitsetMem(int count);
  tKrBitsetMem(const tKrBitsetMem& source);
  tKrBitsetMem& operator=(const tKrBitsetMem&) = delete;

  int Count() const override { return count_; }
  void ClearAll() override;
  void SetAll() override;
  void SetBit(int index, bool value) override;
  bool GetBit(int index) const override;
  int ByteCount() const { return static_cast<int>(data_.size()); }
  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::vector<std::uint8_t>& Data() { return data_; }

 private:
  int count_;
  std::vector<std::uint8_t> data_;
};

// True when both agree on every bit up to the larger count; false when B is absent.
bool SameBits(const tKrBitset& a, const tKrBitset* b);
