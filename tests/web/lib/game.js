// The game on both sides: a script played by the page (the page contract:
// ?script=, &arg=, &fresh=1, window.qzLines/qzState/qzExitCode/qzReadFile/
// qzSynced) and the same script played by the desktop host, headless.
"use strict";
const fs = require("fs");
const path = require("path");
const { spawnSync } = require("child_process");
const { waitForState } = require("./browser");

// The host options a script's "# args:" comment asks for.
function scriptArgs(text) {
  const m = text.match(/^#\s*args:(.*)$/m);
  return m ? m[1].trim().split(/\s+/).filter(Boolean) : [];
}

// The `state` lines of a run's output: the lines that are JSON objects.
function stateLines(lines) {
  return lines.filter((l) => l.startsWith("{"));
}

function pageUrl(base, scriptUrl, args, fresh, extra = {}) {
  const q = new URLSearchParams(extra);
  if (scriptUrl) {
    q.append("script", scriptUrl);
  }
  for (const a of args) {
    q.append("arg", a);
  }
  if (fresh) {
    q.append("fresh", "1");
  }
  const s = q.toString();
  return `${base}/index.html${s ? "?" + s : ""}`;
}

// Plays a script in the page to its end; returns its output and exit code.
async function playInPage(page, base, scriptUrl, { args = [], fresh = false, extra = {}, timeoutMs = 90000 } = {}) {
  await page.goto(pageUrl(base, scriptUrl, args, fresh, extra), { waitUntil: "load" });
  await waitForState(page, ["exited"], timeoutMs);
  return page.evaluate(() => ({ lines: window.qzLines.slice(), code: window.qzExitCode }));
}

// A file of the page's file system (e.g. a script's `shot`), or null.
async function readPageFile(page, file) {
  const bytes = await page.evaluate((f) => {
    const b = window.qzReadFile(f);
    return b ? Array.from(b) : null;
  }, file);
  return bytes ? Buffer.from(bytes) : null;
}

// A fontconfig set-up that offers only the fonts of one folder, with the
// system's rules (Helvetica's metric-compatible aliases and the like).
function fontconfigFor(fontsDir, cwd) {
  const file = path.join(cwd, "fonts.conf");
  fs.writeFileSync(
    file,
    `<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n` +
      `  <dir>${fontsDir}</dir>\n  <cachedir>${path.join(cwd, "fontconfig-cache")}</cachedir>\n` +
      `  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n</fontconfig>\n`,
  );
  return file;
}

// Plays a script in the desktop host, headless, in cwd with dataDir. With
// fontsDir the host draws with the page's bundled fonts, so that pictures
// differ only by what the two builds draw differently.
function playOnDesktop(bin, scriptFile, { args = [], dataDir, cwd, fontsDir = null }) {
  const env = { ...process.env, SDL_AUDIODRIVER: "dummy" };
  if (fontsDir) {
    env.FONTCONFIG_FILE = fontconfigFor(fontsDir, cwd);
  }
  const r = spawnSync(bin, ["--headless", "--data-dir", dataDir, ...args, "--script", scriptFile], {
    cwd,
    encoding: "utf8",
    timeout: 120000,
    env,
  });
  if (r.error) {
    throw r.error;
  }
  return { lines: r.stdout.split("\n").filter((l) => l !== ""), code: r.status, stderr: r.stderr };
}

function listFiles(dir, prefix = "") {
  const out = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const rel = path.posix.join(prefix, e.name);
    if (e.isDirectory()) {
      out.push(...listFiles(path.join(dir, e.name), rel));
    } else {
      out.push(rel);
    }
  }
  return out.sort();
}

module.exports = { scriptArgs, stateLines, pageUrl, playInPage, readPageFile, playOnDesktop, listFiles };
