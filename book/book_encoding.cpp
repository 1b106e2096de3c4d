#include "book/book_encoding.h"

#include <string>

#include "base/fatal.h"

namespace iconbook {

namespace {

// The wide encoding the bytes are in, by their byte-order mark or, without one, by where the
// zero bytes of ASCII text in it fall; nullptr for 8-bit text.
const char* WideEncoding(std::string_view b) {
  if (b.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return "UTF-32 (little-endian)";
  if (b.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return "UTF-32 (big-endian)";
  if (b.starts_with("\xFF\xFE")) return "UTF-16 (little-endian)";
  if (b.starts_with("\xFE\xFF")) return "UTF-16 (big-endian)";
  if (b.size() >= 4 && b[0] != '\0' && b[1] == '\0' && b[2] == '\0' && b[3] == '\0')
    return "UTF-32 (little-endian)";
  if (b.size() >= 4 && b[0] == '\0' && b[1] == '\0' && b[2] == '\0' && b[3] != '\0')
    return "UTF-32 (big-endian)";
  if (b.size() >= 2 && b[0] != '\0' && b[1] == '\0') return "UTF-16 (little-endian)";
  if (b.size() >= 2 && b[0] == '\0' && b[1] != '\0') return "UTF-16 (big-endian)";
  return nullptr;
}

}  // namespace

std::size_t TextStartOfBook(std::string_view bytes) {
  if (const char* wide = WideEncoding(bytes))
    Fatal(std::string("book.dat is ") + wide +
          " text, which the launcher does not read: save it as UTF-8 or ASCII");
  return bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

}  // namespace iconbook
