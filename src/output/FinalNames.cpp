// Final names of the export folder's files.
#include "output/FinalNames.h"

#include <optional>
#include <utility>

#include "foundation/KrException.h"
#include "foundation/Sha256.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

namespace {

// The message of a temporary file whose final name cannot be given.
std::string RenameFailure(const std::string& temporary, const std::string& final) {
  return "Error renaming file \"" + platform::ShownPath(temporary) + "\" to \"" + platform::ShownPath(final) + "\"";
}

}  // namespace

void tFinalNames::Add(std::string temporary, std::string final, std::function<void()> named) {
  waiting_.push_back({std::move(temporary), std::move(final), std::move(named)});
}

void tFinalNames::Give() {
  std::optional<std::string> failure;
  // The list is taken out before the first rename, so waiting_ is empty even when Give ends by
  // raising, and a file that a Named callback adds waits for the next Give.
  for (tWaiting& file : std::exchange(waiting_, {})) {
    if (platform::RenameNoReplace(file.Temporary, file.Final) != 0) {
      // For a file that fails, the digests are not told of a new name and its callback is not
      // called.
      if (!failure) failure = RenameFailure(file.Temporary, file.Final);
      continue;
    }
    if (digests_) digests_->Renamed(file.Temporary, file.Final);
    // Named is empty when Add got no callback, and calling an empty std::function would throw.
    if (file.Named) file.Named();
  }
  if (failure) throw EKrRoot(nullptr, *failure);
}
