#pragma once

#include "app/answer_recorder.h"
#include "history/recorder.h"

namespace vocamira {

// The AnswerRecorder that hands the trainer's judged answers to the history
// (texts turned into UTF-8 on the way). The only test list the trainer
// gathers from several lists is that of `vocamira practice`, so a gathered
// one is a practice.
AnswerRecorder RecordInto(history::Recorder& recorder);

}  // namespace vocamira
