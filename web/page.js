// The page around the game: what a phone expects of a game in its browser (landscape, full screen
// on the first tap, the screen kept awake, no sound while hidden), the progress store on
// IndexedDB, and the way in: the link's options (web/options.js), one tab owning the store, one
// progress bar over everything fetched and compiled, and the build kept for offline play.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const loading = $('loading'), fill = $('fill'), loadText = $('loadtext');
  const notice = $('notice'), noticeText = $('noticeText'), noticeButton = $('noticeButton');

  // What the page is doing, for the browser checks (and a curious player's console).
  const page = window.ironshiftPage = { state: 'starting', notice: '', progress: 0, storeProblem: '' };
  // Navigation loads beside the game (the module script in the page).
  const navReady = new Promise(function (resolve) { window.ironshiftNavLoaded = resolve; });

  function showNotice(text, button, onButton) {
    page.notice = text;
    noticeText.textContent = text;
    noticeButton.hidden = !button;
    if (button) {
      noticeButton.textContent = button;
      noticeButton.onclick = onButton;
    }
    notice.hidden = false;
  }
  function hideNotice() {
    page.notice = '';
    notice.hidden = true;
  }

  // ------------------------------------------------------------------ the progress bar
  // Downloads are most of the wait on a phone's link; compiling the module and the game's start
  // (its first scene, the first frame) the rest. The bar stays until the first frame is drawn.
  const kDownloadShare = 0.8, kCompileShare = 0.1;
  const bar = { total: 1, received: 0, compiled: false, phase: 'Loading' };
  function showProgress() {
    let p = kDownloadShare * Math.min(1, bar.received / bar.total);
    if (bar.compiled) p = kDownloadShare + kCompileShare;
    p = Math.max(page.progress, p);  // never backwards
    page.progress = p;
    fill.style.width = (p * 100).toFixed(1) + '%';
    loadText.textContent = bar.phase + '… ' + Math.floor(p * 100) + ' %';
  }
  function phase(name) {
    bar.phase = name;
    showProgress();
  }

  // ------------------------------------------------------------------ the link's options
  const options = window.IronshiftOptions.parse(location.search);
  if (options.ignored.length) console.log('web: left out of the link: ' + options.ignored.join(', '));
  if (options.problems.length) {
    page.state = 'bad-link';
    loading.hidden = true;
    showNotice('This link cannot start the game: ' + options.problems.join('; ') + '.', 'Start the game',
      function () { location.href = location.pathname; });
    return;
  }
  const storeDir = '/store';
  const args = options.args.concat(['--store', storeDir + '/progress.db']);

  // ------------------------------------------------------------------ the progress store
  // IndexedDB copies: one at a time; asked again while one runs, one more follows. A copy that
  // meets a file SQLite just renamed or deleted fails; it is tried again at once.
  let syncing = false, again = false, synced = 0, failures = 0;
  // The tab going away does not wait for the copy in flight: one more starts at once.
  let inFlight = 0;
  // Once another tab has the store, this one writes nothing more to IndexedDB.
  let storeHandedOver = false;
  const idleWaiters = [];
  function storeIdle() { return !syncing && !again; }
  function whenIdle() {
    return storeIdle() ? Promise.resolve() : new Promise(function (r) { idleWaiters.push(r); });
  }
  function syncStore(now) {
    if (!window.Module || !Module.FS || !Module.storeMounted || storeHandedOver) return;
    if (syncing && now !== true) { again = true; return; }
    syncing = true;
    inFlight++;
    Module.FS.syncfs(false, function (err) {
      syncing = --inFlight > 0;
      if (err) {
        if (++failures >= 3) console.error('web: the progress could not be copied to IndexedDB: ' + err);
        else again = true;
      } else {
        failures = 0;
        synced++;
      }
      if (again) { again = false; syncStore(); return; }
      if (storeIdle()) while (idleWaiters.length) idleWaiters.shift()();
    });
  }

  // One tab owns the store at a time: two copies of it in memory would each overwrite what the
  // other saved. The owner holds a Web Lock for its life; another tab asks it to hand over on a
  // BroadcastChannel, and the owner copies what it has to IndexedDB, stops, and lets go.
  const kLock = 'ironshift-store';
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('ironshift') : null;
  let letGo = null;  // resolves the held lock
  function holdLock(resolve) {
    return function (lock) {
      if (!lock) return false;
      resolve(true);
      return new Promise(function (r) { letGo = r; });
    };
  }
  function ownStore() {
    if (!navigator.locks) return Promise.resolve(true);  // no locks: nothing to share with
    return new Promise(function (resolve) {
      const held = navigator.locks.request(kLock, { ifAvailable: true }, function (lock) {
        if (!lock) { resolve(false); return false; }
        return holdLock(resolve)(lock);
      });
      held.catch(lostStore);  // taken by a tab that stopped waiting for us
    }).then(function (owned) { return owned || waitForOtherTab(); });
  }
  function waitForOtherTab() {
    page.state = 'elsewhere';
    loading.hidden = true;
    return new Promise(function (resolve) {
      showNotice('Ironshift is open in another tab.', 'Play here', function () {
        hideNotice();
        loading.hidden = false;
        phase('Waiting for the other tab');
        let owned = false;
        const got = function (v) { if (!owned) { owned = true; resolve(v); } };
        if (channel) channel.postMessage({ type: 'take-over' });
        navigator.locks.request(kLock, holdLock(got)).catch(lostStore);
        // A tab that does not answer (frozen in the background) has saved all it committed.
        setTimeout(function () {
          if (!owned) navigator.locks.request(kLock, { steal: true }, holdLock(got)).catch(lostStore);
        }, 5000);
      });
    });
  }
  // SDL hears the keyboard on the canvas and takes its presses before the browser would focus it:
  // the page focuses it at the first frame and at every press on it, or no key reaches the game.
  function focusGame() {
    if (document.activeElement !== canvas) canvas.focus({ preventScroll: true });
  }
  canvas.addEventListener('pointerdown', focusGame, true);
  // The browser ends a pointer lock itself (Esc, a lost focus) without the key reaching the game.
  document.addEventListener('pointerlockchange', function () {
    if (!document.pointerLockElement && window.Module && Module.ccall && Module.ironshiftLoopStarted)
      Module.ccall('ironshift_web_pointer_released', null, [], []);
  });
  // The other tab has the store now: nothing more is written from here.
  function stopHere() {
    storeHandedOver = true;
    page.state = 'elsewhere';
    if (window.Module && Module.ccall && Module.ironshiftLoopStarted) Module.ccall('ironshift_web_hold', null, [], []);
    showNotice('Ironshift is open in another tab now.', 'Play here', function () { location.reload(); });
  }
  function lostStore(e) {
    if (e && e.name !== 'AbortError') console.warn('web: the store lock: ' + e);
    stopHere();
  }
  if (channel) channel.onmessage = function (e) {
    if (!e.data || e.data.type !== 'take-over' || !letGo || storeHandedOver) return;
    syncStore(true);
    whenIdle().then(function () {
      stopHere();
      const release = letGo;
      letGo = null;
      release();
    });
  };

  // No IndexedDB (some private windows, locked-down browsers), or one that will not open: the
  // game plays on with its progress in memory and says so, as the native game does.
  function mountStore() {
    Module.FS.mkdir(storeDir);
    if (!window.indexedDB) {
      page.storeProblem = Module.storeProblem = 'this browser keeps no saved data (it has no IndexedDB)';
      return;
    }
    Module.FS.mount(Module.IDBFS, {}, storeDir);
    Module.addRunDependency('store');
    Module.FS.syncfs(true, function (err) {
      if (err) {
        console.error('web: the saved progress could not be read from IndexedDB: ' + err);
        page.storeProblem = Module.storeProblem = 'the browser would not open its saved data';
        try { Module.FS.unmount(storeDir); } catch (e) { /* stays in memory either way */ }
      } else {
        Module.storeMounted = true;
      }
      Module.removeRunDependency('store');
    });
  }

  // ------------------------------------------------------------------ what a phone expects
  let wakeLock = null;
  async function keepAwake() {
    // Wake Lock exists only in a secure context (https, or this machine's own address).
    if (!window.isSecureContext || !('wakeLock' in navigator) || document.hidden || wakeLock) return;
    try {
      wakeLock = await navigator.wakeLock.request('screen');
      wakeLock.addEventListener('release', function () { wakeLock = null; });
    } catch (e) { /* refused (no gesture yet, battery saver): the next tap asks again */ }
  }
  page.wakeLock = function () { return !!wakeLock; };

  function audio() { return window.Module && Module.SDL2 && Module.SDL2.audioContext; }

  // Addresses a popup blocker held back open at the next tap.
  const pendingLinks = [];
  function openLink(url) {
    const w = window.open(url, '_blank', 'noopener');
    if (w || !navigator.userActivation || navigator.userActivation.isActive) {
      if (!w) pendingLinks.push(url);
      return !!w;
    }
    pendingLinks.push(url);
    return false;
  }

  let tapped = false;
  function onTap() {
    while (pendingLinks.length) window.open(pendingLinks.shift(), '_blank', 'noopener');
    keepAwake();
    const ctx = audio();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();  // sound starts on a gesture
    if (tapped) return;
    tapped = true;
    const el = document.documentElement;
    const full = el.requestFullscreen || el.webkitRequestFullscreen;
    if (full && !document.fullscreenElement && matchMedia('(pointer: coarse)').matches) {
      Promise.resolve(full.call(el, { navigationUI: 'hide' }))
        .then(function () { return screen.orientation && screen.orientation.lock('landscape'); })
        .catch(function () {});
    }
  }
  window.addEventListener('touchend', onTap, { passive: true });
  window.addEventListener('pointerup', onTap, { passive: true });
  window.addEventListener('keydown', onTap, { passive: true });

  document.addEventListener('visibilitychange', function () {
    const ctx = audio();
    if (document.hidden) {
      syncStore(true);
      if (ctx) ctx.suspend();
    } else {
      if (ctx && tapped) ctx.resume();
      keepAwake();
    }
  });
  window.addEventListener('pagehide', function () { syncStore(true); });

  // A phone takes the GL context from a page in the background; the game pauses and makes its
  // GL objects again when the browser gives it back (engine/platform/WebRun.cpp).
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();  // asks for it back
    page.state = 'context-lost';
    showNotice('The browser took the game\u2019s graphics away. The game is paused; the picture comes back by itself.');
  }, false);
  canvas.addEventListener('webglcontextrestored', function () {
    if (page.state === 'context-lost') { page.state = 'running'; hideNotice(); }
  }, false);

  // ------------------------------------------------------------------ the game's files
  // The build's list of files (web/build-site.sh): names, sizes and a version. The large ones
  // are kept in a cache of that version, so a second visit fetches nothing and works offline.
  async function fetchBytes(url, onBytes) {
    const res = await fetch(url);
    if (!res.ok) throw new Error(url + ': ' + res.status + ' ' + res.statusText);
    if (!res.body || !res.body.getReader) {
      const b = await res.arrayBuffer();
      onBytes(b.byteLength);
      return b;
    }
    const reader = res.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const r = await reader.read();
      if (r.done) break;
      parts.push(r.value);
      got += r.value.length;
      onBytes(r.value.length);
    }
    const out = new Uint8Array(got);
    let at = 0;
    for (const p of parts) { out.set(p, at); at += p.length; }
    return out.buffer;
  }

  async function buildFiles() {
    const res = await fetch('build.json', { cache: 'no-cache' });
    if (!res.ok) throw new Error('build.json: ' + res.status);
    return res.json();
  }

  async function cached(cache, name, size) {
    if (cache) {
      const hit = await cache.match(name);
      if (hit) {
        const b = await hit.arrayBuffer();
        bar.received += size;
        showProgress();
        return b;
      }
    }
    const b = await fetchBytes(name, function (n) { bar.received += n; showProgress(); });
    if (cache) {
      const type = { '.wasm': 'application/wasm', '.js': 'text/javascript' }[name.slice(name.lastIndexOf('.'))] ||
        'application/octet-stream';
      cache.put(name, new Response(b, { headers: { 'Content-Type': type, 'Cross-Origin-Resource-Policy': 'same-origin' } }))
        .catch(function () { /* a full quota: the next visit downloads again */ });
    }
    return b;
  }

  const stderrLines = [];

  async function start() {
    phase('Loading');
    const build = await buildFiles();
    page.build = build.version;
    const big = ['ironshift.js', 'ironshift.wasm', 'ironshift.data'];
    const nav = Object.keys(build.files).filter(function (f) { return f.startsWith('recast/'); });
    bar.total = big.concat(nav).reduce(function (s, f) { return s + (build.files[f] || 0); }, 0) || 1;
    navReady.then(function () {
      nav.forEach(function (f) { bar.received += build.files[f] || 0; });
      showProgress();
    });
    const cache = window.caches ? await caches.open('ironshift-' + build.version).catch(function () { return null; }) : null;
    const [js, wasm, data] = await Promise.all(big.map(function (f) { return cached(cache, f, build.files[f] || 0); }));
    if (storeHandedOver) return;  // another tab asked for the store while this one loaded
    phase('Starting');
    window.Module = module(wasm, data);
    const script = document.createElement('script');
    script.text = new TextDecoder().decode(js);
    document.body.appendChild(script);
  }

  function stopped(why) {
    page.state = 'stopped';
    loading.hidden = true;
    showNotice('Ironshift stopped: ' + why, 'Try again', function () { location.reload(); });
  }

  function module(wasm, data) {
    return {
      canvas: canvas,
      arguments: args,
      storeMounted: false,
      storeProblem: '',
      firstFrameMs: 0,
      // Canvas pixels per CSS pixel at most (web/pixel-ratio.js): the HUD's resolution.
      ironshiftPixelRatioCap: 1.5,
      ironshiftSyncStore: syncStore,
      ironshiftOpen: openLink,
      ironshiftFirstFrame: function (ms) {
        Module.firstFrameMs = ms;
        page.progress = 1;
        fill.style.width = '100%';
        loading.hidden = true;
        if (page.state === 'loading') page.state = 'running';
        if (storeHandedOver) Module.ccall('ironshift_web_hold', null, [], []);
        focusGame();
        registerWorker();
      },
      storeSyncs: function () { return synced; },
      storeIdle: storeIdle,
      command: function (line) { return Module.ccall('ironshift_web_command', 'string', ['string'], [line]); },
      rect: function (path) { return Module.ccall('ironshift_web_rect', 'string', ['string'], [path]); },
      controls: function () { return JSON.parse(Module.ccall('ironshift_web_controls', 'string', [], [])); },
      instantiateWasm: function (imports, done) {
        WebAssembly.instantiate(wasm, imports).then(function (r) {
          bar.compiled = true;
          phase('Starting');
          done(r.instance, r.module);
        }, function (e) { stopped('the game\u2019s module would not compile (' + e + ')'); });
        return {};
      },
      getPreloadedPackage: function () { return data; },
      preRun: [function () {
        Module.addRunDependency('navigation');
        navReady.then(function (nav) {
          Module.ironshiftNav = nav;
          Module.removeRunDependency('navigation');
        });
      }, mountStore],
      postRun: [function () {
        // main returned without starting the frame loop: the game refused to start.
        if (!Module.ironshiftLoopStarted) {
          const said = stderrLines.filter(function (l) { return /^ironshift: /.test(l); });
          stopped(said.length ? said.join(' ').replace(/^ironshift: /, '') : 'it could not start (the browser\u2019s console says why)');
        }
      }],
      print: function (t) { console.log(t); },
      printErr: function (t) {
        if (stderrLines.length < 50) stderrLines.push(t);
        console.warn(t);
      },
      setStatus: function () { /* the bar above says it in the game's own words */ },
      onAbort: function (what) { stopped(String(what)); },
    };
  }

  // ------------------------------------------------------------------ offline
  // Registered once the game is on screen, so its caching never competes with the first visit's
  // downloads; service workers exist only in secure contexts.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (r) {
      page.worker = r;
    }, function (e) { console.warn('web: no offline copy: ' + e); });
  }

  ownStore().then(function () {
    page.state = 'loading';
    return start();
  }).catch(function (e) {
    console.error(e);
    stopped(navigator.onLine === false ? 'there is no network and no copy of the game kept from before'
      : 'the game\u2019s files could not be fetched (' + (e && e.message ? e.message : e) + ')');
  });
})();
