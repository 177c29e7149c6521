#include "shell/answer_history.h"

#include "text/cp437.h"

namespace vocamira {

AnswerRecorder RecordInto(history::Recorder& recorder) {
  return [&recorder](const JudgedAnswer& answer) {
    // The time and the folder are the recorder's.
    history::TestFacts test;
    test.list = Cp437ToUtf8(answer.list);
    test.language = answer.language;
    test.review = answer.review;
    test.pairs = answer.pairs;
    test.practice = answer.gathered;
    history::AnswerFacts facts;
    facts.multipleChoice = answer.multipleChoice;
    facts.exactChecking = answer.exactChecking;
    facts.toForeign = answer.toForeign;
    facts.english = Cp437ToUtf8(answer.english);
    facts.foreign = Cp437ToUtf8(answer.foreign);
    facts.given = Cp437ToUtf8(answer.given);
    facts.right = answer.right;
    recorder.Record(test, facts, answer.firstOfTest);
  };
}

}  // namespace vocamira
