#pragma once
// The window's picture while a program of the launcher runs: the desk as it was left, dimmed,
// with one line of text in a box across its middle.

#include <cstdint>
#include <string>
#include <vector>

#include "video/screen.h"

namespace iconbook {

// Fills argb (kScreenWidth x kScreenHeight, rows top first) with the view.
void DrawRunningView(const Framebuffer& screen, const std::string& line,
                     std::vector<std::uint32_t>& argb);

}  // namespace iconbook
