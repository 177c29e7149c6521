#pragma once

#include "app/app.h"

namespace vocamira {

struct Language {
  int number;
  const char* name;
  const char* extension;
};

// The four languages, by LanguageNumber 1 to 4.
const Language& LanguageByNumber(int number);
void SetLanguage(LanguageState& state, int number);

// Asks the language and sets it; false when the user ends the program with
// Esc. Every file is closed first.
bool SelectLanguage(Screen& screen, FileSystem& files, LanguageState& language);

}  // namespace vocamira
