/*
 * Fills the box beside the list for one entry at a time. Both constructors end in one callback
 * from entry number to details, which Show calls after clearing the box; a picture goes first and
 * gives the row where the texts start. Show hides the pointer around all its drawing, since
 * BoxBeside::Clear leaves that to its caller.
 */
#include "dialogs/details_beside.h"

#include <algorithm>
#include <utility>

#include "base/text_decoding.h"
#include "console/console.h"
#include "input/pointer.h"
#include "pictures/picture.h"
#include "video/image_layout.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

// With the box's numbers, text takes columns 52 to 77 (26 cells) and rows 7 to 19.
constexpr int kFirstColumn = BoxBeside::kInnerLeft / 8 + 2;
constexpr int kCells = (BoxBeside::kInnerRight + 1) / 8 - kFirstColumn;
constexpr int kFirstRow = BoxBeside::kInnerTop / 16 + 2;
constexpr int kLastRow = (BoxBeside::kInnerBottom + 1) / 16;

}  // namespace

DetailsBeside::DetailsBeside(Console& s, std::vector<std::string> details)
    : DetailsBeside(s, [details = std::move(details)](int number) {
        EntryDetails shown;
        // A number outside the list gives no texts, so the box stays empty.
        if (number >= 1 && static_cast<std::size_t>(number) <= details.size())
          shown.texts.push_back(details[static_cast<std::size_t>(number - 1)]);
        return shown;
      }) {}

DetailsBeside::DetailsBeside(Console& s, std::function<EntryDetails(int number)> details_of)
    : s_(s),
      box_(s),
      details_of_(std::move(details_of)),
      picture_("the picture beside the list", kSmallBufferWords) {}

// A picture 28 pixels high starts at y 96 and ends above 124, so text resumes on row 9, whose top
// is 128. One filling the box gives row 21, past the last, and no text is drawn.
int DetailsBeside::DrawPicture(const std::string& picture_file) {
  const int top = (kFirstRow - 1) * 16;
  // A true result means the load failed; the notice takes the picture's place.
  if (TryLoadPicture(picture_file, picture_)) {
    SetTextCursor(s_.screen, kFirstRow, kFirstColumn);
    PrintText(s_.screen, "Not a picture the launcher shows", false);
    return kFirstRow + 2;
  }
  const int width = picture_.width();
  const int height = std::min(picture_.height(), BoxBeside::kInnerBottom - top + 1);
  const int left = std::max(BoxBeside::kInnerLeft,
                            (BoxBeside::kInnerLeft + BoxBeside::kInnerRight + 1 - width) / 2);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width && left + i <= BoxBeside::kInnerRight; ++i)
      SetPixel(s_.screen, left + i, top + j, ImageAttribute(picture_.data(), i, j));
  // The row whose top is at least a few pixels under the picture.
  return (top + height + 4 + 15) / 16 + 1;
}

void DetailsBeside::Show(const std::string& /*entry*/, int number) {
  TogglePointer(s_.input);
  box_.Clear();
  const EntryDetails details = details_of_(number);
  int row = details.picture.empty() ? kFirstRow : DrawPicture(details.picture);
  for (const std::string& text : details.texts) {
    const std::vector<std::string> lines = FoldToCells(text, kCells);
    for (std::size_t k = 0; k < lines.size() && row <= kLastRow; ++k, ++row) {
      SetTextCursor(s_.screen, row, kFirstColumn);
      std::u32string shown = DecodeText(lines[k]);
      // The last row shows that more was there.
      const bool more = k + 1 < lines.size() || &text != &details.texts.back();
      // One cell is given up for the mark, keeping the row within 26.
      if (row == kLastRow && more) shown = FittingCells(shown, kCells - 1) + kCutMark;
      PrintCharacters(s_.screen, shown, false);
    }
  }
  TogglePointer(s_.input);
}

void DetailsBeside::Close() {
  box_.Close();
}

}  // namespace iconbook
