// Replays review histories through the reference scheduler (the npm package
// ts-fsrs, through its public API only) for the spaced scheduler's tests.
//   node spaced_reference.cjs MODULE_DIR INPUT
// INPUT holds lines "H retention_hundredths first_minute" starting a card and
// "R minute grade" answering it (minutes since 1970 UTC, grades 1..4). For
// every R line one output line: state stability difficulty due_minute
// scheduled_days elapsed_days retrievability_at_review retrievability_exact.
// The scheduler is set as Brushmark's: no fuzz, short-term on, one 10-minute
// learning and relearning step, a 36500-day maximum.
'use strict';
const fs = require('fs');
const path = require('path');

const fsrsModule = require(path.join(process.argv[2], 'ts-fsrs'));
const { fsrs, createEmptyCard, forgetting_curve, default_w } = fsrsModule;
const lines = fs.readFileSync(process.argv[3], 'utf8').split('\n');

const schedulers = new Map();
function schedulerFor(retention) {
  if (!schedulers.has(retention)) {
    schedulers.set(retention, fsrs({
      request_retention: retention / 100,
      maximum_interval: 36500,
      enable_fuzz: false,
      enable_short_term: true,
      learning_steps: ['10m'],
      relearning_steps: ['10m'],
    }));
  }
  return schedulers.get(retention);
}

const out = [];
let scheduler = null;
let card = null;
for (const line of lines) {
  const word = line.trim().split(/\s+/);
  if (word[0] === 'H') {
    scheduler = schedulerFor(Number(word[1]));
    card = createEmptyCard(new Date(Number(word[2]) * 60000));
  } else if (word[0] === 'R') {
    const now = new Date(Number(word[1]) * 60000);
    const before = card;
    const result = scheduler.next(card, now, Number(word[2]));
    card = result.card;
    const elapsed = result.log.elapsed_days;
    const fresh = before.state === 0;
    const atReview = fresh ? 0 : forgetting_curve(default_w[20], elapsed, before.stability);
    const exact = fresh ? 0 : scheduler.get_retrievability(before, now, false);
    out.push([card.state, card.stability, card.difficulty, Math.round(card.due.getTime() / 60000),
              card.scheduled_days, elapsed, atReview, exact].join(' '));
  }
}
process.stdout.write(out.join('\n') + '\n');
