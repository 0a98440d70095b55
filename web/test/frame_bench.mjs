// Opens the frame benchmark page (web/bench.html) in headless chromium with SwiftShader's
// WebGL2, as the browser check does, and prints its "bench:" lines as they come.
//
//   node frame_bench.mjs URL
import puppeteer from "puppeteer-core";

const [url] = process.argv.slice(2);
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  protocolTimeout: 0,
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"],
});
let status = 1;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
  const done = new Promise((resolve, reject) => {
    page.on("console", (m) => {
      const text = m.text();
      if (!text.includes("bench: ")) return;
      console.log(text.replace(/^.*bench: /, ""));
      if (/bench: done/.test(text)) resolve(0);
      else if (/bench: (no |cannot|room 1 does not|the floor)/.test(text)) reject(new Error(text));
    });
    page.on("pageerror", (e) => reject(e));
  });
  done.catch(() => {});  // awaited below, once the page has loaded
  await page.goto(url, { waitUntil: "load" });
  status = await done;
} catch (e) {
  console.error("web-bench failed:", e.message);
} finally {
  await browser.close();
}
process.exit(status);
