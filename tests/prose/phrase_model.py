"""The phrase boundaries of BudouX's Japanese model, from the budoux npm
package's own parser run in node (the script the engine's parity test
uses), so that the checker does not take them from the engine it checks."""
import os
import subprocess
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                      os.pardir, "engine", "phrase_parity", "budoux_boundaries.js")


def phrase_boundaries(node, npm_prefix, lines):
    """For each line, the code point indices before which a phrase begins."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8") as f:
        f.write("".join(line + "\n" for line in lines))
        f.flush()
        out = subprocess.run([node, SCRIPT, npm_prefix, f.name], capture_output=True,
                             check=True, text=True).stdout
    found = [[int(x) for x in row.split()] for row in out.split("\n")[:-1]]
    if len(found) != len(lines):
        raise RuntimeError(f"budoux gave {len(found)} lines for {len(lines)}")
    return found
