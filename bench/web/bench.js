// Page load to the main menu and the game scene's frame time, in headless
// Chromium:   node bench/web/bench.js WEB_DIR
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = path.resolve(__dirname, "../../tests/web/lib");
const { start } = require(path.join(lib, "server"));
const { launch, openPage, waitForState } = require(path.join(lib, "browser"));
const { pageUrl } = require(path.join(lib, "game"));

const LOADS = 5;
const FRAMES_MS = 4000;

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

async function main() {
  const webDir = path.resolve(process.argv[2] || "build/web");
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "qz-web-bench-"));
  // A probe: the state after every frame, so the first "mainScene" line
  // tells when the main menu is up.
  fs.writeFileSync(path.join(scratch, "probe.script"), "wait 1\nstate\n".repeat(900));
  const server = await start({ "/": webDir, "/qz-bench/": scratch });
  const { browser, close } = await launch();
  try {
    const loads = [];
    for (let i = 0; i < LOADS; i++) {
      const { page, problems } = await openPage(browser);
      let menuAt = null;
      page.on("console", (msg) => {
        if (menuAt === null && msg.text().includes('"scene":"mainScene"')) {
          menuAt = Date.now();
        }
      });
      const t0 = Date.now();
      await page.goto(pageUrl(server.url, "qz-bench/probe.script", [], true));
      await page.waitForFunction(() => (window.qzLines || []).some((l) => l.includes('"scene":"mainScene"')) || window.qzState === "exited", { timeout: 120000, polling: 20 });
      if (menuAt === null) {
        menuAt = Date.now();
      }
      loads.push(menuAt - t0);
      if (problems.length > 0) {
        console.log(`  load ${i + 1}: ${problems.join("; ")}`);
      }
      await page.close();
    }
    console.log(`page load to the main menu: median ${median(loads)} ms of ${LOADS} (${loads.join(", ")} ms; fresh data folder, files served from 127.0.0.1)`);

    // The game scene in real time (no script): each main-loop call timed
    // through emscripten's pre/post main-loop hooks, after the board grew in.
    const { page } = await openPage(browser);
    await page.goto(pageUrl(server.url, null, ["--level", "0:0:0"], false));
    await waitForState(page, ["running"], 120000);
    await new Promise((r) => setTimeout(r, 3000));
    const frames = await page.evaluate(async (ms) => {
      if (Array.isArray(window.qzFrameTimes)) {
        window.qzFrameTimes.length = 0;
        await new Promise((r) => setTimeout(r, ms));
        return { work: window.qzFrameTimes.slice(), how: "window.qzFrameTimes" };
      }
      const work = [];
      let t0 = 0;
      const M = window.Module;
      if (!M) {
        return { work, how: "none" };
      }
      M.preMainLoop = () => {
        t0 = performance.now();
      };
      M.postMainLoop = () => {
        work.push(performance.now() - t0);
      };
      const gaps = [];
      let last = 0;
      const raf = (t) => {
        if (last) gaps.push(t - last);
        last = t;
        if (gaps.length < 100000) requestAnimationFrame(raf);
      };
      requestAnimationFrame(raf);
      await new Promise((r) => setTimeout(r, ms));
      M.preMainLoop = M.postMainLoop = undefined;
      return { work, gaps, how: "Module.preMainLoop/postMainLoop" };
    }, FRAMES_MS);
    await page.close();
    if (frames.work.length === 0) {
      console.log("game scene frame time: not measured (the page offers no main-loop hooks)");
    } else {
      const s = [...frames.work].sort((a, b) => a - b);
      const p99 = s[Math.min(s.length - 1, Math.floor(s.length * 0.99))];
      // The page's clock ticks in 100 us steps (Chromium coarsens it): the
      // mean over many frames is the finer figure.
      const mean = s.reduce((a, b) => a + b, 0) / s.length;
      console.log(
        `game scene frame time (4x4, --level 0:0:0): mean ${(mean * 1000).toFixed(0)} us, median ${(median(s) * 1000).toFixed(0)} us, p99 ${(p99 * 1000).toFixed(0)} us over ${s.length} frames` +
          (frames.gaps && frames.gaps.length ? `; frame interval median ${median(frames.gaps).toFixed(1)} ms` : "") +
          ` (${frames.how})`,
      );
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
