// The transaction detail files.
#include "export/FiscalStreamPickTransactDetails.h"

namespace {

constexpr int kTaxColumns[] = {detail::Tax0Ttl, detail::Tax1Ttl, detail::Tax2Ttl, detail::Tax3Ttl, detail::Tax4Ttl};

tKrBcd ModifierTotal(const tFiscPluModifierArr& modifiers) {
  tKrBcd total;
  for (std::int32_t i = 1; i <= modifiers.Count(); ++i) total = BcdAdd(total, modifiers.At(i).Amount);
  return total;
}

// The tax shares 0..4 of a line; the tables have no columns for the others.
template <typename tRow>
void SetTaxes(tRow& row, const tFiscTaxEntries& taxes) {
  for (std::size_t taxNo = 0; taxNo < std::size(kTaxColumns); ++taxNo) row[kTaxColumns[taxNo]].Value = taxes[taxNo].Amount;
}

}  // namespace

tFiscalStreamPickTransactDetails::tFiscalStreamPickTransactDetails(const tTableContext& context,
                                                                   std::unique_ptr<tKrFiscalStreamPicker> next)
    : tFiscalStreamPickerCountryCSV(context, std::move(next)) {
  for (int c = 0; c < 3; ++c) files_[c] = OpenTable(std::string(kClassFilePrefixes[c]) + "Detail.csv", detail::kColumns);
  pendingLinks_.reserve(10);
}

void tFiscalStreamPickTransactDetails::WriteDefinitions() {
  for (const auto& file : files_) DefineTable(*file);
}

void tFiscalStreamPickTransactDetails::PickDocHead(const tFiscDocHeadRec& head) {
  tFiscalStreamPickerCountryCSV::PickDocHead(head);
  skipDocument_ = !DocType().IsTransaction;
  recordNo_ = 0;
}

tFiscalStreamPickTransactDetails::tRow tFiscalStreamPickTransactDetails::NewRow(std::int32_t recordType) {
  tRow row;
  row[detail::DocKeyLink].Value = Keys().Key(ClassKeyKind());
  row[detail::RecNo].Value = ++recordNo_;
  row[detail::RecType].Value = recordType;
  row[detail::EcrNo].Value = Head().EcrNo;
  return row;
}

void tFiscalStreamPickTransactDetails::Write(const tRow& row) { WriteRow(*files_[DocumentClass()], row); }

// Where the country flags negative quantities, a sale or link row is void by its quantity.
std::int32_t tFiscalStreamPickTransactDetails::VoidOfQuantity(const tKrBcd& quantity) const {
  return Country().VoidFromQuantity ? Flag(BcdLess(quantity, tKrBcd{})) : 0;
}

void tFiscalStreamPickTransactDetails::PickPluLink(const tFiscPLULinkRec& link) {
  tFiscalStreamPickerCountryCSV::PickPluLink(link);
  if (!skipDocument_) pendingLinks_.push_back(link);
}

// A sale item without PLU number gives no row; its links are dropped with it.
void tFiscalStreamPickTransactDetails::PickSaleItem(const tFiscSaleItemRec& item) {
  tFiscalStreamPickerCountryCSV::PickSaleItem(item);
  if (!skipDocument_ && !BcdFixIsZero(item.Plu.Number)) {
    tRow row = NewRow(item.Kind);
    const std::int32_t itemRecordNo = recordNo_;
    row[detail::BaseNo].Value = item.Plu.Number;
    row[detail::BaseName].Value = item.Plu.Name;
    row[detail::Quantity].Value = item.Quantity;
    row[detail::Amount].Value = item.Amount;
    SetTaxes(row, item.Taxes);
    row[detail::Overwrite].Value = Flag(item.PriceOverwrite);
    row[detail::TtlMod].Value = ModifierTotal(item.Modifiers);
    if (Country().VoidFromQuantity) row[detail::Void].Value = VoidOfQuantity(item.Quantity);
    Write(row);
    for (const tFiscPLULinkRec& link : pendingLinks_) {
      tRow linkRow = NewRow(item.Kind);
      linkRow[detail::RecNoLink].Value = itemRecordNo;
      linkRow[detail::BaseNo].Value = link.Plu.Number;
      linkRow[detail::BaseName].Value = link.Plu.Name;
      linkRow[detail::Quantity].Value = link.Quantity;
      linkRow[detail::AmountLink].Value = link.Amount;
      linkRow[detail::Overwrite].Value = Flag(link.PriceOverwrite);
      linkRow[detail::TtlMod].Value = ModifierTotal(link.Modifiers);
      if (Country().VoidFromQuantity) linkRow[detail::Void].Value = VoidOfQuantity(link.Quantity);
      Write(linkRow);
    }
  }
  pendingLinks_.clear();
}

void tFiscalStreamPickTransactDetails::PickDiscount(const tFiscDiscountRec& discount) {
  tFiscalStreamPickerCountryCSV::PickDiscount(discount);
  if (skipDocument_) return;
  tRow row = NewRow(discount.Kind);
  row[detail::BaseNo] = {discount.Base.Number, eFmt::PlainInt};
  row[detail::BaseName].Value = discount.Base.Name;
  row[detail::Quantity] = {std::string_view("1"), eFmt::Text};
  row[detail::Amount].Value = discount.Amount;
  SetTaxes(row, discount.Taxes);
  row[detail::Void].Value = Flag(discount.Void);
  Write(row);
}

void tFiscalStreamPickTransactDetails::PickDeposit(const tFiscDepositRec& deposit) {
  tFiscalStreamPickerCountryCSV::PickDeposit(deposit);
  if (skipDocument_) return;
  tRow row = NewRow(deposit.Kind);
  row[detail::BaseNo].Value = deposit.Item.Number;
  row[detail::BaseName].Value = deposit.Item.Name;
  row[detail::Quantity] = {std::string_view("1"), eFmt::Text};
  row[detail::Amount].Value = deposit.Amount;
  Write(row);
}
