// First frame and main menu over two phone networks, first visit and repeat
// visit:   node bench/web/profiles.js WEB_DIR
// - 4G: 9 Mbit/s down, 60 ms, the CPU slowed 4 times;
// - slow 4G: 1.6 Mbit/s down, 150 ms, the CPU as it is.
// A first visit runs in a new browser profile (no cache, no service worker);
// the repeat visit is the next load in that profile, once the service
// worker keeps the files. The server sends the precompressed copies, as
// scripts/web/serve.py does. Goals: a repeat visit shows the menu in under
// 1 s on either network, a first visit on 4G in under 4 s.
// Two ways of running: "script", the probe script of the browser tests
// (fixed 1/60 s steps, every frame drawn: the fade to the menu is 6 drawn
// frames however long each takes), and "play", the page as a player opens
// it (real time, frames drawn when something changed; the menu's moment is
// the page's window.qzMenuAt).
// QZ_BENCH_PROFILES="4G" measures the named profiles only; QZ_BENCH_MODES
// ="play" one of the two ways.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = path.resolve(__dirname, "../../tests/web/lib");
const { start } = require(path.join(lib, "server"));
const { launch } = require(path.join(lib, "browser"));
const { pageUrl } = require(path.join(lib, "game"));

const RUNS = 3;
const PROFILES = [
  { name: "4G", down: 9e6, up: 9e6, latency: 60, cpu: 4 },
  { name: "slow 4G", down: 1.6e6, up: 750e3, latency: 150, cpu: 1 },
];

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// One visit in a browser profile: ms from the navigation's start to the
// first frame and to the first state line that says the main menu (seen by
// a 20 ms poll in the page).
async function visit(context, url, profile, mode) {
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false,
    latency: profile.latency,
    downloadThroughput: profile.down / 8,
    uploadThroughput: profile.up / 8,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: profile.cpu });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  if (mode === "script") {
    await page.waitForFunction(
      () => {
        if ((window.qzLines || []).some((l) => l.includes('"scene":"mainScene"'))) {
          window.qzBenchMenuAt = window.qzBenchMenuAt || performance.now();
          return true;
        }
        return window.qzState === "exited";
      },
      { timeout: 180000, polling: 20 },
    );
  } else {
    await page.waitForFunction(() => window.qzMenuAt || window.qzState === "exited", { timeout: 180000, polling: 20 });
  }
  const r = await page.evaluate((m) => ({ first: window.qzFirstFrameAt, menu: m === "script" ? window.qzBenchMenuAt : window.qzMenuAt }), mode);
  return { page, first: r.first, menu: r.menu };
}

// RUNS first visits, each in a new browser profile, and the repeat visit
// after each; prints the medians.
async function measure(browser, url, profile, mode) {
  const figures = { first: { frame: [], menu: [] }, repeat: { frame: [], menu: [] } };
  for (let i = 0; i < RUNS; i++) {
    const context = await browser.createBrowserContext();
    try {
      for (const kind of ["first", "repeat"]) {
        const v = await visit(context, url, profile, mode);
        figures[kind].frame.push(v.first);
        figures[kind].menu.push(v.menu);
        if (kind === "first") {
          await v.page.evaluate(() => window.qzOffline);
        }
        await v.page.close();
      }
    } finally {
      await context.close();
    }
  }
  for (const kind of ["first", "repeat"]) {
    const f = figures[kind];
    console.log(
      `${profile.name} (${profile.down / 1e6} Mbit/s, ${profile.latency} ms, CPU ${profile.cpu}x), ${mode}, ${kind} visit: ` +
        `first frame ${Math.round(median(f.frame))} ms, main menu ${Math.round(median(f.menu))} ms ` +
        `(median of ${RUNS}; menus ${f.menu.map(Math.round).join(", ")} ms)`,
    );
  }
}

async function main() {
  const webDir = path.resolve(process.argv[2] || "build/web");
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "qz-web-profiles-"));
  // The state after every frame; the page notes when the menu's first came.
  fs.writeFileSync(path.join(scratch, "probe.script"), "wait 1\nstate\n".repeat(1200));
  const server = await start({ "/": webDir, "/qz-bench/": scratch });
  const { browser, close } = await launch();
  // Its files kept by the service worker as in play. A script run draws in
  // software: WebGL here is SwiftShader, the GPU emulated on the CPU, which
  // the slowed CPU would count against a phone that has a GPU
  // (QZ_BENCH_RENDERER=opengles2 measures it all the same).
  const renderer = process.env.QZ_BENCH_RENDERER || "software";
  const urls = {
    script: pageUrl(server.url, "qz-bench/probe.script", [], true, { keep: "1", renderer }),
    play: pageUrl(server.url, null, [], false, { renderer }),
  };
  const pick = (name, all) => {
    const only = (process.env[name] || "").split(",").map((s) => s.trim()).filter(Boolean);
    return all.filter((x) => only.length === 0 || only.includes(x));
  };
  const modes = pick("QZ_BENCH_MODES", ["script", "play"]);
  const profileNames = pick("QZ_BENCH_PROFILES", PROFILES.map((p) => p.name));
  try {
    for (const profile of PROFILES.filter((p) => profileNames.includes(p.name))) {
      for (const mode of modes) {
        await measure(browser, urls[mode], profile, mode);
      }
    }
  } finally {
    await close();
    await server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
