#pragma once

namespace vocamira {

// The byte stream to the printer. Every failure is thrown as a printer
// failure code.
class PrinterPort {
 public:
  // Hands over whatever a job has not yet delivered; called when the program ends.
  void Finish() {}
};

}  // namespace vocamira
