/* libstemmer.h's entry points for one stemmer, Russian in UTF-8, so that
   only that one of Snowball's stemmers goes into the program: the Windows
   build compiles no other, and on Linux the rest of Debian's static
   libstemmer (every language, and the list of them) stays out, costing no
   memory at start-up. */
#include <stdlib.h>
#include <string.h>

#include "libstemmer.h"
#include "russian_api.h"

struct sb_stemmer {
    struct SN_env* env;
};

static const char* algorithms[] = {"russian", NULL};

const char** sb_stemmer_list(void) { return algorithms; }

struct sb_stemmer* sb_stemmer_new(const char* algorithm, const char* charenc) {
    if (algorithm == NULL || strcmp(algorithm, "russian") != 0) return NULL;
    if (charenc != NULL && strcmp(charenc, "UTF_8") != 0) return NULL;
    struct sb_stemmer* stemmer = (struct sb_stemmer*)malloc(sizeof *stemmer);
    if (stemmer == NULL) return NULL;
    stemmer->env = russian_UTF_8_create_env();
    if (stemmer->env == NULL) {
        free(stemmer);
        return NULL;
    }
    return stemmer;
}

void sb_stemmer_delete(struct sb_stemmer* stemmer) {
    if (stemmer == NULL) return;
    russian_UTF_8_close_env(stemmer->env);
    free(stemmer);
}

const sb_symbol* sb_stemmer_stem(struct sb_stemmer* stemmer, const sb_symbol* word, int size) {
    /* As libstemmer does it. */
    if (SN_set_current(stemmer->env, size, (const symbol*)word) != 0) {
        stemmer->env->l = 0;
        return NULL;
    }
    if (russian_UTF_8_stem(stemmer->env) < 0) return NULL;
    stemmer->env->p[stemmer->env->l] = 0;
    return stemmer->env->p;
}

int sb_stemmer_length(struct sb_stemmer* stemmer) { return stemmer->env->l; }
