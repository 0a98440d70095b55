// Opens the page in headless chromium as a phone (390 x 844, device scale 2, touch only) and
// plays it by touches at screen positions: the title (its Home button opens the game's page in
// a new tab), START, the opening, the tutorial, the first room and its menu (language, music,
// the report page); a reload that finds the save and the settings again; the manifest and its
// icons; a reload without a network once the service worker has kept the files. Photographs
// each step.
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
// A point as the play scripts give it: 1080 x 1920, y upwards from the bottom left.
const at = (x, y) => onCanvas(x / 1080, 1 - y / 1920);
// Where the desktop's raw-tap scripts touch (a 540 x 960 window shows the same canvas). Those
// press the tutorial's OK buttons while their dialogs still grow open; a finger here lands
// once they stand, where the buttons then are.
const spot = {
  start: at(381, 439), home: at(160, 138), homeOk: at(308, 800),
  albumOk: at(488, 540), tipsOk: at(488, 640), album: at(539, 903), albumAgain: at(533, 865),
  menu: at(980, 1850), language: at(294, 1404), music: at(284, 1270), report: at(294, 614),
  reportLink: at(332, 870),
};
const check = (ok, what) => { if (!ok) throw new Error(what); };

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
         "--autoplay-policy=user-gesture-required"],
});
let failed = false;
const log = [];
let page = null;
try {
  page = await browser.newPage();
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
  // A finger drawn across the screen in `steps` moves, a frame's time apart.
  const drag = async (from, to, steps) => {
    const cdp = await page.createCDPSession();
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [from] });
    for (let i = 1; i <= steps; ++i) {
      const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [p] });
      await new Promise((resolve) => setTimeout(resolve, 16));
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  // Touches a button once what is around it has settled; a moving hint nearby is let be.
  const press = async (p, looks = 12) => { await stillAround(p, looks, false); await touch(p); };
  // A touch that must open `page` of the game's own in a new tab; the tab is closed again.
  const opensTab = async (p, file) => {
    const opened = browser.waitForTarget((t) => t.url().endsWith("pages/" + file), { timeout: 30000 });
    await press(p);
    const tab = await (await opened).page();
    const heading = await tab.waitForSelector("body", { timeout: 30000 }).then(() => tab.title());
    console.log(`${file} opened in a new tab: "${heading}"`);
    await tab.close();
    await page.bringToFront();
  };
  // What the game keeps in its IndexedDB mount, as the page's file system reads it.
  const saved = (file) => page.evaluate((f) => {
    const name = "/save/" + f;
    return FS.analyzePath(name).exists ? JSON.parse(FS.readFile(name, { encoding: "utf8" })) : null;
  }, file);

  // A copy left by an older build, which the service worker must clear away.
  await page.goto(url + "manifest.webmanifest");
  await page.evaluate(() => caches.open("pawescape-older").then((c) => c.put("old", new Response("old"))));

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
  if (build === "threads" && (!/rendering on \d+ threads?/.test(sound.text) ||
                              log.some((l) => /no thread to paint/.test(l.text))))
    throw new Error("the threaded build ran without its threads");
  await logLine(/scene Title holds/, 0, "the title to settle");
  // The title fades in and takes no touch before it has; a player waits until it stands still.
  const button = onCanvas(0.5, 0.771);
  await stillAround(button);
  await page.screenshot({ path: path.join(out, "title.png") });
  // A plain host's page is isolated only once the service worker answers for it (a reload).
  const isolated = await page.evaluate(() => crossOriginIsolated);
  if (wanted === "serial") check(!isolated, "the page served plainly is cross-origin isolated");
  else check(isolated, "the page is not cross-origin isolated");

  // The home button asks first, then opens the game's own page beside the game.
  await press(spot.home);
  await stillAround(spot.homeOk, 12, false);
  await page.screenshot({ path: path.join(out, "home_dialog.png") });
  await opensTab(spot.homeOk, "index.html");

  const mark = log.length;
  await touch(button);
  await logLine(/scene Movie1 holds/, mark, "the opening after START");
  await stillAround(onCanvas(0.2, 0.3), 12, false);
  await page.screenshot({ path: path.join(out, "after_start.png") });

  // The tutorial by touch: the album's and the tips' OK, a turn of the view, the album twice.
  const prologue = log.length;
  await logLine(/scene GameScenePrologue holds/, prologue, "the tutorial after the opening");
  await press(spot.albumOk, 40);
  for (let i = 0; i < 3; ++i) await press(spot.tipsOk, 40);
  await stillAround(at(100, 960), 12, false);
  await page.screenshot({ path: path.join(out, "tutorial.png") });
  await drag(at(100, 960), at(550, 960), 45);
  await press(spot.album, 8);
  await press(spot.albumAgain, 8);
  await logLine(/scene GameScene holds/, prologue, "the first room after the tutorial");
  await stillAround(onCanvas(0.5, 0.5), 40, false);
  await page.screenshot({ path: path.join(out, "room1.png") });

  // The menu: Japanese, the music off; the report button opens its page in a new tab.
  await press(spot.menu, 40);
  await press(spot.language, 8);
  await press(spot.music, 8);
  await stillAround(spot.language, 12, false);
  await page.screenshot({ path: path.join(out, "menu.png") });
  await press(spot.report, 8);
  await stillAround(spot.reportLink, 12, false);
  await page.screenshot({ path: path.join(out, "report_dialog.png") });
  await opensTab(spot.reportLink, "report.html");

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
  const record = JSON.parse(save);
  check(record.selectLang === "jp", `the language after a reload is ${record.selectLang}, not jp`);
  check(record.gameSceneName === "GameScene", `the save after a reload is in ${record.gameSceneName}`);
  const prefs = await saved("preferences.json");
  check(prefs && prefs["setting.music"] === "off", "the music is not off after a reload: " + JSON.stringify(prefs));
  await logLine(/scene \w+ holds/, again, "the first scene after a reload to settle");
  await stillAround(button);
  await page.screenshot({ path: path.join(out, "reload.png") });

  // Turned to landscape, the game keeps its portrait canvas, letterboxed at the new size.
  viewport.width = 844;
  viewport.height = 390;
  await page.setViewport(viewport);
  await stillAround(onCanvas(0.5, 0.771));
  await page.screenshot({ path: path.join(out, "landscape.png") });
  viewport.width = 390;
  viewport.height = 844;
  await page.setViewport(viewport);

  // START again resumes where the save says: the first room, not the opening.
  const resumed = log.length;
  await press(spot.start, 40);
  await logLine(/scene (GameScene|Movie1) holds/, resumed, "a scene after START");
  check(log.slice(resumed).some((l) => /scene GameScene holds/.test(l.text)), "START after a reload played the opening again");

  // Installable: the manifest parses, names the game, and each icon it lists loads at its size.
  const manifest = await page.evaluate(async () => {
    const href = document.querySelector('link[rel="manifest"]').href;
    const m = await (await fetch(href)).json();
    const icons = await Promise.all(m.icons.map((icon) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve({ sizes: icon.sizes, loaded: `${image.naturalWidth}x${image.naturalHeight}` });
      image.onerror = () => resolve({ sizes: icon.sizes, loaded: "nothing" });
      image.src = new URL(icon.src, href);
    })));
    return { ...m, icons };
  });
  console.log("manifest: " + JSON.stringify(manifest));
  check(manifest.name === "Paw Escape" && manifest.display === "fullscreen" &&
        manifest.orientation === "portrait", "the manifest is not the game's");
  check(manifest.icons.length > 0 && manifest.icons.every((i) => i.sizes === i.loaded), "an icon does not load at its size");

  // Offline: the service worker keeps this build's files, and only them; without a network a
  // reload draws the title, cross-origin isolated still.
  const kept = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const files = await Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).length));
    return { active: !!registration.active, names, files };
  });
  console.log("service worker caches: " + JSON.stringify(kept));
  check(kept.active && kept.names.length === 1 && kept.names[0].startsWith("pawescape-") &&
        kept.names[0] !== "pawescape-older", "the worker's caches are not this build's alone");
  await page.setOfflineMode(true);
  const offline = log.length;
  await page.reload({ waitUntil: "load" });
  await logLine(/scene Title holds/, offline, "the title without a network");
  await stillAround(button);
  check(await page.evaluate(() => crossOriginIsolated && !!navigator.serviceWorker.controller),
        "offline, the page is not isolated or not the worker's");
  await page.screenshot({ path: path.join(out, "offline.png") });
} catch (e) {
  console.error("browser check failed:", e.message);
  failed = true;
  if (page) await page.screenshot({ path: path.join(out, "failed.png") }).catch(() => {});
} finally {
  fs.writeFileSync(path.join(out, "console.txt"), log.map((l) => l.text).join("\n") + "\n");
  await browser.close();
}
process.exit(failed ? 1 : 0);
