// Regional settings from the user's Windows regional options.
#include "platform/RegionalSettings.h"

#include <windows.h>

namespace platform {
namespace {

// One value of the user's locale in the ANSI code page; empty when the system has none.
std::string LocaleText(LCTYPE type, bool* lossy = nullptr) {
  wchar_t wide[128] = {};
  const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, wide, 128);
  if (length <= 1) return {};
  char bytes[256] = {};
  BOOL usedDefault = FALSE;
  const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, length - 1, bytes, sizeof bytes, nullptr, &usedDefault);
  if (lossy) *lossy = usedDefault != FALSE;
  return std::string(bytes, static_cast<std::size_t>(size > 0 ? size : 0));
}

// A separator of one byte stays; one the code page cannot show in one byte becomes a blank.
char SeparatorOf(LCTYPE type) {
  bool lossy = false;
  const std::string text = LocaleText(type, &lossy);
  if (text.empty()) return 0;
  return text.size() == 1 && !lossy ? text[0] : ' ';
}

}  // namespace

tRegionalSettings ReadSystemSettings() {
  tRegionalSettings s;
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0) {
    for (const wchar_t* c = name; *c; ++c) s.LocaleName += static_cast<char>(*c < 128 ? *c : '?');
  }
  s.DecimalSeparator = SeparatorOf(LOCALE_SDECIMAL);
  if (s.DecimalSeparator == 0) s.DecimalSeparator = '.';
  s.GroupSeparator = SeparatorOf(LOCALE_STHOUSAND);
  s.Grouping = GroupingFromWindows(LocaleText(LOCALE_SGROUPING));
  s.ShortDate = PatternFromWindows(LocaleText(LOCALE_SSHORTDATE));
  s.LongDate = PatternFromWindows(LocaleText(LOCALE_SLONGDATE));
  s.LongTime = PatternFromWindows(LocaleText(LOCALE_STIMEFORMAT));
  s.ShortTime = PatternFromWindows(LocaleText(LOCALE_SSHORTTIME));
  for (int i = 0; i < 12; ++i) {
    s.MonthNames[i] = LocaleText(static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + i));
    s.ShortMonthNames[i] = LocaleText(static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + i));
  }
  s.AmText = LocaleText(LOCALE_S1159);
  s.PmText = LocaleText(LOCALE_S2359);
  return s;
}

}  // namespace platform
