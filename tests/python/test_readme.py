"""The Python example of README.md ("From Python") runs as it is shown."""

import doctest
import os
import re
from pathlib import Path

README = Path(os.environ["KAMIORI_SOURCE_DIR"]) / "README.md"


def test_readme_example():
    text = README.read_text(encoding="utf-8")
    section = text[text.index("## From Python"):]
    section = section[: section.index("\n## ", 1)]
    blocks = re.findall(r"```pycon\n(.*?)```", section, re.S)
    assert blocks, "no pycon block in the From Python section"
    parser, runner = doctest.DocTestParser(), doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    for number, block in enumerate(blocks):
        runner.run(parser.get_doctest(block, {}, f"README.md From Python #{number}", str(README), 0))
    assert runner.summarize(verbose=False).failed == 0
