#!/usr/bin/env node
// The budoux package's Japanese parser on the text bench/phrase_bench gives
// it, timed inside node so that its start-up is not counted:
//   node phrase_bench.js NPM_PREFIX ROUNDS REPEATS FILE...
// Each round parses every line of the files, REPEATS times over; after one
// round to warm the JIT, prints the best round's nanoseconds for
// parseBoundaries and for parse, one a line.
'use strict';
const fs = require('fs');
const path = require('path');

const [prefix, rounds, repeats, ...files] = process.argv.slice(2);
const dist = path.resolve(prefix, 'node_modules', 'budoux', 'dist');
const { Parser } = require(path.join(dist, 'parser.js'));
const { model } = require(path.join(dist, 'data', 'models', 'ja.js'));
const parser = new Parser(model);
const lines = files.flatMap((file) => fs.readFileSync(file, 'utf8').split('\n').slice(0, -1));

function best(parse) {
  let fastest = Infinity;
  let sink = 0;
  for (let round = 0; round <= Number(rounds); round++) {
    const start = process.hrtime.bigint();
    for (let r = 0; r < Number(repeats); r++) {
      for (const line of lines) sink += parse(line).length;
    }
    const took = Number(process.hrtime.bigint() - start);
    if (round > 0) fastest = Math.min(fastest, took);
  }
  if (sink === 0) throw new Error('no boundaries');
  return fastest;
}

process.stdout.write(`${best((line) => parser.parseBoundaries(line))}\n${best((line) => parser.parse(line))}\n`);
