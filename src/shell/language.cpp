#include "shell/language.h"

#include <array>

#include "screen/boxed_screen.h"
#include "screen/key_waits.h"

namespace vocamira {
namespace {

constexpr std::array<Language, 4> kLanguages = {{
    {1, "French", ".frn"},
    {2, "German", ".grm"},
    {3, "Italian", ".ita"},
    {4, "Spanish", ".spn"},
}};

}  // namespace

const Language& LanguageByNumber(int number) {
  return kLanguages.at(number - 1);
}

void SetLanguage(LanguageState& state, int number) {
  const Language& language = LanguageByNumber(number);
  state.LanguageNumber = language.number;
  state.LanguageName = language.name;
  state.LanguageExtension = language.extension;
}

bool SelectLanguage(Screen& screen, FileSystem& files, LanguageState& language) {
  files.CloseAll();
  DrawBoxedScreen(screen, role::kMenuScreen, {5, 21, 15, 62},
                  {{8, 25, "Pick a language:"},
                   {10, 37, "<1> French"},
                   {12, 37, "<2> German"},
                   {14, 37, "<3> Italian"},
                   {16, 37, "<4> Spanish"},
                   {18, 37, "<Esc> quit"}});
  screen.HideCursor();
  std::uint8_t key = ChooseFromMenu(screen, "1234\x1b");
  if (key == keys::kEsc) {
    screen.Clear();
    files.CloseAll();
    return false;
  }
  SetLanguage(language, key - '0');
  return true;
}

}  // namespace vocamira
