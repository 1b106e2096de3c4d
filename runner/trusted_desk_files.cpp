#include "runner/trusted_desk_files.h"

#include "host/dos_engine.h"
#include "host/trusted_files.h"

namespace iconbook {

std::string WhyDeskConfigIsOpenToOthers(const std::string& desk_directory) {
  return WhyFileIsOpenToOthers("the DOS configuration", desk_directory + "/" + kDeskDosboxConfig);
}

}  // namespace iconbook
