#pragma once

#include <string>
#include <string_view>

namespace vocamira {

// The byte stream to the printer. Where the bytes go is settled when a job
// starts, at its first byte:
// - VOCAMIRA_PRINTER names a path (a device such as /dev/usb/lp0, or a file):
//   the job is appended to it, every item written the moment it is sent, as a
//   printer port takes it;
// - otherwise the job is collected and handed to the system spooler as a raw
//   job (`lp -o raw`, which honours PRINTER and LPDEST) when it ends.
// Every failure is thrown as a printer failure code.
class PrinterPort {
 public:
  // Follows VOCAMIRA_PRINTER, read afresh at the start of every job.
  PrinterPort() = default;
  // Appends every job to `path`, whatever the environment says.
  static PrinterPort ToPath(std::string path);
  // Hands every job to the spooler, whatever the environment says.
  static PrinterPort ToSpooler();

  PrinterPort(PrinterPort&& other) noexcept;
  PrinterPort& operator=(PrinterPort&& other) noexcept;
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
  ~PrinterPort();

  // One item of a document. A device takes it at once; the spooler's job
  // collects it.
  void Send(std::string_view bytes);
  // The job is complete: a collected job goes to the spooler, a device path
  // is closed. Nothing happens when no byte has been sent since the last end.
  void EndJob();
  // Hands over whatever a job has not yet delivered; called when the program
  // ends. The screens are gone by then, so a failure is dropped silently.
  void Finish() noexcept;

 private:
  enum class Route { Environment, Path, Spooler };

  void BeginJob();
  void WriteToDevice(std::string_view bytes);
  void CloseDevice() noexcept;
  void Reset() noexcept;

  Route route_ = Route::Environment;
  std::string fixedPath_;
  // The job under way.
  bool inJob_ = false;
  bool spooling_ = false;
  int fd_ = -1;
  std::string collected_;
};

}  // namespace vocamira
