/*
 * Hands the desk's DOS configuration path to the host's ownership-agnostic file check and returns
 * its answer unchanged.
 */
#include "runner/trusted_desk_files.h"

#include "host/dos_engine.h"
#include "host/trusted_files.h"

namespace iconbook {

std::string WhyDeskConfigIsOpenToOthers(const DeskDirectory& desk) {
  return WhyFileIsOpenToOthers("the DOS configuration", desk.File(kDeskDosboxConfig));
}

}  // namespace iconbook
