// A web benchmark's figures, each [name, value, target, holds, note]: printed as a table, and
// written as JSON for bench/report.py.

import { writeFileSync } from "node:fs";

export function reportFigures(figures, output) {
    const width = Math.max(...figures.map(([name]) => name.length));
    for (const [name, value, target, holds, note] of figures) {
        console.log(`${name.padEnd(width)} ${value.toFixed(2).padStart(8)}  ${target.padEnd(11)} ` +
                    `${holds ? "holds" : "MISSES"}  ${note}`);
    }
    writeFileSync(output, JSON.stringify(
        figures.map(([name, value, target, holds, note]) => ({ name, value, target, holds, note })),
        null, 2) + "\n");
    console.log(`written to ${output}`);
}
