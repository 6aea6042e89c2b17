// Date, time and grouping formats of the systems in this system's terms. Pure text work, so that
// it is tested on every system.
#include "platform/RegionalSettings.h"

namespace platform {
namespace {

// One run of a Windows field letter as this system's field; empty for fields it does not show.
std::string FieldOf(char letter, std::size_t count) {
  const std::size_t upTo2 = count < 2 ? count : 2;
  switch (letter) {
    case 'd': return count <= 2 ? std::string(count, 'd') : std::string();  // day names are not shown
    case 'M': return std::string(count < 4 ? count : 4, 'm');
    case 'y': return count >= 3 ? "yyyy" : "yy";
    case 'h':
    case 'H': return std::string(upTo2, 'h');
    case 'm': return std::string(upTo2, 'n');
    case 's': return std::string(upTo2, 's');
    case 't': return "AMPM";
    default: return {};  // the era (g)
  }
}

bool IsFieldLetter(char c) { return std::string_view("dMyhHmstg").find(c) != std::string_view::npos; }

}  // namespace

void AppendQuotedLiteral(std::string& out, std::string_view text) {
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t quote = text.find('"', from);
    if (quote == from) {
      out += "'\"'";
      ++from;
      continue;
    }
    const std::size_t end = quote == std::string_view::npos ? text.size() : quote;
    out += '"';
    out.append(text.substr(from, end - from));
    out += '"';
    from = end;
  }
}

std::string PatternFromWindows(std::string_view format) {
  std::string out;
  std::string literal;
  bool dropLiteral = false;  // the literal after a dropped field goes with it
  auto flush = [&] {
    if (!dropLiteral) AppendQuotedLiteral(out, literal);
    literal.clear();
  };
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (c == '\'') {
      const std::size_t close = format.find('\'', i + 1);
      const std::size_t end = close == std::string_view::npos ? format.size() : close;
      literal.append(format.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    if (!IsFieldLetter(c)) {
      literal += c;
      ++i;
      continue;
    }
    std::size_t count = 0;
    while (i + count < format.size() && format[i + count] == c) ++count;
    i += count;
    flush();
    const std::string field = FieldOf(c, count);
    dropLiteral = field.empty();
    out += field;
  }
  flush();
  return out;
}

std::vector<std::uint8_t> GroupingFromWindows(std::string_view grouping) {
  constexpr std::size_t kMaxGroups = 20;
  std::vector<std::uint8_t> sizes;
  bool repeat = false;
  for (std::size_t i = 0; i <= grouping.size();) {
    std::size_t end = grouping.find(';', i);
    if (end == std::string_view::npos) end = grouping.size();
    unsigned size = 0;
    for (char c : grouping.substr(i, end - i)) {
      if (c >= '0' && c <= '9' && size < 100) size = size * 10 + static_cast<unsigned>(c - '0');
    }
    i = end + 1;
    if (size == 0) {
      repeat = true;
      break;
    }
    if (sizes.size() < kMaxGroups) sizes.push_back(static_cast<std::uint8_t>(size));
  }
  while (repeat && !sizes.empty() && sizes.size() < kMaxGroups) sizes.push_back(sizes.back());
  return sizes;
}

}  // namespace platform
