// What the web page costs while it runs, against the minimal page in bench/minimal_page, in
// Chromium, Firefox ESR and WebKitGTK (whose MiniBrowser needs an X display: script/bench gives it
// a virtual one):
//   node bench/page_running_bench.mjs SITE_FOLDER [OUTPUT_JSON] [ROUNDS] [SECONDS]
// In each engine, one browser opens the two pages in turn, each in a fresh tab, ROUNDS (5) times
// each; once a page has settled, for SECONDS (6) it measures, from the scheduler's accounting of
// every thread (/proc/PID/task/*/schedstat):
//   main thread:  the CPU of the main thread of the process that runs the page's script;
//   browser:      the CPU of every process of the browser, the compositor's and raster's too;
// and at the end of the round the proportional memory (PSS) of all of them, and for Lumora the size
// of its WebAssembly memory. CPU figures are ratios of the sums over all rounds; the note gives
// each page's CPU per second and the spread of the rounds' ratios.

import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { reportFigures } from "./figures.mjs";
import { servePages } from "./serve_pages.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const { launchEngine } = await import(path.join(here, "../tests/web/page_support.mjs"));

const [site, output = path.join(here, "../build/web/running.json"), rounds = "5", seconds = "6"] =
    process.argv.slice(2);
if (!site) {
    console.error("usage: node bench/page_running_bench.mjs SITE_FOLDER [OUTPUT_JSON] [ROUNDS] " +
                  "[SECONDS]");
    process.exit(2);
}
// Long enough for a page's start (the site's service worker caching it, the engine's own work
// after a load) to be over: the page at rest, ticking. WebKitGTK takes longest: 3 s after its
// load, Lumora's page still took twice the main thread and five times the processor that it takes
// from 10 s on.
const settleMs = 8000;
// The process that runs a page's script, by its command line.
const pageProcess = {
    chromium: /--type=renderer/,
    firefox: /-isForBrowser/,
    webkit: /WebKitWebProcess/,
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const read = (file) => {
    try {
        return readFileSync(file, "utf8");
    } catch {
        return undefined; // the process or thread has ended
    }
};

// The processes descended from `root`, and `root`.
function processTree(root) {
    const children = new Map();
    for (const name of readdirSync("/proc")) {
        const stat = /^\d+$/.test(name) && read(`/proc/${name}/stat`);
        if (stat) {
            // After the command's name in parentheses, which may hold spaces: state, parent.
            const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
            children.set(parent, [...(children.get(parent) ?? []), Number(name)]);
        }
    }
    const tree = [root];
    for (let i = 0; i < tree.length; ++i) {
        tree.push(...(children.get(tree[i]) ?? []));
    }
    return tree;
}

function list(folder) {
    try {
        return readdirSync(folder);
    } catch {
        return []; // the process has ended
    }
}

// Nanoseconds on a CPU of each thread of the browser, by process: its command line, and its
// threads' times by thread id.
function cpuTimes(root) {
    const times = new Map();
    for (const pid of processTree(root)) {
        const threads = new Map();
        for (const tid of list(`/proc/${pid}/task`)) {
            const schedstat = read(`/proc/${pid}/task/${tid}/schedstat`);
            if (schedstat) {
                threads.set(Number(tid), Number(schedstat.split(" ")[0]));
            }
        }
        times.set(pid, { command: read(`/proc/${pid}/cmdline`) ?? "", threads });
    }
    return times;
}

// What the browser's threads took between the two readings: all of them, and the main thread of
// the page's process, the one of its kind that took most (a browser may keep other tabs'
// processes, idle, or one for its own pages).
function cpuUsed(before, after, engine) {
    let browser = 0;
    let main = 0;
    for (const [pid, { command, threads }] of after) {
        const earlier = before.get(pid)?.threads ?? new Map();
        for (const [tid, ns] of threads) {
            browser += ns - (earlier.get(tid) ?? 0);
        }
        if (pageProcess[engine].test(command)) {
            main = Math.max(main, threads.get(pid) - (earlier.get(pid) ?? 0));
        }
    }
    return { browser, main };
}

// Kilobytes of every process of the browser, each page shared among the processes that map it.
function memoryKb(root) {
    let kb = 0;
    for (const pid of processTree(root)) {
        const pss = read(`/proc/${pid}/smaps_rollup`)?.match(/^Pss:\s+(\d+)/m);
        kb += pss ? Number(pss[1]) : 0;
    }
    return kb;
}

async function measure(browser, engine, url) {
    const page = await browser.newPage();
    try {
        await page.goto(url);
        await sleep(settleMs);
        const before = cpuTimes(browser.processId);
        await sleep(Number(seconds) * 1000);
        const used = cpuUsed(before, cpuTimes(browser.processId), engine);
        // Lumora's WebAssembly memory; the minimal page has none.
        const wasmBytes = await page.evaluate(() => globalThis.Module?.HEAP8?.length ?? 0);
        return { ...used, memoryKb: memoryKb(browser.processId), wasmBytes };
    } finally {
        await page.close();
    }
}

const sum = (values) => values.reduce((a, b) => a + b, 0);
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The two pages' rounds in one engine, alternating.
async function running(engine, origin) {
    const browser = await launchEngine(engine);
    try {
        const lumora = [];
        const minimal = [];
        for (let round = 0; round < Number(rounds); ++round) {
            lumora.push(await measure(browser, engine, origin + "/site/"));
            minimal.push(await measure(browser, engine, origin + "/minimal/"));
        }
        return { lumora, minimal };
    } finally {
        await browser.close();
    }
}

// The figures of one kind of CPU time in one engine.
function cpuFigure(engine, what, key, { lumora, minimal }) {
    const ratio = sum(lumora.map((r) => r[key])) / sum(minimal.map((r) => r[key]));
    const perSecond = (runs) => (sum(runs.map((r) => r[key])) / 1e6 / runs.length / seconds);
    const ratios = lumora.map((r, i) => r[key] / minimal[i][key]);
    return [`running in ${engine}: ${what}, ratio`, ratio, "<= 1.0", ratio <= 1.0,
            `${perSecond(lumora).toFixed(2)} ms/s against ${perSecond(minimal).toFixed(2)}; ` +
            `rounds ${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)}`];
}

const server = await servePages(site);
const figures = [];
try {
    for (const engine of ["chromium", "firefox", "webkit"]) {
        const runs = await running(engine, server.origin);
        const memory = (runs_) => median(runs_.map((r) => r.memoryKb)) / 1024;
        figures.push(
            cpuFigure(engine, "main thread", "main", runs),
            cpuFigure(engine, "whole browser", "browser", runs),
            [`running in ${engine}: browser's memory, MB`, memory(runs.lumora), "reported", true,
             `the minimal page's ${memory(runs.minimal).toFixed(1)} MB; WebAssembly memory ` +
             `${(median(runs.lumora.map((r) => r.wasmBytes)) / 1048576).toFixed(2)} MB`],
        );
    }
} finally {
    server.close();
}
reportFigures(figures, output);
