#include "shell/menus.h"

#include <algorithm>
#include <span>
#include <string>

#include "editor/add_to_list.h"
#include "editor/edit_list.h"
#include "editor/make_list.h"
#include "printing/print_list.h"
#include "printing/printer_settings.h"
#include "screen/boxed_screen.h"
#include "screen/key_waits.h"
#include "shell/language.h"
#include "testing/test_setup.h"
#include "wordlists/look_at_list.h"

namespace vocamira {
namespace {

struct MenuChoice {
  char key;
  Next next;
};

// Waits for one of the choices.
const MenuChoice& ReadMenuChoice(Screen& screen, std::span<const MenuChoice> choices) {
  std::string keys;
  for (const MenuChoice& choice : choices) keys += choice.key;
  std::uint8_t key = ChooseFromMenu(screen, keys);
  return *std::find_if(choices.begin(), choices.end(), [key](const MenuChoice& choice) {
    return static_cast<std::uint8_t>(choice.key) == key;
  });
}

Next TestBranch(App& app) {
  app.state.navigation.InFileManagement = false;
  return {AnswerCheckingQuestion};
}

Next FileManagementBranch(App& app) {
  app.state.navigation.InFileManagement = true;
  return {FileManagementMenu};
}

Next PrinterSelection(App& app) {
  SelectPrinter(app.screen, app.files, app.state.navigation, app.state.PrinterType);
  return {MainMenu};
}

constexpr char kEsc = static_cast<char>(keys::kEsc);

constexpr MenuChoice kMainMenu[] = {
    {'1', {TestBranch}},
    {'2', {FileManagementBranch}},
    {'3', {PrinterSelection}},
    {kEsc, {LanguageThenMainMenu}},
};

constexpr MenuChoice kFileManagementMenu[] = {
    {'1', {AskNewFileName}}, {'2', {EditWordList}}, {'3', {AddToWordList}},
    {'4', {PrintWordList}},  {'5', {LookAtList}},   {kEsc, {MainMenu}},
};

}  // namespace

Next TitleScreen(App& app) {
  Screen& screen = app.screen;
  screen.Colors(role::kMenuScreen);
  screen.Clear();
  screen.DrawShadowBox(5, 19, 12, 65);
  screen.PrintAt(7, 23, "Vocamira 2.0");
  for (int column = 13; column <= 64; ++column)
    screen.model().Put(17, column, glyph::kDoubleHorizontal);
  screen.model().Put(17, 12, glyph::kDoubleLeftTee);
  screen.model().Put(17, 65, glyph::kDoubleRightTee);
  screen.HideCursor();
  screen.PrintAt(18, 28, "Press <Enter> to begin.");
  if (WaitEnterOrEsc(screen) == EnterOrEsc::Esc) {
    screen.Clear();
    return kEndProgram;
  }
  return {LanguageThenMainMenu};
}

Next LanguageThenMainMenu(App& app) {
  if (!SelectLanguage(app.screen, app.files, app.state.language)) return kEndProgram;
  return {MainMenu};
}

Next MainMenu(App& app) {
  app.files.CloseAll();
  app.state.navigation.InFileManagement = false;
  DrawBoxedScreen(app.screen, role::kMenuScreen, {5, 18, 12, 68},
                  {{7, 20, "Do you want to"},
                   {9, 30, "<1> test yourself?"},
                   {11, 30, "<2> do file management?"},
                   {13, 30, "<3> select a printer?"},
                   {15, 30, "<Esc> quit?"}});
  app.screen.HideCursor();
  return ReadMenuChoice(app.screen, kMainMenu).next;
}

Next FileManagementMenu(App& app) {
  app.files.CloseAll();
  DrawBoxedScreen(app.screen, role::kMenuScreen, {5, 21, 12, 68},
                  {{7, 20, "Do you want to "},
                   {9, 30, "<1> make a new word list?"},
                   {11, 30, "<2> edit an existing word list?"},
                   {13, 30, "<3> add to an existing word list?"},
                   {15, 30, "<4> print a word list?"},
                   {17, 30, "<5> look at a word list?"},
                   {19, 30, "<Esc> quit?"}});
  app.screen.HideCursor();
  return ReadMenuChoice(app.screen, kFileManagementMenu).next;
}

}  // namespace vocamira
