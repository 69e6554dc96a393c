// The game's options a link may carry, read from the page's query string. A shared link is
// outside input: only these keys reach the game's command line, each value checked as the game
// would check it; keys we do not know (fbclid, utm_source, what a messenger adds) are ignored,
// and nothing can name a file (a store, a trace, a script) or switch a test mode on.
// Loaded by the page as a plain script (window.IronshiftOptions) and by the Node tests.
(function (root) {
  'use strict';

  // Whole decimal numbers only, as the game reads them ("12"; not "1e3", "+4", " 5", "0x10").
  function whole(min, max, wanted) {
    return function (v) {
      if (!/^[0-9]+$/.test(v) || BigInt(v) < BigInt(min) || BigInt(v) > BigInt(max)) return { error: wanted };
      return { args: [v] };
    };
  }

  const keys = {
    scene: whole(0, 1000, 'a build index (a whole number from 0)'),
    level: whole(1, 10, 'a level from 1 to 10'),
    mode: whole(1, 4, 'a mode from 1 to 4'),
    seed: whole(0, '18446744073709551615', 'a whole number from 0 to 18446744073709551615'),
    autoplay: function (v) {
      if (v === '' || v === '1' || v === 'true' || v === 'on') return { args: [] };
      if (v === '0' || v === 'false' || v === 'off') return { args: null };
      return { error: 'nothing, 1 or 0' };
    },
  };

  // Values are quoted back to the player; a long or odd one is shortened, not echoed whole.
  function shown(v) {
    const s = v.length > 40 ? v.slice(0, 40) + '…' : v;
    return s.replace(/[\u0000-\u001f\u007f]/g, '?');
  }

  // `search`: location.search. Returns { args, problems, ignored }: the command line to pass on,
  // the reasons a value was refused (the game does not start), and the keys left out.
  function parse(search) {
    const params = new URLSearchParams(search);
    const args = [], problems = [], ignored = [], seen = new Set();
    let autoplay = false;
    const autoplayOnly = [];
    for (const [k, v] of params) {
      const read = Object.prototype.hasOwnProperty.call(keys, k) ? keys[k] : null;
      if (!read) {
        ignored.push(k);
        continue;
      }
      if (seen.has(k)) {
        problems.push(`${k} is given more than once`);
        continue;
      }
      seen.add(k);
      const r = read(v);
      if (r.error) {
        problems.push(`${k} takes ${r.error}, not '${shown(v)}'`);
        continue;
      }
      if (r.args === null) continue;
      if (k === 'autoplay') autoplay = true;
      if (k === 'level' || k === 'mode') autoplayOnly.push(k);
      args.push('--' + k, ...r.args);
    }
    if (autoplayOnly.length && !autoplay && !problems.length)
      problems.push(`${autoplayOnly.join(' and ')} go${autoplayOnly.length > 1 ? '' : 'es'} with autoplay`);
    return { args: problems.length ? [] : args, problems, ignored };
  }

  const api = { parse, keys: Object.keys(keys) };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.IronshiftOptions = api;
})(this);
