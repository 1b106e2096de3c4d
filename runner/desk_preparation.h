#pragma once
// Before the first start on a desk directory: a new or empty one is filled from the sample desk;
// a desk whose menu file is an earlier sample menu gets the current one; a desk whose menu file
// the user made is left alone, and the user is told once which commands it lacks.

#include <string>

#include "base/desk_files.h"

namespace iconbook {

struct DeskSources {
  std::string sample_desk;    // host path of the files a new desk is filled with
  std::string earlier_menus;  // host path of the sample menus of every version, today's too
};

// A directory that is neither a desk (a book or a menu file, in any case of their names) nor
// new or empty, and a desk that cannot be filled, end the run with a report saying why. Names
// beginning with a dot (a sync tool's marks), and files of the sample desk's names (what a fill
// cut short left), do not make a directory a non-empty one.
void PrepareDesk(const DeskDirectory& desk, const DeskSources& sources);

}  // namespace iconbook
