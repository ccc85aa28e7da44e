#!/usr/bin/env node
// Prints, for each line of the files named, the code point indices before
// which the budoux package's Japanese parser puts a phrase boundary:
//   node budoux_boundaries.js NPM_PREFIX FILE...
// The same output as phrase_boundaries, the engine's side.
'use strict';
const fs = require('fs');
const path = require('path');

const packageDir = path.resolve(process.argv[2], 'node_modules', 'budoux', 'dist');
// The parser and the model alone, not the package's index with its HTML
// helpers and their dependencies (the package asks for node 22; Debian 12
// has 18, and the parser needs nothing new).
const { Parser } = require(path.join(packageDir, 'parser.js'));
const { model } = require(path.join(packageDir, 'data', 'models', 'ja.js'));
const parser = new Parser(model);

let out = '';
for (const file of process.argv.slice(3)) {
  for (const line of fs.readFileSync(file, 'utf8').split('\n').slice(0, -1)) {
    // The parser gives UTF-16 offsets; count code points as the engine does.
    const indices = [];
    let unit = 0;
    let index = 0;
    const offsets = new Set(parser.parseBoundaries(line));
    for (const c of line) {
      if (offsets.has(unit)) indices.push(index);
      unit += c.length;
      index += 1;
    }
    out += indices.join(' ') + '\n';
  }
}
process.stdout.write(out);
