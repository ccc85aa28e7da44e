"""The package's face: the type stubs name what the module has, with the
same parameters where Python can read them, and everything public says
what it does."""

import ast
import inspect
import os
import subprocess
from pathlib import Path

import kamiori

STUBS = ast.parse((Path(kamiori.__file__).parent / "__init__.pyi").read_text(encoding="utf-8"))


def stub_names(body):
    names = set()
    for node in body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
        elif isinstance(node, ast.ImportFrom):
            names.update(alias.asname for alias in node.names if alias.asname)
    return {name for name in names if not name.startswith("_") or name == "__version__"}


def stub_class(name):
    return next(node for node in STUBS.body if isinstance(node, ast.ClassDef) and node.name == name)


def test_stubs_name_the_packages_names():
    assert stub_names(STUBS.body) == set(kamiori.__all__)


def test_stubs_name_each_classs_methods():
    for name in ("Wrapper", "Stream"):
        public = {attr for attr in vars(getattr(kamiori, name)) if not attr.startswith("_")}
        assert stub_names(stub_class(name).body) == public, name


def test_stub_parameters_of_methods():
    """The methods of one text each have a signature Python can read."""
    for method in ("wrap", "fill", "rebreak"):
        stub = next(node for node in stub_class("Wrapper").body if getattr(node, "name", None) == method)
        runtime = inspect.signature(getattr(kamiori.Wrapper, method))
        assert [arg.arg for arg in stub.args.args] == list(runtime.parameters)


def test_everything_public_has_a_docstring():
    objects = [kamiori, kamiori.Error]
    for name in kamiori.__all__:
        value = getattr(kamiori, name)
        if callable(value):
            objects.append(value)
    for cls in (kamiori.Wrapper, kamiori.Stream):
        objects += [value for attr, value in vars(cls).items() if not attr.startswith("_")]
    for value in objects:
        assert (inspect.getdoc(value) or "").strip(), value


def test_version_is_the_command_lines():
    run = subprocess.run([os.environ["KAMIORI_BINARY"], "--version"], capture_output=True, text=True, check=True)
    assert run.stdout.split() == ["kamiori", kamiori.__version__]
