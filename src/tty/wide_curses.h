#pragma once

// The wide-character half of curses (get_wch, cchar_t) is only declared when
// asked for; every file of the terminal includes curses through here.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
