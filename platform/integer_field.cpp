/*
 * Turns a whole text field into a 16-bit number, or ends the run with a message naming the file,
 * line and field. One sign may lead; blanks or other trailing characters are refused.
 */
#include <cctype>

#include "core/fatal.h"
#include "platform/channels.h"

namespace iconbook {

std::int16_t ParseInteger(const std::string& field, const std::string& file_name, int line) {
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  long value = 0;
  const std::size_t digits_start = i;
  for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
    value = value * 10 + (field[i] - '0');
    // Stops long before value can overflow; 32768 itself must pass, since "-32768" is valid.
    if (value > 32768) break;
  }
  // An empty field or a lone sign leaves i at digits_start.
  if (i == digits_start || i != field.size())
    Fatal(file_name + " line " + std::to_string(line) + ": expected a number, found '" + field + "'");
  if (negative) value = -value;
  if (value < -32768 || value > 32767)
    Fatal(file_name + " line " + std::to_string(line) + ": the number " + field +
          " lies outside -32768 to 32767");
  return static_cast<std::int16_t>(value);
}

}  // namespace iconbook
