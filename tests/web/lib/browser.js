// Debian's Chromium, headless, driven by puppeteer-core: never a browser
// downloaded by npm. CHROMIUM names another binary.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error("no chromium on PATH (scripts/web/setup-web.sh installs it) and CHROMIUM is not set");
}

async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "qz-chromium-"));
  const args = [
    "--disable-gpu",
    // WebGL on the CPU (SwiftShader) where no GPU is used: the game's
    // accelerated renderer runs as on a player's machine.
    "--enable-unsafe-swiftshader",
    "--use-angle=swiftshader",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--autoplay-policy=no-user-gesture-required",
  ];
  // Chromium's sandbox refuses to start as root; a normal user keeps it.
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir,
    args,
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close };
}

// Opens a page that collects console errors, uncaught exceptions and failed
// requests: any of them fails a test.
// The default size is the desktop host's default window: the design area
// follows the window, so equal sizes make equal state lines and pictures.
async function openPage(browser, { width = 540, height = 960, deviceScaleFactor = 1 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor });
  const problems = [];
  // The game's standard error (console.warn): shown when a test fails.
  const warnings = [];
  page.on("console", (msg) => {
    if (msg.type() === "error") {
      problems.push(`console error: ${msg.text()}`);
    } else if (msg.type() === "warn" || msg.type() === "warning") {
      warnings.push(msg.text());
    }
  });
  page.on("pageerror", (err) => problems.push(`page error: ${err.message}`));
  page.on("requestfailed", (req) => {
    problems.push(`request failed: ${req.url()} ${req.failure() ? req.failure().errorText : ""}`);
  });
  page.on("response", (res) => {
    if (res.status() >= 400) {
      problems.push(`HTTP ${res.status()}: ${res.url()}`);
    }
  });
  return { page, problems, warnings };
}

// Waits until window.qzState is one of states; throws with the page's last
// lines on a timeout.
async function waitForState(page, states, timeoutMs = 60000) {
  try {
    await page.waitForFunction((s) => s.includes(window.qzState), { timeout: timeoutMs, polling: 50 }, states);
  } catch (err) {
    const info = await page
      .evaluate(() => ({ state: window.qzState, lines: (window.qzLines || []).slice(-10) }))
      .catch(() => ({}));
    throw new Error(`page never reached ${states.join("/")} (state ${info.state}); last lines:\n${(info.lines || []).join("\n")}`);
  }
  return page.evaluate(() => window.qzState);
}

module.exports = { launch, openPage, waitForState, findChromium };
