// kamiori._kamiori: the Python module over libkamiori's C API
// (kamiori/kamiori.h), linked statically. The package kamiori re-exports it.
#include <pybind11/pybind11.h>

#include "kamiori/kamiori.h"
#include "python/ext/fault.h"
#include "python/ext/option_set.h"
#include "python/ext/stream.h"
#include "python/ext/text_calls.h"
#include "python/ext/wrapper.h"
#include "python/ext/wrapper_methods.h"

namespace py = pybind11;
using namespace kamiori_py;

namespace {

// The keywords of a call, the one given by position first.
py::dict Keywords(const char* first, py::handle value, const py::kwargs& options) {
  // A Python dict keeps the order of insertion, so the named value leads wherever the keywords are
  // listed: Wrapper(20, lf=True) gives {"width": 20, "lf": True}, and its repr starts with width.
  py::dict keywords;
  keywords[first] = value;
  for (const auto& [key, option] : options) keywords[key] = option;
  return keywords;
}

constexpr const char* kModuleDoc = R"(Re-breaks Japanese (or mixed Japanese and Latin) text into lines of at most
N bytes, as the command-line tool kamiori does: a character counts 2 when
its code page 932 (Windows Shift_JIS) form is double-byte, else 1 (or, by
option, UTF-8 bytes or terminal columns); a closing mark that would begin a
line hangs on the line before; the text's own line breaks are kept.)";

// Shared by the docstrings of wrap, fill, Wrapper and Stream. It begins with a line break, and
// each text put before it ends with one, which together make the empty line between the two.
constexpr const char* kOptionsDoc = R"(
Options are the command line's long names with _ for -: width=50,
measure="cp932"|"utf-8"|"columns", kinsoku="window"|"jis", words=True,
phrases=True, fit=True, pad=" " (pad=True is a space), reflow=True,
indent=True, lf=True, crlf=True, best_fit=True, ambiguous="narrow"|"wide",
and encoding="utf-8"|"cp932"|"utf-16le" (for bytes only). True and False
turn a flag on and off; None leaves an option at its default. An unknown
name or a bad value or combination raises kamiori.Error.)";

}  // namespace

// Runs once, when Python first imports the module; an exception thrown in it makes the import
// fail.
PYBIND11_MODULE(_kamiori, m) {
  m.doc() = kModuleDoc;
  // kamiori.Error is a Python class in kamiori._error, so that module must import without needing
  // this one. This comes first so that a Fault thrown from any function below has its Python class
  // ready.
  TranslateFaults(py::module_::import("kamiori._error").attr("Error"));

  m.attr("EINPUT") = KAMIORI_EINPUT;
  m.attr("EUSAGE") = KAMIORI_EUSAGE;
  // Asked of the linked library, so the module has no version number of its own to keep in step.
  m.attr("__version__") = kamiori_version();

  // The options are built anew on each call; Wrapper is the way to do it once. text is a py::str,
  // so pybind11 refuses bytes with a TypeError, while width is any object, so a bad one reaches
  // OptionSet instead of pybind11's own type check.
  m.def(
      "wrap",
      [](py::str text, py::object width, py::kwargs options) {
        return WrapText(OptionSet(Keywords("width", width, options), true), text);
      },
      py::arg("text"), py::arg("width") = 50,
      (std::string(R"(The lines of text re-broken, without their line ends.

The result is split at LF and CR LF only: a CR alone, or any other
character that str.splitlines() would split at, stays inside its line. An
empty text gives []; a final line break begins no empty line.
)") + kOptionsDoc)
          .c_str());

  // Takes its arguments as wrap does and differs only in the form of the result: one str with its
  // line breaks, not a list without them.
  m.def(
      "fill",
      [](py::str text, py::object width, py::kwargs options) {
        return FillText(OptionSet(Keywords("width", width, options), true), text);
      },
      py::arg("text"), py::arg("width") = 50,
      (std::string(R"(Text re-broken, as one str: what the command line writes for the text's
UTF-8 bytes, so unlike textwrap.fill() it ends with a line break whenever it
holds any text, and a text's leading U+FEFF stays as its byte order mark.
)") + kOptionsDoc)
          .c_str());

  // Here the keyword that may come by position is measure, not width. text may be str or bytes, so
  // it is taken as any object, and OptionSet is told which it is; wrap and fill accept str alone
  // and pass a plain true.
  m.def(
      "width",
      [](py::object text, py::object measure, py::kwargs options) {
        return WidestLine(OptionSet(Keywords("measure", measure, options), PyUnicode_Check(text.ptr())), text);
      },
      py::arg("text"), py::arg("measure") = "cp932",
      R"(The width of the widest line of text by the measure: "cp932" bytes,
"utf-8" bytes or terminal "columns" (with ambiguous="wide", East Asian
Ambiguous characters count 2). text is a str, or bytes in encoding= (by
default as their byte order mark says, else UTF-8); a byte order mark
counts nothing. Bad input raises kamiori.Error with its offset.)");

  const std::string wrapper_doc = std::string(R"(Options checked and made once, for many calls.

Wrapper(width=50, **options) keeps its options for its life; its methods
only read them, so one Wrapper serves any number of threads at once, and
the GIL is released while the engine works. A Wrapper pickles (to its
keywords), so it can be sent to the workers of Dask, Spark or
multiprocessing.
)") + kOptionsDoc;
  py::class_<Wrapper> wrapper(m, "Wrapper", wrapper_doc.c_str());
  // The factory gives a Wrapper by value and pybind11 moves it into the Python object. Pickling
  // goes by the keywords alone: unpickling calls the same constructor, so the options are checked
  // again in the process that receives them.
  wrapper.def(py::init([](py::object width, py::kwargs options) { return Wrapper(Keywords("width", width, options)); }),
           py::arg("width") = 50)
      .def_property_readonly("options", &Wrapper::Keywords,
                             "A dict of the keywords the Wrapper was made with, width among them.")
      .def("__repr__", &Wrapper::Repr)
      .def(py::pickle([](const Wrapper& wrapper) { return wrapper.Keywords(); },
                      [](const py::dict& keywords) { return Wrapper(keywords); }));
  // wrap, fill and rebreak are not among the definitions above; the class has them only after this
  // call, which needs the class to exist already.
  AddWrapperMethods(wrapper);

  // Every option of a Stream, width too, comes by keyword, and no default is filled in here as it
  // is for Wrapper. The kind of the pieces is not an argument either: feed takes any object.
  py::class_<Stream>(m, "Stream", (std::string(R"(A text of any length, in pieces: the same result as one call on the whole
text, in bounded memory.

feed(piece) gives the result that the piece completes, finish() the rest.
Feed either str pieces (the result is str, decoded as it comes, so that a
character cut between two pieces of the result comes out whole) or
bytes-like pieces in encoding= (the result is bytes); never both: a piece
of the other kind raises TypeError and changes nothing. With nothing fed,
finish() gives b"" (feed("") first for "").

A stream that met bad input raises kamiori.Error (with the byte offset in
the whole input, a str's counted in UTF-8) on that call and every later
one; the result of its text before the fault is what the earlier calls
gave. Any call after finish() raises kamiori.Error (code EUSAGE). A
stream's calls from several threads at once run one after another.
)") + kOptionsDoc).c_str())
      .def(py::init([](py::kwargs options) { return std::make_unique<Stream>(options); }))
      .def("feed", &Stream::Feed, py::arg("data"), "The next piece of the text; gives the result it completes.")
      .def("finish", &Stream::Finish, "The text has ended; gives the rest of the result.");
}
