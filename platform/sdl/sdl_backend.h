#pragma once
// The backend for users: an SDL2 window showing the framebuffer through the palette at a
// whole-number scale, with the pointer drawn by us over the picture.

#include <memory>
#include <string>

#include "platform/backend.h"

namespace iconbook {

// Opens the window; a failure ends the run with a clear report.
std::unique_ptr<Backend> CreateSdlBackend(const std::string& screenshot_directory);

}  // namespace iconbook
