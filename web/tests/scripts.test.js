// scripts/web as a fresh clone runs it, with a stand-in for scripts/setup that records how it was
// asked and behaves as a machine without the browser build's sources does (the native packages
// are there; the browser's are not and cannot be fetched by this user). IRONSHIFT_WEB_ROOT names
// the tree whose scripts are tried (scripts/test --web passes the worktree).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const root = process.env.IRONSHIFT_WEB_ROOT || path.join(__dirname, '..', '..');

test('scripts/web asks setup for the browser build and stops with what to run', () => {
  const tree = fs.mkdtempSync(path.join(os.tmpdir(), 'ironshift-clone-'));
  try {
    fs.mkdirSync(path.join(tree, 'scripts'));
    fs.mkdirSync(path.join(tree, 'web'));
    for (const f of ['scripts/web', 'scripts/common.sh', 'web/build-libs.sh'])
      fs.copyFileSync(path.join(root, f), path.join(tree, f));
    const asked = path.join(tree, 'asked');
    fs.writeFileSync(path.join(tree, 'scripts', 'setup'),
      `#!/usr/bin/env bash\necho "setup $*" >>"${asked}"\n` +
      'if [ "${1:-}" = --web ]; then echo "  sudo scripts/setup --web"; exit 1; fi\nexit 0\n', { mode: 0o755 });
    fs.chmodSync(path.join(tree, 'scripts', 'web'), 0o755);
    fs.chmodSync(path.join(tree, 'web', 'build-libs.sh'), 0o755);
    const run = spawnSync('bash', [path.join(tree, 'scripts', 'web'), '--build-only'], { encoding: 'utf8', timeout: 60000 });
    const calls = fs.existsSync(asked) ? fs.readFileSync(asked, 'utf8') : '';
    assert.match(calls, /^setup --web$/m, `setup was asked: ${JSON.stringify(calls)}`);
    assert.notStrictEqual(run.status, 0);
    assert.match(run.stderr, /scripts\/setup --web/, run.stderr);
    assert.doesNotMatch(run.stderr, /No such file|unbound variable|command not found/, run.stderr);
    assert.ok(!fs.existsSync(path.join(tree, 'build', 'web', 'game')), 'it went on to build');
  } finally {
    fs.rmSync(tree, { recursive: true, force: true });
  }
});
