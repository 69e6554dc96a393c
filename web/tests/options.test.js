// What a link's query string passes on to the game (web/options.js), run by scripts/test --web
// with `node --test`.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { parse } = require(process.env.IRONSHIFT_WEB_OPTIONS || path.join(__dirname, '..', 'options.js'));

test('a link passes on only the options a player may share', () => {
  const cases = [
    // query, command line passed on, keys ignored
    ['', [], []],
    ['?scene=4&seed=7', ['--scene', '4', '--seed', '7'], []],
    ['?autoplay&level=3&mode=2', ['--autoplay', '--level', '3', '--mode', '2'], []],
    ['?autoplay=0&scene=1', ['--scene', '1'], []],
    ['?scene=2&fbclid=IwAR0abc&utm_source=chat', ['--scene', '2'], ['fbclid', 'utm_source']],
    ['?trace=/store/progress.db', [], ['trace']],
    ['?store=/store/progress.db&script=x&headless&frames=1&demo', [], ['store', 'script', 'headless', 'frames', 'demo']],
    ['?--trace=/x&Scene=1', [], ['--trace', 'Scene']],
    ['?seed=18446744073709551615', ['--seed', '18446744073709551615'], []],
  ];
  for (const [query, args, ignored] of cases) {
    const r = parse(query);
    assert.deepStrictEqual(r.problems, [], query);
    assert.deepStrictEqual(r.args, args, query);
    assert.deepStrictEqual(r.ignored, ignored, query);
  }
});

test('a bad value stops the game with the reason', () => {
  const cases = [
    ['?scene=abc', "scene takes a build index (a whole number from 0), not 'abc'"],
    ['?scene=-1', "scene takes a build index (a whole number from 0), not '-1'"],
    ['?scene=1e3', "scene takes a build index (a whole number from 0), not '1e3'"],
    ['?scene=%204', "scene takes a build index (a whole number from 0), not ' 4'"],
    ['?level=11&autoplay', "level takes a level from 1 to 10, not '11'"],
    ['?mode=0&autoplay', "mode takes a mode from 1 to 4, not '0'"],
    ['?seed=18446744073709551616', "seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'"],
    ['?autoplay=maybe', "autoplay takes nothing, 1 or 0, not 'maybe'"],
    ['?scene=1&scene=2', 'scene is given more than once'],
    ['?level=3', 'level goes with autoplay'],
    ['?level=3&mode=2', 'level and mode go with autoplay'],
    ['?scene=' + 'x'.repeat(100), `scene takes a build index (a whole number from 0), not '${'x'.repeat(40)}…'`],
    ['?scene=a%0Ab', "scene takes a build index (a whole number from 0), not 'a?b'"],
  ];
  for (const [query, problem] of cases) {
    const r = parse(query);
    assert.deepStrictEqual(r.problems, [problem], query);
    assert.deepStrictEqual(r.args, [], query);
  }
});
