// The oracle tier's reference side, which run.sh drives: replays a case file
// (memory_oracle.cpp describes it) through ts-fsrs with the memory model's
// settings and prints the reference's figures, a line for each answer and
// each recall.
//
//   node replay.cjs FOLDER < cases.txt > reference.txt
//
// FOLDER is where npm installed ts-fsrs. Each pair's card is made with
// createEmptyCard at its first answer and answered with next(); its
// retrievability at a moment is get_retrievability() as a number.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const { fsrs, generatorParameters, createEmptyCard } = require(
  path.join(path.resolve(process.argv[2]), 'node_modules', 'ts-fsrs'));

const scheduler = fsrs(generatorParameters({
  enable_fuzz: false,
  learning_steps: [],
  relearning_steps: [],
  maximum_interval: 36500,
  request_retention: 0.9,
}));

// A case's times are seconds; the reference's are Dates.
const at = (seconds) => new Date(Number(seconds) * 1000);

const out = [];
let card = null;
for (const line of fs.readFileSync(0, 'utf8').split('\n')) {
  const [what, time, rating] = line.split(' ');
  if (what === 'new') {
    card = null;
  } else if (what === 'answer') {
    const when = at(time);
    card = scheduler.next(card ?? createEmptyCard(when), when, Number(rating)).card;
    out.push(`${card.stability} ${card.difficulty} ${card.due.getTime() / 1000}`);
  } else if (what === 'recall') {
    out.push(String(scheduler.get_retrievability(card, at(time), false)));
  } else if (what !== '') {
    throw new Error(`not a case: ${line}`);
  }
}
fs.writeFileSync(1, out.join('\n') + '\n');
