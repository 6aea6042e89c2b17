// Exception messages and the error code table.
#include "foundation/KrException.h"

#include <algorithm>
#include <iterator>

#include "foundation/KrStr.h"
#include "platform/SystemError.h"

namespace {

// Builds exception messages and turns error codes into readable text. The constructors defined
// here put the sender's class name in front, which SenderPrefix leaves out when there is no sender
// or no name. EKrIo also appends the code's text: it calls ErrorCodeMessage, which asks
// ErrorCodeText, which in turn looks up negative codes in the constant table and gets the others
// from the platform.
std::string SenderPrefix(const tKrClass* sender) {
  if (!sender) return {};
  const char* name = sender->ClassName();
  return name ? std::string("[") + name + "] " : std::string();
}

struct tCodeText {
  std::int32_t Code;
  const char* Text;
};

// The library's shared table; codes are grouped by thousands and hundreds.
constexpr tCodeText kCodeTexts[] = {
    {-9999, "Unspecific error"},
    {-9998, "Exception occurred"},
    {-9997, "User abort"},
    {-9996, "Out of memory"},
    {-3001, "Array full"},
    {-2911, "Field-IO: read error"},
    {-2904, "Field-IO read: stream data error"},
    {-2903, "Field-IO read: stream version error"},
    {-2902, "Field-IO: parameter error"},
    {-2901, "Field-IO: out of memory"},
    {-2212, "DB-File write error"},
    {-2211, "DB-File read error"},
    {-2202, "DB-File access error"},
    {-2123, "File crypt signature error"},
    {-2122, "File crypt mismatch"},
    {-2121, "File crypt unknown"},
    {-2112, "File write error"},
    {-2111, "File read error"},
    {-2101, "File error: out of memory"},
    {-1211, "Error creating Lock-Mutex"},
    {-1201, "Lock-Mutex error"},
    {-1132, "Error writing to Lock-DB"},
    {-1131, "Error reading from Lock-DB"},
    {-1122, "Error adding key to Lock-DB"},
    {-1121, "Error adding record to Lock-DB"},
    {-1112, "Error locking Lock-DB"},
    {-1111, "Error creating Lock-DB"},
    {-1101, "Lock-DB error"},
    {-1012, "Lock overflow"},
    {-1011, "Already locked"},
    {-1001, "Lock error"},
};

// A linear search; an empty result means the code is not listed, and ErrorCodeText then falls back
// to "Error <code>".
std::string TableText(std::int32_t code) {
  auto it = std::find_if(std::begin(kCodeTexts), std::end(kCodeTexts), [code](const tCodeText& e) { return e.Code == code; });
  return it == std::end(kCodeTexts) ? std::string() : std::string(it->Text);
}

}  // namespace

EKrRoot::EKrRoot(const tKrClass* sender, const std::string& text) : std::runtime_error(SenderPrefix(sender) + text) {}

// Text "Read error" with code -2111 gives "Read error Code: -2111 (File read error)". With an
// empty text only "Code: -2111" remains, without the table's wording.
EKrIo::EKrIo(const tKrClass* sender, const std::string& text, std::int32_t code)
    : EKrRoot(sender, text.empty() ? "Code: " + IntToText(code, false) : text + ' ' + ErrorCodeMessage(code, {})), code_(code) {}

std::string ErrorCodeText(std::int32_t code, bool withNumber) {
  std::string text = code < 0 ? TableText(code) : platform::SystemErrorText(code);
  if (text.empty()) text = "Error " + IntToText(code, false);
  // Trailing line breaks and blanks go, so that the text can stand inside the parentheses of
  // ErrorCodeMessage.
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return withNumber ? "(" + IntToText(code, false) + ") " + text : text;
}

std::string ErrorCodeMessage(std::int32_t code, const std::string& templ) {
  std::string message = templ.empty() ? "Code: %1 (%2)" : templ;
  // The number goes in first and the code's text last, so a "%1" that happens to occur in that
  // text stays as it is.
  message = ReplaceAll(message, "%1", IntToText(code, false));
  return ReplaceAll(message, "%2", ErrorCodeText(code, false));
}
