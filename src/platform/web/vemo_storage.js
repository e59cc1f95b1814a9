// The page's hold on the browser's storage: one tab of the site at a time owns the
// user's folder in IndexedDB, and a write of it lands whole or not at all, said when it fails.
'use strict';

var VemoStorage = (function () {
  // The lock of the origin's storage: IDBFS keeps the folder in a database named after
  // its mount point, one for every page of the origin, whatever its path.
  const LockName = 'vemo-home';
  // Without Web Locks (a page outside a secure context), the lease: an entry of the
  // origin's localStorage naming the owning tab and when it last renewed it, and a channel
  // where the owner answers a claim at once, even while the browser slows its timers in
  // the background.
  const LeaseName = 'vemo-home-lease';
  // In milliseconds: the owner renews its lease every `beat`; a lease left `stale` without
  // renewal is a closed or crashed tab's, which a new tab may claim; the claim holds when,
  // `confirm` after it, no owner has answered and the lease still names the claimant. The
  // tests change them before the page's scripts run.
  const Lease = Object.assign({ beat: 3000, stale: 10000, confirm: 1000 }, window.vemoLeaseTimes);
  // This tab's name in the lease: random, as crypto.randomUUID needs a secure context.
  const me = Array.from(crypto.getRandomValues(new Uint32Array(4)), (n) => n.toString(36)).join('-');
  let owned = false;
  let leased = false;
  let channel = null;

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

  function refuse() {
    if (channel) channel.close();
    for (const button of document.querySelectorAll('#vemo-files button')) button.disabled = true;
    say('Vemo est déjà ouvert depuis ce site dans un autre onglet ou une autre fenêtre de ce ' +
        'navigateur : cette page ne lit ni n\'écrit vos fichiers, pour que l\'autre n\'en perde aucun. ' +
        'Fermez cet autre onglet ou cette autre fenêtre, puis rechargez cette page.' +
        (leased ? ' S\'il s\'est fermé sans le dire (le navigateur a planté), rechargez-la dans ' +
                  Math.ceil(Lease.stale / 1000) + ' secondes.' : ''));
  }

  function lease() {
    try {
      return JSON.parse(localStorage.getItem(LeaseName)) || null;
    } catch (error) {
      return null;
    }
  }

  function setLease(claim) {
    localStorage.setItem(LeaseName, JSON.stringify({ owner: me, time: Date.now(), claim }));
  }

  // The owner keeps its lease while the entry names it or has gone (storage cleared); one
  // naming another tab means this tab was judged gone (frozen, or its answer came too
  // late) and the folder taken: it writes no more, and says so.
  function renew() {
    const now = lease();
    if (now && now.owner !== me) {
      owned = false;
      clearInterval(renew.timer);
      console.error('IndexedDB : bail pris par', now.owner);
      say('Un autre onglet ou une autre fenêtre de ce navigateur a pris vos fichiers : cette page ' +
          'ne les écrit plus. Ce que vous y avez fait depuis son dernier enregistrement n\'est que dans ' +
          'cette page : gardez-en une copie avec « Télécharger un fichier… », puis fermez-la.');
      return false;
    }
    setLease(false);
    return true;
  }

  // A claimant's message: the owner answers while the lease names it or is a claim not
  // yet confirmed; an owner woken long after a claim that has since held has lost.
  function heard(message) {
    if (message.claim === undefined || !owned) return;
    const now = lease();
    if (now && now.owner !== me && !now.claim) {
      renew();
      return;
    }
    setLease(false);
    channel.postMessage({ held: me });
  }

  function claim(home) {
    leased = true;
    channel = new BroadcastChannel(LeaseName);
    const now = lease();
    if (now && Date.now() - now.time < Lease.stale) {
      refuse();
      return;
    }
    const confirm = setTimeout(() => {
      const after = lease();
      if (!after || after.owner !== me) {
        refuse();
        return;
      }
      setLease(false);
      channel.onmessage = (e) => heard(e.data);
      renew.timer = setInterval(renew, Lease.beat);
      addEventListener('pagehide', () => {
        if (lease()?.owner === me) localStorage.removeItem(LeaseName);
      });
      // Back from the browser's cache of pages, the lease let go on leaving: claimed anew.
      addEventListener('pageshow', (e) => {
        if (e.persisted) location.reload();
      });
      mount(home);
    }, Lease.confirm);
    channel.onmessage = (e) => {
      if (e.data.held === undefined) return;
      clearTimeout(confirm);
      refuse();
    };
    setLease(true);
    channel.postMessage({ claim: me });
  }

  // Before the program starts: each tab writes its whole copy of the folder, deleting
  // what only another tab made, so a tab that finds the folder held by another neither
  // reads nor writes it, nor starts the program, and says why. The lock is held until
  // the tab closes, the lease until it closes or stops answering.
  function open(home) {
    addRunDependency('vemo-home');
    if (!navigator.locks) {
      claim(home);
      return;
    }
    navigator.locks.request(LockName, { ifAvailable: true }, (lock) => {
      if (!lock) {
        refuse();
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
      // A write begun before the folder was taken leaves the note that says so.
      if (owned) say('');
      return;
    }
    console.error('IndexedDB :', error);
    say('L\'enregistrement de vos fichiers dans le stockage du navigateur (IndexedDB) a échoué (' +
        reason(error) + ') : aucun n\'y a changé. Ils sont toujours dans la page : ' +
        'gardez-en une copie avec « Télécharger un fichier… » avant de la fermer. Vemo réessaie ' +
        'après chacune de vos actions.');
  }

  // Whether this tab may write the folder now; under a lease, checked and renewed first.
  function owns() {
    return owned && (!leased || renew());
  }

  return { LockName, LeaseName, open, written, owns };
})();
