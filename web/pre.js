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

  window.qzLines = [];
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
    if (!loaded) {
      return;  // never store over what has not been read in yet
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
    // One page at a time on the data, as one program at a time on the
    // desktop: two would each copy their own folder over the other's. The
    // lock is held until the page goes; a browser without locks runs as is.
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request("bridgeline-data", { ifAvailable: true }, function (lock) {
        if (!lock) {
          console.warn("The game is already open in another page of this site.");
          showText(2);
          window.qzExitCode = 1;
          window.qzState = "exited";
          return undefined;
        }
        readIn();
        return new Promise(function () {});
      });
    } else {
      readIn();
    }
  });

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

  // --- the game's calls into the page -------------------------------------
  Module.qzFirstFrame = function () {
    window.qzState = "running";
    var loading = document.getElementById("loading");
    if (loading) {
      loading.className = "gone";
    }
    armBackGesture();
  };
  // The page's own two texts, in the game's languages.
  var texts = {
    en: ["Loading…", "The game has ended. Reload the page to play again.",
         "The game is already open in another tab or window. Close it, then reload this page."],
    ko: ["불러오는 중…", "게임을 마쳤습니다. 다시 하려면 페이지를 새로 고치세요.",
         "게임이 이미 다른 탭이나 창에서 열려 있습니다. 그쪽을 닫은 뒤 이 페이지를 새로 고치세요."],
    ja: ["読み込み中…", "ゲームを終了しました。もう一度遊ぶにはページを再読み込みしてください。",
         "ゲームは別のタブかウィンドウで開いています。そちらを閉じてから、このページを再読み込みしてください。"]
  };
  function pageText(which) {
    var tag = (params.get("lang") || navigator.language || "en").slice(0, 2).toLowerCase();
    return (texts[tag] || texts.en)[which];
  }
  // The page's elements come before its script.
  var loadingText = document.getElementById("loading");
  if (loadingText) {
    loadingText.textContent = pageText(0);
  }
  // emcc reports the download of the data as "Downloading data... (n/total)".
  Module.setStatus = function (status) {
    var m = /\((\d+)\/(\d+)\)/.exec(status || "");
    if (loadingText && window.qzState === "loading" && m && +m[2] > 0) {
      loadingText.textContent = pageText(0) + " " + Math.floor(100 * m[1] / m[2]) + "%";
    }
  };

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
    var loading = document.getElementById("loading");
    if (loading) {
      loading.textContent = pageText(which);
      loading.className = "";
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
  // back as the key while the entry is put on again.
  var backArmed = false;
  function armBackGesture() {
    if (backArmed || !window.history || !history.pushState) {
      return;
    }
    backArmed = true;
    history.pushState({ qz: "back" }, "");
    window.addEventListener("popstate", function () {
      if (window.qzState === "running" && Module._qz_web_back) {
        Module._qz_web_back();
      }
      history.pushState({ qz: "back" }, "");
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
    var url = URL.createObjectURL(new Blob([data], { type: "image/png" }));
    var link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(message).catch(function (e) {
        console.warn("The message could not be copied: " + e);
      });
      return 2;
    }
    return 3;
  };
})();
