// Must not compile: a file built against wordlists/ and the layers below it
// includes a header of shell/, the top layer (ctest tree.includes).
#include "shell/menus.h"
