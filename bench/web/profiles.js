// First frame and main menu over two phone networks, first visit and repeat
// visit:   node bench/web/profiles.js WEB_DIR
// - 4G: 9 Mbit/s down, 60 ms, the CPU slowed 4 times;
// - slow 4G: 1.6 Mbit/s down, 150 ms, the CPU as it is.
// A first visit runs in a new browser profile (no cache, no service worker);
// the repeat visit is the next load in that profile, once the service
// worker keeps the files. The server sends the precompressed copies, as
// scripts/web/serve.py does. Goals: a repeat visit shows the menu in under
// 1 s on either network, a first visit on 4G in under 4 s.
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
async function visit(context, url, profile) {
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
  await page.waitForFunction(
    () => {
      if ((window.qzLines || []).some((l) => l.includes('"scene":"mainScene"'))) {
        window.qzMenuAt = window.qzMenuAt || performance.now();
        return true;
      }
      return window.qzState === "exited";
    },
    { timeout: 180000, polling: 20 },
  );
  const r = await page.evaluate(() => ({ first: window.qzFirstFrameAt, menu: window.qzMenuAt }));
  return { page, first: r.first, menu: r.menu };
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
  const url = pageUrl(server.url, "qz-bench/probe.script", [], true, { keep: "1", renderer });
  try {
    for (const profile of PROFILES) {
      const figures = { first: { frame: [], menu: [] }, repeat: { frame: [], menu: [] } };
      for (let i = 0; i < RUNS; i++) {
        const context = await browser.createBrowserContext();
        try {
          for (const kind of ["first", "repeat"]) {
            const v = await visit(context, url, profile);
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
          `${profile.name} (${profile.down / 1e6} Mbit/s, ${profile.latency} ms, CPU ${profile.cpu}x), ${kind} visit: ` +
            `first frame ${Math.round(median(f.frame))} ms, main menu ${Math.round(median(f.menu))} ms ` +
            `(median of ${RUNS}; menus ${f.menu.map(Math.round).join(", ")} ms)`,
        );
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
