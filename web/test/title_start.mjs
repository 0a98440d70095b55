// Opens the page in headless chromium as a phone (390 x 844, device scale 2, touch only),
// waits for the title, touches START where the screen shows it, reloads, and photographs each.
//
//   node title_start.mjs URL OUT_DIR
//
// Prints the launch time (page start to the title's first frame) and exits 1 on any failure.
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [url, out] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });
const viewport = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// The game is laid out on a 9:16 canvas letterboxed into the viewport; START sits at the middle
// of its width, 77 % down (as the title draws it at any size).
function onCanvas(fx, fy) {
  const width = Math.min(viewport.width, viewport.height * 9 / 16);
  const height = width * 16 / 9;
  return { x: (viewport.width - width) / 2 + fx * width, y: (viewport.height - height) / 2 + fy * height };
}

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
         "--autoplay-policy=user-gesture-required"],
});
let failed = false;
const log = [];
try {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const waiters = [];
  page.on("console", (m) => {
    log.push({ text: m.text(), at: Date.now() });
    for (const w of waiters.splice(0)) w();
  });
  page.on("pageerror", (e) => { log.push({ text: "page error: " + e.message + "\n" + (e.stack || ""), at: Date.now() }); failed = true; });
  // The first console line from `from` on that matches, once it comes (the game logs each
  // scene once it has settled, with --timings).
  async function logLine(pattern, from, what) {
    const deadline = Date.now() + 60000;
    for (;;) {
      const found = log.slice(from).find((l) => pattern.test(l.text));
      if (found) return found;
      if (Date.now() > deadline) throw new Error("waited in vain for " + what);
      await new Promise((resolve) => { waiters.push(resolve); setTimeout(resolve, 1000); });
    }
  }
  // Returns once the picture around `p` is the same in two looks a quarter second apart.
  // A scene that keeps moving (a cutscene) is taken as it is after `looks`, unless `must`.
  async function stillAround(p, looks = 240, must = true) {
    const clip = { x: p.x - 40, y: p.y - 20, width: 80, height: 40 };
    let last = "";
    for (let look = 0; look < looks; ++look) {
      const now = await page.screenshot({ clip, encoding: "base64" });
      if (now === last) return;
      last = now;
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
    if (must) throw new Error("the screen never stood still");
  }
  const touch = async (p) => {
    const cdp = await page.createCDPSession();
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y }] });
    await new Promise((resolve) => setTimeout(resolve, 120));  // a finger's tap, not one instant
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };

  const started = Date.now();
  await page.goto(url + (url.includes("?") ? "&" : "?") + "timings", { waitUntil: "load" });
  const first = await logLine(/first frame drawn/, 0, "the title's first frame");
  console.log(`launch to the title's first frame: ${first.at - started} ms (${first.text.replace(/^.*timings: /, "")})`);
  // Which build the page chose, and whether it had its threads (PAW_WEB_BUILD: the one wanted).
  const build = await page.evaluate(() => window.pawBuild);
  const sound = await logLine(/audio: \d+ clips/, 0, "the sound to open");
  console.log(`build: ${build}; ${sound.text.replace(/^.*audio: /, "")}`);
  const wanted = process.env.PAW_WEB_BUILD;
  if (wanted && build !== wanted) throw new Error(`the page ran the ${build} build, not ${wanted}`);
  if (build === "threads" && (!/rendering on \d+ threads/.test(sound.text) ||
                              log.some((l) => /no thread to paint/.test(l.text))))
    throw new Error("the threaded build ran without its threads");
  await logLine(/scene Title holds/, 0, "the title to settle");
  // The title fades in and takes no touch before it has; a player waits until it stands still.
  const button = onCanvas(0.5, 0.771);
  await stillAround(button);
  await page.screenshot({ path: path.join(out, "title.png") });

  const mark = log.length;
  await touch(button);
  await logLine(/scene Movie1 holds/, mark, "the opening after START");
  await stillAround(onCanvas(0.2, 0.3), 12, false);
  await page.screenshot({ path: path.join(out, "after_start.png") });

  // The save reached IndexedDB: a reload finds it.
  const again = log.length;
  await page.reload({ waitUntil: "load" });
  const reloaded = await logLine(/first frame drawn/, again, "the first frame after a reload");
  console.log(`after a reload, ${reloaded.text.replace(/^.*timings: /, "")}`);
  const save = await page.evaluate(() => {
    const file = "/save/.savedata.json";
    return FS.analyzePath(file).exists ? FS.readFile(file, { encoding: "utf8" }) : null;
  });
  if (!save) throw new Error("no save after a reload");
  console.log("after a reload the save says: " + save.slice(0, 120) + "...");
  await logLine(/scene \w+ holds/, again, "the first scene after a reload to settle");
  await stillAround(button);
  await page.screenshot({ path: path.join(out, "reload.png") });

  // Turned to landscape, the game keeps its portrait canvas, letterboxed at the new size.
  viewport.width = 844;
  viewport.height = 390;
  await page.setViewport(viewport);
  await stillAround(onCanvas(0.5, 0.771));
  await page.screenshot({ path: path.join(out, "landscape.png") });
} catch (e) {
  console.error("browser check failed:", e.message);
  failed = true;
} finally {
  fs.writeFileSync(path.join(out, "console.txt"), log.map((l) => l.text).join("\n") + "\n");
  await browser.close();
}
process.exit(failed ? 1 : 0);
