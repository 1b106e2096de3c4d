#pragma once
// The desk's files that another program takes instructions from: dosbox.conf, whose
// [autoexec] lines DOSBox runs as this user. Like the book, it is used only when this user
// alone can have written it (host/trusted_files.h).

#include <string>

#include "base/desk_files.h"

namespace iconbook {

// Why the desk's dosbox.conf cannot be trusted, as a report naming it and what to do; "" when
// it can, or when the desk has none.
std::string WhyDeskConfigIsOpenToOthers(const DeskDirectory& desk);

}  // namespace iconbook
