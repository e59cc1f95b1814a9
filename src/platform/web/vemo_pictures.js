// The page's side of pictures and painted tables (page_pictures.cpp): a hidden canvas
// that pictures are drawn on and read back from as PNG, and the HTML tables that screen
// readers read beside the canvases.
'use strict';

const VemoPictures = (() => {
  let picture = null;  // the PNG's bytes, until the program takes them

  // One canvas for every picture, kept in the page: its context stays the one the page's
  // drawing calls know, and resizing it clears it.
  function begin(width, height) {
    let canvas = document.getElementById('vemo-picture');
    if (!canvas) {
      canvas = document.createElement('canvas');
      canvas.id = 'vemo-picture';
      canvas.hidden = true;
      document.body.append(canvas);
    }
    canvas.width = width;
    canvas.height = height;
    const ctx = VemoPage.context('vemo-picture');
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, width, height);
  }

  function end() {
    const canvas = document.getElementById('vemo-picture');
    const url = canvas.toDataURL('image/png');
    canvas.width = canvas.height = 0;
    // A canvas too large for the browser gives an empty URL, "data:,".
    const comma = url.indexOf(',');
    if (!url.startsWith('data:image/png') || comma < 0) return 0;
    const text = atob(url.slice(comma + 1));
    picture = new Uint8Array(text.length);
    for (let k = 0; k < text.length; ++k) picture[k] = text.charCodeAt(k);
    return picture.length;
  }

  function take(out) {
    HEAPU8.set(picture, out);
    picture = null;
  }

  let table = null;

  function tableBegin(canvas, caption) {
    table = document.createElement('table');
    table.id = canvas + '-table';
    table.dataset.canvas = canvas;
    table.append(document.createElement('caption'), document.createElement('thead'), document.createElement('tbody'));
    table.caption.textContent = caption;
    table.tHead.insertRow().append(document.createElement('td'));
  }

  function tableHeader(text) {
    const cell = Object.assign(document.createElement('th'), { textContent: text, scope: 'col' });
    table.tHead.rows[0].append(cell);
  }

  function tableRow(header) {
    const row = table.tBodies[0].insertRow();
    row.append(Object.assign(document.createElement('th'), { textContent: header, scope: 'row' }));
  }

  function tableCell(text) {
    const rows = table.tBodies[0].rows;
    rows[rows.length - 1].insertCell().textContent = text;
  }

  // In place of the table the canvas had, or just after the canvas; in a box of its own
  // that takes no room, since a table ignores the size it is given.
  function tableEnd() {
    const canvas = document.getElementById(table.dataset.canvas);
    const before = document.getElementById(table.id);
    if (before) {
      before.replaceWith(table);
    } else if (canvas) {
      const box = document.createElement('div');
      box.className = 'vemo-unseen';
      box.append(table);
      canvas.after(box);
    }
    table = null;
  }

  return { begin, end, take, tableBegin, tableHeader, tableRow, tableCell, tableEnd };
})();
