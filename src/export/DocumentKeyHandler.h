// The running keys that connect the tables of one export: each counts from 1 as digit strings.
#pragma once

#include <array>

#include "foundation/KrBcdFix.h"
#include "foundation/KrClass.h"

enum eDocumentKey : int {
  kBlockKey = 0,         // BLK_KEY, raised at each block
  kRegistrationKey = 1,  // REG_KEY, raised at each report document
  kTransactKey = 2,      // DOC_KEY of the Transact files
  kBookMemKey = 3,       // DOC_KEY of the BookMem files
  kMiscTransKey = 4,     // DOC_KEY of the MiscTrans files
  kEventInfoKey = 5,     // INFO_KEY of the event table
};

class tDocumentKeyHandler : public tKrClass {
 public:
  KR_CLASS_NAME(tDocumentKeyHandler)

  // Adds 1 to the key of that kind; other kinds do nothing.
  void NextKey(int kind);
  const tKrBcdFix& Key(int kind) const { return keys_[static_cast<std::size_t>(kind)]; }

 private:
  std::array<tKrBcdFix, 6> keys_{};
};
