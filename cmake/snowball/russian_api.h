/* What the Russian stemmer's entry points need of Snowball 2.2's C runtime
   (runtime/api.h and the generated stem_UTF_8_russian.h, which libstemmer-dev
   does not install): the stemmer's work area and the functions that make,
   fill and run it. */
#pragma once

typedef unsigned char symbol;

struct SN_env {
    symbol* p;
    int c;
    int l;
    int lb;
    int bra;
    int ket;
    symbol** S;
    int* I;
};

extern int SN_set_current(struct SN_env* z, int size, const symbol* s);

extern struct SN_env* russian_UTF_8_create_env(void);
extern void russian_UTF_8_close_env(struct SN_env* z);
extern int russian_UTF_8_stem(struct SN_env* z);
