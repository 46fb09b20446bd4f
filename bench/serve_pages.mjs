// The built site and the minimal page, both served from one server in a process of its own, as
// script/web serves the site, so that a benchmark's own work never holds up a response: the site
// at ORIGIN/site/, the minimal page at ORIGIN/minimal/.

import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, symlinkSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

export async function servePages(site) {
    const root = mkdtempSync(path.join(os.tmpdir(), "lumora-bench-"));
    symlinkSync(path.resolve(site), path.join(root, "site"));
    symlinkSync(path.join(here, "minimal_page"), path.join(root, "minimal"));
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                     "--directory", root], { stdio: ["ignore", "pipe", "ignore"] });
    // Its first line names the port, in one piece or several.
    const port = await new Promise((resolve, reject) => {
        let printed = "";
        server.stdout.on("data", (chunk) => {
            printed += chunk;
            const port = printed.match(/port (\d+)/);
            if (port) {
                resolve(port[1]);
            }
        });
        server.on("exit", () => reject(new Error("the server did not start")));
    });
    return {
        origin: `http://127.0.0.1:${port}`,
        close: () => {
            server.kill();
            rmSync(root, { recursive: true });
        },
    };
}
