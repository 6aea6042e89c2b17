// Regional settings from the C library locale selected by the environment.
#include "platform/RegionalSettings.h"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string_view>

namespace platform {
namespace {

// Reads the number, date and time conventions of the C library locale and turns them into
// separators, group sizes and field patterns. A strftime format becomes a list of tokens, each a
// field or a run of literal text, and Join writes that list out as a pattern. ReadSystemSettings
// selects the environment's locale first, since localeconv and nl_langinfo answer from the current
// one; that selection stays in force for the whole process.
struct tToken {
  bool IsField;
  std::string Text;
};

// One strftime conversion as pattern fields; an unknown conversion gives nothing.
std::vector<tToken> ConvertConversion(char conversion) {
  auto field = [](const char* text) { return tToken{true, text}; };
  auto literal = [](const char* text) { return tToken{false, text}; };
  switch (conversion) {
    case 'd': return {field("dd")};
    case 'e': return {field("d")};
    case 'm': return {field("mm")};
    case 'y': return {field("yy")};
    case 'Y': return {field("yyyy")};
    case 'H': return {field("hh")};
    case 'I': return {field("hh")};
    case 'M': return {field("nn")};
    case 'S': return {field("ss")};
    case 'p': return {field("AMPM")};
    case 'T': return {field("hh"), literal(":"), field("nn"), literal(":"), field("ss")};
    case 'R': return {field("hh"), literal(":"), field("nn")};
    case 'D': return {field("mm"), literal("/"), field("dd"), literal("/"), field("yy")};
    case 'r': return {field("hh"), literal(":"), field("nn"), literal(":"), field("ss"), literal(" "), field("AMPM")};
    default: return {};
  }
}

// Neighbouring literal characters are gathered in one token, so two literal tokens never stand
// side by side: "%H:%M" gives hh, ":" and nn. A lone % at the end is dropped.
std::vector<tToken> Tokenize(std::string_view format) {
  std::vector<tToken> tokens;
  auto addLiteral = [&](char c) {
    if (tokens.empty() || tokens.back().IsField) tokens.push_back({false, {}});
    tokens.back().Text += c;
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      addLiteral(format[i]);
      continue;
    }
    if (++i >= format.size()) break;
    if (format[i] == '%') {
      addLiteral('%');
      continue;
    }
    // Flags, a width or an E/O modifier make the conversion one we do not show.
    bool decorated = false;
    // Stops on the conversion letter itself, so the skip below drops it too: %-d adds nothing, not
    // a stray "d".
    while (i < format.size() && std::string_view("_-0^#123456789EO").find(format[i]) != std::string_view::npos) {
      decorated = true;
      ++i;
    }
    if (i >= format.size()) break;
    if (decorated) continue;
    for (tToken& t : ConvertConversion(format[i])) {
      if (t.IsField) {
        tokens.push_back(std::move(t));
      } else {
        for (char c : t.Text) addLiteral(c);
      }
    }
  }
  return tokens;
}

// Literal runs are quoted so that their letters are never read as fields; a double quote is
// quoted with single quotes.
std::string Join(const std::vector<tToken>& tokens) {
  std::string out;
  for (const tToken& t : tokens) {
    if (t.IsField) {
      out += t.Text;
      continue;
    }
    AppendQuotedLiteral(out, t.Text);
  }
  return out;
}

// Drops the first ss and the literal before it; what follows stays. In hh ":" nn ":" ss " " AMPM,
// i is 4 and first becomes 3, which leaves hh ":" nn " " AMPM.
std::vector<tToken> WithoutSeconds(std::vector<tToken> tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].IsField || tokens[i].Text != "ss") continue;
    std::size_t first = i;
    while (first > 0 && !tokens[first - 1].IsField) --first;
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first), tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    break;
  }
  return tokens;
}

// The first locale the environment names (in the order the C library reads the variables) that
// cannot be loaded, with its variable.
void FindUnloadable(tRegionalSettings& s) {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
    const char* name = std::getenv(variable);
    if (!name || !*name) continue;
    if (const locale_t loaded = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0))) {
      ::freelocale(loaded);
      if (std::string_view(variable) == "LC_ALL") return;  // it decides everything
      continue;
    }
    s.UnloadableLocale = name;
    s.UnloadableVariable = variable;
    return;
  }
}

}  // namespace

tRegionalSettings ReadSystemSettings() {
  tRegionalSettings s;
  // On failure setlocale leaves the current locale as it was, and the settings below are read from
  // that one.
  if (!std::setlocale(LC_ALL, "")) FindUnloadable(s);
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  const char* timeName = std::setlocale(LC_TIME, nullptr);
  s.LocaleName = numeric ? numeric : "C";
  if (timeName && s.LocaleName != timeName) s.LocaleName = "LC_NUMERIC=" + s.LocaleName + ";LC_TIME=" + timeName;
  const std::lconv* lc = std::localeconv();
  s.DecimalSeparator = SeparatorFromC(lc->decimal_point ? lc->decimal_point : "");
  // An empty decimal mark becomes a point, while a group separator of 0 is kept and means the
  // locale has none.
  if (s.DecimalSeparator == 0) s.DecimalSeparator = '.';
  s.GroupSeparator = SeparatorFromC(lc->thousands_sep ? lc->thousands_sep : "");
  s.Grouping = GroupingFromC(lc->grouping ? lc->grouping : "");
  s.ShortDate = PatternFromStrftime(nl_langinfo(D_FMT)).Pattern;
  tPatternFromStrftime time = PatternFromStrftime(nl_langinfo(T_FMT));
  s.LongTime = time.Pattern;
  s.ShortTime = time.ShortTime;
  static const nl_item kMonths[12] = {MON_1, MON_2, MON_3, MON_4, MON_5, MON_6, MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
  static const nl_item kShortMonths[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                           ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
  for (int i = 0; i < 12; ++i) {
    s.MonthNames[i] = nl_langinfo(kMonths[i]);
    s.ShortMonthNames[i] = nl_langinfo(kShortMonths[i]);
  }
  s.AmText = nl_langinfo(AM_STR);
  s.PmText = nl_langinfo(PM_STR);
  return s;
}

tPatternFromStrftime PatternFromStrftime(std::string_view format) {
  std::vector<tToken> tokens = Tokenize(format);
  return {Join(tokens), Join(WithoutSeconds(tokens))};
}

// Sizes run leftwards from the decimal mark. When the text simply ends, its last size repeats up
// to kMaxGroups entries: sizes 3 and 2 give 3 and then nineteen 2s. An empty text gives no sizes.
std::vector<std::uint8_t> GroupingFromC(std::string_view grouping) {
  constexpr std::size_t kMaxGroups = 20;
  std::vector<std::uint8_t> sizes;
  for (char c : grouping) {
    // CHAR_MAX means no further grouping, so the sizes read so far go back without the repeat: 3
    // then CHAR_MAX gives a single 3.
    if (c == CHAR_MAX || c <= 0 || sizes.size() == kMaxGroups) return sizes;
    sizes.push_back(static_cast<std::uint8_t>(c));
  }
  while (!sizes.empty() && sizes.size() < kMaxGroups) sizes.push_back(sizes.back());
  return sizes;
}

// Gives 0 for no separator. One of several bytes cannot fit a char and becomes a blank, such as
// the three UTF-8 bytes of a narrow no-break space.
char SeparatorFromC(std::string_view separator) {
  if (separator.empty()) return 0;
  return separator.size() == 1 ? separator[0] : ' ';
}

}  // namespace platform
