#include "shell/language.h"

#include <array>

#include "screen/boxed_screen.h"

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

void SetLanguage(App& app, int number) {
  const Language& language = LanguageByNumber(number);
  app.state.LanguageNumber = language.number;
  app.state.LanguageName = language.name;
  app.state.LanguageExtension = language.extension;
}

bool SelectLanguage(App& app) {
  app.files.CloseAll();
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {5, 21, 15, 62},
                  {{8, 25, "Pick a language:"},
                   {10, 37, "<1> French"},
                   {12, 37, "<2> German"},
                   {14, 37, "<3> Italian"},
                   {16, 37, "<4> Spanish"},
                   {18, 37, "<Esc> quit"}});
  app.screen.HideCursor();
  for (;;) {
    KeyCode key = app.screen.WaitKey();
    if (key.Is(keys::kEsc)) {
      app.screen.Clear();
      app.files.CloseAll();
      return false;
    }
    if (key.IsChar() && key.Byte(0) >= '1' && key.Byte(0) <= '4') {
      SetLanguage(app, key.Byte(0) - '0');
      return true;
    }
  }
}

}  // namespace vocamira
