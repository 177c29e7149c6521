#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "listformat/word_list.h"
#include "platform/file_system.h"

namespace vocamira {

// The most bytes one text of a file may span: its characters together with
// the NUL bytes and line feeds dropped from it. Real lists never come near it (the
// editor types at most 32 characters); a longer field means the file is no
// word list, and reading on would only fill memory or take the disk's time.
inline constexpr std::size_t kMaxTextLength = std::size_t{64} * 1024;

// Bytes held in memory, for tests and for fuzzing the reader. It has no holes.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;

 private:
  std::string bytes_;
};

enum class FieldRead {
  Read,
  PastEnd,   // the file ended before the field began
  Unclosed,  // a quoted field ran to the end of the file
  TooLong,   // spans more than kMaxTextLength bytes
  Stopped,   // the reading check asked to stop
};

// Asked while a long stretch of a file is read, about every kCheckInterval
// bytes of reading (a hole passed over counts as a piece read); false stops
// the reading. A list of any ordinary size is read without asking it. It may
// throw, which leaves the reader as any failure does.
using ReadingCheck = std::function<bool()>;
inline constexpr std::uint64_t kCheckInterval = std::uint64_t{4} * 1024 * 1024;

// Reads the text fields of a vocabulary file. Bytes 0 are invisible to it and
// a byte 26 is the end of the file. Holes of a sparse file are passed over
// without reading them.
//
// Bounds: memory is the buffer (at most 256 KiB, grown from 4 KiB only as
// the file fills it) and the texts (kMaxTextLength each). A field is counted
// from its first byte that is neither a blank nor a NUL to the byte that ends
// it, NULs and holes included, so a field running into a huge run of zeros
// is TooLong at once. Blanks, NULs and line ends between fields are kept
// nowhere and are read at disk speed, holes at no cost, with the check asked
// meanwhile.
class VocabularyReader {
 public:
  explicit VocabularyReader(ByteSource& source, ReadingCheck check = {})
      : source_(&source), check_(std::move(check)) {}
  VocabularyReader(const VocabularyReader&) = delete;
  VocabularyReader& operator=(const VocabularyReader&) = delete;

  // The next field by the reading rules; `text` is valid when Read.
  FieldRead ReadField(std::string& text);
  // Nothing but blanks, carriage returns, line feeds and NULs is left, which
  // is what an editor (or a file system after a crash) leaves after the last
  // record. True as well once the check has stopped the reading.
  bool OnlyLineEndsLeft();
  // Where the next field's reading begins, from the start of the file.
  std::uint64_t Offset() const { return offset_; }
  bool Stopped() const { return stopped_; }

 private:
  int Peek();
  int PeekSlow();
  void Advance() { ++offset_; }
  bool KeepReading();
  void SetEnd(std::uint64_t end);
  void Fill();
  std::uint64_t NulRunEnd() const;
  bool PassNuls(std::uint64_t to);
  void BeginField() { limit_ = offset_ + kMaxTextLength; }
  void EndField() { limit_ = kNoLimit; }
  FieldRead ReadQuoted(std::string& text);
  FieldRead ReadUnquoted(std::string& text);

  static constexpr std::uint64_t kNoLimit = ~std::uint64_t{0};
  static constexpr std::size_t kFirstPiece = std::size_t{4} * 1024;
  ByteSource* source_;
  ReadingCheck check_;
  // The first piece needs no allocation, which is all a list of ordinary
  // size reads; larger pieces are allocated as the file fills them.
  std::array<char, kFirstPiece> firstPiece_;
  std::unique_ptr<char[]> largerPiece_;
  char* buffer_ = firstPiece_.data();
  std::size_t capacity_ = 0;
  std::size_t filled_ = 0;
  std::size_t visible_ = 0;  // the bytes of the buffer before the end
  std::uint64_t bufferStart_ = 0;
  std::uint64_t offset_ = 0;
  std::uint64_t end_ = kNoLimit;    // a byte 26 or the real end, once met
  std::uint64_t limit_ = kNoLimit;  // where the field being read grows too long
  std::uint64_t work_ = 0;          // bytes read (and pieces) since the last check
  bool stopped_ = false;
};

enum class ListReadResult {
  Complete,
  TooMany,    // more than kListCapacity records; the first ones are read
  CutShort,   // the file ends inside a record
  Unclosed,   // a quoted text has no closing quote
  TooLong,    // a text spans more than kMaxTextLength bytes
  Abandoned,  // the caller stopped it
};

// Reads records into `list` until the end of the file or until the list is
// full. `afterRecord` is told each new WordCount, and `check` is asked while a
// long stretch is read (see ReadingCheck); false from either abandons the
// reading. On any result but Complete the list may hold a part of the file.
ListReadResult ReadWordList(ByteSource& source, WordList& list,
                            const std::function<bool(int count)>& afterRecord,
                            ReadingCheck check = {});

// One record of the file: English text, comma, foreign text, comma, and no
// line end, so a list is one line of records. A text holding a comma, a
// carriage return or a line feed is written between double quotes, so the
// reader's quoting rule gives it back whole (only that rule can have read
// such a text, so it never holds a double quote); every other text is
// written as it is.
std::string PairRecord(std::string_view english, std::string_view foreign);
// Appends one record to the open list file (FileSystem::CreateListFile or
// OpenListForAppending), flushed to the disk before it returns.
void WritePairRecord(FileSystem& files, std::string_view english, std::string_view foreign);

}  // namespace vocamira
