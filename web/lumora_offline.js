// Installs the service worker (sw.js) that keeps the app's files for starts without a
// network. Browsers offer it only in a secure context (https, or localhost / 127.0.0.1).
'use strict';

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').catch((err) => {
    console.warn('the app cannot be kept for offline starts: ' + err);
  });
}
