/*
 * Reads a name key by key and echoes it. ReadNameField decides what each key means, while
 * TypedName keeps the caller's string, the echo and the cursor in step. The string is changed in
 * place, so it holds the typed text however the field ends.
 */
#include "screen/name_field.h"

namespace vocamira {
namespace {

// The name being typed and the cell where the next character goes.
class TypedName {
 public:
  TypedName(Screen& screen, std::string& text, int row, int column)
      : screen_(screen), text_(text), row_(row), column_(column) {
    text_.clear();
    screen_.ShowCursorAt(row_, column_);
  }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  void EraseLast() {
    // The line end moves the cursor to the next row, so it is put back afterwards.
    screen_.PrintLineAt(row_, column_ - 1, " ");
    --column_;
    screen_.ShowCursorAt(row_, column_);
    text_.pop_back();
  }
  // An extended key is taken with both of its characters.
  void Append(const KeyCode& key) {
    screen_.PrintAt(row_, column_, key.bytes());
    // Read back from the model, since an extended key fills two cells and the echo may wrap.
    row_ = screen_.model().row();
    column_ = screen_.model().column();
    text_ += key.bytes();
  }

 private:
  Screen& screen_;
  std::string& text_;
  int row_;
  int column_;
};

}  // namespace

NameEnd ReadNameField(Screen& screen, std::string& name, int row, int column, std::size_t maxLength,
                      ControlKeys controlKeys) {
  TypedName typed(screen, name, row, column);
  for (;;) {
    // With a maxLength of 8 the ninth character is still echoed and stored, then ends the field
    // here.
    if (typed.size() > maxLength) return NameEnd::TooLong;
    KeyCode key = screen.WaitKey();
    if (key.empty()) continue;
    if (key.IsExtended(keys::kF1)) return NameEnd::DirectoryKey;
    if (key.Is(keys::kEsc)) return NameEnd::Escaped;
    if (key.Is(keys::kBackspace)) {
      if (typed.empty()) return NameEnd::EmptyBackspace;
      typed.EraseLast();
      continue;
    }
    if (key.Is(keys::kEnter)) return NameEnd::Entered;
    // F1, Esc, Backspace and Enter also sort below the blank, so they must be handled before this
    // test.
    if (key.SortsBelowBlank() && controlKeys == ControlKeys::EndTheField) {
      return NameEnd::ControlKey;
    }
    typed.Append(key);
  }
}

}  // namespace vocamira
