// The window's promises in the page, in one browser engine: the window against its design, the
// scenario table, written out at build time with the states it expects, and seeded random input,
// acted out with real mouse clicks and key presses on a test build of the site whose clock the
// test steps.
//   LUMORA_ENGINE         chromium, firefox or webkit
//   LUMORA_SCENARIO_SITE  the test build's site
//   LUMORA_SCENARIOS      the table, as JSON
//   LUMORA_SCREENSHOTS    a folder for the loaded window's screenshot, named by the engine
//   LUMORA_SEED           repeats a run of random input

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { launchEngine, serve, watchPolicy } from "./page_support.mjs";

const table = JSON.parse(await readFile(process.env.LUMORA_SCENARIOS, "utf8"));
const twipsPerPixel = 15; // CSS pixels are pixels at 96 dpi

const engine = process.env.LUMORA_ENGINE ?? "chromium";
let server;
let browser;

before(async () => {
    const site = process.env.LUMORA_SCENARIO_SITE;
    server = await serve({
        "/": site,
        "/no-script/": { folder: site, missing: /\.js$/ },
        "/no-wasm/": { folder: site, missing: /\.wasm$/ },
        "/wasm-as-text/": { folder: site, asText: /\.wasm$/ },
        "/held/": { folder: site, held: /\.wasm$/ },
    });
    browser = await launchEngine(engine);
});

after(async () => {
    await browser?.close();
    await server?.close();
});

const keys = { Down: "ArrowDown", Up: "ArrowUp", Tab: "Tab", BackTab: "Tab" };

// A page of the site at `prefix`, its security policy watched from the start (in WebKit, whose
// driver runs no script before a page's own, from its load on), and found unbroken at the end.
async function openPage(t, prefix) {
    const page = await browser.newPage();
    t.after(async () => {
        const violations = await page.evaluate(() => window.policyViolations);
        await page.close();
        assert.deepEqual(violations, [], "the page's security policy was violated");
    });
    await page.evaluateOnNewDocument?.(watchPolicy);
    await page.goto(server.origin + prefix);
    if (!page.evaluateOnNewDocument) {
        await page.evaluate(watchPolicy);
    }
    return page;
}

// The page's window as a user meets it, and its program's writes and clock through the test
// build's bindings.
class PageDriver {
    // On a screen of `size`, where given (a phone's reloads the page in Chromium).
    static async open(t, size) {
        const page = await openPage(t, "/");
        if (size) {
            await page.resize(size);
        }
        await page.waitForFunction(
            () =>
                window.Module?.tick &&
                document.fonts.status === "loaded" &&
                document.getElementById("Lumora")?.hidden === false &&
                // autofocus acts when the page next renders
                document.activeElement !== document.body,
        );
        return new PageDriver(page);
    }

    constructor(page) {
        this.page = page;
        this.exitStatus = null;
        this.ended = false;
    }

    // Returns the run-time error a program write raised, or null.
    async perform(step) {
        const page = this.page;
        switch (step.action) {
            case "Tick":
                await page.evaluate(() => Module.tick());
                break;
            case "ChooseRow": {
                const row = await page.evaluate(pointAtRow, step.control, step.value);
                await page.mouse.click(row.x, row.y);
                break;
            }
            case "ClickOption":
                await this.click(`[id="${step.control}"]`);
                break;
            case "Key":
                if (step.key === "BackTab") {
                    await page.keyboard.down("Shift");
                }
                await page.keyboard.press(keys[step.key]);
                await page.keyboard.up("Shift");
                break;
            case "FailNextEvent":
                await page.evaluate(() => Module.failNextEvent());
                break;
            case "Close":
                this.exitStatus = await page.evaluate(() => Module.close());
                break;
            default: {
                const error = await page.evaluate(
                    (s) => Module.write(s.code, s.name, s.index, s.value, s.colour),
                    step,
                );
                return error || null;
            }
        }
        // The error dialog, dismissed as a user does. The program has ended: it disabled the
        // controls, the focused one too.
        if (await page.evaluate(() => document.querySelector("dialog[open]") !== null)) {
            await this.click("dialog button");
            this.ended = true;
        }
        return null;
    }

    async click(selector) {
        const centre = await this.page.evaluate((s) => {
            const r = document.querySelector(s).getBoundingClientRect();
            return { x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 };
        }, selector);
        await this.page.mouse.click(centre.x, centre.y);
    }

    // What the window shows, in the table's terms: in the next frame the engine renders, the
    // one a user sees. A list box scrolls to its chosen row in a task of its own after the key or
    // the write that chose it (Chromium posts it), so reading at once can find the row outside.
    async observe() {
        const shown = await this.page.evaluate(
            async (lampNames, [dotX, dotY]) => {
                await new Promise(requestAnimationFrame);
                const byId = (id) => document.getElementById(id);
                const rgb = (css) => {
                    const [r, g, b, a] = css.match(/[\d.]+/g).map(Number);
                    return a === 0 ? null : (r << 16) | (g << 8) | b;
                };
                // A lamp hidden in place keeps its box: out of sight and of the accessibility tree.
                const shown = (element) => !element.closest('[hidden], [aria-hidden="true"]');
                const dotColour = (canvas) => {
                    const scale = canvas.width / canvas.clientWidth;
                    const [r, g, b, a] = canvas
                        .getContext("2d")
                        .getImageData(Math.floor(dotX * scale), Math.floor(dotY * scale), 1, 1).data;
                    return a === 255 ? (r << 16) | (g << 8) | b : null;
                };
                // A dot where drawn, else what shows through the canvas: its background or the
                // window's.
                const lampColour = (canvas) =>
                    dotColour(canvas) ??
                    rgb(getComputedStyle(canvas).backgroundColor) ??
                    rgb(getComputedStyle(byId("Lumora")).backgroundColor);
                // A hidden lamp shows nothing: a dot left in it would be seen.
                const lamp = (canvas) =>
                    shown(canvas) ? lampColour(canvas) : dotColour(canvas) === null ? null : "a dot, hidden";
                // Its middle inside the list's inner box (the rows may be a fraction of a pixel
                // taller than the box). The rows are of one height: WebKit gives them no boxes.
                const inView = (list) => {
                    const rowHeight = list.scrollHeight / list.length;
                    const middle = (list.selectedIndex + 0.5) * rowHeight - list.scrollTop;
                    return list.selectedIndex < 0 || (middle >= 0 && middle <= list.clientHeight);
                };
                const lists = [byId("List1(0)"), byId("List1(1)")];
                return {
                    ticker: byId("Text2(0)").value,
                    lengthRow: lists[0].selectedIndex,
                    messageRow: lists[1].selectedIndex,
                    chosenOption: ["Option1(0)", "Option1(1)"].findIndex((id) => byId(id).checked),
                    lamps: lampNames.map((name) => lamp(byId(name))),
                    tickerTimerRuns: Module.timerRuns("Timer1"),
                    lampTimerRuns: Module.timerRuns("Timer2"),
                    clicks: Module.takeClicks(),
                    focus: document.activeElement.id || null,
                    chosenRowsInView: lists.every(inView),
                };
            },
            table.lamps,
            table.dot.map((twips) => twips / twipsPerPixel),
        );
        if (this.ended) {
            delete shown.focus;
        }
        return { ...shown, exitStatus: this.exitStatus };
    }

    // What breaks the invariant that holds after any step whatever; empty when it holds.
    async brokenInvariant() {
        const state = await this.observe();
        return this.page.evaluate(
            (ticker, lit) => Module.brokenInvariant(ticker, lit),
            state.ticker,
            state.lamps.map((colour) => colour !== null),
        );
    }

    // What differs from the design in every control as the page lays it out and names it.
    async designDifferences() {
        return this.page.evaluate((view) => Module.designDifferences(view), await this.page.evaluate(designView));
    }

    async windowBox() {
        return this.page.evaluate(() => document.getElementById("Lumora").getBoundingClientRect().toJSON());
    }
}

// In the page: where a user clicks a list's row, the row scrolled into view first as a user
// scrolls the list.
function pointAtRow(id, row) {
    const list = document.getElementById(id);
    const rowHeight = list.scrollHeight / list.length;
    const top = row * rowHeight;
    if (top < list.scrollTop || top + rowHeight > list.scrollTop + list.clientHeight) {
        list.scrollTop = top;
        if (list.scrollTop < top - 0.5) {
            list.scrollTop = top + rowHeight / 2; // WebKit's rows are a fraction taller
        }
    }
    const box = list.getBoundingClientRect();
    return {
        x: box.left + list.clientLeft + list.clientWidth / 2,
        y: box.top + list.clientTop + top - list.scrollTop + rowHeight / 2,
    };
}

// In the page: the window and every control in it, in CSS pixels from the window's inner corner (a
// hidden one where its rule places it), named as a screen reader names it, with the role ARIA
// gives it, in the order Tab visits the controls.
function designView() {
    const win = document.getElementById("Lumora");
    const style = getComputedStyle(win);
    const rgb = (css) => {
        const [r, g, b, a] = css.match(/[\d.]+/g).map(Number);
        return a === 0 ? null : (r << 16) | (g << 8) | b;
    };
    const corner = win.getBoundingClientRect();
    // In a window shrunk to a narrow screen, Chromium and Firefox measure a box as the screen shows
    // it, WebKit in the window's own pixels.
    const scale = corner.width / win.offsetWidth;
    const rectOf = (placed) => {
        if (placed.getClientRects().length > 0) {
            const r = placed.getBoundingClientRect();
            return [r.left - corner.left, r.top - corner.top, r.width, r.height].map((length) => length / scale);
        }
        const rule = getComputedStyle(placed);
        return ["left", "top", "width", "height"].map((side) => parseFloat(rule[side]));
    };
    const focusable = [...win.querySelectorAll("input, select, textarea")];
    const shown = (element) => !element.closest('[hidden], [aria-hidden="true"]');
    const roles = { FIELDSET: "group", SELECT: "listbox", TEXTAREA: "textbox", INPUT: "textbox" };
    const controls = {};
    for (const element of win.querySelectorAll("[id]")) {
        const radio = element.type === "radio";
        const placed = radio ? element.closest("label") : element;
        const own = getComputedStyle(placed);
        const caption = element.tagName === "FIELDSET" ? element.querySelector("legend").textContent : null;
        const labels = [...(element.labels ?? [])].map((label) => label.textContent).join(" ");
        controls[element.id] = {
            rect: rectOf(placed).map(Math.round),
            text: { TEXTAREA: element.value, INPUT: radio ? placed.textContent : element.value, FIELDSET: caption }[
                element.tagName
            ] ?? (["SELECT", "CANVAS"].includes(element.tagName) ? null : element.textContent),
            rows: element.tagName === "SELECT" ? [...element.options].map((option) => option.text) : null,
            visible: shown(element),
            // What shows through a canvas: the window.
            background: rgb(own.backgroundColor) ?? (element.tagName === "CANVAS" ? rgb(style.backgroundColor) : null),
            bold: Number(own.fontWeight) >= 700,
            italic: own.fontStyle === "italic",
            centred: own.textAlign === "center",
            readOnly: "readOnly" in element ? element.readOnly : null,
            accessibleName: element.getAttribute("aria-label") ?? (labels || caption || element.textContent),
            role: element.getAttribute("role") ?? (radio ? "radio" : (roles[element.tagName] ?? "generic")),
            focusPlace: focusable.indexOf(element),
        };
    }
    return {
        caption: document.title,
        innerSize: [win.clientWidth, win.clientHeight],
        background: rgb(style.backgroundColor),
        fontFamilies: style.fontFamily,
        fontPoints: Math.round(parseFloat(style.fontSize) * 0.75), // 96 CSS pixels to 72 points
        controls,
    };
}

// What the page shows against what the table expects, less what the page cannot show.
function assertShows(shown, expected, where) {
    const shownOnly = Object.fromEntries(Object.keys(shown).map((key) => [key, expected[key]]));
    assert.deepEqual(shown, shownOnly, where);
}

for (const [n, scenario] of table.scenarios.entries()) {
    test(`page/${engine}/${scenario.reportName}`, { skip: scenario.skipped ?? false }, async (t) => {
        const driver = await PageDriver.open(t);
        if (n === 0 && process.env.LUMORA_SCREENSHOTS) {
            // Two frames on: WebKit paints a list box's new scrolling a frame late.
            await driver.page.evaluate(
                () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
            );
            await driver.page.screenshot({ path: path.join(process.env.LUMORA_SCREENSHOTS, `${engine}.png`) });
        }
        assertShows(await driver.observe(), scenario.loaded, "when loaded");
        for (const [i, step] of scenario.steps.entries()) {
            const where = `after step ${i + 1} (${step.action} ${step.control})`;
            assert.equal(await driver.perform(step), step.fails, `${where}: the run-time error`);
            assertShows(await driver.observe(), step.expected, where);
        }
    });
}

test(`page/${engine}/the window follows its design`, async (t) => {
    const driver = await PageDriver.open(t);
    assert.equal(await driver.designDifferences(), "");
});

// On a phone's screen the window shrinks as a whole, and its upper option button moves up into
// the room under the frame's caption, so that the two stay a finger's target apart (24 pixels,
// WCAG 2.5.8). (WebKitGTK's driver emulates no phone, and its window is at least 447 pixels
// wide: the window shrinks less.)
test(`page/${engine}/on a phone's screen the window follows its design, shrunk to fit`, async (t) => {
    const driver = await PageDriver.open(t, {
        width: 390,
        height: 844,
        deviceScaleFactor: 3,
        hasTouch: true,
        isMobile: true,
    });
    const page = driver.page;
    await page.waitForFunction(() => getComputedStyle(document.getElementById("Lumora")).zoom < 1);
    const differences = await driver.designDifferences();
    // Only the upper option's place differs, and only in how high it stands.
    const moved = /^Option1\(0\)'s place should be (\d+) x (\d+) at \((\d+), (\d+)\), is \1 x \2 at \(\3, (\d+)\)$/;
    for (const line of differences.split("\n").filter(Boolean)) {
        const [, , , , top, shownTop] = line.match(moved) ?? [];
        assert.ok(Number(shownTop) < Number(top), line);
    }
    const screen = await page.evaluate(() => {
        const win = document.getElementById("Lumora");
        const toScreen = (Number(getComputedStyle(win).zoom) * win.offsetWidth) / win.getBoundingClientRect().width;
        return {
            options: [...document.querySelectorAll(".option")].map((o) => o.getBoundingClientRect().top * toScreen),
            caption: document.querySelector("legend").getBoundingClientRect().bottom * toScreen,
        };
    });
    const [upper, lower] = screen.options;
    // 24 to within the rounding of a zoomed length
    assert.ok(lower - upper > 24 - 0.01, `the options ${lower - upper} pixels apart`);
    assert.ok(upper >= screen.caption, "the upper option clear of the frame's caption");
});

test(`page/${engine}/random input keeps the window sound`, async (t) => {
    const seed = Number(process.env.LUMORA_SEED ?? Math.floor(Math.random() * 2 ** 32));
    t.diagnostic(`seed ${seed} (LUMORA_SEED=${seed} repeats this run)`);
    const driver = await PageDriver.open(t);
    const page = driver.page;
    const steps = JSON.parse(await page.evaluate((s) => Module.randomSteps(s, 5000), seed));
    const loaded = await driver.windowBox();
    const deadline = Date.now() + 20000;
    let n = 0;
    for (const random of steps) {
        if (Date.now() > deadline) {
            break;
        }
        if (random.point) {
            await page.mouse.click(
                loaded.left + random.point[0] / twipsPerPixel,
                loaded.top + random.point[1] / twipsPerPixel,
                { button: random.rightButton ? "right" : "left", clickCount: random.doubleClick ? 2 : 1 },
            );
        } else {
            await driver.perform(random.step);
        }
        ++n;
        assert.equal(await driver.brokenInvariant(), "", `step ${n}`);
        assert.deepEqual(await driver.windowBox(), loaded, `step ${n}: the window's box`);
    }
    t.diagnostic(`${n} steps`);
    await driver.perform({ action: "Close" });
    assert.equal((await driver.observe()).exitStatus, 0);
});

// A week of ticks, as many as fit in 20 s, a random step after every thousand and then the start
// option, as on the desktop: what the page holds is read every thousand ticks, in one state.
test(`page/${engine}/a week of ticks holds no more at its end`, async (t) => {
    const seed = Number(process.env.LUMORA_SEED ?? Math.floor(Math.random() * 2 ** 32));
    t.diagnostic(`seed ${seed} (LUMORA_SEED=${seed} repeats this run)`);
    const driver = await PageDriver.open(t);
    const page = driver.page;
    // Listeners added less those removed, from here on.
    await page.evaluate(() => {
        const { addEventListener, removeEventListener } = EventTarget.prototype;
        window.listeners = 0;
        EventTarget.prototype.addEventListener = function (...args) {
            ++window.listeners;
            return addEventListener.apply(this, args);
        };
        EventTarget.prototype.removeEventListener = function (...args) {
            --window.listeners;
            return removeEventListener.apply(this, args);
        };
    });
    const ticks = (count) =>
        page.evaluate((k) => {
            for (let i = 0; i < k; ++i) {
                Module.tick();
            }
        }, count);
    const choose = (control, value) => driver.perform({ action: "ChooseRow", control, value });
    const start = { action: "ClickOption", control: "Option1(0)" };
    // Every message at every length first, for a whole cycle, as on the desktop.
    const [lengths, messages] = await page.evaluate(() =>
        ["List1(0)", "List1(1)"].map((id) => [...document.getElementById(id).options].map((o) => o.text)),
    );
    for (const [m, message] of messages.entries()) {
        for (const l of lengths.keys()) {
            await choose("List1(1)", m);
            await choose("List1(0)", l);
            await ticks(message.length + 1);
        }
    }
    const sprinkled = JSON.parse(await page.evaluate((s) => Module.randomSteps(s, 500), seed))
        .filter((random) => !random.point && random.step.action !== "Tick")
        .map((random) => random.step)
        .slice(0, 16); // a round of sixteen, as the week in C++ takes, read from the second on
    // The heap's bytes in use are reported, not judged: with the same count of live blocks they
    // move by 8 with where the allocator placed them, which gives a request the whole of a free
    // chunk when splitting it would leave less than its smallest chunk (measured: 3,360 to 3,368
    // after a message chosen by key, and back when it was chosen again, at 53 blocks throughout).
    // The count of blocks is exact, and judged.
    const names = ["memory bytes", "heap blocks", "elements", "listeners"];
    const heap = [];
    const readings = [];
    const deadline = Date.now() + 20000;
    let n = 0;
    for (;;) {
        await ticks(1000);
        n += 1000;
        assert.equal(await driver.brokenInvariant(), "", `tick ${n}`);
        if (n > sprinkled.length * 1000) {
            await choose("List1(0)", 0);
            await choose("List1(1)", 0);
            await driver.perform(start);
            await ticks(100);
            await driver.observe();
            const held = await page.evaluate(() => ({
                ...Module.held(),
                elements: document.getElementsByTagName("*").length,
                listeners: window.listeners,
            }));
            readings.push(...names.map((name) => held[name]));
            heap.push(held["heap bytes"]);
            if (Date.now() > deadline) {
                break;
            }
        }
        await driver.perform(sprinkled[(n / 1000) % sprinkled.length]);
        await driver.perform(start);
    }
    const last = readings.slice(-names.length);
    t.diagnostic(
        `${n} ticks; ${names.map((name, i) => `${name} ${readings[i]} to ${last[i]}`).join(", ")}; ` +
            `heap bytes ${heap[0]} to ${heap.at(-1)}, at most ${Math.max(...heap)}`,
    );
    assert.equal(await page.evaluate((...a) => Module.grewForGood(...a), names, readings, n), "");
});

// Where two screenshots of one size differ: how many pixels, and the box round them, outside the
// boxes (of the page's pixels) left out.
const difference = (page, before, after, leftOut = []) =>
    page.evaluate(async (pictures, leftOut) => {
        const [a, b] = await Promise.all(
            pictures.map(async (base64) => {
                const image = await createImageBitmap(
                    new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))]),
                );
                const context = new OffscreenCanvas(image.width, image.height).getContext("2d");
                context.drawImage(image, 0, 0);
                return context.getImageData(0, 0, image.width, image.height);
            }),
        );
        const box = { pixels: 0, left: a.width, top: a.height, right: -1, bottom: -1 };
        for (let i = 0; i < a.data.length; i += 4) {
            const x = (i / 4) % a.width;
            const y = Math.floor(i / 4 / a.width);
            const kept = !leftOut.some((r) => x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            if (kept && a.data.slice(i, i + 3).some((value, n) => value !== b.data[i + n])) {
                Object.assign(box, {
                    pixels: box.pixels + 1,
                    left: Math.min(box.left, x), top: Math.min(box.top, y),
                    right: Math.max(box.right, x), bottom: Math.max(box.bottom, y),
                });
            }
        }
        return box;
    }, [before, after], leftOut);

// The window shows before the program arrives, and looks the same once it has taken over. The
// server holds the WebAssembly back; the test build's clock stands still, so no tick changes the
// picture.
test(`page/${engine}/the window looks the same before the program arrives and after`, async (t) => {
    const page = await openPage(t, "/held/");
    await page.waitForFunction(() => document.fonts.status === "loaded");
    // No caret to blink in the focused panel, and no scroll bar that comes and goes by itself:
    // WebKit shows the task panel's overlay scroll bar as the page shows and fades it a while
    // later, and under load the two pictures fell either side of that in 2 runs of 3. (The page's
    // policy takes no added stylesheet.)
    await page.evaluate(() => {
        for (const element of document.querySelectorAll("#Lumora *")) {
            element.style.caretColor = "transparent";
            element.style.scrollbarWidth = "none";
        }
    });
    assert.deepEqual(
        await page.evaluate(() => [
            document.getElementById("Lumora").getAttribute("aria-busy"),
            document.getElementById("Text2(0)").value,
        ]),
        ["true", "Големите изненади се"],
    );
    // A visitor's click or key before the program is there does nothing. The pointer then rests
    // outside the window, where no control shows it hovering.
    await new PageDriver(page).click('[id="Option1(1)"]');
    await page.keyboard.press("Tab");
    await page.mouse.move(1, 1);
    const before = await page.screenshot({ encoding: "base64" });

    server.release();
    await page.waitForFunction(() => !document.getElementById("Lumora").hasAttribute("aria-busy"));
    const after = await page.screenshot({ encoding: "base64" });
    // WebKitGTK 2.50 draws a panel's overlay scroll-bar thumb over it again after any write to the
    // page, `scrollbar-width: none` or not, and fades it out a second or two later: in a probe of
    // the held page, setting one attribute of the window changed 77 pixels at the task panel's top
    // right, and a loaded run took one picture with the thumb (4 x 26 pixels, 4 to 8 pixels in
    // from the panel's inner right edge) and one without. What the engine draws there of itself
    // is left out in WebKit: the strip along each panel's inner right edge where the thumb goes.
    const thumbs =
        engine !== "webkit"
            ? []
            : await page.evaluate(() =>
                  [...document.querySelectorAll("#Lumora textarea")].map((panel) => {
                      const r = panel.getBoundingClientRect();
                      const right = r.left + panel.clientLeft + panel.clientWidth;
                      const top = r.top + panel.clientTop;
                      return { left: right - 12, right, top, bottom: top + panel.clientHeight };
                  }),
              );
    const changed = await difference(page, before, after, thumbs);
    if (changed.pixels > 0) {
        assert.fail(`taking the window over changed ${JSON.stringify(changed)}`);
    }
    assert.deepEqual(
        await page.evaluate(() => [document.getElementById("Option1(0)").checked, document.activeElement.id]),
        [true, "Text1(0)"],
    );
});

// A program that cannot start leaves no busy window: the window is disabled, as after a run-time
// error, and a dialog says so. A WebAssembly sent as text is compiled all the same, from its bytes.
const windowState = () => ({
    busy: document.getElementById("Lumora").hasAttribute("aria-busy"),
    // The first frame's, as the page showed it with no program: its lists' chosen rows in view.
    chosenRowsInView: [...document.querySelectorAll("#Lumora select")].every((list) => {
        const row = list.scrollHeight / list.length;
        const top = list.selectedIndex * row;
        return top >= list.scrollTop - 1 && top + row <= list.scrollTop + list.clientHeight + 1;
    }),
    disabled: [...document.querySelectorAll("#Lumora :is(input, select, textarea)")].every((control) =>
        control.matches(":disabled"),
    ),
    dialog: document.querySelector("dialog[open]")?.innerText.trim().replace(/\s+/g, " ") ?? null,
});

for (const [prefix, what] of [
    ["/no-script/", "the program's script missing"],
    ["/no-wasm/", "the program's WebAssembly missing"],
]) {
    test(`page/${engine}/${what}: the window says the program could not start`, async (t) => {
        const page = await openPage(t, prefix);
        await page.waitForFunction(() => document.querySelector("dialog[open]") !== null);
        assert.deepEqual(await page.evaluate(windowState), {
            busy: false,
            chosenRowsInView: true,
            disabled: true,
            dialog: "Lumora Lumora не можа да се стартира. Презареждането на страницата може да помогне. OK",
        });
    });
}

test(`page/${engine}/the WebAssembly sent as text: the program starts all the same`, async (t) => {
    const page = await openPage(t, "/wasm-as-text/");
    await page.waitForFunction(
        () => window.Module?.tick && !document.getElementById("Lumora").hasAttribute("aria-busy"),
    );
    assert.deepEqual(await page.evaluate(windowState), {
        busy: false,
        chosenRowsInView: true,
        disabled: false,
        dialog: null,
    });
});

// On a laptop's screen, and on a phone's, where the window shrinks to fit. (WebKitGTK's driver
// emulates no phone, and its window is at least 447 pixels wide: the window shrinks less.)
for (const size of [
    { width: 1280, height: 800 },
    { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
]) {
    test(`page/${engine}/axe-core finds nothing against WCAG 2.2 AA at ${size.width} x ${size.height}`, async (t) => {
        const page = await openPage(t, "/");
        await page.resize(size);
        await page.waitForFunction(() => !document.getElementById("Lumora").hasAttribute("aria-busy"));
        await page.run(await readFile(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8"));
        const violations = await page.evaluate(async () =>
            (
                await axe.run({
                    runOnly: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"],
                })
            ).violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(" ")).join(", ")}`),
        );
        assert.deepEqual(violations, []);
        const shrunk = await page.evaluate(() => getComputedStyle(document.getElementById("Lumora")).zoom < 1);
        assert.equal(shrunk, size.width < 466, "the window shrunk to a narrower screen");
    });
}
