// Launch to the title's first frame, in headless chromium with SwiftShader's WebGL2, as a
// phone: RUNS fresh browser profiles (a first visit: nothing cached, the pictures painted),
// each reloaded once (a second visit: the painted pictures found in IndexedDB). Prints each
// run and the medians, for every page address given (e.g. the page and the page?serial).
//
//   node launch.mjs RUNS URL...
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [runs, ...urls] = process.argv.slice(2);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function visit(page, log, load) {
  const from = log.length;
  const started = Date.now();
  await load();
  for (let waited = 0; waited < 60000; waited += 20) {
    const line = log.slice(from).find((l) => /first frame drawn/.test(l.text));
    if (line) {
      const build = await page.evaluate(() => window.pawBuild);
      return { ms: line.at - started, build, detail: line.text.replace(/^.*timings: /, "") };
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error("no first frame within a minute");
}

let status = 0;
for (const url of urls) {
  const first = [];
  const second = [];
  for (let run = 0; run < Number(runs); ++run) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "paw-launch-"));
    const browser = await puppeteer.launch({
      executablePath: "/usr/bin/chromium",
      headless: true,
      userDataDir: profile,
      args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"],
    });
    try {
      const page = await browser.newPage();
      await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      const log = [];
      page.on("console", (m) => log.push({ text: m.text(), at: Date.now() }));
      const address = url + (url.includes("?") ? "&" : "?") + "timings";
      const a = await visit(page, log, () => page.goto(address, { waitUntil: "load" }));
      // With threads the painted pictures are written to IndexedDB once the painters finish;
      // without, nothing is cached and the title only has to settle.
      const settled = a.build === "threads" ? /every sprite ready/ : /scene Title holds/;
      for (let waited = 0; waited < 60000 && !log.some((l) => settled.test(l.text)); waited += 100)
        await new Promise((resolve) => setTimeout(resolve, 100));
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const b = await visit(page, log, () => page.reload({ waitUntil: "load" }));
      first.push(a.ms);
      second.push(b.ms);
      console.log(`${url} [${a.build}] run ${run + 1}: first visit ${a.ms} ms (${a.detail}); ` +
                  `second visit ${b.ms} ms (${b.detail})`);
      if (run === 0) {
        for (const l of log) if (/timings: /.test(l.text)) console.log("  " + l.text.replace(/^.*timings: /, ""));
      }
    } catch (e) {
      console.error(`${url} run ${run + 1} failed: ${e.message}`);
      status = 1;
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  if (first.length)
    console.log(`${url}: median of ${first.length}: first visit ${median(first)} ms, second visit ${median(second)} ms`);
}
process.exit(status);
