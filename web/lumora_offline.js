// Installs the service worker (sw.js) that keeps the app's files for starts without a
// network. Browsers offer it only in a secure context (https, or localhost / 127.0.0.1).
// It is installed once the app runs: by then the page has its files, and the worker's copies
// are revalidations (304) instead of a second download of the app on a first visit.
'use strict';

(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  function register() {
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (reg) {
      // Of the image packs, the worker keeps the one this device loaded.
      const pack = window.Module && window.Module.lumoraImagePack;
      if (pack && reg.active) reg.active.postMessage({ keep: [pack + '.json', pack + '.data'] });
    }).catch(function (err) {
      console.warn('the app cannot be kept for offline starts: ' + err);
    });
  }
  if (window.Module) (window.Module.postRun = window.Module.postRun || []).push(register);
  else window.addEventListener('load', register);
})();
