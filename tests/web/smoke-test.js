// Runs the library cache's smoke page (scripts/web/smoke/build.sh) in
// headless Chromium, once with SDL's WebGL renderer and once with its
// software renderer:   node tests/web/smoke-test.js OUT_DIR
"use strict";
const path = require("path");
const { start } = require("./lib/server");
const { launch, openPage, waitForState } = require("./lib/browser");

async function main() {
  const dir = path.resolve(process.argv[2] || "build/web-smoke");
  const server = await start({ "/": dir });
  const { browser, close } = await launch();
  let failed = 0;
  try {
    for (const [name, query] of [["webgl", ""], ["software", "?software=1"]]) {
      const { page, problems } = await openPage(browser, { width: 320, height: 200 });
      await page.goto(`${server.url}/index.html${query}`);
      await waitForState(page, ["exited"], 60000);
      const { lines, code } = await page.evaluate(() => ({ lines: window.qzLines, code: window.qzExitCode }));
      await page.screenshot({ path: path.join(dir, `smoke-${name}.png`) });
      const bad = lines.filter((l) => l.includes("FAIL"));
      const ok = code === 0 && bad.length === 0 && problems.length === 0 && lines.some((l) => l.startsWith("smoke: done"));
      console.log(`${ok ? "ok" : "FAIL"} smoke ${name}: ${lines.join(" | ")}`);
      for (const p of problems) {
        console.log(`  ${p}`);
      }
      failed += ok ? 0 : 1;
      await page.close();
    }
  } finally {
    await close();
    await server.close();
  }
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
