// The canvas's pixels per CSS pixel, as SDL and the engine ask for it: the device's ratio capped
// by the page (Module.ironshiftPixelRatioCap, 1.5 unless it says otherwise). A ratio-3 phone would
// otherwise fill 2532 x 1170 pixels a frame: its browser's GPU keeps up with a quarter of that
// (measured: a phone page draws about twice the frames at 1.5 as at 2), and the HUD's text and
// edges at 1.5 are still sharper than the page's own.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Module['ironshiftPixelRatioCap'] || 1.5;
    return Math.min(ratio, cap);
  },
});
