// The page's side of the browser build, run before the game's own code.
//
// What the page offers (the browser tests read it):
//   ?script=NAME  fetch NAME (same origin only) and play it as the game's
//                 input script (--script); &arg=X (repeatable) adds host
//                 options; &fresh=1 empties the data folder first (script
//                 runs only); &lang=xx picks the game's language;
//                 &renderer=software|opengles2 picks the renderer (a script
//                 run draws in software, as the desktop's headless run does;
//                 play draws with WebGL).
//   window.qzLines     every line of the game's standard output
//   window.qzState     "loading", "running" (first frame drawn), "exited"
//   window.qzExitCode  the exit code once exited
//   window.qzDataDir   the data folder, "/data"
//   window.qzReadFile(path)  a file of the game's file system, or null
//   window.qzSynced    a promise resolved once the latest copy of the data
//                      folder into the page's database has finished
//   window.qzLoaded    { bytes, total }: what the loading screen counts
//                      (index.wasm and index.data together)
//   window.qzHandedOver  true once a newer tab took the game over
//   window.qzOffline   a promise resolved once the service worker keeps
//                      this build's files (offline play; a script run
//                      registers no worker unless &keep=1)
//   window.qzFirstFrameAt  performance.now() of the first drawn frame
//   window.qzMenuAt    performance.now() of the first frame of the main
//                      menu once its fade is over (unset until then)
//
// The player's data lives in /data, an IndexedDB-backed folder: it is read in
// before the game starts, and copied out after every completed store write
// and whenever the page is hidden or left. One copy runs at a time; requests
// made meanwhile are served by one more copy after it. A copy goes out as one
// database transaction, so a reload or a closed tab at any moment finds every
// store as it was before a write or after it.

// SDL's audio asks the page to resume its audio context at the first gesture
// (browsers start it suspended); this emscripten has no helper for it.
var autoResumeAudioContext = function (context, elements) {
  if (!elements) {
    elements = [document, document.getElementById("canvas")];
  }
  // iOS lets audio start only from the end of a touch.
  ["keydown", "mousedown", "touchstart", "touchend"].forEach(function (type) {
    elements.forEach(function (element) {
      if (element) {
        element.addEventListener(type, function () {
          if (context.state === "suspended") {
            context.resume();
          }
        }, { once: true });
      }
    });
  });
};

(function () {
  var DATA = "/data";
  var SCRIPT = "/qz-input.script";
  var params = new URLSearchParams(location.search);

  var LOCK = "bridgeline-data";
  window.qzLines = [];
  window.qzHandedOver = false;
  window.qzDataDir = DATA;
  window.qzState = "loading";
  window.qzExitCode = undefined;

  // Game diagnostics are warnings: an error in the console means a fault.
  Module.print = function (text) {
    window.qzLines.push(text);
    console.log(text);
  };
  Module.printErr = function (text) {
    console.warn(text);
  };

  var args = ["--data-dir", DATA];
  params.getAll("arg").forEach(function (arg) { args.push(arg); });
  Module.arguments = args;

  // --- the data folder ---------------------------------------------------
  var loaded = false;
  var syncing = false;
  var again = false;
  var waiters = [];
  var handedOver = false;

  function settle() {
    var done = waiters;
    waiters = [];
    done.forEach(function (resolve) { resolve(); });
  }

  function copyOut() {
    FS.syncfs(false, function (err) {
      if (err) {
        console.warn("The data folder could not be stored: " + err);
      }
      if (again) {
        again = false;
        setTimeout(copyOut, 0);
        return;
      }
      syncing = false;
      settle();
    });
  }

  // Called by the game after each completed write: the copy starts once the
  // running frame has given control back to the page.
  function requestSync() {
    if (!loaded || handedOver) {
      // Never store over what has not been read in yet, nor over what the
      // tab that took the game over has read in.
      return;
    }
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    setTimeout(copyOut, 0);
  }
  Module.qzRequestSync = requestSync;

  Object.defineProperty(window, "qzSynced", {
    get: function () {
      return syncing ? new Promise(function (resolve) { waiters.push(resolve); }) : Promise.resolve();
    }
  });

  document.addEventListener("visibilitychange", function () {
    var hidden = document.visibilityState === "hidden";
    if (window.qzState === "running" && Module._qz_web_page_hidden) {
      Module._qz_web_page_hidden(hidden ? 1 : 0);
    }
    if (hidden) {
      requestSync();
    }
  });
  window.addEventListener("pagehide", requestSync);

  window.qzReadFile = function (path) {
    try {
      return FS.analyzePath(path).exists ? FS.readFile(path) : null;
    } catch (e) {
      return null;
    }
  };

  function emptyFolder(path) {
    FS.readdir(path).forEach(function (name) {
      if (name === "." || name === "..") {
        return;
      }
      var full = path + "/" + name;
      if (FS.isDir(FS.stat(full).mode)) {
        emptyFolder(full);
        FS.rmdir(full);
      } else {
        FS.unlink(full);
      }
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // A script run draws as the desktop's headless script run does, in
    // software, so that its shots match the desktop's as its state lines do;
    // &renderer=opengles2 (WebGL, the default of play) or =software chooses.
    // SDL reads its hints from the environment.
    var renderer = params.get("renderer") || (params.get("script") ? "software" : "");
    if (renderer && /^[a-z0-9_]+$/.test(renderer)) {
      ENV.SDL_RENDER_DRIVER = renderer;
    }
    var lang = params.get("lang");
    if (lang && /^[A-Za-z]{2,3}([_-][A-Za-z]{2})?$/.test(lang)) {
      ENV.LANGUAGE = lang;
    }
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency("qz-data");
    folderMounted = true;
    readInWhenReady();
  });

  // The lock and the page's database are asked for as soon as index.js has
  // run, while index.wasm still compiles: emscripten's preRun, where the
  // folder is mounted, waits for the compiled module. Only opening comes
  // early; the files are read into the folder once both are there (the
  // folder's files live in the module's memory).
  var folderMounted = false;
  var lockTaken = false;
  function readInWhenReady() {
    if (folderMounted && lockTaken) {
      readIn();
    }
  }
  Module.preInit = function () {
    if (typeof IDBFS !== "undefined" && IDBFS.getDB) {
      IDBFS.getDB(DATA, function () {});  // kept by IDBFS for the read-in
    }
    takeData();
  };

  // --- one tab at a time: the newest wins ---------------------------------
  // One page at a time on the data, as one program at a time on the
  // desktop: two would each copy their own folder over the other's. The
  // newest page takes the lock from an older one (a phone keeps old tabs
  // alive, and a link often opens the game in a new one). First it asks the
  // holder, on a broadcast channel, to store its data and stop; it waits for
  // the answer a moment (a frozen background tab cannot answer, but it
  // stored its data when it was hidden), then reads in what is stored.
  var channel = typeof BroadcastChannel !== "undefined" ? new BroadcastChannel("bridgeline-tabs") : null;
  var HANDOVER_WAIT_MS = 2000;

  function lockHeld() {
    if (!navigator.locks.query) {
      return Promise.resolve(true);
    }
    return navigator.locks.query().then(function (state) {
      return (state.held || []).some(function (lock) { return lock.name === LOCK; });
    }, function () { return true; });
  }

  function askHolder() {
    if (!channel) {
      return Promise.resolve();
    }
    return new Promise(function (resolve) {
      var id = Math.random().toString(36).slice(2);
      var timer = setTimeout(done, HANDOVER_WAIT_MS);
      function done() {
        clearTimeout(timer);
        channel.removeEventListener("message", answer);
        resolve();
      }
      function answer(event) {
        if (event.data && event.data.type === "stored" && event.data.id === id) {
          done();
        }
      }
      channel.addEventListener("message", answer);
      channel.postMessage({ type: "take", id: id });
    });
  }

  function takeData() {
    if (!navigator.locks || !navigator.locks.request) {
      lockTaken = true;  // a browser without locks runs as is
      readInWhenReady();
      return;
    }
    lockHeld().then(function (held) {
      return held ? askHolder() : undefined;
    }).then(function () {
      navigator.locks.request(LOCK, { steal: true }, function () {
        lockTaken = true;
        readInWhenReady();
        // Held until the page goes, or until a newer one takes it.
        return new Promise(function () {});
      }).catch(function () {
        // Taken by a newer page without asking (it found no channel).
        handOver(null);
      });
    });
  }

  // A newer page takes the game: this one stores its data, stops, and says
  // where the game went; its button takes the game back (a reload, which
  // asks the other page in turn).
  function handOver(id) {
    if (handedOver) {
      if (id && channel) {
        channel.postMessage({ type: "stored", id: id });
      }
      return;
    }
    if (Module.pauseMainLoop && window.qzState === "running") {
      Module.pauseMainLoop();
    }
    if (window.qzState === "running" && Module._qz_web_page_hidden) {
      Module._qz_web_page_hidden(1);  // its sounds stop as a hidden page's do
    }
    requestSync();
    window.qzSynced.then(function () {
      handedOver = true;
      window.qzHandedOver = true;
      if (id && channel) {
        channel.postMessage({ type: "stored", id: id });
      }
      showNotice(2, 3, function () { location.reload(); });
    });
  }

  if (channel) {
    channel.addEventListener("message", function (event) {
      if (event.data && event.data.type === "take") {
        handOver(event.data.id);
      }
    });
  }

  function readIn() {
    FS.syncfs(true, function (err) {
      if (err) {
        // What was read may be part of the stores only: copying it out would
        // replace the stored ones. The game runs, but keeps nothing.
        console.warn("The data folder could not be read in (" + err + "); this session's progress is not kept.");
        removeRunDependency("qz-data");
        return;
      }
      loaded = true;
      // Only a script run starts afresh: a link to the game alone with
      // &fresh=1 must never empty a player's folder.
      if (params.get("fresh") === "1" && params.get("script")) {
        emptyFolder(DATA);
        syncing = true;
        FS.syncfs(false, function () {
          syncing = false;
          settle();
          removeRunDependency("qz-data");
        });
        return;
      }
      removeRunDependency("qz-data");
    });
  }

  // The splash picture the page fetched for its loading screen is the
  // start-up screen's too (index.data leaves it out). Without it the
  // start-up screen shows its white panel alone.
  Module.preRun.push(function () {
    if (!window.qzSplash) {
      return;
    }
    addRunDependency("qz-splash");
    window.qzSplash.then(function (bytes) {
      if (bytes) {
        try {
          FS.mkdirTree("/Resources");
          FS.writeFile("/Resources/Default@2x.png", new Uint8Array(bytes));
        } catch (e) {
          console.warn("The splash picture could not be kept: " + e);
        }
      }
      removeRunDependency("qz-splash");
    });
  });

  Module.preRun.push(function () {
    var script = params.get("script");
    if (script) {
      addRunDependency("qz-script");
      // From this page's own server only: a script drives the game and may
      // write files, so a link must not bring one from elsewhere.
      var from;
      try {
        from = new URL(script, location.href);
      } catch (e) {
        from = null;
      }
      if (!from || from.origin !== location.origin) {
        console.warn("The script " + script + " is not on this page's server.");
        window.qzExitCode = 2;
        window.qzState = "exited";
        return;
      }
      fetch(from.href, { cache: "no-store" }).then(function (response) {
        if (!response.ok) {
          throw new Error(response.status + " " + response.statusText);
        }
        return response.arrayBuffer();
      }).then(function (buffer) {
        FS.writeFile(SCRIPT, new Uint8Array(buffer));
        args.push("--script", SCRIPT);
        removeRunDependency("qz-script");
      }).catch(function (e) {
        console.warn("The script " + script + " could not be read: " + e);
        window.qzExitCode = 2;
        window.qzState = "exited";
      });
    }
  });

  // --- pictures decoded by the browser -------------------------------------
  // The game hands the page the PNG files it will soon need (the shared
  // atlas), and the page has the splash from its first fetch: a worker
  // inflates them with the browser's own zlib (DecompressionStream) and
  // undoes the row filters, off the thread that runs the game, which then
  // takes the pixels instead of decoding the file itself (web/main.cpp). The
  // pixels are the file's exactly, as the game's own decoder gives them;
  // any PNG the worker does not take (another bit depth, a palette,
  // interlacing) or a picture not ready in time is decoded by the game.
  var PICTURE_WORKER = "(" + function () {
    function unfilter(raw, w, h, bpp) {
      var stride = w * bpp;
      if (raw.length < (stride + 1) * h) {
        throw new Error("short picture data");
      }
      var out = new Uint8Array(stride * h);
      for (var y = 0; y < h; y++) {
        var src = y * (stride + 1) + 1;
        var dst = y * stride;
        var prev = dst - stride;
        var filter = raw[src - 1];
        var i, a, b, c, p, pa, pb, pc;
        if (filter === 0 || (filter === 2 && y === 0)) {
          out.set(raw.subarray(src, src + stride), dst);
        } else if (filter === 1 || filter === 3 || filter === 4 || filter === 2) {
          for (i = 0; i < stride; i++) {
            a = i >= bpp ? out[dst + i - bpp] : 0;
            b = y > 0 ? out[prev + i] : 0;
            if (filter === 1) {
              p = a;
            } else if (filter === 2) {
              p = b;
            } else if (filter === 3) {
              p = (a + b) >> 1;
            } else {
              c = y > 0 && i >= bpp ? out[prev + i - bpp] : 0;
              pa = Math.abs(b - c);
              pb = Math.abs(a - c);
              pc = Math.abs(a + b - 2 * c);
              p = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
            }
            out[dst + i] = (raw[src + i] + p) & 255;
          }
        } else {
          throw new Error("bad row filter");
        }
      }
      return out;
    }
    function decode(buffer) {
      var bytes = new Uint8Array(buffer);
      var view = new DataView(buffer);
      var signature = [137, 80, 78, 71, 13, 10, 26, 10];
      for (var i = 0; i < 8; i++) {
        if (bytes[i] !== signature[i]) {
          return Promise.reject(new Error("not a PNG"));
        }
      }
      var pos = 8, w = 0, h = 0, channels = 0, parts = [];
      while (pos + 12 <= bytes.length) {
        var length = view.getUint32(pos);
        var type = String.fromCharCode(bytes[pos + 4], bytes[pos + 5], bytes[pos + 6], bytes[pos + 7]);
        if (pos + 12 + length > bytes.length) {
          return Promise.reject(new Error("cut short"));
        }
        if (type === "IHDR") {
          w = view.getUint32(pos + 8);
          h = view.getUint32(pos + 12);
          var color = bytes[pos + 17];
          if (bytes[pos + 16] !== 8 || (color !== 2 && color !== 6) || bytes[pos + 18] !== 0 ||
              bytes[pos + 19] !== 0 || bytes[pos + 20] !== 0) {
            return Promise.reject(new Error("a kind of PNG left to the game"));
          }
          channels = color === 6 ? 4 : 3;
        } else if (type === "IDAT") {
          parts.push(bytes.subarray(pos + 8, pos + 8 + length));
        } else if (type === "IEND") {
          break;
        }
        pos += 12 + length;
      }
      if (w <= 0 || h <= 0 || channels === 0 || w * h > 16777216 || parts.length === 0) {
        return Promise.reject(new Error("no picture"));
      }
      var stream = new Blob(parts).stream().pipeThrough(new DecompressionStream("deflate"));
      return new Response(stream).arrayBuffer().then(function (raw) {
        return { w: w, h: h, channels: channels, pixels: unfilter(new Uint8Array(raw), w, h, channels) };
      });
    }
    self.onmessage = function (event) {
      var job = event.data;
      decode(job.bytes).then(function (picture) {
        self.postMessage({ path: job.path, picture: picture }, [picture.pixels.buffer]);
      }, function (e) {
        self.postMessage({ path: job.path, error: String(e) });
      });
    };
  } + ")();";
  var pictures = {};  // path: "pending", or the decoded picture
  var pictureWorker = null;
  function decodePicture(path, buffer) {
    if (Object.prototype.hasOwnProperty.call(pictures, path) || typeof Worker === "undefined" ||
        typeof DecompressionStream === "undefined" || typeof Blob === "undefined" || !buffer) {
      return;
    }
    if (!pictureWorker) {
      try {
        pictureWorker = new Worker(URL.createObjectURL(new Blob([PICTURE_WORKER], { type: "text/javascript" })));
      } catch (e) {
        return;  // no worker here: the game decodes its pictures itself
      }
      pictureWorker.onmessage = function (event) {
        var done = event.data;
        // A picture the game stopped waiting for is let go.
        if (pictures[done.path] === "pending") {
          if (done.picture) {
            pictures[done.path] = done.picture;
          } else {
            delete pictures[done.path];
          }
        }
      };
    }
    pictures[path] = "pending";
    pictureWorker.postMessage({ path: path, bytes: buffer }, [buffer]);
  }
  Module.qzDecodePicture = decodePicture;
  Module.qzDecodedPicture = function (path) {
    var picture = pictures[path];
    return picture && picture !== "pending" ? picture : null;
  };
  Module.qzDropPicture = function (path) {
    delete pictures[path];
  };
  if (window.qzSplash) {
    window.qzSplash.then(function (bytes) {
      if (bytes) {
        decodePicture("Default@2x.png", bytes.slice(0));
      }
    });
  }

  // --- the game's calls into the page -------------------------------------
  Module.qzMenuShown = function () {
    window.qzMenuAt = window.qzMenuAt || performance.now();
  };
  Module.qzFirstFrame = function () {
    window.qzState = "running";
    window.qzFirstFrameAt = performance.now();
    var loading = document.getElementById("loading");
    if (loading) {
      loading.className = "gone";
    }
    armBackGesture();
    // After the first frame, so that on a first visit the worker's copy of
    // the files does not share the line with the page's own download.
    keepOffline();
  };
  // The page's own texts, in the game's languages.
  var texts = {
    en: ["Loading…", "The game has ended. Reload the page to play again.",
         "Continued in another tab", "Play here", "Update available: restart",
         "The game could not be loaded. Check the connection, then reload the page.", "Reload"],
    ko: ["불러오는 중…", "게임을 마쳤습니다. 다시 하려면 페이지를 새로 고치세요.",
         "다른 탭에서 계속하는 중", "여기서 하기", "업데이트 있음: 다시 시작",
         "게임을 불러오지 못했습니다. 연결을 확인한 뒤 페이지를 새로 고치세요.", "새로 고침"],
    ja: ["読み込み中…", "ゲームを終了しました。もう一度遊ぶにはページを再読み込みしてください。",
         "別のタブで続いています", "ここで遊ぶ", "アップデートがあります：再起動",
         "ゲームを読み込めませんでした。接続を確かめてから、ページを再読み込みしてください。", "再読み込み"]
  };
  function pageText(which) {
    var tag = (params.get("lang") || navigator.language || "en").slice(0, 2).toLowerCase();
    return (texts[tag] || texts.en)[which];
  }
  // --- the loading screen ----------------------------------------------
  // One count for the two downloads, index.wasm and index.data, from the
  // sizes the build wrote into the page (a compressed response's length is
  // not what its reader counts). It stops at 99 % until the first frame:
  // compiling and starting take a moment after the last byte.
  var loadingText = document.getElementById("loading-text");
  var loadingFill = document.getElementById("loading-fill");
  var sizes = window.qzSizes || {};
  var got = { wasm: 0, data: 0 };
  var total = { wasm: +sizes.wasm || 0, data: +sizes.data || 0 };
  window.qzLoaded = { bytes: 0, total: 0 };
  function showProgress() {
    var bytes = got.wasm + got.data;
    var all = Math.max(total.wasm, got.wasm) + Math.max(total.data, got.data);
    window.qzLoaded = { bytes: bytes, total: all };
    if (window.qzState !== "loading" || all <= 0) {
      return;
    }
    var percent = Math.min(99, Math.floor(100 * bytes / all));
    if (loadingText) {
      loadingText.textContent = percent + "%";  // the picture says "Loading…"
    }
    if (loadingFill) {
      loadingFill.style.width = percent + "%";
    }
  }
  // emcc reports the download of the data as "Downloading data... (n/total)".
  Module.setStatus = function (status) {
    var m = /\((\d+)\/(\d+)\)/.exec(status || "");
    if (m && +m[2] > 0) {
      got.data = +m[1];
      total.data = total.data || +m[2];
      showProgress();
    }
  };

  // index.wasm counted as it arrives, on a copy of the response; the
  // response itself compiles while it streams where the server says
  // application/wasm, else from the whole.
  function countBytes(response) {
    if (!response.body || !response.clone) {
      return;
    }
    var reader = response.clone().body.getReader();
    (function next() {
      reader.read().then(function (part) {
        if (!part.done) {
          got.wasm += part.value.byteLength;
          showProgress();
          next();
        }
      }, function () {});
    })();
  }
  Module.instantiateWasm = function (imports, receive) {
    fetch("index.wasm", { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) {
        throw new Error("index.wasm: " + response.status + " " + response.statusText);
      }
      var wasmType = /^application\/wasm\b/.test(response.headers.get("Content-Type") || "");
      countBytes(response);
      if (wasmType && WebAssembly.instantiateStreaming) {
        return WebAssembly.instantiateStreaming(response, imports);
      }
      return response.arrayBuffer().then(function (bytes) {
        got.wasm = bytes.byteLength;
        showProgress();
        return WebAssembly.instantiate(bytes, imports);
      });
    }).then(function (result) {
      receive(result.instance, result.module);
    }).catch(function (e) {
      console.warn("The game could not be loaded: " + e);
      window.qzExitCode = 1;
      window.qzState = "exited";
      showNotice(5, 6, function () { location.reload(); });
    });
    return {};  // the exports come through receive
  };

  function showNotice(which, buttonWhich, action) {
    var notice = document.getElementById("notice");
    var text = document.getElementById("notice-text");
    var button = document.getElementById("notice-button");
    if (!notice || !text || !button) {
      return;
    }
    text.textContent = pageText(which);
    button.textContent = pageText(buttonWhich);
    button.onclick = action;
    notice.className = "shown";
    var loading = document.getElementById("loading");
    if (loading) {
      loading.className = "gone";
    }
  }

  Module.qzExited = function (code) {
    window.qzExitCode = code;
    window.qzState = "exited";
    requestSync();
    // The player left through the game's own quit: say so instead of
    // leaving a black page (a script run's page is read by its test).
    if (!params.get("script")) {
      showText(1);
    }
  };

  function showText(which) {
    var notice = document.getElementById("notice");
    var text = document.getElementById("notice-text");
    var button = document.getElementById("notice-button");
    if (notice && text && button) {
      text.textContent = pageText(which);
      button.style.display = "none";
      notice.className = "shown";
    }
  }

  // SDL keeps every function key and Ctrl combination from the browser. The
  // game uses none of them but F11, whose full screen the browser does
  // better itself; so reload, zoom, full screen and the developer tools stay
  // the browser's: this listener comes first and SDL's never hears them.
  window.addEventListener("keydown", function (event) {
    if (event.key === "F5" || event.key === "F11" || event.key === "F12" || event.ctrlKey || event.metaKey) {
      event.stopImmediatePropagation();
    }
  }, true);

  // The browser's back (a phone's back gesture) is the game's back key: one
  // history entry of our own is kept on top, and going back from it comes
  // back as the key while the entry is put on again. At the main menu the
  // game hands the back over (qzLeave): the page steps over its own entry
  // to the page before the game. Once the game has stopped, the entry is
  // not put back, so the browser's back leaves.
  var backArmed = false;
  function armBackGesture() {
    if (backArmed || !window.history || !history.pushState) {
      return;
    }
    backArmed = true;
    history.pushState({ qz: "back" }, "");
    window.addEventListener("popstate", function () {
      if (entryGoing) {
        entryGoing = false;  // our own step off the entry (qzLeave)
        entryOff = true;
        return;
      }
      if (window.qzState !== "running" || handedOver) {
        return;
      }
      if (Module._qz_web_back) {
        Module._qz_web_back();
      }
      history.pushState({ qz: "back" }, "");
    });
  }
  // With nothing before the game in the tab (an installed app, a link
  // opened in a new tab) there is no page to go back to: the entry is taken
  // off, so that the next back is the system's (an installed app closes),
  // and the next touch or key puts it on again.
  var entryGoing = false;
  var entryOff = false;
  function entryAgain() {
    if (entryOff && window.qzState === "running") {
      entryOff = false;
      history.pushState({ qz: "back" }, "");
    }
  }
  window.addEventListener("pointerdown", entryAgain, true);
  window.addEventListener("keydown", entryAgain, true);
  Module.qzLeave = function () {
    requestSync();
    if (!backArmed) {
      history.back();
    } else if (history.length > 2) {
      history.go(-2);  // our entry, then the page itself
    } else if (!entryOff) {
      entryGoing = true;
      history.back();
    }
  };

  // A cleared level: ask once that the browser keep the site's storage
  // (it may clear a site's data after days without a visit otherwise).
  var persistAsked = false;
  Module.qzKeepData = function () {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) {
      return;
    }
    persistAsked = true;
    navigator.storage.persisted().then(function (kept) {
      return kept || navigator.storage.persist();
    }).then(function (kept) {
      window.qzPersisted = !!kept;
    }, function (e) {
      console.warn("Persistent storage was not granted: " + e);
    });
  };

  // --- offline play and updates -------------------------------------------
  // The service worker keeps this build's files. A newer build found later
  // is filled in beside it and waits; the bar "Update available: restart"
  // lets the player restart into it once the data is stored, so a running
  // game never has its files changed under it.
  var offlineReady = null;
  var offlineResolve = null;
  Object.defineProperty(window, "qzOffline", {
    get: function () {
      if (!offlineReady) {
        offlineReady = new Promise(function (resolve) { offlineResolve = resolve; });
      }
      return offlineReady;
    }
  });
  function offlineKept() {
    window.qzOffline;  // makes the promise
    offlineResolve();
  }
  function offerUpdate(registration) {
    var bar = document.getElementById("update");
    if (!bar || !registration.waiting) {
      return;
    }
    bar.textContent = pageText(4);
    bar.className = "qz shown";
    bar.onclick = function () {
      bar.disabled = true;
      requestSync();
      window.qzSynced.then(function () {
        navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
        if (registration.waiting) {
          registration.waiting.postMessage("qz-activate");
        } else {
          location.reload();
        }
      });
    };
  }
  function keepOffline() {
    // A script run is a test's, not play: it keeps nothing for offline,
    // unless asked (&keep=1: the benchmark's repeat visits).
    if (!("serviceWorker" in navigator) || !window.isSecureContext || (params.get("script") && params.get("keep") !== "1")) {
      return;
    }
    var hadWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.register("sw.js").then(function (registration) {
      function watch(worker) {
        if (!worker) {
          return;
        }
        worker.addEventListener("statechange", function () {
          if (worker.state === "installed" && hadWorker) {
            offerUpdate(registration);
          }
        });
      }
      if (registration.waiting && hadWorker) {
        offerUpdate(registration);
      }
      // Ready once a worker is active, which it is only with its files kept.
      navigator.serviceWorker.ready.then(offlineKept);
      watch(registration.installing);
      registration.addEventListener("updatefound", function () { watch(registration.installing); });
      // A registration already in place is not checked again by register():
      // ask once a visit, a moment after the start, whether the server has
      // a newer build.
      if (hadWorker) {
        setTimeout(function () {
          if (!registration.installing && !registration.waiting) {
            registration.update().catch(function () {});  // offline: nothing newer to hear of
          }
        }, 1000);
      }
    }, function (e) {
      console.warn("Offline play is not available: " + e);
    });
  }

  var wakeLock = null;
  Module.qzWakeLock = function (on) {
    if (!navigator.wakeLock) {
      return;
    }
    if (on && !wakeLock) {
      navigator.wakeLock.request("screen").then(function (lock) { wakeLock = lock; }, function () {});
    } else if (!on && wakeLock) {
      wakeLock.release();
      wakeLock = null;
    }
  };

  // 1: the browser's share sheet; 2: downloaded, message copied;
  // 3: downloaded only; 0: nothing to share.
  // A text alone (the daily result): the share sheet where the browser has
  // one, the clipboard where it has not or where the sheet is refused
  // (no user gesture, no permission); closing the sheet shares nothing.
  Module.qzShareText = function (title, text) {
    var copy = function () {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function (e) {
          console.warn("The text could not be copied: " + e);
        });
        return true;
      }
      return false;
    };
    if (navigator.share) {
      navigator.share({ title: title, text: text }).catch(function (e) {
        if (!e || e.name !== "AbortError") {
          copy();
        }
      });
      return 1;
    }
    return copy() ? 2 : 0;
  };

  Module.qzShare = function (title, message, path, name) {
    var data = window.qzReadFile(path);
    if (!data) {
      return 0;
    }
    var file = typeof File !== "undefined" ? new File([data], name, { type: "image/png" }) : null;
    if (file && navigator.share && navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ title: title, text: message, files: [file] }).catch(function (e) {
        console.warn("Sharing ended: " + e);
      });
      return 1;
    }
    download(new Blob([data], { type: "image/png" }), name);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(message).catch(function (e) {
        console.warn("The message could not be copied: " + e);
      });
      return 2;
    }
    return 3;
  };

  // `blob` as a download named `name`, through a link the page clicks.
  function download(blob, name) {
    var url = URL.createObjectURL(blob);
    var link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  // A progress file the game made, as a download named `name`.
  Module.qzDownloadText = function (name, text) {
    download(new Blob([text], { type: "application/json" }), name);
    return 1;
  };

  // The browser's file picker: the chosen file's bytes go to `path` in the
  // game's file system, and the game is told; choosing nothing tells nothing.
  Module.qzPickFile = function (path) {
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,application/json";
    input.style.display = "none";
    input.addEventListener("change", function () {
      var file = input.files && input.files[0];
      input.remove();
      if (!file) {
        return;
      }
      file.arrayBuffer().then(function (buffer) {
        FS.writeFile(path, new Uint8Array(buffer));
        Module._qz_web_progress_file_picked(1);
      }, function (e) {
        console.warn("The chosen file could not be read: " + e);
        Module._qz_web_progress_file_picked(0);
      });
    });
    document.body.appendChild(input);
    input.click();
    return 1;
  };
})();
