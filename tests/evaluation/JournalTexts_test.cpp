// The journal texts catalogue in both languages.
#include "evaluation/JournalTexts.h"

#include <gtest/gtest.h>

namespace {

const tJournalTexts kEnglish, kGerman(eTextLanguage::German);

TEST(JournalTexts, EnglishAndGerman) {
  struct {
    std::int32_t Code;
    const char* English;
    // These are single-byte texts, so \xD6 is one character. The literal of 753 is split after
    // \xFC because a hex escape takes in every hex digit that follows, and the c of "ckgeld" is
    // one.
    const char* German;
  } cases[] = {
      {20002, "Receipt", "Bon"},
      {10002, "Austria", "\xD6sterreich"},
      {1, "Fiscal journal type", "Fiscal journal type"},
      {206, "Payment", " Zahlung"},
      {727, "Taxes (Single)", "Steuern (Tagesabschluss"},
      {726, "Expenses/Agency sales", "Auslagen/Agenturumsatz"},
      {572, "* Bezeichnung nicht vorhanden *", "* Bezeichnung nicht vorhanden *"},
      {753, "Change",
       "R\xFC"
       "ckgeld"},
      {10015, "<? #15>", "<? #15>"},
      {20030, "<? #30>", "<? #30>"},
      {20000, "? (20000)", "? (20000)"},
      {999, "? (999)", "? (999)"},
      {-1, "? (-1)", "? (-1)"},
      {0, "? (0)", "? (0)"},
  };
  for (const auto& c : cases) EXPECT_EQ(kEnglish.Text(c.Code), c.English) << c.Code;
  // With true, the text of code 1 goes in front. The number in brackets stays even when the type
  // has no name, as with 300 below.
  EXPECT_EQ(kEnglish.JournalType(8, true), "Fiscal journal type: Belgium (8)");
  for (const auto& c : cases) EXPECT_EQ(kGerman.Text(c.Code), c.German) << c.Code;
  EXPECT_EQ(kGerman.JournalType(8, false), "Belgien (8)");
  EXPECT_EQ(kGerman.JournalType(300, false), "<? #300> (300)");
}

// The thousands of a code choose the prefix or suffix and the rest chooses the text: 1002 splits
// into 1 and 2, while 2077 splits into 2 and 77, an unknown type that is shown by its number.
TEST(JournalTexts, DocumentTypes) {
  EXPECT_EQ(kEnglish.DocType(DocTypeOfCode(2077)), "EJNL: ? (77)");
  EXPECT_EQ(kEnglish.DocType(DocTypeOfCode(1002)), "BKOF: Receipt");
  EXPECT_EQ(kEnglish.DocType(DocTypeOfCode(22)), "Fiscal report");
  EXPECT_EQ(kEnglish.DocType(DocTypeOfCode(3021)), "Fiscal report (zero setting)");
  EXPECT_EQ(kGerman.DocType(DocTypeOfCode(1002)), "BKOF: Bon");
}

}  // namespace
