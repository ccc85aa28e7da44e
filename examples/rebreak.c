/*
 * rebreak: re-breaks standard input onto standard output with libkamiori,
 * as `kamiori` does. It takes kamiori's long options, as --name=value, or
 * --name for a flag, and exits as kamiori does: 0 done, 1 bad input, 2 bad
 * usage.
 *
 *   cc rebreak.c $(pkg-config --cflags --libs kamiori) -o rebreak
 *   printf '今日は良い天気です。\n' | ./rebreak --width=10 --kinsoku=jis
 *
 * C89, and C++ too.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <kamiori/kamiori.h>

/* All of `in` in one buffer of *len bytes; NULL when memory runs out. */
static char *read_all(FILE *in, size_t *len) {
  size_t size = 65536;
  char *text = (char *)malloc(size);
  *len = 0;
  while (text != NULL) {
    char *bigger;
    *len += fread(text + *len, 1, size - *len, in);
    if (*len < size) return text;
    bigger = (char *)realloc(text, size * 2);
    if (bigger == NULL) free(text);
    text = bigger;
    size *= 2;
  }
  return NULL;
}

/* Sets each --name=value (or --name, a flag) of argv on `options`. */
static int set_options(kamiori_options *options, int argc, char **argv, kamiori_error *err) {
  int i;
  for (i = 1; i < argc; i++) {
    char *name = argv[i];
    const char *value = "1";
    char *equals = strchr(name, '=');
    if (strncmp(name, "--", 2) != 0) {
      fprintf(stderr, "rebreak: '%s': options are --name=value or --name\n", name);
      return KAMIORI_EUSAGE;
    }
    if (equals != NULL) {
      *equals = '\0';
      value = equals + 1;
    }
    if (kamiori_options_set(options, name + 2, value, err) != KAMIORI_OK) {
      fprintf(stderr, "rebreak: %s\n", err->message);
      return err->code;
    }
  }
  return KAMIORI_OK;
}

int main(int argc, char **argv) {
  kamiori_error err;
  kamiori_options *options = kamiori_options_new();
  char *text = NULL, *result = NULL;
  size_t text_len = 0, result_len = 0;
  int status;

  if (options == NULL) return KAMIORI_ENOMEM;
  status = set_options(options, argc, argv, &err);
  if (status == KAMIORI_OK) {
    text = read_all(stdin, &text_len);
    if (text == NULL) {
      fputs("rebreak: out of memory\n", stderr);
      status = KAMIORI_ENOMEM;
    }
  }
  if (text != NULL) {
    /* The bytes as they are: the encoding comes from the options or the
     * text's byte order mark, and the result is in the same one. */
    status = kamiori_rebreak(options, text, text_len, &result, &result_len, &err);
    if (status == KAMIORI_OK) {
      fwrite(result, 1, result_len, stdout);
    } else if (status == KAMIORI_EINPUT) {
      /* The message names the byte at fault (err.offset). */
      fprintf(stderr, "rebreak: standard input: %s\n", err.message);
    } else {
      fprintf(stderr, "rebreak: %s\n", err.message);
    }
  }
  kamiori_free(result);
  free(text);
  kamiori_options_free(options);
  return status;
}
