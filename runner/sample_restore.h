#pragma once
// The sample desk brought back into a desk that has lost some of it (`iconbook --sample` and
// `--sample-pages`): its pictures and its menu file, each beside what the user has, never over
// a file of the user's making, and never touching the book.

#include <string>
#include <vector>

#include "runner/desk_preparation.h"

namespace iconbook {

// Copies every picture of the sample desk that the desk lacks (in any case of its name); a
// picture the desk has under that name is kept, whatever it holds. What was done: a line naming
// the pictures put back, and one for each kept unlike the sample's. A picture that cannot be
// written ends the run with a report.
std::vector<std::string> RestoreSamplePictures(const std::string& desk, const DeskSources& sources);

// Puts the sample's menu file in place: a desk without one gets it; with `replace_own`, a menu
// file that differs is kept first as jot.bak (jot-2.bak, ... when that name is taken), else it
// stays. What was done, in one line; "" when nothing was.
std::string RestoreSampleMenu(const std::string& desk, const DeskSources& sources,
                              bool replace_own);

}  // namespace iconbook
