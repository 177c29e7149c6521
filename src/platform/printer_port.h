#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/spooler.h"

namespace vocamira {

// What the spooler is told about a job when it is handed over.
struct JobTicket {
  std::string title;  // code page 437, as the program shows texts
  SpoolFormat format = SpoolFormat::Raw;
};

// The byte stream to the printer. Where the bytes go is settled when a job
// starts, at its first byte:
// - VOCAMIRA_PRINTER names a path (a device such as /dev/usb/lp0, or a file):
//   the job is appended to it, every item written the moment it is sent, as a
//   printer port takes it; the ticket plays no part;
// - otherwise the job is collected and handed to the system spooler when it
//   ends (see spooler.h), as the ticket says: a raw job is every byte as sent;
//   a text job is the document's text alone, without the program's printer
//   codes, converted by ToSpoolerText (text_job.h). A text job with no text
//   is not handed over.
// Every failure is thrown as a printer failure code: no spooler 68 (at the
// job's first byte, so it shows where a printer that is not ready would); a
// spooler that refuses the job, or does not answer within its wait bound, 57.
class PrinterPort {
 public:
  // Follows VOCAMIRA_PRINTER, read afresh at the start of every job.
  PrinterPort() = default;
  // Appends every job to `path`, whatever the environment says.
  static PrinterPort ToPath(std::string path);
  // Hands every job to the spooler, whatever the environment says.
  static PrinterPort ToSpooler(std::chrono::milliseconds waitBound = kSpoolerWaitBound);

  PrinterPort(PrinterPort&& other) noexcept;
  PrinterPort& operator=(PrinterPort&& other) noexcept;
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
  ~PrinterPort();

  // One item of a document's text. A device takes it at once; the spooler's
  // job collects it.
  void Send(std::string_view text);
  // The program's own printer codes (set-up and end of job): as Send, but
  // left out of a text job.
  void SendCode(std::string_view codes);
  // The job is complete: a collected job goes to the spooler, a device path
  // is closed. Nothing happens when no byte has been sent since the last end.
  void EndJob(const JobTicket& ticket);
  // Hands over whatever a job has not yet delivered; called when the program
  // ends. The screens are gone by then, so a failure is not thrown; the
  // result is false only when the spooler did not answer within its bound,
  // which the user is then told.
  bool Finish(const JobTicket& ticket) noexcept;
  // Whether the job under way goes to the spooler; before a job, whether the
  // next one would, as the environment stands now. The documents ask, since
  // a spooler's text job prints every letter and a device may not.
  bool GoesToSpooler() const;

 private:
  enum class Route { Environment, Path, Spooler };

  // The device or file of the next job; empty: the spooler.
  std::string PathForJob() const;
  void BeginJob();
  void Take(std::string_view bytes, bool isText);
  void WriteToDevice(std::string_view bytes);
  SpoolOutcome HandOver(const JobTicket& ticket);
  void CloseDevice() noexcept;
  void Reset() noexcept;

  Route route_ = Route::Environment;
  std::string fixedPath_;
  std::chrono::milliseconds waitBound_ = kSpoolerWaitBound;
  // The job under way.
  bool inJob_ = false;
  bool spooling_ = false;
  int fd_ = -1;
  std::string everyByte_;  // the raw job
  std::string textOnly_;   // the text job, before conversion
};

}  // namespace vocamira
