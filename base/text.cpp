/*
 * Trims, folds, compares, splits and escapes text one byte at a time, without asking which
 * encoding it is in. Letter case covers A to Z only and uses no locale, so bytes from 0x80 up pass
 * through unchanged. The functions hold no state and return new values, leaving the caller's text
 * as it was.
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
  if (first == std::string::npos) return "";
  // Some other character exists here, so the second search cannot fail: "  ab\n" gives first 2,
  // last 3 and a length of 2.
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
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

// Counts bytes, so a cut can fall inside a UTF-8 sequence.
std::string LastCharacters(const std::string& text, std::size_t count) {
  return text.size() > count ? text.substr(text.size() - count) : text;
}

bool HasControlCharacter(std::string_view text) {
  for (const char c : text)
    if (IsControlCharacter(static_cast<unsigned char>(c))) return true;
  return false;
}

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    // The controls of the upper half (U+0080 to U+009F) in UTF-8: a terminal that reads
    // UTF-8 takes U+009B for the start of a sequence as it takes ESC [.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    // Both bytes are consumed as one control: C2 9B comes out as \xC2\x9B. A C2 before any other
    // byte, or at the end where `next` is 0, is kept as it stands.
    if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
      out += "\\xC2\\x";
      out += kHex[next >> 4];
      out += kHex[next & 0xF];
      ++i;
    } else if (!IsControlCharacter(byte)) {
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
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

// `started` tells an empty quoted word from no word at all: a "b c"d "" gives three words, a, b cd
// and an empty one. Runs of blanks add nothing, and an unclosed quote takes the rest of the line
// as one word.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool started = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      started = true;
    } else if (IsBlank(c) && !quoted) {
      if (started) words.push_back(word);
      word.clear();
      started = false;
    } else {
      word += c;
      started = true;
    }
  }
  if (started) words.push_back(word);
  return words;
}

}  // namespace iconbook
