#pragma once
// The page shown, under the names every part of the launcher knows it by: its number, the
// book's page count and its title when it was read, and its icon table. The desk owns the one
// a start shows (desk/desk.h); the book reads and writes pages as values of this type.

#include <cstdint>
#include <string>
#include <vector>

#include "base/rectangle.h"

namespace iconbook {

// An icon's place as the book stores it: its top-left corner and its picture's size.
struct IconRectangle {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;

  // The closed rectangle the icon occupies in hit and overlap tests: one pixel wider and
  // taller than its picture.
  Rectangle area() const { return {x, y, x + width, y + height}; }
};

struct Page {
  std::int16_t CurrentPage = 0;
  std::int16_t PageCount = 0;
  std::string PageTitle;

  // The icon table: icons occupy 1..IconCount; element 0 holds no icon.
  std::int16_t IconCount = 0;
  std::vector<IconRectangle> IconRect = std::vector<IconRectangle>(1);
  std::vector<std::string> IconPicture = std::vector<std::string>(1);
  std::vector<std::string> IconProgram = std::vector<std::string>(1);
  std::vector<std::string> IconDirectory = std::vector<std::string>(1);
  // Fields a hand-edited icon holds past its directory, kept so that a save writes them back.
  std::vector<std::vector<std::string>> IconExtra = std::vector<std::vector<std::string>>(1);
  // Whether the icon would fail when started (its program, directory or picture is not
  // there): its picture is drawn with a mark. Found when its page is loaded.
  std::vector<char> IconBroken = std::vector<char>(1);
};

// Resizes the icon table to 0..count and clears every element.
void ResizeIconTable(Page& page, int count);
// Entry i of `from` (every field of it) put into the table as entry `at`, the entries from `at`
// on moving one down; and entry i taken out, those after it moving up.
void InsertIconEntry(Page& page, int at, const Page& from, int i);
void EraseIconEntry(Page& page, int i);

}  // namespace iconbook
