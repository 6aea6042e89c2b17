// The journal view: a Portuguese entry with its signature line, the column of amounts, and names
// that are missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestUtil.h"
#include "output/KrFiscalStreamPickerJnlView.h"
#include "programs/RunProgram.h"

namespace {

namespace fs = std::filesystem;

std::string View(const std::string& journal, const std::string& program, const std::string& switches) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.Path("jnl.txt"), journal);
  testutil::Execute("cd '" + dir.Path() + "' && LC_ALL=C " + program + " jnl.txt out/ /Q /V " + switches);
  for (const auto& entry : fs::directory_iterator(dir.Path("out"))) {
    if (entry.is_directory()) return testutil::ReadFile(entry.path().string() + "/JournalView.txt");
  }
  return "no export folder";
}

std::string Receipt(int type, const std::string& signature) {
  return "Jnl: Type=" + std::to_string(type) +
         "\n( Cmd: R=1002\n( Cmd: Head=1\nFld: 1=TI: 12.05.2016/14:03:09\nFld: 5=BCDF: 9\n"
         "( Cmd: Operator=2\nFld: 1=BCDF: 4\n"
         ") Cmd: Sale=2\n( Cmd: Plu=1\nFld: 1=BCDF: 100\nFld: 2=TX: '" +
         std::string(80, 'L') +
         "'\n) Fld: 2=BCD: 2\n"
         "Fld: 3=BCD: 12345.6\nCmd: Signature=7\nFld: 2=TX: '" +
         signature + "'\n))\nEoE\n";
}

TEST(JournalView, SignaturesAndColumns) {
  std::string hex;
  for (int i = 0; i < 128; ++i) hex += "0123456789ABCDEF"[i / 16] + std::string(1, "0123456789ABCDEF"[i % 16]);
  const std::string head =
      "BKOF: Receipt                                       05/12/16  14:03:09\r\n"
      "  ECR number: 9\r\n"
      "  Operator: * Bezeichnung nicht vorhanden * (#4)\r\n\r\n"
      "  2x " +
      std::string(57, 'L') + "12345.60\r\n";  // the label is cut so that the amount ends at column 70
  EXPECT_EQ(View(Receipt(6, hex), JNLCONV_FR_EXE, "/T=+6"), "Fiscal journal type: Portugal (6)\r\n\r\n\r\n" + head +
                                                                "\r\n  Signature: AcDY-Processado por programa certificado n.\xB0"
                                                                "1234/AT\r\n");
  EXPECT_EQ(View(Receipt(9, "4142zz"), JNLCONV_FR_EXE, ""),
            "Fiscal journal type: France (9)\r\n\r\n\r\n" + head + "\r\n  Signature: 4142zz\r\n");
  // Hexadecimal digits stop at the first other character; the rest of the 128 bytes stays zero.
  EXPECT_NE(View(Receipt(6, "4142zz"), JNLCONV_FR_EXE, "/T=+6").find("  Signature: QAAA-Processado"), std::string::npos);
}

// Each run of entries of one journal type is a section under the type's heading; a section after
// another one begins after an empty line.
TEST(JournalView, SectionsByJournalType) {
  const std::string journal = Receipt(9, "a") + Receipt(6, "b") + Receipt(6, "c") + Receipt(9, "d");
  const std::string view = View(journal, JNLCONV_FR_EXE, "/T=+6");
  std::string headings;
  for (std::size_t at = view.find("Fiscal journal type:"); at != std::string::npos; at = view.find("Fiscal journal type:", at + 1)) {
    headings += view.substr(at < 4 ? 0 : at - 4, view.find("\r\n", at) - (at < 4 ? 0 : at - 4)) + "|";
  }
  EXPECT_EQ(headings, "Fiscal journal type: France (9)|\r\n\r\nFiscal journal type: Portugal (6)|\r\n\r\nFiscal journal type: France (9)|");
  EXPECT_EQ(view.substr(view.rfind("France (9)")).find("\r\n\r\n\r\n\r\n\r\nBKOF: Receipt"), 10u) << view;
}

// The totals follow a rule under the items, or an empty line when the entry has none; of two
// closings of an entry the last one is shown.
TEST(JournalView, ClosingTotals) {
  const std::string closing = "Cmd: Closing=5\n( Cmd: Totals=1\nFld: 1=BCD: ";
  const std::string head = "Jnl: Type=9\n( Cmd: R=1002\n( Cmd: Head=1\nFld: 1=TI: 12.05.2016/14:03:09\nFld: 5=BCDF: 9\n";
  const std::string journal = head + "Cmd: Sale=2\n( Cmd: Plu=1\nFld: 1=BCDF: 100\nFld: 2=TX: 'Tea'\n) Fld: 2=BCD: 2\nFld: 3=BCD: 5\n" +
                              closing + "5\nFld: 2=BCD: 4.5\n)))\nEoE\n" + head + closing + "1\nFld: 2=BCD: 0.9\n) " + closing +
                              "7\nFld: 2=BCD: 6.5\n)))\nEoE\n";
  const std::string totals = std::string(10, ' ') + "Gross" + std::string(51, ' ');
  const std::string view = View(journal, JNLCONV_FR_EXE, "");
  EXPECT_EQ(view.substr(view.find("BKOF")),
            "BKOF: Receipt                                       05/12/16  14:03:09\r\n  ECR number: 9\r\n\r\n"
            "  2x Tea (#100)                                                   5.00\r\n" +
                std::string(60, ' ') + "----------\r\n" + totals +
                "5.00\r\n          Net                                                     4.50\r\n"
                "\r\n\r\nBKOF: Receipt                                       05/12/16  14:03:09\r\n  ECR number: 9\r\n\r\n" +
                totals + "7.00\r\n          Net                                                     6.50\r\n");
}

TEST(JournalView, GermanLabelsInTheBelgianProgram) {
  const std::string view = View(Receipt(8, "x"), JNLCONV_BE_EXE, "");
  EXPECT_EQ(view.substr(0, view.find("\r\n\r\n\r\n")), "Fiscal journal type: Belgien (8)");
  EXPECT_NE(view.find("  Kassennummer: 9\r\n  Bediener: * Bezeichnung nicht vorhanden * (#4)\r\n"), std::string::npos);
  EXPECT_NE(view.find("  Signatur: x\r\n"), std::string::npos);
}

// The view's lines are built at a cursor: a figure written after a label moves to its column, the
// label cut or filled with blanks before it; a line taken back leaves the lines before it.
TEST(JournalView, TextAtTheCursor) {
  struct {
    const char* Label;
    const char* Figure;
    std::size_t Column;
    bool Right;  // the figure right-aligned in Column characters after the label, else ending at Column
    const char* Line;
  } cases[] = {
      {"ab", "12.50", 10, false, "ab   12.50"},
      {"abcdefghij", "1.00", 8, false, "abcd1.00"},
      {"ab", "123456", 4, false, "123456"},
      {"ab", "", 4, false, "ab  "},
      {"x", "42", 5, true, "x   42"},
      {"x", "1234567", 3, true, "x123"},
      {"x", "", 3, true, "x   "},
      {"", "7", 1, false, "7"},
  };
  tViewText text;
  std::string expected;
  for (const auto& c : cases) {
    text.Put(c.Label);
    const std::size_t from = text.Column();
    text.Put(c.Figure);
    c.Right ? text.RightAlign(from, c.Column) : text.EndAt(from, c.Column);
    text.EndLine();
    expected += std::string(c.Line) + "\r\n";
  }
  text.Put("taken back");
  text.DropLine();
  EXPECT_EQ(text.View(), expected);
  // Lines longer than the room first made, and a label filled and cut to a width.
  const std::string label(10000, 'L');
  text.Clear();
  text.Put(label);
  text.LineTo(9000);
  text.EndLine();
  text.Put("ab");
  text.LineTo(5);
  text.Put('|');
  text.PutInt(-12);
  text.EndLine();
  EXPECT_EQ(text.View(), label.substr(0, 9000) + "\r\nab   |-12\r\n");
}

}  // namespace
