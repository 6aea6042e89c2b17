// CSV value formats and table definitions.
#include "output/FiscalStreamPickerCSVOptimized.h"

#include "output/FinalNames.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "foundation/KrException.h"
#include "foundation/KrFileUtil.h"
#include "foundation/KrStr.h"
#include "foundation/KrTextFileDos.h"
#include "output/FileHdlCSV.h"
#include "output/FinalNames.h"

namespace {

// Turns values into the text of CSV cells and keeps the description file of the written tables.
// The cell writers put their text straight into the caller's buffer and return its end, so a zero
// or empty value gives back the pointer that came in. General amounts take a short way through the
// plain decimal text and fall back to GeneralText, which rounds through a binary number.
// tTableDefFile opens its file at the first Write, adds one definition per call, and needs Finish
// to close the file and register its final name.
constexpr int kGeneralDigits = 15;

std::string DefinitionLine(const char* name, const char* key, const char* description) {
  char line[256];
  // The widths only pad, so a longer name pushes the next columns to the right; snprintf cuts the
  // line at 255 characters.
  std::snprintf(line, sizeof line, "    %-20s  %-3s  %-30s", name, key, description);
  return line;
}

// The general form through the binary number: at most 15 significant digits, scientific beyond.
std::string GeneralText(const tKrBcd& amount, int exponentDigits, char separator) {
  if (BcdIsZero(amount)) return {};
  // The value as a binary floating number, rounded to 15 significant digits: d.dddddddddddddde±x
  char scientific[64];
  const auto end =
      std::to_chars(scientific, scientific + sizeof scientific, BcdToFloat(amount), std::chars_format::scientific, kGeneralDigits - 1).ptr;
  std::string_view text(scientific, static_cast<std::size_t>(end - scientific));
  const bool negative = text.front() == '-';
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // This is the power of ten of the first digit: 1234.5 gives the digits 12345 and the exponent 3.
  const int exponent = static_cast<int>(TextToIntDef(text.substr(e + 1), 0));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Plain notation covers the exponents -5 to 14. For 0.00001234 the digits are 1234 and the
  // exponent is -5, so four zeros stand between the separator and the digits.
  if (exponent < kGeneralDigits && exponent >= -5) {
    if (exponent < 0) {
      out += "0";
      out += separator;
      out += std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
      const auto integerDigits = static_cast<std::size_t>(exponent + 1);
      // Exponent 3 means four integer digits: the digits 12 are filled up to 1200, while 12345 is
      // split into 1234 and 5.
      if (digits.size() <= integerDigits) {
        out += digits + std::string(integerDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, integerDigits) + separator + digits.substr(integerDigits);
      }
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += separator + digits.substr(1);
  out += exponent < 0 ? "E-" : "E+";
  return out + IntToTextPadded(exponentDigits, '0', exponent < 0 ? -exponent : exponent);
}

}  // namespace

void tFiscalStreamPickerCSVOptimized::AppendAmountGeneral(std::string& out, const tKrBcd& amount, int exponentDigits,
                                                          const platform::tRegionalSettings& rs) {
  // A value of at most 15 significant digits survives the way through the binary number exactly,
  // so its decimal text is the result, unless it is shown in scientific form.
  tBcdPlain plain;
  // Both limits lie one above those in GeneralText, because this exponent counts the digits before
  // the separator: 1234.5 has 4 here and 3 there.
  if (BcdPlain(amount, rs.DecimalSeparator, plain) && plain.Digits <= kGeneralDigits && plain.Exponent >= -4 &&
      plain.Exponent <= kGeneralDigits) {
    out.append(plain.Text, plain.Length);
    return;
  }
  out += GeneralText(amount, exponentDigits, rs.DecimalSeparator);
}

char* tFiscalStreamPickerCSVOptimized::WriteAmount(char* out, const tKrBcd& amount, const platform::tRegionalSettings& rs) {
  return BcdIsZero(amount) ? out : WriteBcdRegionalText(out, amount, rs);
}

char* tFiscalStreamPickerCSVOptimized::WriteNumber(char* out, const tKrBcdFix& number) {
  return BcdFixIsZero(number) ? out : WriteBcdFixText(out, number);
}

char* tFiscalStreamPickerCSVOptimized::WriteNonZeroInt(char* out, std::int32_t value) { return value == 0 ? out : ::WriteInt(out, value); }

char* tFiscalStreamPickerCSVOptimized::WriteQuoted(char* out, std::string_view text, char quote) {
  if (text.empty()) return out;
  *out++ = quote;
  for (std::size_t from = 0;;) {
    // A run is copied up to and including the quote that ends it, then a second quote follows. For
    // a"b the first pass writes a"" and the second writes b.
    const std::size_t at = text.find(quote, from);
    const std::size_t end = at == std::string_view::npos ? text.size() : at + 1;
    std::memcpy(out, text.data() + from, end - from);
    out += end - from;
    if (at == std::string_view::npos) break;
    *out++ = quote;
    from = at + 1;
  }
  *out++ = quote;
  return out;
}

tTableDefFile::tTableDefFile(const std::string& folder, std::vector<tWrittenTable>& written, tFinalNames& names, tFileDigests* digests)
    : fileName_(WithBackslash(folder) + "TableDef.txt"), written_(written), names_(names), digests_(digests) {}

void tTableDefFile::Write(const std::string& csvFileName, std::span<const tCsvColumn> columns) {
  const std::string temporary = fileName_ + ".tmp";
  if (!file_) {
    file_ = std::make_unique<tKrTextFileDos>(tKrTextFileDos::kModeCreateNew, temporary);
    // Attached before the first line is written, so that the digest covers the whole file; it is
    // filed under the temporary name.
    if (digests_) file_->DigestInto(&digests_->Of(temporary));
  }
  auto line = [this](const std::string& text) { file_->WriteLineOrRaise(text); };
  line("");
  line("  " + ExtractPathParts(csvFileName, kPathFileName));
  line("");
  line(DefinitionLine("Column", "Key", "Description"));
  line("");
  for (const tCsvColumn& column : columns) line(DefinitionLine(column.Name, column.Key ? "*" : " ", column.Description));
  line("");
  line("");
}

void tTableDefFile::Finish() {
  if (!file_) return;
  // Moving the file out empties file_ first, so a second Finish does nothing even when closing
  // raises an error.
  const std::unique_ptr<tKrTextFileDos> file = std::move(file_);
  file->CheckIo(file->Close());  // a description that failed keeps its temporary name
  names_.Add(fileName_ + ".tmp", fileName_);
}

std::function<void(const std::string&, std::int64_t)> tTableDefFile::OnNamed() const {
  // Captures the list itself and not this object, so the list must outlive the callback.
  return [&written = written_](const std::string& fileName, std::int64_t rows) {
    written.push_back({ExtractPathParts(fileName, kPathFileName), rows});
  };
}
