// The page's side of the web platform: the elements the program's windows are made of,
// and the queue of what the user does, which the program awaits (web_platform.cpp).
'use strict';

var VemoPage = (function () {
  // Where the user's themes and the program's settings live, kept in IndexedDB.
  const Home = '/home/web_user';
  // What the user does, in order; `waiting` is the program's await, when it waits.
  const queue = [];
  let waiting = null;
  let current = null;
  let commandsClosed = false;
  let pendingText = '';
  // Persisting runs one at a time. For tests: `idle` counts the times the program waited
  // for the user with nothing left to do, `saving` says whether files are still being
  // written to IndexedDB.
  let persisting = false;
  let persistAgain = false;
  const page = {
    idle: 0,
    get saving() {
      return persisting;
    },
  };

  function post(event) {
    queue.push(event);
    if (waiting) {
      const wake = waiting;
      waiting = null;
      wake();
    }
  }

  // The next event, once there is one; its fields are read with field().
  function nextEvent() {
    return new Promise((resolve) => {
      const take = () => {
        current = queue.shift();
        resolve(current.kind);
      };
      if (queue.length > 0) {
        take();
      } else {
        waiting = take;
        page.idle++;
      }
    });
  }

  function pollEvent() {
    if (queue.length === 0) return 0;
    current = queue.shift();
    return current.kind;
  }

  // Lets the page run once: what it has to do (paint, take input) before the program
  // goes on. A message, not a timer, so that no delay is added.
  function yieldToPage() {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(0);
    });
  }

  function field(name) {
    return current && current[name] !== undefined ? current[name] : 0;
  }

  function byId(id) {
    return document.getElementById(id);
  }

  // A text whose "~" marks its mnemonic letter: the text without it, and the letter.
  function mnemonic(text) {
    const at = text.indexOf('~');
    if (at < 0) return { text: text, key: '' };
    return { text: text.slice(0, at) + text.slice(at + 1), key: text.charAt(at + 1).toLowerCase() };
  }

  function modalOpen() {
    return document.querySelector('dialog:modal') !== null;
  }

  // --- the main window ---------------------------------------------------------------

  let openMenu = null;

  function closeMenu() {
    if (!openMenu) return;
    openMenu.list.hidden = true;
    openMenu.title.setAttribute('aria-expanded', 'false');
    openMenu = null;
  }

  function showMenu(menu, focusFirst) {
    closeMenu();
    if (commandsClosed) return;
    menu.list.hidden = false;
    menu.title.setAttribute('aria-expanded', 'true');
    openMenu = menu;
    if (focusFirst) {
      const first = menu.list.querySelector('[role=menuitem]:not([aria-disabled=true])');
      if (first) first.focus();
    }
  }

  const menus = [];

  function addPullDown(title) {
    const bar = byId('vemo-menubar');
    const holder = document.createElement('div');
    holder.className = 'vemo-pulldown';
    const button = document.createElement('button');
    const m = mnemonic(title);
    button.textContent = m.text;
    button.setAttribute('role', 'menuitem');
    button.setAttribute('aria-haspopup', 'true');
    button.setAttribute('aria-expanded', 'false');
    const list = document.createElement('div');
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', m.text);
    list.hidden = true;
    const menu = { title: button, list: list, key: m.key };
    button.addEventListener('click', () => (openMenu === menu ? closeMenu() : showMenu(menu, false)));
    list.addEventListener('keydown', (e) => {
      const items = Array.from(list.querySelectorAll('[role=menuitem]'));
      const at = items.indexOf(document.activeElement);
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        const step = e.key === 'ArrowDown' ? 1 : items.length - 1;
        items[(at + step) % items.length].focus();
        e.preventDefault();
      } else if (e.key === 'Escape') {
        closeMenu();
        button.focus();
        e.preventDefault();
      }
    });
    holder.append(button, list);
    bar.append(holder);
    menus.push(menu);
  }

  function addMenuItem(id, text) {
    const list = menus[menus.length - 1].list;
    if (id === 0) {
      const line = document.createElement('hr');
      line.setAttribute('role', 'separator');
      list.append(line);
      return;
    }
    const item = document.createElement('button');
    const m = mnemonic(text);
    item.textContent = m.text;
    item.setAttribute('role', 'menuitem');
    item.dataset.command = id;
    item.id = 'vemo-command-' + id;
    item.addEventListener('click', () => {
      if (item.getAttribute('aria-disabled') === 'true') return;
      closeMenu();
      sendCommand(id);
    });
    list.append(item);
  }

  function setItemEnabled(id, enabled) {
    const item = byId('vemo-command-' + id);
    if (item) item.setAttribute('aria-disabled', enabled ? 'false' : 'true');
  }

  function sendCommand(id) {
    if (!commandsClosed && !modalOpen()) post({ kind: 1, id: id });
  }

  // The accelerators, by the key's name: the commands they send.
  const accelerators = new Map();
  const KeyNames = ['F1', 'F3', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12'];

  function addAccelerator(key, command) {
    accelerators.set(KeyNames[key], command);
  }

  document.addEventListener('keydown', (e) => {
    if (modalOpen()) return;
    const command = accelerators.get(e.key);
    if (command !== undefined && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      closeMenu();
      sendCommand(command);
      return;
    }
    if (e.altKey && !e.ctrlKey) {
      const menu = menus.find((m) => m.key === e.key.toLowerCase());
      if (menu) {
        e.preventDefault();
        showMenu(menu, true);
      }
    }
  });
  document.addEventListener('click', (e) => {
    if (openMenu && !openMenu.title.parentNode.contains(e.target)) closeMenu();
  });

  function setTitle(title) {
    document.title = title;
    byId('vemo-title').textContent = title;
  }

  function setCommandsClosed(closed) {
    commandsClosed = closed;
    if (closed) closeMenu();
    for (const button of document.querySelectorAll('#vemo-menubar > div > button, #vemo-buttons button')) {
      button.disabled = closed;
    }
  }

  // The client's size in the program's pixels, whatever the zoom draws it at.
  let clientSize = null;

  function canvasHeight() {
    return clientSize.height;
  }

  function addPushButton(id, label, help, left, bottom, right, top) {
    const button = document.createElement('button');
    const m = mnemonic(label);
    button.textContent = m.text;
    button.title = help;
    button.setAttribute('aria-description', help);
    button.id = 'vemo-button-' + id;
    const height = canvasHeight();
    Object.assign(button.style, {
      left: left + 'px', top: (height - top) + 'px', width: (right - left) + 'px', height: (top - bottom) + 'px',
    });
    button.addEventListener('click', () => sendCommand(id));
    byId('vemo-buttons').append(button);
  }

  // The painted texts, for a screen reader: the parameters, the status lines (a live
  // region, read out when they change), the help bar.
  function setReadable(where, lines) {
    const element = byId(where);
    const text = lines.join('\n');
    if (element.dataset.text === text) return;
    element.dataset.text = text;
    element.replaceChildren(...lines.map((line) => Object.assign(document.createElement('p'), { textContent: line })));
  }

  // --- drawing --------------------------------------------------------------------------

  // The desktop's: DejaVu Sans Mono at the program's 10 points, which Qt's font engine
  // draws 13 pixels high at 96 dots an inch. The page brings its own copy of the font
  // (fonts-dejavu-core's), so that its texts are drawn alike on any machine.
  const Font = '"DejaVu Sans Mono", monospace';
  const FontFile = 'DejaVuSansMono.ttf';
  const FontPixels = 13;
  // The controls' font, as vemo.css gives it to the dialogs' items, at the same size.
  const DialogFont = '"DejaVu Sans", sans-serif';
  const DialogFontPixels = 13;
  // DejaVu Sans's average character width in ems, which Qt reads from the font's OS/2
  // table (xAvgCharWidth 1038 of 2048 units) and a canvas cannot.
  const DialogAverageEm = 1038 / 2048;
  const contexts = new Map();

  function context(canvas) {
    const element = byId(canvas);
    let ctx = contexts.get(element);
    if (!ctx) {
      ctx = element.getContext('2d');
      contexts.set(element, ctx);
    }
    return ctx;
  }

  // Characters `width` pixels apart, whatever the font's own advance: the program lays
  // its texts out by whole character boxes, as the desktop's hinted font draws them.
  function useFont(ctx, pixels, width) {
    ctx.font = pixels + 'px ' + Font;
    ctx.letterSpacing = '0px';
    const advance = ctx.measureText('x').width;
    ctx.letterSpacing = (width - advance) + 'px';
  }

  function advanceOf(ctx, pixels) {
    ctx.font = pixels + 'px ' + Font;
    ctx.letterSpacing = '0px';
    return Math.max(1, Math.round(ctx.measureText('x').width));
  }

  // The default character box, as the desktop's: 1.62 characters wide (the program
  // draws its characters a box's width / 1.62 apart), a line of the font high.
  function charBox() {
    const ctx = byId('vemo-canvas').getContext('2d');
    const width = advanceOf(ctx, FontPixels);
    const metrics = ctx.measureText('x');
    const height = Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
    return { width: Math.ceil(width * 1.62), height: height };
  }

  // The dialogs' units in pixels, from the font of their controls as the desktop takes
  // them: a quarter of its average character's width, an eighth of its height.
  function dialogUnits() {
    const ctx = document.createElement('canvas').getContext('2d');
    ctx.font = DialogFontPixels + 'px ' + DialogFont;
    const metrics = ctx.measureText('x');
    const height = Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
    return { x: Math.round(DialogAverageEm * DialogFontPixels) / 4, y: height / 8 };
  }

  // The page's copy of the program's font, loaded before the program starts and measures
  // its character box; without it (a file missing), the machine's, as before.
  function loadFont() {
    addRunDependency('vemo-font');
    new FontFace('DejaVu Sans Mono', 'url(' + FontFile + ')').load()
      .then((face) => document.fonts.add(face))
      .catch((error) => console.error(FontFile + ' : ' + error))
      .finally(() => removeRunDependency('vemo-font'));
  }

  function setFont(canvas, width) {
    const ctx = context(canvas);
    let pixels = FontPixels;
    while (width > 0 && pixels > 1 && advanceOf(ctx, pixels) > width) --pixels;
    useFont(ctx, pixels, width > 0 ? width : advanceOf(ctx, pixels));
  }

  // --- message boxes and dialogs ----------------------------------------------------------

  // The answers' buttons of each set, in order, and the answer of Escape.
  const ButtonSets = {
    0: [[[1, 'OK']], 1], 1: [[[1, 'OK'], [2, 'Annuler']], 2], 4: [[[6, 'Oui'], [7, 'Non']], 7], 6: [[[2, 'Annuler']], 2],
  };
  const IconNames = { 0x10: 'question', 0x20: 'avertissement', 0x30: 'information', 0x40: 'erreur' };

  function messageBox(text, title, buttons, icon, second) {
    const box = document.createElement('dialog');
    box.className = 'vemo-message';
    box.setAttribute('role', 'alertdialog');
    const heading = Object.assign(document.createElement('h2'), { textContent: title });
    heading.id = 'vemo-message-title';
    const body = document.createElement('p');
    body.id = 'vemo-message-text';
    body.textContent = text;
    box.setAttribute('aria-labelledby', heading.id);
    box.setAttribute('aria-describedby', body.id);
    if (IconNames[icon]) box.dataset.icon = IconNames[icon];
    const row = document.createElement('div');
    row.className = 'vemo-answers';
    const set = ButtonSets[buttons] || ButtonSets[0];
    const answer = (id) => {
      box.close();
      box.remove();
      post({ kind: 3, id: id });
    };
    const made = set[0].map(([id, label]) => {
      const button = Object.assign(document.createElement('button'), { textContent: label });
      button.dataset.answer = id;
      button.addEventListener('click', () => answer(id));
      row.append(button);
      return button;
    });
    box.addEventListener('cancel', (e) => {
      e.preventDefault();
      answer(set[1]);
    });
    box.append(heading, body, row);
    document.body.append(box);
    box.showModal();
    made[second && made.length > 1 ? 1 : 0].focus();
  }

  // The dialog being built, and the running ones, innermost last.
  const dialogs = [];

  function dialogBegin(title, width, height) {
    const box = document.createElement('dialog');
    box.className = 'vemo-dialog';
    const heading = Object.assign(document.createElement('h2'), { textContent: title });
    const client = document.createElement('div');
    client.className = 'vemo-dialog-client';
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    box.append(heading, client);
    box.setAttribute('aria-label', title);
    box.addEventListener('cancel', (e) => {
      e.preventDefault();
      post({ kind: 4, id: 2 });
    });
    dialogs.push({ box: box, client: client, height: height, heading: heading });
  }

  function top() {
    return dialogs[dialogs.length - 1];
  }

  function itemElement(id) {
    return top().box.querySelector('[data-item="' + id + '"]');
  }

  // Item kinds in the order of ItemClass.
  function dialogItem(kind, id, text, left, bottom, width, height, style) {
    const d = top();
    const m = mnemonic(text);
    let element;
    let place = null;
    switch (kind) {
      case 0:
        element = Object.assign(document.createElement('button'), { textContent: m.text });
        element.addEventListener('click', () => post({ kind: 4, id: id }));
        if (style & 2) element.classList.add('vemo-default');
        break;
      case 1: {
        element = document.createElement('label');
        const box = Object.assign(document.createElement('input'), { type: 'checkbox' });
        element.append(box, document.createTextNode(m.text));
        place = box;
        break;
      }
      case 2:
        element = document.createElement('fieldset');
        element.append(Object.assign(document.createElement('legend'), { textContent: m.text }));
        break;
      case 3:
        element = Object.assign(document.createElement('div'), { textContent: m.text });
        if (style & 4) element.style.textAlign = 'center';
        break;
      case 4:
        element = Object.assign(document.createElement('input'), { type: 'text', value: text });
        break;
      case 5:
        element = Object.assign(document.createElement('textarea'), { value: text });
        if (!(style & 16)) element.wrap = 'off';
        break;
      case 6:
        element = document.createElement('select');
        element.size = 4;
        break;
      case 7:
        element = Object.assign(document.createElement('div'), { textContent: '' });
        element.setAttribute('role', 'img');
        element.setAttribute('aria-label', text);
        break;
      default:
        element = document.createElement('div');
        element.className = 'vemo-frame';
    }
    element.dataset.item = id;
    (place || element).dataset.value = id;
    element.classList.add('vemo-item');
    Object.assign(element.style, {
      left: left + 'px', top: (d.height - bottom - height) + 'px', width: width + 'px', height: height + 'px',
    });
    // Entries take their label from the text before them, as a screen reader would read it.
    if (kind === 4 || kind === 5 || kind === 6) {
      const label = Array.from(d.client.querySelectorAll('div.vemo-item')).pop();
      if (label) element.setAttribute('aria-label', label.textContent);
    }
    d.client.append(element);
  }

  // A canvas over the whole client, for the procedures that paint it.
  function dialogCanvas(width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.id = 'vemo-dialog-canvas-' + dialogs.length;
    canvas.className = 'vemo-item';
    Object.assign(canvas.style, { left: '0px', top: '0px' });
    top().client.prepend(canvas);
    top().canvas = canvas;
  }

  function dialogShow() {
    const d = top();
    document.body.append(d.box);
    d.box.showModal();
    const first = d.box.querySelector('.vemo-default') || d.box.querySelector('input, textarea, select, button');
    if (first) first.focus();
  }

  function dialogEnd() {
    const d = dialogs.pop();
    d.box.close();
    d.box.remove();
  }

  function valueElement(id) {
    return top().box.querySelector('[data-value="' + id + '"]');
  }

  function itemText(id) {
    const element = valueElement(id);
    if (!element) return '';
    if (element.tagName === 'INPUT' || element.tagName === 'TEXTAREA') return element.value;
    if (element.tagName === 'SELECT') return '';
    return element.getAttribute('aria-label') || element.textContent;
  }

  function setItemText(id, text) {
    const element = valueElement(id);
    if (!element) return;
    if (element.tagName === 'INPUT' || element.tagName === 'TEXTAREA') element.value = text;
    else if (element.getAttribute('role') === 'img') element.setAttribute('aria-label', text);
    else if (element.tagName === 'LABEL') element.lastChild.textContent = mnemonic(text).text;
    else element.textContent = mnemonic(text).text;
  }

  // --- the progress window -----------------------------------------------------------------

  function progressShow(title, stopLabel) {
    const box = document.createElement('dialog');
    box.id = 'vemo-progress';
    box.setAttribute('aria-label', title);
    const heading = Object.assign(document.createElement('h2'), { textContent: title });
    const line = document.createElement('p');
    line.setAttribute('role', 'status');
    const bar = document.createElement('progress');
    const stop = Object.assign(document.createElement('button'), { textContent: stopLabel });
    stop.addEventListener('click', () => post({ kind: 4, id: 2 }));
    box.addEventListener('cancel', (e) => {
      e.preventDefault();
      post({ kind: 4, id: 2 });
    });
    box.append(heading, line, bar, stop);
    document.body.append(box);
    box.showModal();
    stop.focus();
  }

  function progressUpdate(text, value, maximum) {
    const box = byId('vemo-progress');
    box.querySelector('p').textContent = text;
    const bar = box.querySelector('progress');
    bar.max = Math.max(1, maximum);
    bar.value = value;
  }

  function progressHide() {
    const box = byId('vemo-progress');
    box.close();
    box.remove();
  }

  // --- the network view ----------------------------------------------------------------------

  // The window beside the main one, not modal, laid out as the desktop's: the summary, the
  // neurons' table (its boxes tick a row's input) beside the weight diagram, each
  // scrolling in its part of the window, the note of the last export, a stepped run's bar
  // (vemo_steps.js, after the note), the buttons. Each update writes the summary and the
  // note again and builds the table, the diagram and the buttons afresh; the table and the
  // diagram stay scrolled where they were, the focus where it was.
  let view = null;

  // The neurons' table is one Tab stop, as the desktop's: the current row's box, or its
  // first cell where it has none, alone takes the focus (a roving tabindex); the arrows,
  // Home, End and the page keys move it among the rows, and Space ticks the box as a
  // click does. The current row, kept across the updates, is the neuron chosen, which a
  // stepped run explains; -1 before any.
  let currentRow = -1;
  let chosenRow = -1;

  function neuronTable(box) {
    return box.querySelector('.vemo-view-body > table');
  }

  function neuronRow(element) {
    const row = element.closest('tbody tr');
    return row && row.closest('.vemo-view-body > table') ? row : null;
  }

  function rowStop(row) {
    return row.querySelector('input') || row.cells[0];
  }

  // The row `at` made current, marked, and chosen for the program (ViewRowChosen).
  function setCurrentRow(at) {
    const rows = neuronTable(byId('vemo-view')).tBodies[0].rows;
    currentRow = Math.min(at, rows.length - 1);
    Array.from(rows).forEach((row, k) => {
      rowStop(row).tabIndex = k === Math.max(currentRow, 0) ? 0 : -1;
      if (k === currentRow) row.setAttribute('aria-current', 'true');
      else row.removeAttribute('aria-current');
    });
    if (currentRow !== chosenRow) post({ kind: 23, row: currentRow });
    chosenRow = currentRow;
  }

  function moveToRow(at) {
    setCurrentRow(at);
    if (currentRow >= 0) rowStop(neuronTable(byId('vemo-view')).tBodies[0].rows[currentRow]).focus();
  }

  // The current row follows the focus, a click and the keys in the table.
  function followTable(box) {
    box.addEventListener('focusin', (e) => {
      const row = neuronRow(e.target);
      if (row) setCurrentRow(row.sectionRowIndex);
    });
    box.addEventListener('click', (e) => {
      const row = neuronRow(e.target);
      if (row) moveToRow(row.sectionRowIndex);
    });
    box.addEventListener('keydown', (e) => {
      const row = neuronRow(e.target);
      if (!row || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
      const at = row.sectionRowIndex;
      const last = row.parentNode.rows.length - 1;
      // A page is the rows the table shows, less one kept in sight.
      const page = Math.max(1, Math.floor(neuronTable(box).clientHeight / row.offsetHeight) - 1);
      const moves = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: last, PageDown: at + page, PageUp: at - page };
      const to = moves[e.key];
      if (to === undefined) return;
      e.preventDefault();
      moveToRow(Math.max(0, Math.min(last, to)));
    });
  }

  // The part of the view that has the focus, which an update fills afresh: the table or
  // the diagram's pane, else none.
  function focusedPart(box) {
    if (!box || !box.contains(document.activeElement)) return null;
    if (neuronTable(box).contains(document.activeElement)) return 'table';
    return document.activeElement.closest('.vemo-view-diagram') ? 'diagram' : null;
  }

  // After an update: the table's Tab stop set, the diagram's pane named, and the focus
  // given back to the part that had it.
  function settleParts(box, part) {
    setCurrentRow(currentRow);
    const mirror = byId('vemo-view-diagram-table');
    const pane = box.querySelector('.vemo-view-diagram');
    if (mirror) pane.setAttribute('aria-label', mirror.caption.textContent);
    const rows = neuronTable(box).tBodies[0].rows;
    let again = part === 'diagram' ? pane : null;
    if (part === 'table' && rows.length > 0) again = rowStop(rows[Math.max(currentRow, 0)]);
    if (again) again.focus({ preventScroll: true });
  }

  function viewBegin(summary, diagramWidth, diagramHeight, note, tickColumn) {
    let box = byId('vemo-view');
    const focused = box && box.contains(document.activeElement) ? document.activeElement.dataset.command : null;
    const part = focusedPart(box);
    if (!box) {
      box = document.createElement('dialog');
      box.id = 'vemo-view';
      box.setAttribute('aria-label', 'Réseau de neurones');
      const heading = Object.assign(document.createElement('h2'), { textContent: 'Réseau de neurones' });
      // The summary as the desktop shows it, over the whole width; a screen reader reads it
      // as the table's caption.
      const shown = document.createElement('div');
      shown.className = 'vemo-view-summary';
      shown.setAttribute('aria-hidden', 'true');
      const body = document.createElement('div');
      body.className = 'vemo-view-body';
      const line = document.createElement('p');
      line.className = 'vemo-view-note';
      line.setAttribute('role', 'status');
      const buttons = document.createElement('div');
      buttons.className = 'vemo-view-buttons';
      const close = Object.assign(document.createElement('button'), { textContent: 'Fermer' });
      close.className = 'vemo-view-close';
      close.addEventListener('click', closeView);
      box.addEventListener('keydown', (e) => {
        if (e.key === 'Escape') closeView();
      });
      box.append(heading, shown, body, line, buttons, close);
      followTable(box);
      document.body.append(box);
      box.show();
    }
    const body = box.querySelector('.vemo-view-body');
    const scrolled = Array.from(body.children, (part) => [part.scrollLeft, part.scrollTop]);
    const table = document.createElement('table');
    table.append(document.createElement('caption'), document.createElement('thead'), document.createElement('tbody'));
    table.caption.textContent = summary;
    box.querySelector('.vemo-view-summary').textContent = summary;
    table.tHead.insertRow();
    const diagram = document.createElement('canvas');
    diagram.id = 'vemo-view-diagram';
    diagram.width = diagramWidth;
    diagram.height = diagramHeight;
    diagram.setAttribute('role', 'img');
    diagram.setAttribute('aria-label', 'Diagramme des poids');
    contexts.delete(byId('vemo-view-diagram'));
    // A Tab stop whose arrows scroll it, named, as the desktop's diagram is for a screen
    // reader, by the caption of its table (settleParts).
    const pane = document.createElement('div');
    pane.className = 'vemo-view-diagram';
    pane.tabIndex = 0;
    pane.setAttribute('role', 'region');
    pane.append(diagram);
    body.replaceChildren(table, pane);
    box.querySelector('.vemo-view-note').textContent = note;
    const buttons = box.querySelector('.vemo-view-body ~ .vemo-view-buttons');
    buttons.replaceChildren();
    view = { table, buttons, row: null, tickColumn, focused, part, scrolled };
  }

  function viewHeader(text, right) {
    const cell = document.createElement('th');
    cell.textContent = text;
    if (right) cell.style.textAlign = 'right';
    view.table.tHead.rows[0].append(cell);
  }

  function viewRow(tick) {
    view.row = view.table.tBodies[0].insertRow();
    view.row.dataset.tick = tick;
  }

  function viewCell(text) {
    const row = view.row;
    const cell = row.insertCell();
    const column = row.cells.length - 1;
    const header = view.table.tHead.rows[0].cells[column];
    if (header && header.style.textAlign === 'right') cell.style.textAlign = 'right';
    cell.textContent = text;
    if (Number(row.dataset.tick) >= 0 && column === view.tickColumn) {
      const index = row.sectionRowIndex;
      const box = Object.assign(document.createElement('input'), { type: 'checkbox' });
      box.checked = row.dataset.tick === '1';
      box.setAttribute('aria-label', 'entrée de ' + row.cells[0].textContent);
      box.addEventListener('change', () => post({ kind: 6, row: index, on: box.checked ? 1 : 0 }));
      cell.prepend(box);
    }
  }

  function viewButton(id, label, enabled) {
    const m = mnemonic(label);
    const button = Object.assign(document.createElement('button'), { textContent: m.text, disabled: !enabled });
    button.dataset.command = id;
    button.addEventListener('click', () => post({ kind: 5, id: id }));
    view.buttons.append(button);
  }

  // The button, the table or the diagram that had the focus before the update has it
  // again, and the table and the diagram, filled, are scrolled as they were.
  function viewEnd() {
    const box = byId('vemo-view');
    const parts = box.querySelector('.vemo-view-body').children;
    view.scrolled.forEach(([left, top], k) => {
      if (parts[k]) Object.assign(parts[k], { scrollLeft: left, scrollTop: top });
    });
    settleParts(box, view.part);
    const again = view.focused ? view.buttons.querySelector('[data-command="' + view.focused + '"]') : null;
    if (again) again.focus();
    view = null;
  }

  function closeView() {
    const box = byId('vemo-view');
    if (!box) return;
    box.remove();
    post({ kind: 7 });
  }

  // --- help -------------------------------------------------------------------------------

  // The help library (an HTML document) in a window beside the main one, not modal; its
  // links between sections scroll it, Escape or "Fermer" closes it.
  function showHelp(title, html) {
    closeHelp();
    const box = document.createElement('dialog');
    box.id = 'vemo-help';
    box.setAttribute('aria-label', title);
    const heading = Object.assign(document.createElement('h2'), { textContent: title });
    const article = document.createElement('article');
    article.append(...new DOMParser().parseFromString(html, 'text/html').body.childNodes);
    article.addEventListener('click', (e) => {
      const link = e.target.closest('a[href^="#"]');
      if (!link) return;
      e.preventDefault();
      const name = link.getAttribute('href').slice(1);
      const target = article.querySelector('[name="' + CSS.escape(name) + '"], [id="' + CSS.escape(name) + '"]');
      if (target) target.scrollIntoView();
    });
    const close = Object.assign(document.createElement('button'), { textContent: 'Fermer' });
    close.addEventListener('click', closeHelp);
    box.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') closeHelp();
    });
    box.append(heading, article, close);
    document.body.append(box);
    box.show();
    close.focus();
  }

  function closeHelp() {
    const box = byId('vemo-help');
    if (box) box.remove();
  }

  // --- files -------------------------------------------------------------------------------

  // Writes what the program changed under Home to IndexedDB, one write at a time.
  function persist() {
    if (!VemoStorage.owns()) return;
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, (error) => {
      VemoStorage.written(error);
      persisting = false;
      if (persistAgain) {
        persistAgain = false;
        persist();
      }
    });
  }

  // Offers the file `path` of the page's file system for download.
  function download(path) {
    const bytes = FS.readFile(path);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = path.split('/').pop();
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // The user's themes folder, which the program names at its start.
  let userFolder = '';

  function setUserFolder(folder) {
    userFolder = folder;
  }

  function note(text) {
    byId('vemo-files-note').textContent = text;
  }

  // Copies the files the user brought into the themes folder, never over a file there:
  // the program converts and loads them as any theme (F5).
  async function bring(files) {
    const kept = [];
    const refused = [];
    for (const file of files) {
      const path = userFolder + '/' + file.name;
      if (file.name.startsWith('.') || FS.analyzePath(path).exists) {
        refused.push(file.name);
        continue;
      }
      FS.mkdirTree(userFolder);
      FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
      kept.push(file.name);
    }
    persist();
    const parts = [];
    if (kept.length > 0) parts.push('Importés dans ' + userFolder + ' : ' + kept.join(', ') + '.');
    if (refused.length > 0) parts.push('Déjà présents, non importés : ' + refused.join(', ') + '.');
    note(parts.join(' '));
  }

  // The files of the themes folder, each a button that downloads it.
  function offerDownloads() {
    const box = document.createElement('dialog');
    box.className = 'vemo-downloads';
    const heading = Object.assign(document.createElement('h2'), { textContent: 'Télécharger un fichier' });
    box.setAttribute('aria-label', heading.textContent);
    const list = document.createElement('ul');
    const names = FS.analyzePath(userFolder).exists ? FS.readdir(userFolder) : [];
    for (const name of names.sort()) {
      const path = userFolder + '/' + name;
      if (name.startsWith('.') || !FS.isFile(FS.stat(path).mode)) continue;
      const button = Object.assign(document.createElement('button'), { textContent: name });
      button.dataset.file = name;
      button.addEventListener('click', () => download(path));
      list.append(Object.assign(document.createElement('li'), {}));
      list.lastChild.append(button);
    }
    const close = Object.assign(document.createElement('button'), { textContent: 'Fermer' });
    close.addEventListener('click', () => box.close());
    box.addEventListener('close', () => box.remove());
    box.append(heading, list, close);
    document.body.append(box);
    box.showModal();
  }

  function start() {
    const canvas = byId('vemo-canvas');
    clientSize = { width: canvas.width, height: canvas.height };
    canvas.addEventListener('mousemove', (e) => {
      const r = canvas.getBoundingClientRect();
      const x = Math.floor(((e.clientX - r.left) * clientSize.width) / r.width);
      const y = clientSize.height - 1 - Math.floor(((e.clientY - r.top) * clientSize.height) / r.height);
      post({ kind: 2, x: x, y: y });
    });
    canvas.addEventListener('mouseleave', () => post({ kind: 2, x: -1, y: -1 }));
    const chooser = byId('vemo-import-files');
    byId('vemo-import').addEventListener('click', () => chooser.click());
    chooser.addEventListener('change', () => {
      bring(Array.from(chooser.files));
      chooser.value = '';
    });
    byId('vemo-download').addEventListener('click', offerDownloads);
    document.addEventListener('dragover', (e) => e.preventDefault());
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      if (!modalOpen()) bring(Array.from(e.dataTransfer.files));
    });
  }

  return {
    Home, page, post, nextEvent, pollEvent, yieldToPage, field, progressShow, progressUpdate, progressHide, addPullDown, addMenuItem, setItemEnabled, addAccelerator, setTitle,
    setCommandsClosed, addPushButton, setReadable, context, charBox, dialogUnits, setFont, messageBox, dialogBegin,
    dialogItem, dialogCanvas, dialogShow, dialogEnd, itemElement, valueElement, itemText, setItemText, persist,
    download, start, loadFont, canvasHeight, setUserFolder, bring, showHelp, closeHelp, viewBegin, viewHeader, viewRow,
    viewCell, viewButton, viewEnd,
    setPending(text) {
      pendingText = text;
      return lengthBytesUTF8(text);
    },
    takePending(out, size) {
      stringToUTF8(pendingText, out, size);
    },
  };
})();

// The module emscripten's glue starts: the user's folder mounted from IndexedDB and read
// back before the program starts, by the one tab that owns it (vemo_storage.js), and the
// program's font loaded.
var Module = {
  canvas: document.getElementById('vemo-canvas'),
  preRun: [() => VemoStorage.open(VemoPage.Home), () => VemoPage.loadFont()],
  onRuntimeInitialized: () => VemoPage.start(),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
