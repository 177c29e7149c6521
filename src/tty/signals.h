#pragma once

#include <termios.h>

#include <string_view>

namespace vocamira {

// How the program ends on a signal. SIGINT, SIGTERM, SIGHUP and SIGQUIT only
// note the signal and wake the terminal through a pipe; the next wait for a
// key (or show) throws EndedBySignal, the program closes its files and
// restores the terminal in the ordinary way and then dies of the same signal,
// so its parent sees the truth. The program waits for keys often, but a
// second such signal before that (say, while a printer blocks) restores the
// terminal from inside the handler and dies at once. Crash signals do the
// same at once. Inside a handler only write(), tcsetattr(), signal() and
// raise() are used, on data prepared beforehand.
struct EndedBySignal {
  int signal;
};

// Installs the handlers; before curses starts, so that curses leaves these
// signals to us (it installs its own only where none is set).
void InstallSignalHandlers();

// What the handlers write to put the terminal back (leave the alternate
// screen, show the cursor, plain colours, keypad mode off) and the terminal
// settings found before curses started.
void ArmEmergencyRestore(std::string_view sequence, const termios& saved, int fd);
void DisarmEmergencyRestore();

// The pending ending signal, or 0.
int PendingSignal();
// A window size change is waiting; reading clears it.
bool TakeResize();
// Readable when a signal has arrived; Drain empties it.
int SignalWakeFd();
void DrainSignalWake();

// Default disposition, unblocked, raised: does not return unless the signal
// is one that does not kill.
void DieBySignal(int signal);

}  // namespace vocamira
