// The search over every chapter for every form of the term's words: the
// way a Russian reader asks. "машина" finds машина, машины, машиной...; ё
// and е are one letter and letter case is ignored; names with dots
// (`actor.near`) and words of Latin letters or digits are found whole as
// written; a "quoted" phrase is found as written (search/wordterm.h has the
// rules). With several words, the places whose line holds more of them come
// first, then the order of the pages.
//
// When the term finds nothing, the same keys read in the other keyboard
// layout are searched ("vfibyf" -> "машина"); when that finds nothing
// either, up to three of the manual's own words nearest to the term's are
// offered ("таймор" -> «таймер»).
#pragma once

#include <functional>

#include "searchall.h"
#include "stopflag.h"

namespace behaviour {

// As searchAllChapters, for every form of the term's words (the query's
// matchCase is not used). The chapters are read one at a time in the order
// of the pages; a second reading in the other layout reads them again. The
// manual's word list for the near words is made the first time it is
// needed, from the chapters as they are then, and kept for the folder Data
// it was made from. Stops early, with what it has, once `stop` is requested.
SearchAllResult searchAllWordForms(const SearchAllQuery& query, core::StopToken stop = {},
                                   const std::function<void(int number)>& progress = {});

// The search the window runs for `query`: searchAllWordForms or
// searchAllChapters, as its wordForms says.
SearchAllResult searchAllFor(const SearchAllQuery& query, core::StopToken stop = {},
                             const std::function<void(int number)>& progress = {});

}  // namespace behaviour
