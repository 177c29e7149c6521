#include "listformat/vocabulary_file.h"

#include <algorithm>
#include <cstring>

namespace vocamira {
namespace {

constexpr int kBlank = ' ';
constexpr int kQuote = '"';
constexpr int kComma = ',';
constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';
constexpr unsigned char kNul = 0;
constexpr unsigned char kEndOfFile = 26;
// What Peek gives besides a byte.
constexpr int kEnd = -1;        // the end of the file, or of the reading
constexpr int kPastLimit = -2;  // the field runs past its bound

// The reader asks for pieces of growing size, from its first piece, so a
// small list costs one small read and a large file is read in large pieces.
constexpr std::size_t kLargestPiece = std::size_t{256} * 1024;
// What one read or one hole costs besides its bytes, so that many small
// pieces also reach the check.
constexpr std::uint64_t kPieceCost = std::uint64_t{16} * 1024;

ListReadResult ResultOf(FieldRead field) {
  switch (field) {
    case FieldRead::Stopped:
      return ListReadResult::Abandoned;
    case FieldRead::Unclosed:
      return ListReadResult::Unclosed;
    case FieldRead::TooLong:
      return ListReadResult::TooLong;
    default:
      return ListReadResult::CutShort;
  }
}

}  // namespace

std::size_t StringSource::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
  if (offset >= bytes_.size()) return 0;
  std::size_t count = std::min<std::size_t>(size, bytes_.size() - offset);
  std::copy_n(bytes_.data() + offset, count, buffer);
  return count;
}

bool VocabularyReader::KeepReading() {
  if (work_ < kCheckInterval) return true;
  work_ = 0;
  if (!check_ || check_()) return true;
  stopped_ = true;
  SetEnd(offset_);
  return false;
}

void VocabularyReader::SetEnd(std::uint64_t end) {
  end_ = std::min(end_, end);
  visible_ = end_ <= bufferStart_ ? 0 : std::min<std::uint64_t>(filled_, end_ - bufferStart_);
}

void VocabularyReader::Fill() {
  if (capacity_ == 0) {
    capacity_ = kFirstPiece;
  } else if (capacity_ < kLargestPiece && filled_ == capacity_) {
    capacity_ *= 2;
    largerPiece_ = std::make_unique_for_overwrite<char[]>(capacity_);
    buffer_ = largerPiece_.get();
  }
  bufferStart_ = offset_;
  filled_ = source_->ReadAt(offset_, buffer_, capacity_);
  work_ += kPieceCost + filled_;
  // A source gives fewer bytes only at its end.
  SetEnd(filled_ < capacity_ ? offset_ + filled_ : end_);
}

// The next byte that is not NUL, or kEnd, or kPastLimit when NULs run on
// beyond the bound of the field being read. Bytes in the buffer are taken at
// once; the rest of the work is in PeekSlow.
int VocabularyReader::Peek() {
  std::uint64_t at = offset_ - bufferStart_;  // huge when before the buffer
  if (at < visible_) {
    auto byte = static_cast<unsigned char>(buffer_[at]);
    if (byte != kNul && byte != kEndOfFile) return byte;
  }
  return PeekSlow();
}

int VocabularyReader::PeekSlow() {
  for (;;) {
    if (offset_ >= end_) return kEnd;
    std::uint64_t at = offset_ - bufferStart_;
    if (at >= filled_) {
      if (!KeepReading()) return kEnd;
      std::uint64_t data = source_->NextData(offset_);
      if (data > offset_) {
        work_ += kPieceCost;
        if (!PassNuls(data)) return kPastLimit;
        continue;
      }
      Fill();
      continue;
    }
    auto byte = static_cast<unsigned char>(buffer_[at]);
    if (byte == kNul) {
      if (!PassNuls(NulRunEnd())) return kPastLimit;
      continue;
    }
    if (byte == kEndOfFile) {
      SetEnd(offset_);
      return kEnd;
    }
    return byte;
  }
}

// Where the run of NUL bytes at offset_ ends within the buffer, found a word
// at a time, so even a huge zero-filled file takes no longer than the disk
// needs to read it.
std::uint64_t VocabularyReader::NulRunEnd() const {
  const char* start = buffer_ + (offset_ - bufferStart_);
  const char* end = buffer_ + filled_;
  const char* p = start;
  for (std::uint64_t word = 0; end - p >= 8; p += 8) {
    std::memcpy(&word, p, sizeof word);
    if (word != 0) break;
  }
  while (p < end && *p == 0) ++p;
  return offset_ + static_cast<std::uint64_t>(p - start);
}

// Moves over NUL bytes up to `to`; false, at the limit, when they belong to a
// field and run past its bound.
bool VocabularyReader::PassNuls(std::uint64_t to) {
  if (to > limit_) {
    offset_ = limit_;
    return false;
  }
  offset_ = to;
  return true;
}

// Blanks and NULs go for good (every field skips them before it begins); from
// the first line end on, the bytes are kept for the next field unless the
// file ends, since line ends can make empty fields.
bool VocabularyReader::OnlyLineEndsLeft() {
  std::uint64_t firstLineEnd = kNoLimit;
  for (;;) {
    int c = Peek();
    if (c == kEnd) return true;
    if (c == kCarriageReturn || c == kLineFeed) {
      firstLineEnd = std::min(firstLineEnd, offset_);
    } else if (c != kBlank) {
      break;
    }
    Advance();
  }
  if (firstLineEnd != kNoLimit) offset_ = firstLineEnd;
  return false;
}

FieldRead VocabularyReader::ReadField(std::string& text) {
  text.clear();
  int first;
  while ((first = Peek()) == kBlank) Advance();
  FieldRead result = FieldRead::PastEnd;
  if (first == kQuote) {
    Advance();
    result = ReadQuoted(text);
  } else if (first != kEnd) {
    result = ReadUnquoted(text);
  }
  EndField();
  return stopped_ ? FieldRead::Stopped : result;
}

FieldRead VocabularyReader::ReadQuoted(std::string& text) {
  BeginField();
  for (;;) {
    int c = Peek();
    if (c == kPastLimit) return FieldRead::TooLong;
    if (c == kEnd) return FieldRead::Unclosed;
    if (c == kQuote) break;
    if (offset_ == limit_) return FieldRead::TooLong;
    text += static_cast<char>(c);
    Advance();
  }
  Advance();
  EndField();
  while (Peek() == kBlank) Advance();
  int next = Peek();
  if (next == kComma) {
    Advance();
  } else if (next == kCarriageReturn) {
    Advance();
    if (Peek() == kLineFeed) Advance();
  }
  return FieldRead::Read;
}

FieldRead VocabularyReader::ReadUnquoted(std::string& text) {
  BeginField();
  bool afterLineFeed = false;
  for (;;) {
    int c = Peek();
    if (c == kPastLimit) return FieldRead::TooLong;
    if (c == kEnd) break;
    if (c == kComma) {
      Advance();
      break;
    }
    if (c == kCarriageReturn && !afterLineFeed) {
      Advance();
      EndField();
      if (Peek() == kLineFeed) Advance();
      break;
    }
    if (offset_ == limit_) return FieldRead::TooLong;
    Advance();
    // Line feeds are dropped, and so is a carriage return right after them.
    afterLineFeed = c == kLineFeed;
    if (c != kLineFeed && c != kCarriageReturn) text += static_cast<char>(c);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return FieldRead::Read;
}

ListReadResult ReadWordList(ByteSource& source, WordList& list,
                            const std::function<bool(int count)>& afterRecord, ReadingCheck check) {
  VocabularyReader reader(source, std::move(check));
  list.Clear();
  for (;;) {
    // Line ends, blanks and NULs after the last record are the end of the
    // list, as text editors and crashed file systems leave them.
    bool ended = reader.OnlyLineEndsLeft();
    if (reader.Stopped()) return ListReadResult::Abandoned;
    if (ended) return ListReadResult::Complete;
    if (list.WordCount == kListCapacity) return ListReadResult::TooMany;
    WordPair& pair = list.Append();
    FieldRead field = reader.ReadField(pair.english);
    if (field == FieldRead::Read) field = reader.ReadField(pair.foreign);
    if (field != FieldRead::Read) return ResultOf(field);
    if (afterRecord && !afterRecord(list.WordCount)) return ListReadResult::Abandoned;
  }
}

namespace {

// Only the quoting rule reads these bytes back as part of a text.
bool NeedsQuotes(std::string_view text) {
  // A loop, not find_first_of, which calls memchr for every byte: the
  // import of a large table writes hundreds of thousands of texts.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return c == ',' || c == '\r' || c == '\n'; });
}

void AppendText(std::string& record, std::string_view text) {
  if (NeedsQuotes(text)) {
    record.append(1, '"').append(text).append(1, '"');
  } else {
    record.append(text);
  }
}

}  // namespace

std::string PairRecord(std::string_view english, std::string_view foreign) {
  std::string record;
  record.reserve(english.size() + foreign.size() + 6);
  AppendText(record, english);
  record.append(1, ',');
  AppendText(record, foreign);
  record.append(1, ',');
  return record;
}

void WritePairRecord(FileSystem& files, std::string_view english, std::string_view foreign) {
  files.AppendToOpenList(PairRecord(english, foreign));
}

}  // namespace vocamira
