// The page around the app: the canvas at the device's pixel ratio, the documents directory on
// IndexedDB, the resource packs of the device (lumora_packs.js), the browser's back gesture as
// the app's back key, and what ending the app means in a tab (the page says so and offers to
// start again).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const params = new URLSearchParams(window.location.search);
  // ?device=MODEL&screen=WxH stand for another device (the browser test draws the native
  // goldens' 640x1136); ?seed=N fixes the random generator.
  const fixedScreen = /^([0-9]{2,5})x([0-9]{2,5})$/.exec(params.get('screen') || '');
  const ua = navigator.userAgent;
  const model = params.get('device') ||
    (/iPad/.test(ua) ? 'iPad' : /iPhone/.test(ua) ? 'iPhone' : 'Browser');
  // The device's pixel size chooses the content size, as a phone's screen does.
  function pixelSize() {
    if (fixedScreen) return [Number(fixedScreen[1]), Number(fixedScreen[2])];
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio)];
  }
  const [pixelW, pixelH] = pixelSize();
  const args = ['--device', model, '--screen', pixelW + 'x' + pixelH,
    '--documents', '/documents', '--resources', '/resources',
    '--results-server', window.location.origin];
  const seed = params.get('seed');
  if (seed && /^[0-9]+$/.test(seed)) args.push('--seed', seed);

  // The images of the device's scale, fetched now, beside the app's own files.
  const imageFactor = LumoraPacks.imageFactor(model, pixelW, pixelH);
  const images = LumoraPacks.loadImages(imageFactor);

  // The browser's back gesture is the back key: one history entry of our own is kept, and
  // going back from it asks the app (which asks before it ends).
  function keepBackEntry() {
    if (!history.state || !history.state.lumora) history.pushState({ lumora: true }, '');
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [function () {
      // The page sizes the canvas in device pixels itself (see resize below).
      ENV.SDL_VIDEO_HIGHDPI_DISABLED = '1';
      // The documents directory lives in IndexedDB: read back before the app starts.
      FS.mkdir('/documents');
      FS.mount(IDBFS, {}, '/documents');
      addRunDependency('documents');
      FS.syncfs(true, function (err) {
        if (err) console.error('documents could not be read from IndexedDB: ' + err);
        removeRunDependency('documents');
      });
      // The images are in the resource directory before the app starts.
      addRunDependency('images');
      images.then(function (pack) {
        if (!pack) return;
        try {
          LumoraPacks.writePack(FS, pack);
          window.Module.lumoraImagePack = pack.name;
        } catch (e) {
          console.warn('images: ' + pack.name + ' cannot be written (' + e + '); the app starts without its images');
        }
      }).finally(function () { removeRunDependency('images'); });
    }],
    lumoraImageFactor: imageFactor,
    // The app has drawn its first frame and has nothing in flight: the full fonts, over the
    // first-load ones, which hold only the first screens' characters.
    onLumoraIdle: function () {
      LumoraPacks.fetchPack('lumora-fonts').then(function (pack) {
        LumoraPacks.writePack(FS, pack);
        window.Module._lumora_fonts_arrived();
      }).catch(function (e) {
        console.warn('fonts: lumora-fonts cannot be loaded (' + e.message + '); the first-load fonts stay');
      });
    },
    onRuntimeInitialized: function () {
      keepBackEntry();
    },
    // "OK" in the exit confirmation: the app has ended; the page stays with a way back in.
    onLumoraExit: function () {
      canvas.hidden = true;
      document.getElementById('ended').hidden = false;
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // The canvas fills the viewport at the device's pixel ratio, through every resize and
  // rotation; the app letterboxes its content inside it.
  function resize() {
    const [w, h] = pixelSize();
    if (window.Module._lumora_resize) window.Module._lumora_resize(w, h);
  }
  window.addEventListener('resize', resize);
  window.Module.postRun = [function () {
    setTimeout(function () {
      resize();
      const drawn = window.Module._lumora_image_scale();
      if (drawn !== imageFactor) {
        console.warn('images: the page chose ' + imageFactor + 'x, the app draws at ' + drawn + 'x');
      }
    }, 0);
  }];

  window.addEventListener('popstate', function () {
    keepBackEntry();
    if (window.Module._lumora_back) window.Module._lumora_back();
  });
  document.getElementById('restart').addEventListener('click', function () {
    window.location.reload();
  });
})();
