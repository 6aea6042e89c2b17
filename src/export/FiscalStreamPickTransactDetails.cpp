// The transaction detail files.
#include "export/FiscalStreamPickTransactDetails.h"

namespace {

// Writes the sale items, linked items, discounts and deposits of transaction documents into one of
// three files, chosen by the document's class. The head record restarts the record number and each
// new row raises it, so all kinds of row share one numbering. Links are held back until their sale
// item arrives, since a link row names the record number of its item. Rows point into the records
// they are built from and are written within the same call.
tKrBcd ModifierTotal(const tFiscPluModifierArr& modifiers) {
  tKrBcd total;
  // Modifiers are counted from 1 up to and including Count(); with none, the total stays a default
  // tKrBcd.
  for (std::int32_t i = 1; i <= modifiers.Count(); ++i) total = BcdAdd(total, modifiers.At(i).Amount);
  return total;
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

tDetailRow tFiscalStreamPickTransactDetails::NewRow(std::int32_t recordType) {
  // The key was taken by the head picker, further down the chain, when the document's head passed
  // through. Key and file both follow from DocumentClass(), so they agree.
  tDetailRow row{Keys().Key(ClassKeyKind()), Head().EcrNo};
  row.RecordNo = ++recordNo_;
  row.RecordType = recordType;
  return row;
}

void tFiscalStreamPickTransactDetails::Write(const tDetailRow& row) { WriteRow(*files_[DocumentClass()], row); }

// Where the country flags negative quantities, a sale or link row is void by its quantity.
std::int32_t tFiscalStreamPickTransactDetails::VoidOfQuantity(const tKrBcd& quantity) const {
  return Country().VoidFromQuantity ? Flag(BcdLess(quantity, tKrBcd{})) : 0;
}

void tFiscalStreamPickTransactDetails::PickPluLink(const tFiscPLULinkRec& link) {
  tFiscalStreamPickerCountryCSV::PickPluLink(link);
  // Copied, because the sale item that uses the link comes in a later call.
  if (!skipDocument_) pendingLinks_.push_back(link);
}

// A sale item without PLU number gives no row; its links are dropped with it.
void tFiscalStreamPickTransactDetails::PickSaleItem(const tFiscSaleItemRec& item) {
  tFiscalStreamPickerCountryCSV::PickSaleItem(item);
  if (!skipDocument_ && !BcdFixIsZero(item.Plu.Number)) {
    tDetailRow row = NewRow(item.Kind);
    // Kept apart because each link row moves recordNo_ on: an item numbered 4 with two links gives
    // link rows 5 and 6, both with LinkedRecordNo 4.
    const std::int32_t itemRecordNo = recordNo_;
    row.Base = &item.Plu.Number;
    row.BaseName = item.Plu.Name;
    row.Quantity = &item.Quantity;
    row.Amount = &item.Amount;
    row.Taxes = &item.Taxes;
    row.Overwrite = Flag(item.PriceOverwrite);
    row.ModifierTotal = ModifierTotal(item.Modifiers);
    row.Void = VoidOfQuantity(item.Quantity);
    Write(row);
    for (const tFiscPLULinkRec& link : pendingLinks_) {
      // A link row takes the record type of its sale item.
      tDetailRow linkRow = NewRow(item.Kind);
      linkRow.Link = true;
      linkRow.LinkedRecordNo = itemRecordNo;
      linkRow.Base = &link.Plu.Number;
      linkRow.BaseName = link.Plu.Name;
      linkRow.Quantity = &link.Quantity;
      linkRow.LinkAmount = &link.Amount;
      linkRow.Overwrite = Flag(link.PriceOverwrite);
      linkRow.ModifierTotal = ModifierTotal(link.Modifiers);
      linkRow.Void = VoidOfQuantity(link.Quantity);
      Write(linkRow);
    }
  }
  // Stands outside the condition; otherwise the links of an item without a number would be written
  // under the next item.
  pendingLinks_.clear();
}

void tFiscalStreamPickTransactDetails::PickDiscount(const tFiscDiscountRec& discount) {
  tFiscalStreamPickerCountryCSV::PickDiscount(discount);
  if (skipDocument_) return;
  tDetailRow row = NewRow(discount.Kind);
  row.DiscountBase = discount.Base.Number;
  row.BaseName = discount.Base.Name;
  row.Amount = &discount.Amount;
  row.Taxes = &discount.Taxes;
  row.Void = Flag(discount.Void);
  Write(row);
}

void tFiscalStreamPickTransactDetails::PickDeposit(const tFiscDepositRec& deposit) {
  tFiscalStreamPickerCountryCSV::PickDeposit(deposit);
  if (skipDocument_) return;
  tDetailRow row = NewRow(deposit.Kind);
  row.Base = &deposit.Item.Number;
  row.BaseName = deposit.Item.Name;
  row.Amount = &deposit.Amount;
  Write(row);
}
