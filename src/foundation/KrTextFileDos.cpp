// Buffered text files.
#include "foundation/KrTextFileDos.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "foundation/Accelerated.h"
#include "foundation/KrException.h"
#include "foundation/KrStr.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

#if JNLCONV_VECTOR
#include <emmintrin.h>
#endif

namespace {

constexpr const char* kModeNames[] = {"Reset", "AppendRewrite", "Rewrite", "AppendRewrite", "CreateNew", "AppendRewrite"};

}  // namespace

namespace {

// Where the line at Data ends when its first byte below 32 stands at I: at a LF, or at a CR with a
// LF after it (Ending: the line end's length); Size when that byte ends no plain line or lies past
// Size.
std::size_t PlainEndAt(const char* data, std::size_t size, std::size_t i, std::size_t& ending) {
  if (i >= size) return size;
  ending = 1;
  if (data[i] == '\n') return i;
  ending = 2;
  return data[i] == '\r' && i + 1 < size && data[i + 1] == '\n' ? i : size;
}

}  // namespace

// Eight bytes at a time: in each word the lowest flagged byte is the first one below 32 (CR,
// Ctrl+Z, ...), since a borrow only flags bytes above a true one. The processors whose byte order
// puts the first byte elsewhere go byte by byte.
std::size_t tKrTextFileDos::PlainLineLengthPortable(const char* data, std::size_t size, std::size_t& ending) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  if constexpr (std::endian::native == std::endian::little) {
    for (std::size_t i = 0; i < size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, data + i, 8);
      if (const std::uint64_t below = (word - 32 * kOnes) & ~word & kHigh) {
        return PlainEndAt(data, size, i + static_cast<std::size_t>(std::countr_zero(below)) / 8, ending);
      }
    }
    return size;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (static_cast<unsigned char>(data[i]) < 32) return PlainEndAt(data, size, i, ending);
  }
  return size;
}

#if JNLCONV_VECTOR
// Sixteen bytes at a time: a byte is below 32 where the lesser of it and 31 is the byte itself.
std::size_t tKrTextFileDos::PlainLineLengthVector(const char* data, std::size_t size, std::size_t& ending) {
  const __m128i limit = _mm_set1_epi8(31);
  for (std::size_t i = 0; i < size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    if (const int below = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes))) {
      return PlainEndAt(data, size, i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(below))), ending);
    }
  }
  return size;
}
#endif

std::size_t tKrTextFileDos::PlainLineLength(const char* data, std::size_t size, std::size_t& ending) {
  if constexpr (accelerated::kVector) return PlainLineLengthVector(data, size, ending);
  return PlainLineLengthPortable(data, size, ending);
}

// The buffer, with the room past its end that the line search may look into.
std::unique_ptr<char[]> tKrTextFileDos::NewBuffer() { return std::make_unique_for_overwrite<char[]>(kChunkSize + kSearchRoom); }

void tKrTextFile::CheckIo(std::int32_t code) const {
  if (code != 0) throw EKrIo(this, IoContext(), code);
}

std::string tKrTextFileDos::IoContext() const {
  return "File: " + platform::ShownPath(fileName_) + "; Operation: " + (mode_ == kModeReset ? "Read" : "Write");
}

tKrTextFileDos::tKrTextFileDos(std::uint8_t mode, const std::string& fileName) : mode_(mode), fileName_(fileName), buffer_(NewBuffer()) {
  if (mode > kModeAppendGuarded) {
    throw EKrParam(this, "Create: invalid Mode parameter: " + IntToText(mode, false));
  }
  int code;
  if (mode == kModeReset) {
    code = file_.Open(fileName, platform::eOpenKind::Read);
  } else if (mode == kModeRewrite) {
    code = file_.Open(fileName, platform::eOpenKind::Truncate);
  } else if (mode == kModeCreateNew) {
    code = file_.Open(fileName, platform::eOpenKind::CreateNew);
  } else {
    const platform::eOpenGuard guard = mode == kModeAppendGuarded ? platform::eOpenGuard::PlainFileOrFifo : platform::eOpenGuard::Any;
    code = file_.Open(fileName, platform::eOpenKind::Append, guard);
    existed_ = code == 0 && mode == kModeAppendTemporary;
    if (code == platform::kErrFileNotFound) code = file_.Open(fileName, platform::eOpenKind::CreateAppend, guard);
  }
  opened_ = code == 0;
  if (!opened_) throw EKrIo(this, "File: " + platform::ShownPath(fileName) + "; Mode: " + kModeNames[mode], code);
}

tKrTextFileDos::tKrTextFileDos(tKrByteReader& reader, const std::string& fileName)
    : mode_(kModeReset), fileName_(fileName), reader_(&reader), buffer_(NewBuffer()) {}

tKrTextFileDos::~tKrTextFileDos() {
  if (!opened_) return;
  file_.Close();
  if (mode_ == kModeAppendTemporary && !existed_ && !written_) platform::RemoveFile(fileName_);
}

std::int32_t tKrTextFileDos::Close() {
  if (!opened_) return TakePending();
  opened_ = false;
  if (mode_ != kModeReset) FlushBuffer();
  const int code = file_.Close();
  if (code != 0 && mode_ != kModeReset) Fail(code);
  if (code != 0 && pending_ == 0) pending_ = code;
  if (mode_ == kModeAppendTemporary && !existed_ && !written_) platform::RemoveFile(fileName_);
  const std::int32_t pending = TakePending();
  return failure_ != 0 ? failure_ : pending;  // a write that failed before, also when it was told already
}

std::int32_t tKrTextFileDos::TruncateTo(std::int64_t size) {
  // A file whose write failed is cut no further than the bytes it holds: a size past them would
  // pad it with zeros. Its failure is told where it is closed.
  if (failure_ != 0 && size >= flushed_) return 0;
  if (size >= flushed_) {
    end_ = static_cast<std::size_t>(size - flushed_);
    return 0;
  }
  end_ = 0;
  flushed_ = size;
  if (digest_) digest_->Spoil();
  const int code = file_.Truncate(size);
  if (code != 0) Fail(code);
  return code;
}

std::int32_t tKrTextFileDos::DigestRest() {
  if (mode_ != kModeReset || !digest_) return 0;
  for (;;) {
    std::size_t done = 0;
    if (const int code = ReadChunk(done)) return code;
    if (done == 0) break;
  }
  begin_ = end_ = filled_ = 0;
  ended_ = true;
  return 0;
}

// A chunk from the reader or the file into the buffer, into the digest as well.
int tKrTextFileDos::ReadChunk(std::size_t& done) {
  const int code = reader_ ? reader_->Read(buffer_.get(), kChunkSize, done) : file_.Read(buffer_.get(), kChunkSize, done);
  if (digest_) digest_->Update(buffer_.get(), done);
  // The line search may look a little past the bytes read: it finds zeros there, never bytes that
  // were never written. A read that brought nothing leaves the buffer as it was: the last line read
  // may still lie there.
  if (done > 0) std::memset(buffer_.get() + done, 0, kSearchRoom);
  return code;
}

bool tKrTextFileDos::Fill() {
  if (end_ < filled_) {  // the next step is in the chunk already
    begin_ = end_;
    end_ = std::min(end_ + kBufferSize, filled_);
    return true;
  }
  chunkStart_ += static_cast<std::int64_t>(filled_);
  begin_ = end_ = filled_ = 0;
  std::size_t done = 0;
  const int code = ReadChunk(done);
  if (code != 0 && pending_ == 0) pending_ = code;
  if (code != 0) readFailed_ = true;
  filled_ = done;
  end_ = std::min(kBufferSize, done);
  return done > 0;
}

bool tKrTextFileDos::CheckEof() {
  if (ended_) return true;
  if (begin_ == end_ && !Fill())
    ended_ = true;
  else if (buffer_[begin_] == kCtrlZ)
    ended_ = true;
  return ended_;
}

std::int32_t tKrTextFileDos::ReadLine(std::string& line) {
  line.clear();
  lineTooLong_ = false;
  lastLineUnended_ = false;
  bool ended = false;
  while (!Eof()) {
    const char* start = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const void* newline = std::memchr(start, '\n', available);
    std::size_t n = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : available;
    if (const void* ctrlZ = std::memchr(start, kCtrlZ, n)) n = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - start);
    Append(line, start, n);
    begin_ += n;
    // Beyond the limit the line ends at once: an endless line is never read to its end.
    if (line.size() > lineLimit_) {
      line.resize(lineLimit_);
      lineTooLong_ = true;
      break;
    }
    if (n < available) {
      if (start[n] == '\n') ++begin_;
      ended = true;
      break;  // a line end is consumed; a Ctrl+Z stays and ends the file
    }
  }
  // Bytes that the end of the input cut off from their line end (a cut file).
  lastLineUnended_ = !ended && !lineTooLong_ && !line.empty();
  return TakePending();
}

std::int32_t tKrTextFileDos::ReadLineCopy(std::string_view& line, std::string& scratch) {
  const std::int32_t code = ReadLine(scratch);
  line = scratch;
  return code;
}

// Adds bytes to the line, dropping carriage returns (a CR LF ends the line, a lone CR is dropped).
void tKrTextFileDos::Append(std::string& line, const char* data, std::size_t size) {
  const char* end = data + size;
  for (const char* p = data; p < end;) {
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
    line.append(p, cr ? cr : end);
    p = cr ? cr + 1 : end;
  }
}

void tKrTextFileDos::Put(const char* data, std::size_t size) {
  written_ = true;
  if (mode_ == kModeReset) {  // the buffer holds input; nothing can be written
    if (pending_ == 0) pending_ = kErrFileWrite;
    return;
  }
  while (size > 0) {
    if (end_ == kChunkSize) FlushBuffer();
    std::size_t n = std::min(size, kChunkSize - end_);
    std::memcpy(buffer_.get() + end_, data, n);
    end_ += n;
    data += n;
    size -= n;
  }
}

// Hands the buffer to the file. Only the bytes the system accepted are counted and digested; after
// a failed write the file takes nothing more, so that it never holds bytes after a gap.
void tKrTextFileDos::FlushBuffer() {
  if (end_ == 0 || mode_ == kModeReset) return;  // in reading mode the buffer holds input
  WriteOut(buffer_.get(), end_);
  end_ = 0;
}

void tKrTextFileDos::WriteOut(const char* data, std::size_t size) {
  if (failure_ != 0) return Fail(failure_);
  std::size_t written = 0;
  const int code = file_.Write(data, size, written);
  if (digest_) digest_->Update(data, written);
  flushed_ += static_cast<std::int64_t>(written);
  if (code != 0) Fail(code);
}

void tKrTextFileDos::Fail(std::int32_t code) {
  if (failure_ == 0) failure_ = code;
  if (pending_ == 0) pending_ = code;
}

std::int32_t tKrTextFileDos::Write(const std::string& text) {
  Put(text.data(), text.size());
  FlushBuffer();
  return TakePending();
}

std::int32_t tKrTextFileDos::WriteLineView(std::string_view text) {
  // A line that fits into the buffer goes there in one step; the buffer is written out when full.
  if (mode_ != kModeReset && text.size() + 2 <= kChunkSize - end_) {
    written_ = true;
    char* const at = buffer_.get() + end_;
    std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\r';
    at[text.size() + 1] = '\n';
    end_ += text.size() + 2;
  } else {
    Put(text.data(), text.size());
    Put("\r\n", 2);
  }
  return TakePending();
}

std::int32_t tKrTextFileDos::WriteLineWhole(std::string_view text) {
  if (end_ + text.size() + 2 > kChunkSize) FlushBuffer();
  if (text.size() + 2 > kChunkSize) {
    written_ = true;
    const std::string whole = std::string(text) + "\r\n";
    WriteOut(whole.data(), whole.size());
    return TakePending();
  }
  Put(text.data(), text.size());
  Put("\r\n", 2);
  FlushBuffer();
  return TakePending();
}

std::int32_t tKrTextFileDos::Flush() {
  FlushBuffer();
  return TakePending();
}

std::int32_t tKrTextFileDos::TakePending() { return std::exchange(pending_, 0); }

std::int32_t tKrTextFileDos::EndOpenLine(char lineEnd) {
  if (file_.EndsWith('\n')) return 0;
  written_ = true;
  const char ending[] = {'\r', '\n'};
  const bool bare = lineEnd == '\n';
  WriteOut(bare ? ending + 1 : ending, bare ? 1 : 2);
  return TakePending();
}

std::unique_ptr<tSha256> DigestOfFile(const std::string& path) {
  auto digest = std::make_unique<tSha256>();
  tKrTextFileDos file(tKrTextFileDos::kModeReset, path);
  file.DigestInto(digest.get());
  file.CheckIo(file.DigestRest());
  return digest;
}
