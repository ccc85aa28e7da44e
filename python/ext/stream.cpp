#include "python/ext/stream.h"

#include <new>

#include "python/ext/fault.h"
#include "python/ext/text_input.h"
#include "python/ext/text_output.h"

namespace py = pybind11;

namespace kamiori_py {
namespace {

// The sink: appends to a std::string. Nothing thrown may cross the C API,
// so running out of memory stops the stream instead (ThrowFault says so).
int Collect(void* ctx, const char* data, size_t len) {
  try {
    static_cast<std::string*>(ctx)->append(data, len);
    return 0;
  } catch (const std::bad_alloc&) {
    return 1;
  } catch (const std::length_error&) {
    return 1;
  }
}

}  // namespace

Stream::Stream(const py::dict& keywords) : options_(keywords, false) {
  kamiori_error err;
  stream_.reset(kamiori_stream_new(options_.get(), &err));
  if (!stream_) ThrowFault(err);
}

py::object Stream::Feed(py::object data) {
  const Kind kind = PyUnicode_Check(data.ptr()) ? Kind::kText : Kind::kBytes;
  if (kind_ != Kind::kNone && kind != kind_) {
    throw py::type_error(kind_ == Kind::kText ? "this stream was fed str: it takes only str"
                                              : "this stream was fed bytes: it takes only bytes-like objects");
  }
  if (kind == Kind::kText) options_.CheckForText();
  const InputBytes input = kind == Kind::kText ? InputBytes::FromText(data, false) : InputBytes::FromBytes(data);
  kind_ = kind;
  return Run(input.bytes(), false);
}

py::object Stream::Finish() { return Run({}, true); }

py::object Stream::Run(std::string_view in, bool finish) {
  py::gil_scoped_release unlocked;
  std::lock_guard<std::mutex> lock(mutex_);
  std::string out = std::move(carried_);
  carried_.clear();
  kamiori_error err;
  const int code = finish ? kamiori_stream_finish(stream_.get(), Collect, &out, &err)
                          : kamiori_stream_write(stream_.get(), in.data(), in.size(), Collect, &out, &err);
  // Decoded under the lock too, so that the carried bytes go with the
  // output they were cut from.
  py::gil_scoped_acquire locked;
  if (code != KAMIORI_OK) ThrowFault(err);
  if (kind_ != Kind::kText) return Bytes(out);
  // The UTF-8 decoder of CPython, left incomplete at the end until the last.
  Py_ssize_t consumed = static_cast<Py_ssize_t>(out.size());
  PyObject* const text = PyUnicode_DecodeUTF8Stateful(out.data(), static_cast<Py_ssize_t>(out.size()), nullptr,
                                                      finish ? nullptr : &consumed);
  if (!text) throw py::error_already_set();
  carried_.assign(out, static_cast<size_t>(consumed));
  return py::reinterpret_steal<py::str>(text);
}

}  // namespace kamiori_py
