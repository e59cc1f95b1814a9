// The windows' zoom and high contrast in the page (page_appearance.cpp): the page's own
// zoom keys, Alt+plus, Alt+minus and Alt+0 (Ctrl+plus stays the browser's), and its
// buttons; the windows and dialogs zoomed, their canvases drawn sharp at the zoom.
'use strict';

var VemoAppearance = (function () {
  const ZoomKey = 24;
  // Where the windows beside the main one stand at the windows' own size (vemo.css), and
  // the least width they keep on the screen when a zoom would push them off it.
  const Beside = 660;
  const LeastBeside = 340;
  let zoom = 1;

  function byId(id) {
    return document.getElementById(id);
  }

  function apply(percent, highContrast) {
    zoom = percent / 100;
    document.documentElement.style.setProperty('--vemo-zoom', String(zoom));
    document.documentElement.classList.toggle('vemo-high-contrast', highContrast);
    byId('vemo-zoom-text').textContent = 'zoom : ' + percent + ' %';
    placeBeside();
  }

  // Zoomed, the windows beside the main one come over it rather than off the screen.
  function placeBeside() {
    const style = document.documentElement.style;
    if (zoom === 1) {
      style.removeProperty('--vemo-beside');
      style.removeProperty('--vemo-beside-room');
      return;
    }
    const screen = window.innerWidth / zoom;
    const left = Math.max(0, Math.min(Beside, screen - LeastBeside));
    style.setProperty('--vemo-beside', left + 'px');
    style.setProperty('--vemo-beside-room', Math.max(LeastBeside, screen - left - 20) + 'px');
  }

  // A canvas left as the page made it at the windows' own size, so that it is drawn pixel
  // for pixel as before; else its backing store at the zoom, its drawing scaled to it.
  function fit(id, width, height) {
    const canvas = byId(id);
    if (!canvas || (zoom === 1 && !canvas.dataset.zoomed)) return;
    const w = Math.round(width * zoom);
    const h = Math.round(height * zoom);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.dataset.zoomed = '1';
    canvas.getContext('2d').setTransform(zoom, 0, 0, zoom, 0, 0);
  }

  function step(direction) {
    VemoPage.post({ kind: ZoomKey, step: direction });
  }

  document.addEventListener('keydown', (e) => {
    if (!e.altKey || e.ctrlKey || e.metaKey || document.querySelector('dialog:modal')) return;
    const direction = { '+': 1, '=': 1, '-': -1, '0': 0 }[e.key];
    if (direction === undefined) return;
    e.preventDefault();
    step(direction);
  });
  window.addEventListener('resize', placeBeside);
  byId('vemo-zoom-in').addEventListener('click', () => step(1));
  byId('vemo-zoom-out').addEventListener('click', () => step(-1));
  byId('vemo-zoom-reset').addEventListener('click', () => step(0));

  return { apply, fit };
})();
