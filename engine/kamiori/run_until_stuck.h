// A reshaper's call made again while it stops for room. Planned lines stop
// when the room for their output runs short (padding has no bound in the
// input's length); the output is handed on and the call repeated until the
// reshaper needs more of the text or has finished it.
#pragma once

#include <concepts>
#include <cstddef>

namespace kamiori {

// Reshaper over units, ByteReshaper over bytes: Run(in, n, last, out, room)
// gives the elements consumed and written; LineRoom() the room a planned
// line waits for.
template <typename R, typename T>
concept RunsInRoom = requires(R& reshaper, const T* in, T* out, size_t n, bool last) {
  { reshaper.Run(in, n, last, out, n).consumed } -> std::convertible_to<size_t>;
  { reshaper.Run(in, n, last, out, n).written } -> std::convertible_to<size_t>;
  { reshaper.LineRoom() } -> std::convertible_to<size_t>;
};

// Whether a call that wrote `written` of its `room` elements stopped for
// room: the next planned line might not have fitted.
template <typename R>
bool StoppedForRoom(const R& reshaper, size_t room, size_t written) {
  return room - written < reshaper.LineRoom();
}

// Runs the reshaper over in[0, n) into out[0, room), handing each call's
// output to handOn(out, written), until a call stops for anything but room
// or does nothing; gives the elements consumed.
template <typename T, RunsInRoom<T> R, std::invocable<const T*, size_t> HandOn>
size_t RunUntilStuck(R& reshaper, const T* in, size_t n, bool last, T* out, size_t room, HandOn&& handOn) {
  size_t consumed = 0;
  for (;;) {
    const auto progress = reshaper.Run(in + consumed, n - consumed, last, out, room);
    handOn(out, progress.written);
    consumed += progress.consumed;
    if (!StoppedForRoom(reshaper, room, progress.written) || (progress.consumed == 0 && progress.written == 0)) {
      return consumed;
    }
  }
}

}  // namespace kamiori
