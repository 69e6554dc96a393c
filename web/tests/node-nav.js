// Linked into the unit tests for Node (--pre-js): the navigation module the page loads, here from
// the npm packages in IRONSHIFT_WEB_NPM, before main runs (the build with the module inlined:
// the tests run without fetch).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const dir = process.env.IRONSHIFT_WEB_NPM;
  if (!dir) return;  // the tests that need a mesh say so
  const url = (p) => require('url').pathToFileURL(require('path').join(dir, p)).href;
  addRunDependency('navigation');
  Promise.all([
    import(url('nav.js')),
    import(url('node_modules/@recast-navigation/core/dist/index.mjs')),
    import(url('node_modules/@recast-navigation/wasm/dist/recast-navigation.wasm-compat.js')),
  ]).then(function ([nav, core, wasm]) {
    return nav.loadNavigation(core, wasm.default);
  }).then(function (nav) {
    Module.ironshiftNav = nav;
    removeRunDependency('navigation');
  }, function (e) {
    console.error('navigation module: ' + e);
    removeRunDependency('navigation');
  });
});
