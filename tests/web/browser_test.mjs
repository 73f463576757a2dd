// Plays the web build in headless Chromium at a phone's size (390 x 844): a new game to the hub and through
// one paper, the save found again after a reload, and frames per second on the title and the dialogue.
// Scripts in the game's input-script language go to the page in its address (?script=...); the pictures
// they take come back out of the page's file system into the output folder.
//
//     node tests/web/browser_test.mjs build/web build/screenshots/web
//
// Prints the figures and "N passed, N failed"; exits 1 when a check failed, 77 when no Chromium can start.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const [webDir = "build/web", outDir = "build/screenshots/web"] = process.argv.slice(2);
const viewport = { width: 390, height: 844 };
const fpsSeconds = 10;

// ---- a static server on loopback that compresses as a web server would, counting the bytes it sends
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml", ".json": "application/json" };
let sentBytes = 0;
const gzipped = new Map();
function serve(request, response) {
  const root = path.resolve(webDir);
  const file = path.resolve(root, "." + decodeURIComponent(new URL(request.url, "http://x").pathname));
  if (!file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  fs.readFile(file, (error, body) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(file);
      headers["Content-Encoding"] = "gzip";
    }
    sentBytes += body.length;
    response.writeHead(200, headers).end(body);
  });
}

// ---- the pictures: a PNG is "drawn" when it is not one flat colour and has enough distinct colours
function pngPixels(buffer) {
  let offset = 8, width = 0, height = 0, colorType = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("latin1", offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") { width = data.readUInt32BE(0); height = data.readUInt32BE(4); colorType = data[9]; }
    if (type === "IDAT") idat.push(data);
    offset += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colorType];
  if (!channels) throw new Error(`PNG colour type ${colorType} is not read here`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0, b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

function whyNotDrawn(buffer) {
  const { width, height, channels, pixels } = pngPixels(buffer);
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += channels) {
    const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const top = Math.max(...counts.values());
  if (counts.size < 16) return `only ${counts.size} colours in ${width} x ${height}`;
  if (top > 0.97 * width * height) return `one colour covers ${Math.round(100 * top / (width * height))} %`;
  return "";
}

// ---- the checks
let passed = 0, failed = 0;
function check(name, ok, detail = "") {
  if (ok) passed++; else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

function chromiumPath() {
  if (process.env.VARUNEL_CHROMIUM) return process.env.VARUNEL_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  return null;
}

const script = (name) => fs.readFileSync(path.join(here, name), "utf8");

// Opens the game with a script, taps "点击开始" and waits for the script to end; returns the page's figures.
async function play(page, text, { touch = true } = {}) {
  await page.goto(`/index.html?script=${encodeURIComponent(text)}`);
  await page.waitForFunction(() => window.varunel && window.varunel.ready, null, { timeout: 120000 });
  if (touch) await page.tap("#start"); else await page.click("#start");
  await page.waitForFunction(() => window.varunel.script !== null, null, { timeout: 240000 });
  return page.evaluate(() => ({ script: window.varunel.script, firstFrameMs: window.varunel.firstFrameMs,
    readyMs: window.varunel.readyMs, tapMs: window.varunel.tapMs, log: window.varunel.log }));
}

async function saveShots(page, names) {
  fs.mkdirSync(outDir, { recursive: true });
  for (const name of names) {
    let png = null;
    try {
      png = Buffer.from(await page.evaluate((file) => window.varunel.readFile(file), "/" + name), "base64");
    } catch (error) {
      check(`picture ${name}`, false, "not written: " + String(error).split("\n")[0]);
      continue;
    }
    fs.writeFileSync(path.join(outDir, name), png);
    const why = whyNotDrawn(png);
    check(`picture ${name} is drawn`, why === "", why);
  }
}

async function framesPerSecond(page) {
  const start = await page.evaluate(() => [window.varunel.frames(), performance.now()]);
  await page.waitForTimeout(fpsSeconds * 1000);
  const end = await page.evaluate(() => [window.varunel.frames(), performance.now()]);
  return (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
}

async function main() {
  const executablePath = chromiumPath();
  if (!executablePath) {
    console.log("SKIPPED: no Chromium on PATH (install Debian's chromium, or set VARUNEL_CHROMIUM)");
    process.exit(77);
  }
  const server = http.createServer(serve);
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  let browser;
  try {
    browser = await chromium.launch({ executablePath, headless: true,
      args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
        "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
  } catch (error) {
    console.log("SKIPPED: Chromium does not start here: " + String(error).split("\n")[0]);
    server.close();
    process.exit(77);
  }
  const phone = { viewport, deviceScaleFactor: 1, isMobile: true, hasTouch: true, baseURL: base };
  const figures = {};
  try {
    // A new game to the hub and one paper; the first load's transfer and its first frame are measured here.
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    sentBytes = 0;
    const first = await play(page, script("new_game.txt"));
    figures.firstLoadBytes = sentBytes;
    figures.readyMs = Math.round(first.readyMs);
    figures.firstFrameAfterTapMs = Math.round(first.firstFrameMs - first.tapMs);
    figures.firstFrameMs = Math.round(first.firstFrameMs);
    check("new game to the hub and through one paper", first.script.ok, first.script.error);
    const sound = await page.evaluate(() => window.varunel.soundState());
    check("the tap that starts the game lets its sound play", sound === "running", sound);
    check("first load transfers at most 8 MB", figures.firstLoadBytes <= 8 * 1024 * 1024, `${figures.firstLoadBytes} bytes`);
    fs.mkdirSync(outDir, { recursive: true });
    await page.screenshot({ path: path.join(outDir, "page_phone.png") });
    await saveShots(page, ["title.png", "dialogue.png", "electives.png", "hub.png", "paper.png", "handed_in.png"]);
    const saved = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("varunel:")));
    check("the save is in the page's local storage", saved.length > 0, saved.join(", "));

    // The same page loaded again: the title offers to continue and the hub shows the paper handed in.
    const again = await play(page, script("after_reload.txt"));
    check("the save survives a reload", again.script.ok, again.script.error);
    await saveShots(page, ["title_again.png", "hub_again.png"]);

    // Frames per second on the title, then on the story's dialogue (a fresh page each).
    for (const [screen, file] of [["title", "to_title.txt"], ["dialogue", "to_dialogue.txt"]]) {
      const fresh = await browser.newContext(phone);
      const p = await fresh.newPage();
      const run = await play(p, script(file));
      check(`the ${screen} screen is reached`, run.script.ok, run.script.error);
      figures[`fps_${screen}`] = Math.round(10 * (await framesPerSecond(p))) / 10;
      if (screen === "title") {
        // A real touch on the canvas, where "新的开始" is drawn at this size, opens the story choice.
        await p.touchscreen.tap(195, 391);
        await p.waitForTimeout(1000);
        check("a touch on the canvas presses the button under it", await p.evaluate(() => window.varunel.shown("Canvas/SelectState")));
      }
      await fresh.close();
    }
    check("no page errors", errors.length === 0, errors.join(" | "));

    // A desktop window: the portrait column centred with bars.
    const desktop = await browser.newContext({ viewport: { width: 1280, height: 800 }, baseURL: base });
    const d = await desktop.newPage();
    await play(d, script("to_title.txt"), { touch: false });
    await d.screenshot({ path: path.join(outDir, "page_desktop.png") });
    const column = await d.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
    check("a desktop window shows the game centred", Math.abs(column.left + column.width / 2 - 640) <= 1 && column.width < 1280,
      JSON.stringify(column));
    await desktop.close();
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`figures: first load ${figures.firstLoadBytes} bytes (gzip), "点击开始" ${figures.readyMs} ms after navigation, ` +
    `first frame ${figures.firstFrameAfterTapMs} ms after the tap (${figures.firstFrameMs} ms after navigation), ` +
    `${figures.fps_title} fps on the title, ` +
    `${figures.fps_dialogue} fps on the dialogue (${viewport.width} x ${viewport.height}, ${fpsSeconds} s each)`);
  fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log("FAIL " + (error && error.stack || error));
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
