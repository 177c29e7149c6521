// The text a spooler's text job receives: UTF-8 lines ending in LF, with no
// control byte left.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_job.h"

namespace vocamira {
namespace {

// Tables of code page 437 input go through ToSpoolerText and the whole result is compared, with
// `what` naming the row that fails. Between them the tests fix the rule for control bytes: a CR
// directly followed by LF becomes one LF, and any other control byte becomes one blank.
struct TextCase {
  const char* what;
  std::string printerLines;  // code page 437
  std::string text;          // UTF-8
};

TEST(ToSpoolerText, PrinterLinesBecomeUtf8TextLines) {
  // The Straße literal is split after \xe1 because a hex escape takes in all hex digits that
  // follow, and the next letter, e, is one.
  for (const TextCase& c : {
           TextCase{"plain lines", "dog.....chien\r\ncat.....chat\r\n",
                    "dog.....chien\ncat.....chat\n"},
           TextCase{"empty lines", "\r\n\r\n\r\n", "\n\n\n"},
           TextCase{"the last line without its end", "a\r\nb", "a\nb"},
           TextCase{"nothing", "", ""},
           // le café, naïve, ¿qué?, Straße, Ñ
           TextCase{"accented letters",
                    "le caf\x82 na\x8bve \xa8qu\x82? Stra\xe1"
                    "e \xa5",
                    "le caf\u00e9 na\u00efve \u00bfqu\u00e9? Stra\u00dfe \u00d1"},
           TextCase{"letters already folded stay folded", "le cafe", "le cafe"},
           TextCase{"signs and lines", "\x9c \xf8 \xcd\xba", "\u00a3 \u00b0 \u2550\u2551"},
           TextCase{"the last byte", "\xff", "\u00a0"},
       }) {
    EXPECT_EQ(ToSpoolerText(c.printerLines), c.text) << c.what;
  }
}

TEST(ToSpoolerText, NoOtherControlByteSurvives) {
  // In "a\r\r\n" the first CR has no LF right after it and turns into a blank; the second pairs
  // with the LF, giving "a \n".
  for (const TextCase& c : {
           TextCase{"a printer command", "\x1b(10U\r\n", " (10U\n"},
           TextCase{"a form feed", "\f\r\n", " \n"},
           TextCase{"a carriage return alone", "over\rprint", "over print"},
           TextCase{"a line feed alone", "a\nb", "a b"},
           TextCase{"a return before the line end", "a\r\r\n", "a \n"},
           TextCase{"DEL", "\x7f", " "},
       }) {
    EXPECT_EQ(ToSpoolerText(c.printerLines), c.text) << c.what;
  }
  for (int byte = 0; byte < 32; ++byte) {
    // The count constructor keeps byte 0 as a one-character string.
    std::string text = ToSpoolerText(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(text, " ") << "byte " << byte;
  }
}

}  // namespace
}  // namespace vocamira
