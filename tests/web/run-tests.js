// The web build's browser tests: node tests/web/run-tests.js WEB_DIR DESKTOP_BUILD
// (tests/web/run.sh is the entry). Each test prints "ok NAME" or "FAIL NAME"
// with its reasons; pictures and their differences go to WEB_DIR/../web-tests/.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const { start } = require("./lib/server");
const { launch, openPage, waitForState } = require("./lib/browser");
const { PNG } = require("pngjs");
const { comparePngs } = require("./lib/images");
const game = require("./lib/game");

const repo = path.resolve(__dirname, "../..");
const regression = path.join(repo, "tests/regression/scripts");
const ours = path.join(__dirname, "scripts");

// The regression scripts the page plays: a level by touches to its clear,
// a line taken back, the menus, and a daily level (made in the page from
// its date alone, so the same board as on the desktop).
const REGRESSION = ["level-perfect", "level-takeback", "menu-play", "daily-play"];

function readScript(dir, name) {
  const file = path.join(dir, `${name}.script`);
  return { file, text: fs.readFileSync(file, "utf8") };
}

function expect(ok, message, failures) {
  if (!ok) {
    failures.push(message);
  }
}

function sameLines(got, want, failures, what) {
  if (JSON.stringify(got) !== JSON.stringify(want)) {
    failures.push(`${what}: state lines differ\n    page:    ${got.join("\n             ")}\n    desktop: ${want.join("\n             ")}`);
  }
}

async function dataDirOf(page) {
  return page.evaluate(() => window.qzDataDir || "/data");
}

// The page's stores as files in a folder, for qz-progress to read.
async function copyPageData(page, names, to) {
  const dir = await dataDirOf(page);
  const missing = [];
  for (const rel of names) {
    const bytes = await game.readPageFile(page, `${dir}/${rel}`);
    if (bytes === null) {
      missing.push(rel);
      continue;
    }
    fs.mkdirSync(path.dirname(path.join(to, rel)), { recursive: true });
    fs.writeFileSync(path.join(to, rel), bytes);
  }
  return missing;
}

function progressOf(tool, dataDir) {
  const r = spawnSync(tool, ["--", dataDir], { encoding: "utf8" });
  // Its first line names the folder, which differs by nature.
  return r.stdout.split("\n").filter((l) => !l.startsWith("data directory:")).join("\n");
}

async function main() {
  const webDir = path.resolve(process.argv[2] || "build/web");
  const desktopBuild = path.resolve(process.argv[3] || "build/release");
  const host = path.join(desktopBuild, "host/bridgeline");
  const progressTool = path.join(desktopBuild, "tools/progress/qz-progress");
  for (const f of [path.join(webDir, "index.html"), host, progressTool]) {
    if (!fs.existsSync(f)) {
      console.error(`web tests: ${f} is missing (build the web and the desktop build first)`);
      process.exit(2);
    }
  }
  const out = path.join(path.dirname(webDir), "web-tests");
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "qz-web-tests-"));

  const server = await start({ "/": webDir, "/qz-tests/regression/": regression, "/qz-tests/web/": ours });
  const { browser, close } = await launch();
  let dirs = 0;
  // The desktop draws with the page's bundled fonts (fonts.sh's folder).
  const fontsDir = process.env.QZ_WEB_FONTS || null;
  const desktopRun = (dir, name, { dataDir } = {}) => {
    const { file, text } = readScript(dir, name);
    const cwd = path.join(scratch, `run${dirs++}`);
    fs.mkdirSync(cwd);
    const data = dataDir || path.join(cwd, "data");
    const r = game.playOnDesktop(host, file, { args: game.scriptArgs(text), dataDir: data, cwd, fontsDir });
    return { ...r, cwd, dataDir: data };
  };
  const pageRun = async (page, mount, dir, name, fresh, extra = {}) => {
    const { text } = readScript(dir, name);
    return game.playInPage(page, server.url, `qz-tests/${mount}/${name}.script`, { args: game.scriptArgs(text), fresh, extra });
  };

  const tests = [];
  const test = (name, body) => tests.push({ name, body });

  test("page reaches the main menu", async (page, failures) => {
    const web = await pageRun(page, "web", ours, "main-menu", true);
    expect(web.code === 0, `exit code ${web.code}`, failures);
    const states = game.stateLines(web.lines);
    expect(states.length === 1 && JSON.parse(states[0]).scene === "mainScene", `state: ${states.join(" ")}`, failures);
    const shot = await game.readPageFile(page, "qz-web-main-menu.png");
    expect(shot !== null, "the script's shot was not written", failures);
    if (shot) {
      fs.writeFileSync(path.join(out, "main-menu-web.png"), shot);
    }
  });

  for (const name of REGRESSION) {
    test(`script ${name} prints the desktop's state lines`, async (page, failures) => {
      const web = await pageRun(page, "regression", regression, name, true);
      const want = fs.readFileSync(path.join(regression, `${name}.expected`), "utf8").split("\n").filter((l) => l !== "");
      expect(web.code === 0, `exit code ${web.code}`, failures);
      sameLines(game.stateLines(web.lines), want, failures, name);
    });
  }

  // A script run draws in software in the page too, as the desktop's
  // headless run; play draws with WebGL, whose filtering differs a little.
  for (const [renderer, limit] of [["software", 0.002], ["opengles2", 0.01]]) {
    test(`game scene looks as on the desktop (${renderer})`, async (page, failures) => {
      const web = await pageRun(page, "web", ours, "game-shot", true, { renderer });
      const desk = desktopRun(ours, "game-shot");
      sameLines(game.stateLines(web.lines), game.stateLines(desk.lines), failures, "game-shot");
      const shot = await game.readPageFile(page, "qz-web-game.png");
      const deskShot = path.join(desk.cwd, "qz-web-game.png");
      if (shot === null || !fs.existsSync(deskShot)) {
        failures.push(`a shot is missing (page: ${shot !== null}, desktop: ${fs.existsSync(deskShot)})`);
        return;
      }
      fs.writeFileSync(path.join(out, `game-${renderer}-web.png`), shot);
      fs.copyFileSync(deskShot, path.join(out, "game-desktop.png"));
      const cmp = comparePngs(shot, fs.readFileSync(deskShot), {
        maxDifferentFraction: limit,
        diffFile: path.join(out, `game-${renderer}-diff.png`),
      });
      expect(cmp.match, `pictures differ: ${cmp.reason}`, failures);
      console.log(`  game scene (${renderer}): ${cmp.reason}`);
    });
  }

  test("a reload keeps the progress and the hints", async (page, failures) => {
    // The desktop plays three runs on one data folder; the page plays them
    // with a reload between, each after its stores reached IndexedDB: a
    // level cleared, a hint taken, then the level opened again.
    const runs = [
      ["regression", regression, "level-perfect"],
      ["web", ours, "use-hint"],
      ["web", ours, "after-reload"],
    ];
    const deskData = path.join(scratch, "reload-data");
    let deskLast = null;
    let webLast = null;
    for (const [i, [mount, dir, name]] of runs.entries()) {
      deskLast = desktopRun(dir, name, { dataDir: deskData });
      expect(deskLast.code === 0, `desktop ${name}: exit code ${deskLast.code}`, failures);
      if (i > 0) {
        await page.evaluate(() => window.qzSynced);
      }
      webLast = await pageRun(page, mount, dir, name, i === 0);
      expect(webLast.code === 0, `page ${name}: exit code ${webLast.code}`, failures);
      sameLines(game.stateLines(webLast.lines), game.stateLines(deskLast.lines), failures, name);
    }
    await page.evaluate(() => window.qzSynced);
    const deskSecond = deskLast;

    // The stores qz-progress reads: the settings file and the document folder.
    const names = game.listFiles(deskData).filter((n) => n === "UserDefault.xml" || n.startsWith("document/"));
    const pageData = path.join(scratch, "reload-page-data");
    const missing = await copyPageData(page, names, pageData);
    expect(missing.length === 0, `stores missing in the page after the reload: ${missing.join(", ")}`, failures);
    const want = progressOf(progressTool, deskData);
    const got = progressOf(progressTool, pageData);
    // The runs leave a cleared level and a hint taken: neither a new
    // player's stores nor the defaults.
    expect(/hints: 9\b/.test(want) && /Regular1 +solved +1\//.test(want), `the desktop's stores are not as the runs leave them:\n${want}`, failures);
    expect(got === want, `stored progress differs\n  page:\n${got}\n  desktop:\n${want}`, failures);

    const shot = await game.readPageFile(page, "qz-web-after-reload.png");
    const deskShot = path.join(deskSecond.cwd, "qz-web-after-reload.png");
    if (shot !== null && fs.existsSync(deskShot)) {
      fs.writeFileSync(path.join(out, "after-reload-web.png"), shot);
      fs.copyFileSync(deskShot, path.join(out, "after-reload-desktop.png"));
      const cmp = comparePngs(shot, fs.readFileSync(deskShot), { diffFile: path.join(out, "after-reload-diff.png") });
      expect(cmp.match, `pictures after the reload differ: ${cmp.reason}`, failures);
    } else {
      failures.push("a shot after the reload is missing");
    }
  });

  test("a progress file exported in one browser imports into another", async (page, failures) => {
    // The page downloads its progress file; a browser profile of its own
    // (another context: its own IndexedDB) picks it in the file picker and
    // then holds the same progress, in memory and in its stores.
    const downloads = fs.mkdtempSync(path.join(scratch, "downloads-"));
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const solved = await pageRun(page, "regression", regression, "level-perfect", true);
    expect(solved.code === 0, `level run: exit code ${solved.code}`, failures);
    await page.evaluate(() => window.qzSynced);
    const exported = await pageRun(page, "web", ours, "export-progress", false);
    const told = game.stateLines(exported.lines);
    expect(told.length === 2 && JSON.parse(told[0]).popups.includes("popupAlert"), `export: ${told.join(" ")}`, failures);
    const want = told.length === 2 ? told[1] : "";
    expect(/"perfect":\[1,/.test(want), `the exported progress: ${want}`, failures);
    let file = null;
    for (let i = 0; i < 100 && !file; i++) {
      const names = fs.readdirSync(downloads).filter((n) => n.endsWith(".json"));
      if (names.length) {
        file = path.join(downloads, names[0]);
      } else {
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    await cdp.detach();
    if (!file) {
      failures.push("no progress file was downloaded");
      return;
    }
    expect(/^Bridgeline-progress-\d{8}\.json$/.test(path.basename(file)), `downloaded as ${path.basename(file)}`, failures);

    const context = await browser.createBrowserContext();
    try {
      const other = await openPage(context);
      const p = other.page;
      await p.goto(game.pageUrl(server.url, "qz-tests/web/import-progress.script", [], true), { waitUntil: "load" });
      await p.waitForFunction(() => (window.qzLines || []).some((l) => l.includes('"scene":"sceneSetting"')), { timeout: 60000, polling: 50 });
      // "Import progress" at (394, 50) of a 540 x 960 frame, y up.
      const box = await p.$eval("canvas", (c) => {
        const r = c.getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height };
      });
      // The picker is met through the protocol itself: puppeteer's
      // waitForFileChooser misses the game's picker (opened from a frame
      // callback a moment after the press), though the browser reports it.
      const picker = await p.createCDPSession();
      await picker.send("Page.enable");
      await picker.send("Page.setInterceptFileChooserDialog", { enabled: true });
      const opened = new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error("no file picker opened within 10 s")), 10000);
        picker.once("Page.fileChooserOpened", (event) => {
          clearTimeout(timer);
          resolve(event);
        });
      });
      await p.mouse.click(box.x + (box.w * 394) / 540, box.y + (box.h * (960 - 50)) / 960);
      const event = await opened;
      await picker.send("DOM.setFileInputFiles", { files: [file], backendNodeId: event.backendNodeId });
      await picker.detach();
      await waitForState(p, ["exited"], 90000);
      const lines = game.stateLines(await p.evaluate(() => window.qzLines.slice()));
      expect(lines.length === 4, `import: ${lines.join(" ")}`, failures);
      if (lines.length === 4) {
        expect(JSON.parse(lines[1]).popups.includes("popupAlert"), `no question: ${lines[1]}`, failures);
        expect(JSON.parse(lines[2]).scene === "mainScene", `after the import: ${lines[2]}`, failures);
        expect(lines[3] === want, `imported progress differs\n  got:  ${lines[3]}\n  want: ${want}`, failures);
      }
      await p.evaluate(() => window.qzSynced);
      // A reload reads the stores back from the profile's IndexedDB.
      const again = await game.playInPage(p, server.url, "qz-tests/web/stored-progress.script");
      const kept = game.stateLines(again.lines);
      expect(kept.length === 1 && kept[0] === want, `after a reload: ${kept.join(" ")}`, failures);
      // The stores the page keeps say the same as the exporting page's.
      const names = ["UserDefault.xml", "document/config/privateinfo.dat", "document/new_userdata.bin"];
      for (let i = 0; i < 15; i++) {
        names.push(`document/data_${String(i).padStart(2, "0")}.dat`);
      }
      const report = async (pg, what) => {
        const dir = path.join(scratch, `progress-${what}`);
        await copyPageData(pg, names, dir);
        return progressOf(progressTool, dir)
          .split("\n")
          .filter((l) => /^hints:|^stars:|^ +\d+ /.test(l))
          .join("\n");
      };
      const mine = await report(page, "exporting");
      const theirs = await report(p, "importing");
      expect(/Regular1 +solved +1\//.test(mine), `the exporting page's stores:\n${mine}`, failures);
      expect(theirs === mine, `stores differ\n  importing:\n${theirs}\n  exporting:\n${mine}`, failures);
      failures.push(...other.problems);
    } finally {
      await context.close().catch(() => {});
    }
  });

  test("a better time reaches IndexedDB without the page being hidden", async (page, failures) => {
    // With the review prompt answered, a clear that is neither a first
    // perfect nor anything else writes only its record, in place. A tab
    // closed at once need not let a copy begun on hiding finish: the copy
    // must have been asked for by the write itself.
    const runs = [
      ["review-answered", true],
      ["slow-perfect", false],
    ];
    for (const [name, fresh] of runs) {
      const run = await pageRun(page, "web", ours, name, fresh);
      expect(run.code === 0, `page ${name}: exit code ${run.code}`, failures);
      await page.evaluate(() => window.qzSynced);
    }
    const file = `${await dataDirOf(page)}/document/data_00.dat`;
    const slow = await game.readPageFile(page, file);
    // The faster solve; its script runs on after its progress line, and the
    // page is neither left nor hidden before the database is read.
    const { text } = readScript(ours, "better-time");
    await page.goto(game.pageUrl(server.url, "qz-tests/web/better-time.script", game.scriptArgs(text), false), {
      waitUntil: "load",
    });
    await page.waitForFunction(() => (window.qzLines || []).some((l) => l.startsWith('{"progress"')), {
      timeout: 60000,
    });
    await page.evaluate(() => window.qzSynced);
    expect((await page.evaluate(() => window.qzState)) === "running", "the game ended before the check", failures);
    const inMemory = await game.readPageFile(page, file);
    const stored = await page.evaluate(
      (dir, file) =>
        new Promise((resolve) => {
          const open = indexedDB.open(dir);
          open.onerror = () => resolve(null);
          open.onsuccess = () => {
            const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get(file);
            get.onerror = () => resolve(null);
            get.onsuccess = () => resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
          };
        }),
      await dataDirOf(page),
      file,
    );
    expect(inMemory !== null && stored !== null, "the pack file is missing in the page or its database", failures);
    if (inMemory !== null && stored !== null && slow !== null) {
      // The record of level 1: its best time (bytes 8 to 15) is the faster run's.
      expect(inMemory.readDoubleLE(8) < slow.readDoubleLE(8), "the second solve was no better time", failures);
      const same = Buffer.compare(Buffer.from(inMemory), Buffer.from(stored)) === 0;
      expect(same, `the database holds an older pack file (time ${Buffer.from(stored).readDoubleLE(8)} s, the page ${Buffer.from(inMemory).readDoubleLE(8)} s)`, failures);
    }
  });

  // The app's own tests run on a server of their own (another port, so
  // another origin: its service worker and lock touch no other test), which
  // can go offline.
  let offline = false;
  const appMounts = { "/": webDir, "/qz-tests/regression/": regression, "/qz-tests/web/": ours };
  const appServer = await start(appMounts, { offline: () => offline });
  const appUrl = `${appServer.url}/index.html`;
  const within = (promise, ms, what) =>
    Promise.race([promise, new Promise((_, fail) => setTimeout(() => fail(new Error(`${what}: no answer in ${ms} ms`)), ms))]);

  test("offline after the first load", async (page, failures) => {
    await page.goto(appUrl, { waitUntil: "load" });
    await waitForState(page, ["running"]);
    await within(page.evaluate(() => window.qzOffline), 60000, "the service worker");
    offline = true;
    try {
      await page.reload({ waitUntil: "load" });
      const state = await waitForState(page, ["running", "exited"]);
      expect(state === "running", `offline, the page ended as ${state}`, failures);
      const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
      expect(controlled, "the reloaded page is not served by the worker", failures);
    } finally {
      offline = false;
    }
  });

  test("a new build waits for the player's restart", async (page, failures) => {
    // The same page as a newer build: its worker names another cache, its
    // page carries a mark.
    const next = path.join(scratch, "next-build");
    fs.cpSync(webDir, next, { recursive: true });
    for (const f of ["index.html", "sw.js"]) {
      for (const suffix of [".gz", ".br"]) {
        fs.rmSync(path.join(next, f + suffix), { force: true });
      }
    }
    const html = path.join(next, "index.html");
    fs.writeFileSync(html, fs.readFileSync(html, "utf8").replace("</head>", '<script>window.qzBuildMark = "next";</script>\n</head>'));
    const sw = path.join(next, "sw.js");
    fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(/const VERSION = "([^"]*)"/, 'const VERSION = "next-$1"'));

    await page.goto(appUrl, { waitUntil: "load" });
    await waitForState(page, ["running"]);
    await within(page.evaluate(() => window.qzOffline), 60000, "the service worker");
    appMounts["/"] = next;
    try {
      // The next visit starts the old build, which finds the new one.
      await page.reload({ waitUntil: "load" });
      await waitForState(page, ["running"]);
      await page.waitForFunction(() => document.getElementById("update").className.includes("shown"), { timeout: 60000 });
      const before = await page.evaluate(() => ({ mark: window.qzBuildMark, text: document.getElementById("update").textContent }));
      expect(before.mark === undefined, "the running game was given the new build's page", failures);
      expect(before.text === "Update available: restart", `the bar says ${before.text}`, failures);
      await Promise.all([page.waitForNavigation({ waitUntil: "load", timeout: 60000 }), page.click("#update")]);
      await waitForState(page, ["running"]);
      const after = await page.evaluate(async () => ({ mark: window.qzBuildMark, caches: await caches.keys() }));
      expect(after.mark === "next", "after the restart the page is still the old build's", failures);
      expect(after.caches.length === 1 && after.caches[0].includes("next-"), `caches after the restart: ${after.caches.join(", ")}`, failures);
    } finally {
      appMounts["/"] = webDir;
    }
  });

  test("the manifest passes Chromium's installability check", async (page, failures) => {
    await page.goto(appUrl, { waitUntil: "load" });
    await waitForState(page, ["running"]);
    await within(page.evaluate(() => window.qzOffline), 60000, "the service worker");
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    expect(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`, failures);
    const app = await cdp.send("Page.getAppManifest");
    expect(app.errors.length === 0, `manifest errors: ${JSON.stringify(app.errors)}`, failures);
    const m = JSON.parse(app.data || "{}");
    expect(m.name && m.short_name && m.start_url, "name, short name or start URL missing", failures);
    expect(m.display === "standalone" || m.display === "fullscreen", `display ${m.display}`, failures);
    expect(m.orientation === "portrait", `orientation ${m.orientation}`, failures);
    expect(/^#[0-9a-f]{6}$/i.test(m.background_color) && /^#[0-9a-f]{6}$/i.test(m.theme_color), "colours", failures);
    // Every icon is a PNG of the size it claims; 192, 512 and a maskable one.
    const icons = m.icons || [];
    for (const want of [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]]) {
      expect(icons.some((i) => i.sizes === want[0] && (i.purpose || "any").split(" ").includes(want[1])), `no ${want.join(" ")} icon`, failures);
    }
    for (const icon of [...icons, { src: "apple-touch-icon.png", sizes: "180x180" }, { src: "favicon-32.png", sizes: "32x32" }]) {
      const bytes = await page.evaluate(async (src) => Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer())), icon.src);
      let size = "not a PNG";
      try {
        const png = PNG.sync.read(Buffer.from(bytes));
        size = `${png.width}x${png.height}`;
      } catch {
        // size stays "not a PNG"
      }
      expect(size === icon.sizes, `${icon.src}: ${size}, claims ${icon.sizes}`, failures);
    }
    await cdp.detach();
  });

  test("two tabs: the newest wins and nothing is lost", async (page, failures) => {
    // Tab A clears a level and goes on playing; tab B opens: A stores its
    // data and stops, B finds the level cleared. A's button takes the game
    // back, and B stops in turn.
    const desk = desktopRun(regression, "level-perfect");
    // The progress itself: the packs and the hints (the settings differ by
    // nature, the page having come through the start-up screen).
    const progressLines = (report) => report.split("\n").filter((l) => /^hints:|^ +\d+ /.test(l)).join("\n");
    const want = progressLines(progressOf(progressTool, desk.dataDir));
    const names = game.listFiles(desk.dataDir).filter((n) => n === "UserDefault.xml" || n.startsWith("document/"));
    const level = readScript(regression, "level-perfect");
    const a = await game.playInPage(page, appServer.url, "qz-tests/regression/level-perfect.script", { args: game.scriptArgs(level.text), fresh: true });
    expect(a.code === 0, `tab A's level run: exit code ${a.code}`, failures);
    await page.evaluate(() => window.qzSynced);
    await page.goto(appUrl, { waitUntil: "load" });
    await waitForState(page, ["running"]);

    const notice = (p) =>
      p.evaluate(() => ({
        over: window.qzHandedOver,
        text: document.getElementById("notice").className === "shown" ? document.getElementById("notice-text").textContent : "",
      }));
    const progressIn = async (p, what) => {
      const dir = path.join(scratch, `tabs-${what}`);
      const missing = await copyPageData(p, names, dir);
      expect(missing.length === 0, `${what}: stores missing: ${missing.join(", ")}`, failures);
      const got = progressLines(progressOf(progressTool, dir));
      expect(got === want, `${what}: stored progress differs\n  page:\n${got}\n  desktop:\n${want}`, failures);
    };
    const second = await openPage(browser);
    try {
      await second.page.goto(appUrl, { waitUntil: "load" });
      await waitForState(second.page, ["running"]);
      const seen = await notice(page);
      expect(seen.over === true && seen.text === "Continued in another tab", `tab A after B opened: ${JSON.stringify(seen)}`, failures);
      await progressIn(second.page, "tab B");

      await page.bringToFront();
      await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("#notice-button")]);
      await waitForState(page, ["running"]);
      await second.page.waitForFunction(() => window.qzHandedOver === true, { timeout: 20000 });
      const seenB = await notice(second.page);
      expect(seenB.text === "Continued in another tab", `tab B after A took the game back: ${JSON.stringify(seenB)}`, failures);
      await progressIn(page, "tab A again");
      failures.push(...second.problems);
    } finally {
      await second.page.close().catch(() => {});
    }
  });

  test("a half-drawn line survives a reload", async (page, failures) => {
    // Half a line, a reload, the level again: the page shows the line as
    // the desktop does after the same two runs on one data folder.
    const deskData = path.join(scratch, "line-data");
    const desk = [desktopRun(ours, "line-half", { dataDir: deskData }), desktopRun(ours, "line-again", { dataDir: deskData })];
    const half = await pageRun(page, "web", ours, "line-half", true);
    await page.evaluate(() => window.qzSynced);
    const again = await pageRun(page, "web", ours, "line-again", false);
    const board = (lines) => {
      const s = game.stateLines(lines);
      return s.length ? JSON.parse(s[s.length - 1]).board || {} : {};
    };
    const drawn = board(half.lines);
    expect(drawn.filled === 5 && drawn.moves === 4, `the half line: ${JSON.stringify(drawn)}`, failures);
    const back = board(again.lines);
    expect(back.filled === drawn.filled && back.moves === drawn.moves, `after the reload: ${JSON.stringify(back)}, before: ${JSON.stringify(drawn)}`, failures);
    sameLines(game.stateLines(again.lines), game.stateLines(desk[1].lines), failures, "line-again");
  });

  test("back at the main menu leaves the game", async (page, failures) => {
    // The page before the game, then the game at its main menu: back goes
    // to that page, with no quit question and no dead page.
    const before = `${appServer.url}/manifest.webmanifest`;
    await page.goto(before, { waitUntil: "load" });
    await page.goto(game.pageUrl(appServer.url, "qz-tests/web/stay-at-menu.script", [], false), { waitUntil: "load" });
    await page.waitForFunction(() => (window.qzLines || []).some((l) => l.includes('"scene":"mainScene"')), { timeout: 60000, polling: 50 });
    await page.goBack().catch(() => {});
    const deadline = Date.now() + 15000;
    while (page.url() !== before && Date.now() < deadline) {
      await new Promise((r) => setTimeout(r, 100));
    }
    expect(page.url() === before, `after back at the main menu the tab shows ${page.url()}`, failures);
  });

  test("a phone's safe area and edges stay clear of the game", async (page, failures) => {
    // A phone in portrait: a touch screen at 3 device pixels per CSS px.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();
    // A notch and a home bar, where the browser can pretend to have them.
    const insets = await cdp
      .send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } })
      .then(() => true, () => false);
    await page.goto(appUrl, { waitUntil: "load" });
    await waitForState(page, ["running"]);
    await new Promise((r) => setTimeout(r, 500));
    const box = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, w: c.width, h: c.height, dpr: devicePixelRatio };
    });
    console.log(`  safe area: insets ${insets ? "emulated" : "not emulated"}, canvas ${JSON.stringify(box)}`);
    expect(box.left >= 10 && box.right <= 380, `the canvas reaches the sides: ${JSON.stringify(box)}`, failures);
    if (insets) {
      expect(box.top >= 47 && box.bottom <= 844 - 34, `the canvas is under the notch or the home bar: ${JSON.stringify(box)}`, failures);
    }
    // The game draws into the canvas as laid out, at the device's pixels.
    expect(Math.abs(box.w - (box.right - box.left) * box.dpr) <= box.dpr, `canvas ${box.w} px wide for ${box.right - box.left} CSS px`, failures);
    await cdp.detach();
  });

  // A phone on its side: every screen of the way to a level, the level
  // itself, the other list screens and two popups laid out across, each
  // thing a finger presses at least 44 CSS px and inside the canvas; the
  // smaller phone's smallest targets are printed.
  const phones = [
    { width: 844, height: 390, asserted: true },
    { width: 740, height: 360, asserted: false },
  ];
  const canvasBox = (page) =>
    page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
  // The screens of a run: each `state` line with the `targets` line after it.
  const screensOf = (lines) => {
    const screens = [];
    let state = null;
    for (const l of game.stateLines(lines)) {
      const j = JSON.parse(l);
      if (j.targets) {
        const name = state ? state.scene + (state.popups.length ? "+" + state.popups.join("+") : "") : "?";
        screens.push({ name, targets: j.targets });
      } else {
        state = j;
      }
    }
    return screens;
  };
  const smallest = (targets) => Math.min(...targets.filter((t) => !t.clipped).map((t) => Math.min(t.w, t.h)));
  test("a phone on its side gets fingertip targets and plays by touch", async (page, failures) => {
    for (const phone of phones) {
      await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      const seen = [];
      for (const name of ["landscape-menus", "landscape-clear", "landscape-lists", "landscape-hints"]) {
        const web = await pageRun(page, "web", ours, name, true);
        expect(web.code === 0, `${name} at ${phone.width}x${phone.height}: exit code ${web.code}`, failures);
        const box = await canvasBox(page);
        // The screens as drawn, to look at.
        for (const shot of ["game", "levels", "packs", "menu", "settings", "clear"]) {
          const bytes = await game.readPageFile(page, `qz-web-land-${shot}.png`);
          if (bytes) {
            fs.writeFileSync(path.join(out, `landscape-${phone.width}x${phone.height}-${shot}.png`), bytes);
          }
        }
        for (const screen of screensOf(web.lines)) {
          seen.push(screen.name);
          const min = smallest(screen.targets);
          console.log(`  ${phone.width}x${phone.height} ${screen.name}: ${screen.targets.length} targets, smallest ${min.toFixed(1)} CSS px`);
          if (!phone.asserted) {
            continue;
          }
          expect(screen.targets.length > 0, `${screen.name}: nothing to press`, failures);
          for (const t of screen.targets) {
            const where = `${screen.name}: ${t.kind} ${JSON.stringify(t)}`;
            expect(t.clipped || Math.min(t.w, t.h) >= 44, `${where} is under 44 CSS px`, failures);
            expect(t.x >= -0.5 && t.y >= -0.5 && t.x + t.w <= box.width + 0.5 && t.y + t.h <= box.height + 0.5,
              `${where} leaves the canvas ${JSON.stringify(box)}`, failures);
          }
        }
      }
      const want = ["sceneGame", "sceneLevelMenu", "scenePlayGameMenu", "mainScene", "sceneSetting", "sceneGame+popupLayerClear",
        "sceneTimeAttackMenu", "sceneDaily", "sceneStatistics", "sceneAchievements", "sceneLeaderboards", "sceneGame+popupLayerMoreHint"];
      expect(JSON.stringify(seen) === JSON.stringify(want), `the screens visited: ${seen.join(", ")}`, failures);
    }

    // The browser's own touches on an 8x8 board: ball 1 to ball 2 beside it.
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const { text } = readScript(ours, "landscape-touch");
    await page.goto(game.pageUrl(server.url, "qz-tests/web/landscape-touch.script", game.scriptArgs(text), true), { waitUntil: "load" });
    await page.waitForFunction(() => (window.qzLines || []).some((l) => l.startsWith('{"targets"')), { timeout: 60000, polling: 50 });
    const early = await page.evaluate(() => window.qzLines.slice());
    const [board] = screensOf(early);
    const before = JSON.parse(game.stateLines(early)[0]).board;
    const cells = board.targets.filter((t) => t.kind === "cell");
    expect(cells.length === 64, `the 8x8 board lists ${cells.length} cells`, failures);
    const ball = (n) => before.balls.find((b) => b[2] === n);
    const [x1, y1] = ball(1);
    const [x2, y2] = ball(2);
    expect(Math.abs(x1 - x2) + Math.abs(y1 - y2) === 1, "balls 1 and 2 of the level are not neighbours", failures);
    const box = await canvasBox(page);
    // The targets list the cells row by row from the bottom.
    const centre = (x, y) => {
      const c = cells[y * 8 + x];
      return { x: box.left + c.x + c.w / 2, y: box.top + c.y + c.h / 2 };
    };
    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    const a = centre(x1, y1);
    const b = centre(x2, y2);
    await touch("touchStart", [a]);
    for (let i = 1; i <= 4; i++) {
      await new Promise((r) => setTimeout(r, 30));
      await touch("touchMove", [{ x: a.x + ((b.x - a.x) * i) / 4, y: a.y + ((b.y - a.y) * i) / 4 }]);
    }
    await touch("touchEnd", []);
    await cdp.detach();
    await waitForState(page, ["exited"], 90000);
    const lines = await page.evaluate(() => window.qzLines.slice());
    const states = game.stateLines(lines).filter((l) => !l.startsWith('{"targets"'));
    const after = JSON.parse(states[states.length - 1]).board;
    console.log(`  8x8 by touch: moves ${before.moves} -> ${after.moves}, smallest target ${smallest(board.targets).toFixed(1)} CSS px`);
    expect(before.moves === 0 && after.moves === 1, `the moves went from ${before.moves} to ${after.moves}`, failures);
  });

  test("turning the phone lays the game out again and keeps the line", async (page, failures) => {
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const { text } = readScript(ours, "landscape-turn");
    await page.goto(game.pageUrl(server.url, "qz-tests/web/landscape-turn.script", game.scriptArgs(text), true), { waitUntil: "load" });
    await page.waitForFunction(() => (window.qzLines || []).some((l) => l.startsWith('{"targets"')), { timeout: 60000, polling: 50 });
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await waitForState(page, ["exited"], 90000);
    const lines = game.stateLines(await page.evaluate(() => window.qzLines.slice())).map((l) => JSON.parse(l));
    const boards = lines.filter((j) => j.board).map((j) => j.board);
    const layouts = lines.filter((j) => j.targets).map((j) => j.targets);
    for (const shot of ["upright", "across"]) {
      const bytes = await game.readPageFile(page, `qz-web-turn-${shot}.png`);
      if (bytes) {
        fs.writeFileSync(path.join(out, `turn-${shot}.png`), bytes);
      }
    }
    expect(boards.length === 2 && layouts.length === 2, `state lines: ${lines.length}`, failures);
    if (boards.length === 2 && layouts.length === 2) {
      const [before, after] = boards;
      expect(before.moves === 1 && after.moves === 1 && after.filled === before.filled,
        `the line changed with the turn: moves ${before.moves} -> ${after.moves}, filled ${before.filled} -> ${after.filled}`, failures);
      const box = await canvasBox(page);
      const cells = layouts[1].filter((t) => t.kind === "cell");
      const buttons = layouts[1].filter((t) => t.kind === "button");
      const boardRight = Math.max(...cells.map((c) => c.x + c.w));
      // Across: the buttons stand right of the board, all inside the canvas.
      expect(cells.length === 64 && buttons.every((b) => b.x >= boardRight), `not laid out across: ${JSON.stringify(layouts[1])}`, failures);
      expect(smallest(layouts[1]) >= 44, `after the turn the smallest target is ${smallest(layouts[1])} CSS px`, failures);
      expect(layouts[1].every((t) => t.x >= -0.5 && t.x + t.w <= box.width + 0.5 && t.y + t.h <= box.height + 0.5),
        `a target leaves the canvas ${JSON.stringify(box)}`, failures);
    }
  });

  const only = process.env.QZ_WEB_TEST_ONLY;
  let failed = 0;
  try {
    for (const t of tests) {
      if (only && !t.name.includes(only)) {
        continue;
      }
      const started = Date.now();
      const { page, problems, warnings } = await openPage(browser);
      const failures = [];
      try {
        await t.body(page, failures);
      } catch (err) {
        failures.push(String(err && err.stack ? err.stack : err));
      }
      // Any console error, page error or failed request fails the test too.
      failures.push(...problems);
      await page.close().catch(() => {});
      const secs = ((Date.now() - started) / 1000).toFixed(1);
      console.log(`${failures.length === 0 ? "ok" : "FAIL"} ${t.name} (${secs} s)`);
      for (const f of failures) {
        console.log(`  ${f}`);
      }
      if (failures.length > 0 && warnings.length > 0) {
        console.log(`  the game's standard error, last lines:\n    ${warnings.slice(-8).join("\n    ")}`);
      }
      failed += failures.length === 0 ? 0 : 1;
    }
  } finally {
    await close();
    await server.close();
    await appServer.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log(failed === 0 ? "web tests: all passed" : `web tests: ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
