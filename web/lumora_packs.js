// The resource packs the page loads beside lumora.data (web/packs.cmake): the images of the
// device's scale, fetched at once, beside the app's own files, and written before the app
// starts; the full fonts once the app has drawn its first frame and has nothing in flight. A
// pack that cannot be loaded is logged and the app goes on without it: with the images of
// another scale, else none (placeholders); with the first-load fonts.
'use strict';

window.LumoraPacks = (function () {
  // The app's image variant for a device (core/display_profile's content size, the platform's
  // letterbox scale and ImageCache::variant_factor, in float as there), written again here so
  // that the page can fetch the images while the app itself loads. web/test/packs_test.mjs
  // holds it to the app's own answer (lumora_image_scale) over a table of devices.
  function imageFactor(model, pixelW, pixelH) {
    let w = 320, h = 512;
    if (model.startsWith('iPad')) [w, h] = [360, 480];
    else if (model.startsWith('iP')) h = pixelH > 960 ? 568 : 480;
    else if (pixelW > 0 && pixelH * 100 > pixelW * 172) h = 570;
    const f = Math.fround;
    const scale = Math.min(f(f(Math.max(pixelW, 1)) / w), f(f(Math.max(pixelH, 1)) / h));
    return scale >= 3 ? 4 : scale >= 1.5 ? 2 : 1;
  }

  // The order the app looks for an image's files in: its scale's, the smaller, the larger.
  const kTries = { 4: [4, 2, 1], 2: [2, 1, 4], 1: [1, 2, 4] };

  // A pack's index and bytes, checked against each other: every file lies within the bytes
  // and under /resources.
  async function fetchPack(name) {
    const [index, data] = await Promise.all([fetch(name + '.json'), fetch(name + '.data')]);
    if (!index.ok || !data.ok) throw new Error('HTTP ' + (index.ok ? data.status : index.status));
    const meta = await index.json();
    const bytes = new Uint8Array(await data.arrayBuffer());
    if (!meta || !Array.isArray(meta.files) || bytes.length !== meta.remote_package_size) {
      throw new Error(`${bytes.length} bytes where its index says ${meta && meta.remote_package_size}`);
    }
    for (const f of meta.files) {
      const name = String(f.filename);
      if (!name.startsWith('/resources/') || name.split('/').includes('..') ||
          !(f.start >= 0 && f.start <= f.end && f.end <= bytes.length)) {
        throw new Error('an entry outside the pack or the resources: ' + name);
      }
    }
    return { name, meta, bytes };
  }

  // Writes a pack's files into the app's file system (the runtime's FS).
  function writePack(fs, pack) {
    for (const f of pack.meta.files) {
      fs.mkdirTree(f.filename.slice(0, f.filename.lastIndexOf('/')));
      fs.writeFile(f.filename, pack.bytes.subarray(f.start, f.end));
    }
  }

  // The first of the images' packs, in the app's order from `factor`, that loads; null when
  // none does.
  async function loadImages(factor) {
    const tries = kTries[factor] || kTries[1];
    for (let i = 0; i < tries.length; i++) {
      const name = `lumora-images-${tries[i]}x`;
      try {
        return await fetchPack(name);
      } catch (e) {
        console.warn(`images: ${name} cannot be loaded (${e.message}); ` + (i + 1 < tries.length
          ? `trying lumora-images-${tries[i + 1]}x` : 'the app starts without its images'));
      }
    }
    return null;
  }

  return { imageFactor, fetchPack, writePack, loadImages };
})();
