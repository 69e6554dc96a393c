// The canvas's pixels per CSS pixel, as SDL and the engine ask for it: the device's ratio capped
// by the page (Module.ironshiftPixelRatioCap, 2 unless it says otherwise). A ratio-3 phone would
// otherwise fill 2532 x 1170 pixels a frame, more than its browser's GPU keeps up with and more
// than an eye at arm's length tells apart from two.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Module['ironshiftPixelRatioCap'] || 2;
    return Math.min(ratio, cap);
  },
});
