#include "dialogs/details_beside.h"

#include <utility>

#include "base/text_decoding.h"
#include "console/console.h"
#include "input/pointer.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

constexpr int kFirstColumn = BoxBeside::kInnerLeft / 8 + 2;
constexpr int kCells = (BoxBeside::kInnerRight + 1) / 8 - kFirstColumn;
constexpr int kFirstRow = BoxBeside::kInnerTop / 16 + 2;
constexpr int kRows = (BoxBeside::kInnerBottom + 1) / 16 - kFirstRow + 1;

}  // namespace

DetailsBeside::DetailsBeside(Console& s, std::vector<std::string> details)
    : s_(s), box_(s), details_(std::move(details)) {}

void DetailsBeside::Show(const std::string& /*entry*/, int number) {
  TogglePointer(s_.input);
  box_.Clear();
  if (number >= 1 && static_cast<std::size_t>(number) <= details_.size()) {
    std::vector<std::string> lines =
        FoldToCells(details_[static_cast<std::size_t>(number - 1)], kCells);
    const auto rows = static_cast<std::size_t>(kRows);
    for (std::size_t row = 0; row < lines.size() && row < rows; ++row) {
      SetTextCursor(s_.screen, kFirstRow + static_cast<int>(row), kFirstColumn);
      std::u32string shown = DecodeText(lines[row]);
      // The last row shows that more was there.
      if (row + 1 == rows && lines.size() > rows)
        shown = FittingCells(shown, kCells - 1) + kCutMark;
      PrintCharacters(s_.screen, shown, false);
    }
  }
  TogglePointer(s_.input);
}

void DetailsBeside::Close() {
  box_.Close();
}

}  // namespace iconbook
