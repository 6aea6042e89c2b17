// The line sources of the readers and the journal view's line destination: their read and write errors.
#include "journal/FiscalDataSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "TestUtil.h"
#include "foundation/KrException.h"

namespace {

// Journal lines handed out in pieces of 1000 bytes, with a read that fails once FailAt bytes were
// given.
class tFailingReader : public tKrByteReader {
 public:
  tFailingReader(std::string bytes, std::size_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}
  int Read(void* buffer, std::size_t count, std::size_t& done) override {
    done = 0;
    if (given_ >= failAt_) return 5;
    done = std::min({count, std::size_t{1000}, bytes_.size() - given_, failAt_ - given_});
    std::memcpy(buffer, bytes_.data() + given_, done);
    given_ += done;
    return 0;
  }

 private:
  std::string bytes_;
  std::size_t failAt_;
  std::size_t given_ = 0;
};

// A failed read is never taken for the end of the input, at the first read or at a later one.
TEST(FiscalDataSourceTextFile, ReadErrorsAreRaised) {
  std::string journal;
  while (journal.size() < 100000) journal += "EoE\n";
  const std::string error = "tKrFiscalDataSourceTextFile.ReadLine: Read error 5 (" + ErrorCodeText(5, false) + "); File: in.txt";
  struct {
    std::size_t FailAt;
    std::size_t Lines;
  } cases[] = {
      {0, 0},                   // the first read
      {1000, 250},              // where the input seems to end, at a line end
      {70000, 17500},           // beyond the first chunk the system is asked for
      {journal.size(), 25000},  // after the last byte
  };
  for (const auto& c : cases) {
    tFailingReader reader(journal, c.FailAt);
    tKrTextFileDos file(reader, "in.txt");
    tKrFiscalDataSourceTextFile source(&file);
    std::size_t lines = 0;
    const std::string message = testutil::ErrorOf([&] {
      for (std::string_view line; !source.Eof(); ++lines) source.ReadLineView(line);
    });
    EXPECT_EQ(message, error) << c.FailAt;
    EXPECT_EQ(lines, c.Lines) << c.FailAt;
  }
}

// A failed write of the journal view names the file and the reason.
TEST(FiscalDataDestTextFile, WriteErrorsNameTheFile) {
  tKrTextFileDos full(tKrTextFileDos::kModeAppendRewrite, "/dev/full");
  const std::string error = testutil::ErrorOf([&] {
    tKrFiscalDataDestTextFile destination(&full);
    for (int i = 0; i < 100; ++i) destination.WriteLine(std::string(1000, 'x'));  // more than the buffer holds
  });
  EXPECT_EQ(error, "tKrFiscalDataDestTextFile.WriteLine: Write error 28 (" + ErrorCodeText(28, false) + "); File: /dev/full");
}

}  // namespace
