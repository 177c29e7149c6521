#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "wordlists/file_system.h"
#include "wordlists/word_list.h"

namespace vocamira {

// The longest text the reader keeps. Nothing typed comes near it; a longer
// field means the file is no word list, and reading on would only fill memory.
inline constexpr std::size_t kMaxTextLength = 1000;

// Bytes held in memory, for tests and for fuzzing the reader.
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
  TooLong,   // longer than kMaxTextLength
};

// Reads the text fields of a vocabulary file. Bytes 0 are invisible to it and
// a byte 26 is the end of the file.
class VocabularyReader {
 public:
  explicit VocabularyReader(ByteSource& source) : source_(&source) {}
  VocabularyReader(const VocabularyReader&) = delete;
  VocabularyReader& operator=(const VocabularyReader&) = delete;

  // The next field by the reading rules; `text` is valid when Read.
  FieldRead ReadField(std::string& text);
  bool AtEnd() { return Peek() < 0; }
  // Nothing but blanks, carriage returns and line feeds is left, which is
  // what an editor leaves after the last record. Reads nothing otherwise.
  bool OnlyLineEndsLeft();

 private:
  // The next byte, or -1 at the end.
  int Peek();
  void Advance() { ++offset_; }
  bool Fill();
  void SkipNuls();
  FieldRead ReadQuoted(std::string& text);
  FieldRead ReadUnquoted(std::string& text);

  static constexpr std::size_t kBufferSize = 256 * 1024;
  ByteSource* source_;
  std::string buffer_;
  std::uint64_t bufferStart_ = 0;
  std::uint64_t offset_ = 0;
  bool ended_ = false;  // a byte 26 or the real end has been met
  std::uint64_t endOffset_ = 0;
};

enum class ListReadResult {
  Complete,
  TooMany,    // more than kListCapacity records; the first ones are read
  CutShort,   // the file ends inside a record
  Unclosed,   // a quoted text has no closing quote
  TooLong,    // a text is longer than kMaxTextLength
  Abandoned,  // the caller stopped it
};

// Reads records into `list` until the end of the file or until the list is
// full. `afterRecord` is told each new WordCount; false from it abandons the
// reading. On any result but Complete the list may hold a part of the file.
ListReadResult ReadWordList(ByteSource& source, WordList& list,
                            const std::function<bool(int count)>& afterRecord);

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
