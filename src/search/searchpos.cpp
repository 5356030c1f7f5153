/*
 * Defines the program's one search offset, starting at the text's first byte.
 */
#include "searchpos.h"

std::int32_t SearchPos = 0;
