// The journal texts catalogue.
#include "evaluation/JournalTexts.h"

#include <algorithm>
#include <iterator>

#include "foundation/KrStr.h"

namespace {

// Turns numeric codes into display words from one constant table. Text looks a code up, picks the
// language and cuts the result to a fixed length; JournalType and DocType add 10000 or 20000 to
// their number and go through Text as well. A code without an entry gives a marker text with the
// number in it instead of an error. The language set at construction is the only state, so calls
// do not depend on each other.
struct tText {
  std::int32_t Code;
  const char* English;
  const char* German;  // nullptr: the English text stays
};

// Sorted by code. Code 726 shows the text of code 209.
constexpr tText kTexts[] = {
    {1, "Fiscal journal type", nullptr},
    {101, "Date and time", "Datum und Zeit"},
    {102, "Operator", "Bediener"},
    {103, "Auth.", nullptr},
    {104, "Training", nullptr},
    {105, "ECR number", "Kassennummer"},
    {106, "BookMem type", "Buchungsspeicher"},
    {108, "Net booking", "Nettobuchung"},
    {109, "Voucher sequence no.", "Beleg-Sequenznummer"},
    {110, "Sequence number", "Sequenznummer"},
    {111, "Currency (ISO code)", "W\xE4hrung (ISO Code)"},
    {112, "Last voucher sequence number", "Letzte Beleg-Sequenznummer"},
    {113, "First voucher sequence number", "Erste Beleg-Sequenznummer"},
    {115, "Not printed", "Nicht gedruckt"},
    {117, "Invoice number", "Rechnungsnummer"},
    {118, "Voucher link", "Beleg-Link"},
    {119, "Subsequent voucher", "Nachtr\xE4glicher Beleg"},
    {120, "Foreign currency (ISO code)", "Fremdw\xE4hrung (ISO Code)"},
    {121, "Customer data", "Kundendaten"},
    {122, "Fiscal report", "Fiskalbericht"},
    {127, "Receipt", "Bon"},
    {128, "Check number", "Tischnummer"},
    {141, "Taxpayer ID", "Steuerpflichtigen-ID"},
    {142, "Card number", "Kartennummer"},
    {143, "Manufacturing ID", "Herstellungs-ID"},
    {145, "Key pair serial no.", "Seriennummer des Schl\xFCsselpaars"},
    {151, "Issue date", "Ausstellungsdatum"},
    {152, "Original invoice", "Originalrechnung"},
    {153, "Void type", "Stornotyp"},
    {154, "Reason", "Begr\xFCndung"},
    {161, "Tax number", "Steuernummer"},
    {162, "Name", nullptr},
    {163, "Address", "Adresse"},
    {166, "Country", "Land"},
    {171, "Control data", "Kontrolldaten"},
    {172, "Control module ID", "Kontrollmodul-ID"},
    {173, "Receipt counter", "Belegz\xE4hler"},
    {174, "VAT signing card ID", "Signaturkarten-ID"},
    {175, "ECR production no.", "ECR-Produktionsnummer"},
    {176, "PLU hash", "Artikel-Hash"},
    {202, "PLU sale", "Artikelverkauf"},
    {203, "Discount", "Nachlass"},
    {204, "Extra charge", "Aufladung"},
    {205, "Closing", "Abschluss"},
    {206, "Payment", " Zahlung"},
    {207, "Signature", "Signatur"},
    {208, "Tip", "Trinkgeld"},
    {209, "Expenses/Agency sales", "Auslagen/Agenturumsatz"},
    {211, "Deposit (done)", "Anzahlung (get\xE4tigt)"},
    {212, "Deposit (payment)", "Anzahlung (Zahlung)"},
    {213, "Payment (in/out)", "Ein-/Auszahlung"},
    {214, "Payment (expenses)", "Auszahlung (Auslagen)"},
    {215, "Payment (tip)", "Auszahlung (Trinkgeld)"},
    {217, "Payment (deposit)", "Auszahlung (Anzahlung)"},
    {218, "Media (decl)", "Abrechnung (Ist)"},
    {219, "Media (diff.)", "Abrechnung (Differenz)"},
    {220, "Media (drawer)", "Abrechnung (Soll)"},
    {221, "Petty Cash", "Wechselgeld-Bestand"},
    {304, "Tax", "Steuer"},
    {307, "Price overwrite",
     "Preis\xFC"
     "berschreibung"},
    {308, "Modifier", nullptr},
    {309, "Department", "Warengruppe"},
    {501, "Gross", "Brutto"},
    {502, "Net", "Netto"},
    {513, "Turnover overflow",
     "Umsatz\xFC"
     "berlauf"},
    {521, "Sales", "Umsatz"},
    {522, "Sales incl. tax", "Umsatz brutto"},
    {523, "Taxes", "Steuersumme"},
    {524, "Negative sales", "Negativumsatz"},
    {528, "Sales net", "Umsatz netto"},
    {571, "No tax", "ohne Steuer"},
    {572, "* Bezeichnung nicht vorhanden * //* #FiscJnl# * Designation missing *", nullptr},
    {702, "Gross sales", "Bruttoumsatz"},
    {703, "Taxes (Total)", "Steuern (Gesamt)"},
    {706, "Delivery note", "Lieferschein"},
    {707, "Train receipts (Total)", "Trainingsbelege (Gesamt)"},
    {708, "Item count", "Artikelzahl"},
    {709, "Open drawer count",
     "Schubladen\xF6"
     "ffnungen"},
    {710, "Invoice copies", "Rechnungskopien"},
    {711, "Discounts", "Rabatte"},
    {712, "Extra charges", "Aufschl\xE4ge"},
    {713, "Returns", "Retouren"},
    {714, "Open sales", "Offene Verk\xE4ufe"},
    {715, "Media", "Finanzwege"},
    {716, "Main groups", "Hauptgruppen"},
    {718, "GT", "Grand Total"},
    {719, "Pro forma GCs", "Proformarechnungen"},
    {720, "Petty Cash", "Wechselgeld-Bestand"},
    {721, "Invoices", "Rechnungen"},
    {722, "Total sales", "Summe Verk\xE4ufe"},
    {723, "Deposits", "Anzahlungen"},
    {724, "Payd by deposit", "Gedeckt durch Anzahlung"},
    {725, "Open expenses", "Offene Auslagen"},
    {727, "Taxes (Single)", "Steuern (Tagesabschluss"},
    {728, "Train receipts (Single)", "Trainingsbelege (Tagesabschluss"},
    {729, "Expenses (Single)", "Auslagen (Tagesabschluss"},
    {730, "Tips etc.", "Trinkgelder etc."},
    {731, "Tip (Single)", "Trinkgeld (Tagesabschluss"},
    {752, "Sales incl. tax", "Umsatz brutto"},
    {753, "Change",
     "R\xFC"
     "ckgeld"},
    {754, "Received on account", "Einzahlungen"},
    {755, "Paid out", "Auszahlungen"},
    {756, "Drawer", "Soll"},
    {761, "Total sales", "Summe Verk\xE4ufe"},
    {762, "Total turnover", "Gesamtumsatz"},
    {763, "Total return", "Summe Retouren"},
    {802, "Table", "Tabelle"},
    {803, "Drawer", "Schublade"},
    {804, "Reason",
     "\xD6"
     "ffnungsgrund"},
    {10000, "All purpose", "Universell"},
    {10001, "Germany", "Deutschland"},
    {10002, "Austria", "\xD6sterreich"},
    {10003, "Sweden", "Schweden"},
    {10004, "Ireland", "Irland"},
    {10005, "Germany", "Deutschland"},
    {10006, "Portugal", nullptr},
    {10007, "Netherlands", "Niederlande"},
    {10008, "Belgium", "Belgien"},
    {10009, "France", "Frankreich"},
    {20001, "Invoice", "Rechnung"},
    {20002, "Receipt", "Bon"},
    {20003, "Start registration", "Registrierungs-Start"},
    {20004, "End registration", "Registrierungs-Ende"},
    {20005, "Manual invoice", "Manuelle Rechnung"},
    {20006, "GC receipt", "Tischbon"},
    {20007, "GC management receipt", "Tischverwaltungsbon"},
    {20008, "Subtotal GC", "Zwischenrechnung"},
    {20009, "Duplicate GC", "Rechnungskopie"},
    {20010, "Pro forma GC", "Proformarechnung"},
    {20011, "Paid in/out receipt", "Ein-/Auszahlungsbeleg"},
    {20012, "Media move", "Finanzwegumbuchung"},
    {20013, "Deposit", "Anzahlung"},
    {20014, "Master data changed", "Stammdaten\xE4nderung"},
    {20015, "Credit note", "Gutschrift"},
    {20016, "Subsequent invoice", "Nachtr\xE4glich erfasste Rechnung"},
    {20017, "Subsequent credit note", "Nachtr\xE4glich erfasste Gutschrift"},
    {20018, "Open drawer",
     "Schubladen\xF6"
     "ffnung"},
    {20019, "Media count", "Bedienerabrechnung"},
    {20020, "Petty cash count", "Wechselgeld-Erfassung"},
    {20021, "Fiscal report (zero setting)", "Nullstellung Fiskalbericht"},
    {20022, "Fiscal report", "Fiskalbericht"},
};

// Text swaps this code for 209 before it searches, so a table entry with code 726 would never be
// reached.
constexpr std::int32_t kSameAs209 = 726;
// Each text is held in a variable of this many characters.
constexpr std::size_t kTextLength = 51;

// A binary search, so it depends on the ascending order of the table: an entry out of place can
// hide itself or others. lower_bound gives the first entry that is not below the code; for 107
// that is 108, and the equality test turns it into nullptr. A code above the last entry gives the
// end, which must be tested before it is dereferenced.
const tText* Find(std::int32_t code) {
  auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), code, [](const tText& t, std::int32_t c) { return t.Code < c; });
  return it != std::end(kTexts) && it->Code == code ? it : nullptr;
}

// Journal and document type numbers are shown without their offset: 10012 gives "<? #12>" and
// 20023 gives "<? #23>". Other codes stay whole, so 107 gives "? (107)". The two ranges begin
// right after the last entries, 10009 and 20022. A new table entry inside them needs no change
// here, because this runs only when Find has found nothing.
std::string Fallback(std::int32_t code) {
  if (code >= 10010 && code <= 19999) return "<? #" + IntToText(code - 10000, false) + ">";
  if (code >= 20023 && code <= 29999) return "<? #" + IntToText(code - 20000, false) + ">";
  return "? (" + IntToText(code, false) + ")";
}

}  // namespace

std::string tJournalTexts::Text(std::int32_t code) const {
  if (code == kSameAs209) code = 209;
  // The search comes after the swap above, so the code passed on to Fallback is the one that was
  // really looked up.
  const tText* text = Find(code);
  // The marker text is returned at once, so it is the same in both languages and is not cut.
  if (!text) return Fallback(code);
  // True only if the entry has a German text, so the string below is never built from nullptr.
  // Code 104 has none and shows "Training" in both languages.
  const bool german = language_ == eTextLanguage::German && text->German;
  std::string value = std::string(german ? text->German : text->English).substr(0, kTextLength);
  // The missing-name text holds both languages; the part before "//*" is shown.
  if (code == kTextMissingName) value = TrimRight(TextBefore("//*", value));
  return value;
}

// The number in brackets tells apart types with the same word: 1 and 5 both read "Germany". In
// English, type 8 gives "Belgium (8)", and type 12, which has no entry, gives "<? #12> (12)".
std::string tJournalTexts::JournalType(std::int32_t journalType, bool withLabel) const {
  // The two values travel as one string parted by '\r', so no catalogue text may contain that
  // character.
  std::string text = FillPlaceholders("%1 (%2)", Text(10000 + journalType) + '\r' + IntToText(journalType, false), '\r');
  // Code 1 has no German text, so the label is English in either language.
  return withLabel ? Text(1) + ": " + text : text;
}

// DocType 0 means no class, so such a type skips the catalogue and shows its own TypeNo: code 1045
// gives "BKOF: ? (45)", while 2001 gives "EJNL: Invoice" in English. The classes 1 to 22 each have
// an entry at 20001 to 20022; a new class needs one too, or its text becomes the marker from
// Fallback.
std::string tJournalTexts::DocType(const tFiscDocTypeRec& docType) const {
  std::string text = docType.DocType != 0 ? Text(20000 + docType.DocType) : "? (" + IntToText(docType.TypeNo, false) + ")";
  // Source 0, and any above 2, gets no prefix.
  if (docType.Source == 1) return "BKOF: " + text;
  if (docType.Source == 2) return "EJNL: " + text;
  return text;
}
