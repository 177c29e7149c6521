#pragma once

#include "app/answer_recorder.h"
#include "history/recorder.h"

namespace vocamira {

// The AnswerRecorder that hands the trainer's judged answers to the history
// (texts turned into UTF-8 on the way).
AnswerRecorder RecordInto(history::Recorder& recorder);

}  // namespace vocamira
