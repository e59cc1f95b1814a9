// The network view's bar of a stepped run (view_steps.cpp): its buttons, the speed, the
// pause after each example, the error plot and the explanation of the neuron chosen in the
// table (vemo_page.js), kept across the view's updates so that the focus stays where it
// was; and the play timer.
'use strict';

var VemoSteps = (function () {
  const PlayTick = 20;
  const ViewCommand = 5;
  let bar = null;
  let timer = null;
  let interval = -1;
  // A tick waits in the queue until the program has played it and updated the view.
  let tickWaiting = false;
  let built = [];
  let next = 0;

  function byId(id) {
    return document.getElementById(id);
  }

  function label(text) {
    return text.replace('~', '');
  }

  function labelled(text, control) {
    const holder = document.createElement('label');
    holder.append(text, control);
    return holder;
  }

  // The bar, made once for each view window.
  function make(box) {
    bar = document.createElement('section');
    bar.className = 'vemo-steps';
    bar.setAttribute('aria-label', 'apprentissage pas à pas');
    const buttons = document.createElement('div');
    buttons.className = 'vemo-view-buttons';
    const speed = Object.assign(document.createElement('input'), { type: 'range', min: 0, step: 1 });
    speed.id = 'vemo-steps-speed';
    speed.addEventListener('input', () => VemoPage.post({ kind: 21, level: Number(speed.value) }));
    const speedText = document.createElement('span');
    speedText.id = 'vemo-steps-speed-text';
    const pause = Object.assign(document.createElement('input'), { type: 'checkbox' });
    pause.id = 'vemo-steps-pause';
    pause.addEventListener('change', () => VemoPage.post({ kind: 22, on: pause.checked ? 1 : 0 }));
    const plot = document.createElement('canvas');
    plot.id = 'vemo-steps-plot';
    plot.width = 280;
    plot.height = 110;
    plot.setAttribute('role', 'img');
    plot.setAttribute('aria-label', "erreur de l'exemple");
    plot.setAttribute('aria-description',
        "courbe de l'erreur sommée de l'exemple après chacune de ses propagations, la dernière à droite");
    const explanation = Object.assign(document.createElement('textarea'), { readOnly: true, rows: 7 });
    explanation.id = 'vemo-steps-explanation';
    const controls = document.createElement('div');
    controls.className = 'vemo-steps-controls';
    const speedRow = document.createElement('div');
    speedRow.append(labelled('Vitesse : ', speed), ' ', speedText);
    controls.append(buttons, speedRow, labelled(pause, 'Pause à la fin de chaque exemple'));
    const row = document.createElement('div');
    row.className = 'vemo-steps-row';
    row.append(controls, plot);
    bar.append(row, labelled('Calcul du neurone choisi dans le tableau :', explanation));
    // Under the table and the diagram, as on the desktop, after the export's note.
    box.querySelector('.vemo-view-note').after(bar);
    built = [];
    // Space, in the view, sends the bar's first command, one propagation, as on the
    // desktop, from the table's boxes too; save in the bar's own fields.
    const viewsSpace = (e) => e.target.matches('button, .vemo-view-body > table input');
    box.addEventListener('keydown', (e) => {
      if (bar.hidden || e.key !== ' ' || e.ctrlKey || e.altKey || e.metaKey) return;
      if (e.target.matches('input, textarea, select') && !viewsSpace(e)) return;
      e.preventDefault();
      const first = bar.querySelector('.vemo-view-buttons button');
      if (first) VemoPage.post({ kind: ViewCommand, id: Number(first.dataset.command) });
    });
    box.addEventListener('keyup', (e) => {
      if (!bar.hidden && e.key === ' ' && viewsSpace(e)) e.preventDefault();
    });
  }

  function begin(levels, speed, speedText, pauses) {
    const box = byId('vemo-view');
    if (!bar || !box.contains(bar)) make(box);
    bar.hidden = false;
    const slider = byId('vemo-steps-speed');
    slider.max = levels - 1;
    slider.value = speed;
    slider.setAttribute('aria-valuetext', speedText);
    byId('vemo-steps-speed-text').textContent = speedText;
    byId('vemo-steps-pause').checked = pauses;
    next = 0;
  }

  // The bar's buttons, the same ones each time: only their labels change ("Lecture",
  // "Pause"), so the one focused keeps the focus.
  function button(id, text) {
    const at = next++;
    let push = built[at];
    if (!push) {
      push = document.createElement('button');
      push.addEventListener('click', () => VemoPage.post({ kind: ViewCommand, id: Number(push.dataset.command) }));
      bar.querySelector('.vemo-view-buttons').append(push);
      built[at] = push;
    }
    push.dataset.command = id;
    push.textContent = label(text);
  }

  function explanation(text) {
    const shown = byId('vemo-steps-explanation');
    if (shown && shown.value !== text) shown.value = text;
  }

  function end(playInterval) {
    play(playInterval);
  }

  // The timer of the play: a tick every `every` milliseconds, none when it is -1.
  function play(every) {
    tickWaiting = false;
    if (every === interval && (timer !== null) === (every >= 0)) return;
    stop();
    interval = every;
    if (every < 0) return;
    timer = setInterval(() => {
      if (!byId('vemo-view') || bar.hidden) {
        stop();
      } else if (!tickWaiting) {
        tickWaiting = true;
        VemoPage.post({ kind: PlayTick });
      }
    }, every);
  }

  function stop() {
    if (timer !== null) clearInterval(timer);
    timer = null;
    interval = -1;
  }

  function hide() {
    stop();
    if (bar) bar.hidden = true;
  }

  return { begin, button, explanation, end, hide };
})();
