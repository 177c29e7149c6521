/*
 * Converts between the bytes of a vocabulary file and word pairs. ReadWordList takes two fields
 * for each record from a VocabularyReader, which sees the file only through Peek; that refills the
 * buffer, passes over NULs and remembers where the text ends. The position is an absolute offset,
 * so a look-ahead is undone by setting it back. For writing, PairRecord builds the text and
 * WritePairRecord appends it to the list file, which must already be open.
 */
#include "wordlists/vocabulary_file.h"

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

// For failed fields only: PastEnd takes the default, because a record that has begun lacks a
// field.
ListReadResult ResultOf(FieldRead field) {
  switch (field) {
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
  // Checked first, since the unsigned subtraction below would wrap round for an offset past the
  // end.
  if (offset >= bytes_.size()) return 0;
  std::size_t count = std::min<std::size_t>(size, bytes_.size() - offset);
  std::copy_n(bytes_.data() + offset, count, buffer);
  return count;
}

bool VocabularyReader::Fill() {
  bufferStart_ = offset_;
  buffer_.resize(kBufferSize);
  buffer_.resize(source_->ReadAt(offset_, buffer_.data(), kBufferSize));
  return !buffer_.empty();
}

int VocabularyReader::Peek() {
  for (;;) {
    if (ended_ && offset_ >= endOffset_) return -1;
    // Besides a used-up buffer, this catches an offset that OnlyLineEndsLeft has set back before
    // the buffer's start.
    if (offset_ < bufferStart_ || offset_ >= bufferStart_ + buffer_.size()) {
      if (!Fill()) {
        ended_ = true;
        endOffset_ = offset_;
        return -1;
      }
    }
    auto byte = static_cast<unsigned char>(buffer_[offset_ - bufferStart_]);
    if (byte == kNul) {
      SkipNuls();
      continue;
    }
    if (byte == kEndOfFile) {
      ended_ = true;
      endOffset_ = offset_;
      return -1;
    }
    return byte;
  }
}

// Runs of NUL bytes (a sparse or zero-filled file) are passed over a word at
// a time, so even a huge one takes no longer than the disk needs to read it.
void VocabularyReader::SkipNuls() {
  const char* start = buffer_.data() + (offset_ - bufferStart_);
  const char* end = buffer_.data() + buffer_.size();
  const char* p = start;
  for (std::uint64_t word = 0; end - p >= 8; p += 8) {
    std::memcpy(&word, p, sizeof word);
    if (word != 0) break;
  }
  while (p < end && *p == 0) ++p;
  // With 20 NULs before a letter, two words pass 16 and the byte loop the other 4. A run reaching
  // the buffer's end is continued after Peek refills it.
  offset_ += static_cast<std::uint64_t>(p - start);
}

bool VocabularyReader::OnlyLineEndsLeft() {
  std::uint64_t start = offset_;
  for (;;) {
    int c = Peek();
    if (c < 0) return true;
    if (c != kBlank && c != kCarriageReturn && c != kLineFeed) break;
    Advance();
  }
  offset_ = start;
  return false;
}

FieldRead VocabularyReader::ReadField(std::string& text) {
  text.clear();
  while (Peek() == kBlank) Advance();
  int first = Peek();
  if (first < 0) return FieldRead::PastEnd;
  if (first == kQuote) {
    Advance();
    return ReadQuoted(text);
  }
  return ReadUnquoted(text);
}

FieldRead VocabularyReader::ReadQuoted(std::string& text) {
  for (;;) {
    int c = Peek();
    if (c < 0) return FieldRead::Unclosed;
    Advance();
    if (c == kQuote) break;
    // Tested before adding, so a text of exactly kMaxTextLength is still accepted if the closing
    // quote follows.
    if (text.size() == kMaxTextLength) return FieldRead::TooLong;
    text += static_cast<char>(c);
  }
  while (Peek() == kBlank) Advance();
  // At most one separator is taken: a comma, or a carriage return with its line feed. Any other
  // byte is left to begin the next field.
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
  // Line feeds are dropped from the text, and a carriage return ends the field unless it directly
  // follows one: "a", LF, CR, "b", comma reads as "ab".
  bool afterLineFeed = false;
  for (;;) {
    int c = Peek();
    if (c < 0) break;
    Advance();
    if (c == kComma) break;
    if (c == kLineFeed) {
      afterLineFeed = true;
      continue;
    }
    if (c == kCarriageReturn) {
      if (afterLineFeed) {
        afterLineFeed = false;
        continue;
      }
      if (Peek() == kLineFeed) Advance();
      break;
    }
    afterLineFeed = false;
    if (text.size() == kMaxTextLength) return FieldRead::TooLong;
    text += static_cast<char>(c);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return FieldRead::Read;
}

ListReadResult ReadWordList(ByteSource& source, WordList& list,
                            const std::function<bool(int count)>& afterRecord) {
  VocabularyReader reader(source);
  list.Clear();
  for (;;) {
    // Line ends or blanks after the last record are the end of the list, as
    // any text editor leaves them.
    if (reader.OnlyLineEndsLeft()) return ListReadResult::Complete;
    // Asked only once more data is known to follow, so a file of exactly kListCapacity records is
    // Complete.
    if (list.WordCount == kListCapacity) return ListReadResult::TooMany;
    int count = list.WordCount + 1;
    // Raised before the fields are read, so a record that fails is still counted and callers must
    // clear the list.
    list.WordCount = count;
    WordPair& pair = list[count];
    FieldRead field = reader.ReadField(pair.english);
    if (field == FieldRead::Read) field = reader.ReadField(pair.foreign);
    if (field != FieldRead::Read) return ResultOf(field);
    if (afterRecord && !afterRecord(count)) return ListReadResult::Abandoned;
  }
}

namespace {

// Only the quoting rule reads these bytes back as part of a text.
bool NeedsQuotes(std::string_view text) {
  return text.find_first_of(",\r\n") != std::string_view::npos;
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
  // The 6 are two commas and up to four quotes: "yes, sir" and "oui" become "yes, sir",oui, with
  // the first text alone quoted.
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
