/*
 * Works on text byte by byte, changing case by ASCII ranges alone, so the locale plays no part and
 * bytes from 0x80 up keep their value. Name comparison and ToLower share one folding, and the
 * control-character functions share the header's one test.
 */
#include "base/text.h"

namespace iconbook {

namespace {

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // An empty text or one of blanks alone ends here; substr from npos would throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string ToLower(std::string text) {
  for (char& c : text) c = Folded(c);
  return text;
}

std::string ToUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  // Folding maps one byte to one byte, so names of different sizes cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

std::string LastCharacters(const std::string& text, std::size_t count) {
  return text.size() > count ? text.substr(text.size() - count) : text;
}

bool HasControlCharacter(std::string_view text) {
  for (const char c : text)
    if (IsControlCharacter(static_cast<unsigned char>(c))) return true;
  return false;
}

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A backslash already in the text is copied as it stands, so the result cannot be reliably
    // turned back.
    if (!IsControlCharacter(byte)) {
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      // The high four bits come first: 0x1B gives the digits 1 and B.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string WithControlCharactersAs(std::string_view text, char shown_as) {
  std::string out(text);
  for (char& c : out)
    if (IsControlCharacter(static_cast<unsigned char>(c))) c = shown_as;
  return out;
}

}  // namespace iconbook
