#pragma once

#include <string>
#include <string_view>

namespace vocamira {

// The spooler command looked up on PATH, as the shell would find it; empty
// when the machine has none.
std::string FindSpooler();

// Hands `job` to the spooler as one raw job and waits for it to accept.
// Returns 0, or the printer failure code: 68 when there is no spooler to run,
// 57 when it refuses the job. Its own output never reaches the terminal.
int SubmitRawJob(std::string_view job);

}  // namespace vocamira
