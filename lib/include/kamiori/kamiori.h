/*
 * libkamiori: re-breaks Japanese (or mixed Japanese and Latin) text into
 * lines of at most N bytes, as the command-line tool kamiori does. A
 * character counts 2 bytes when its code page 932 (Windows Shift_JIS) form
 * is double-byte and 1 otherwise (or, by option, UTF-8 bytes or terminal
 * columns); a closing mark that would begin a line hangs on the line before,
 * and the text's own line breaks are kept.
 *
 * The result is the text's own bytes with line breaks put in: the same bytes
 * that `kamiori` writes for the same input and options.
 *
 * C89 and C++. Link with `pkg-config --cflags --libs kamiori`, or in CMake
 * with find_package(Kamiori) and the target Kamiori::kamiori.
 *
 * Threads: the library has no global mutable state and starts no thread;
 * every call works on its caller's thread. Separate calls and separate
 * streams may run in any threads at once, and one options object may be
 * read by many calls at once while nobody sets it.
 *
 * Errors: every call that takes a kamiori_error returns 0 on success, or an
 * error code, and fills *err when err is not NULL. No call aborts, leaks, or
 * reads past the bytes it was given.
 */
#ifndef KAMIORI_KAMIORI_H
#define KAMIORI_KAMIORI_H

#include <stddef.h>

#define KAMIORI_VERSION_MAJOR 1
#define KAMIORI_VERSION_MINOR 4
#define KAMIORI_VERSION_PATCH 0

#if defined(KAMIORI_BUILDING_LIBRARY) && defined(__GNUC__)
#define KAMIORI_API __attribute__((visibility("default")))
#else
#define KAMIORI_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Error codes. The first two are the command line's exit statuses for the
 * same faults. */
#define KAMIORI_OK 0
/* The input is not text of its encoding (an invalid byte, a character cut
 * short at the end), or a byte order mark contradicts the encoding option;
 * offset says where. */
#define KAMIORI_EINPUT 1
/* A bad option name, value or combination, or a call made wrongly (a NULL
 * argument, a stream used after it finished or failed). */
#define KAMIORI_EUSAGE 2
/* Memory ran out. */
#define KAMIORI_ENOMEM 3
/* A sink returned non-zero; the stream has stopped. */
#define KAMIORI_ESTOPPED 4

typedef struct kamiori_error {
  int code;           /* 0 ok, else one of KAMIORI_E* */
  long long offset;   /* byte offset of bad input from the first byte given, else -1 */
  char message[256];  /* the command line's words for the same fault, in UTF-8 */
} kamiori_error;

/* "1.4.0": the library's version, which may be newer than the header's. */
KAMIORI_API const char *kamiori_version(void);

/* ---- Options ---------------------------------------------------------- */

/* The options of a re-break, by the command line's long names without the
 * dashes, with the command line's values:
 *
 *   "width"      "1" to "16383" bytes per line (default "50")
 *   "encoding"   "utf-8", "cp932", "utf-16le" or their other names; default:
 *                as the input's byte order mark, else UTF-8
 *   "lf", "crlf" the result's line breaks; default: as the input's first
 *   "best-fit"   accepted for the command line's sake; the result is always
 *                the input's own characters
 *   "fit", "words", "indent", "reflow", "phrases"    flags
 *   "kinsoku"    "window" or "jis"
 *   "pad"        one printable ASCII character (the command line's --pad
 *                without a value is " ")
 *   "measure"    "cp932", "utf-8" or "columns"
 *   "ambiguous"  "narrow" or "wide", with measure "columns"
 *
 * A flag takes "1" (on) or "0" (off). A NULL value sets any option back to
 * its default, as if it had never been given. Options imply others as on
 * the command line ("reflow" implies "indent" and "words", "pad" implies
 * "fit"). The command line's -o, -r, --raw, --help and --version are
 * refused (KAMIORI_EUSAGE): the result is the call's, and a range or raw
 * units belong to the window's way of working.
 */
typedef struct kamiori_options kamiori_options;

/* The command line's defaults; NULL when memory runs out. */
KAMIORI_API kamiori_options *kamiori_options_new(void);
/* A copy of `options`; NULL when memory runs out. */
KAMIORI_API kamiori_options *kamiori_options_copy(const kamiori_options *options);
/* Sets one option. A bad name or value is KAMIORI_EUSAGE, and the options
 * stay as they were. Whether options may be used together is checked when
 * they are used (or by kamiori_options_check), so they may be set in any
 * order. */
KAMIORI_API int kamiori_options_set(kamiori_options *options, const char *name, const char *value,
                                    kamiori_error *err);
/* Checks that the options may be used together, as every call that uses
 * them does: KAMIORI_EUSAGE with the command line's message if not. */
KAMIORI_API int kamiori_options_check(const kamiori_options *options, kamiori_error *err);
/* NULL is allowed. */
KAMIORI_API void kamiori_options_free(kamiori_options *options);

/* ---- The whole text at once ------------------------------------------- */

/* Re-breaks in[0, in_len). On success *out is a new buffer of *out_len
 * bytes (followed by a NUL that *out_len does not count), to be freed with
 * kamiori_free; on failure *out is NULL and *out_len 0: invalid input gives
 * no partial result. `in` may be NULL when in_len is 0. */
KAMIORI_API int kamiori_rebreak(const kamiori_options *options, const char *in, size_t in_len, char **out,
                                size_t *out_len, kamiori_error *err);
/* Frees what the library allocated for the caller. NULL is allowed. */
KAMIORI_API void kamiori_free(void *p);

/* ---- Any length, in pieces -------------------------------------------- */

/* Receives the result as it is made, in pieces of any size, together the
 * same bytes as kamiori_rebreak gives for the whole input, however the
 * input was split. A non-zero return stops the stream (KAMIORI_ESTOPPED). */
typedef int (*kamiori_sink)(void *ctx, const char *data, size_t len);

/* The whole text at once, like kamiori_rebreak, with its result handed to
 * the sink as it is made instead of into one new buffer: for a caller that
 * keeps memory of its own for results. On invalid input the sink has had
 * the result of the text before the fault. */
KAMIORI_API int kamiori_rebreak_to(const kamiori_options *options, const char *in, size_t in_len,
                                   kamiori_sink sink, void *ctx, kamiori_error *err);

typedef struct kamiori_stream kamiori_stream;

/* A stream with a copy of the options (which may be freed at once); NULL
 * with err filled when they cannot be used together or memory runs out.
 * What a stream holds is bounded, whatever the input's length. */
KAMIORI_API kamiori_stream *kamiori_stream_new(const kamiori_options *options, kamiori_error *err);
/* The next len bytes of the input. The sink gets what they complete (the
 * result's start waits for the input's first line break, which says how
 * the result's lines end, or for half a megabyte of it). On invalid input
 * the sink has had the result of the text before the fault, and nothing
 * after it; the stream then refuses every call but kamiori_stream_free. */
KAMIORI_API int kamiori_stream_write(kamiori_stream *stream, const char *in, size_t len, kamiori_sink sink,
                                     void *ctx, kamiori_error *err);
/* The input has ended: the sink gets the rest of the result. */
KAMIORI_API int kamiori_stream_finish(kamiori_stream *stream, kamiori_sink sink, void *ctx, kamiori_error *err);
/* NULL is allowed. */
KAMIORI_API void kamiori_stream_free(kamiori_stream *stream);

/* ---- Measuring -------------------------------------------------------- */

/* The width of the widest line of text[0, len) by the options' measure and
 * ambiguous width, in the options' encoding (a byte order mark names it as
 * in kamiori_rebreak, and counts nothing); a line break ends a line. The
 * other options do not matter. -1 with err filled on invalid input or
 * options. */
KAMIORI_API long long kamiori_width(const kamiori_options *options, const char *text, size_t len,
                                    kamiori_error *err);

#ifdef __cplusplus
}
#endif

#endif /* KAMIORI_KAMIORI_H */
