// The detail files of the three transaction classes: sale items with their linked items,
// discount-like and deposit-like records.
#pragma once

#include <vector>

#include "export/FiscalStreamPickerCountryCSV.h"

class tFiscalStreamPickTransactDetails : public tFiscalStreamPickerCountryCSV {
 public:
  KR_CLASS_NAME(tFiscalStreamPickTransactDetails)
  tFiscalStreamPickTransactDetails(const tTableContext& context, std::unique_ptr<tKrFiscalStreamPicker> next);

  void PickDocHead(const tFiscDocHeadRec& head) override;
  void PickPluLink(const tFiscPLULinkRec& link) override;
  void PickSaleItem(const tFiscSaleItemRec& item) override;
  void PickDiscount(const tFiscDiscountRec& discount) override;
  void PickDeposit(const tFiscDepositRec& deposit) override;

 protected:
  void WriteDefinitions() override;

 private:
  tDetailRow NewRow(std::int32_t recordType);
  void Write(const tDetailRow& row);
  std::int32_t VoidOfQuantity(const tKrBcd& quantity) const;

  std::array<std::unique_ptr<tExportTable<tDetailRow>>, 3> files_;
  std::int32_t recordNo_ = 0;
  // Links arrive before the sale item they belong to.
  std::vector<tFiscPLULinkRec> pendingLinks_;
};
