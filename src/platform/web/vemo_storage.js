// The page's hold on the browser's storage: one tab of the site at a time owns the
// user's folder in IndexedDB, and a write of it lands whole or not at all, said when it fails.
'use strict';

var VemoStorage = (function () {
  // The lock of the origin's storage: IDBFS keeps the folder in a database named after
  // its mount point, one for every page of the origin, whatever its path.
  const LockName = 'vemo-home';
  let owned = false;

  function say(text) {
    const line = document.getElementById('vemo-storage');
    line.textContent = text;
    line.hidden = text === '';
  }

  function reason(error) {
    return String((error && (error.message || error.name)) || error);
  }

  // emscripten's write of the folder gives up at the first request that fails but lets
  // the transaction commit what the others put, leaving some files new and others old,
  // and never answers when the transaction aborts by itself (a disk too full for its
  // commit). This one aborts the transaction at the first failure and answers once, when
  // the transaction has committed everything or aborted everything.
  function writeWhole(src, dst, callback) {
    const changed = (path) =>
      !dst.entries[path] || dst.entries[path].timestamp.getTime() !== src.entries[path].timestamp.getTime();
    const create = Object.keys(src.entries).filter(changed).sort();
    const remove = Object.keys(dst.entries).filter((path) => !src.entries[path]).sort().reverse();
    if (create.length + remove.length === 0) return callback(null);
    let transaction;
    try {
      transaction = dst.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (error) {
      return callback(error);
    }
    let failure = null;
    const fail = (error) => {
      if (failure) return;
      failure = error;
      transaction.abort();
    };
    // A request that fails, left to itself, aborts the transaction.
    transaction.onerror = (e) => {
      failure = failure || e.target.error;
    };
    transaction.onabort = () => callback(failure || transaction.error || new Error('transaction abandonnée'));
    transaction.oncomplete = () => callback(null);
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    try {
      for (const path of create) {
        if (failure) return;
        IDBFS.loadLocalEntry(path, (error, entry) => (error ? fail(error) : store.put(entry, path)));
      }
      for (const path of remove) store.delete(path);
    } catch (error) {
      fail(error);
    }
    return undefined;
  }

  // A folder that could not be read back would be written over what IndexedDB holds,
  // deleting it: the program then does not start.
  function mount(home) {
    const reconcile = IDBFS.reconcile;
    IDBFS.reconcile = (src, dst, callback) =>
      dst.type === 'remote' ? writeWhole(src, dst, callback) : reconcile(src, dst, callback);
    FS.mkdirTree(home);
    FS.mount(IDBFS, {}, home);
    FS.syncfs(true, (error) => {
      if (error) {
        console.error('IndexedDB :', error);
        say('La lecture de vos fichiers dans le stockage du navigateur (IndexedDB) a échoué (' + reason(error) +
            ') : Vemo ne démarre pas, pour n\'en perdre aucun. Rechargez la page.');
        return;
      }
      owned = true;
      removeRunDependency('vemo-home');
    });
  }

  // Before the program starts: each tab writes its whole copy of the folder, deleting
  // what only another tab made, so a tab that finds the folder held by another neither
  // reads nor writes it, nor starts the program, and says why. The lock is held until
  // the tab closes. A page outside a secure context (plain http to another machine) has
  // no locks: it owns the folder as before.
  function open(home) {
    addRunDependency('vemo-home');
    if (!navigator.locks) {
      mount(home);
      return;
    }
    navigator.locks.request(LockName, { ifAvailable: true }, (lock) => {
      if (!lock) {
        for (const button of document.querySelectorAll('#vemo-files button')) button.disabled = true;
        say('Vemo est déjà ouvert depuis ce site dans un autre onglet ou une autre fenêtre de ce ' +
            'navigateur : cette page ne lit ni n\'écrit vos fichiers, pour que l\'autre n\'en perde aucun. ' +
            'Fermez cet autre onglet ou cette autre fenêtre, puis rechargez cette page.');
        return undefined;
      }
      mount(home);
      return new Promise(() => {});
    });
  }

  // What the last write of the folder gave: a failure is said until a write succeeds;
  // the page writes again after the next event, all that changed since the last success.
  function written(error) {
    if (!error) {
      say('');
      return;
    }
    console.error('IndexedDB :', error);
    say('L\'enregistrement de vos fichiers dans le stockage du navigateur (IndexedDB) a échoué (' +
        reason(error) + ') : aucun n\'y a changé. Ils sont toujours dans la page : ' +
        'gardez-en une copie avec « Télécharger un fichier… » avant de la fermer. Vemo réessaie ' +
        'après chacune de vos actions.');
  }

  return { LockName, open, written, owns: () => owned };
})();
