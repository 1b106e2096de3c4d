/*
 * Turns the bytes of a text into Unicode characters and back, and folds case for comparing. A text
 * carries no mark of its encoding: it is UTF-8 when the whole of it is valid as such, else code
 * page 437, so one stray byte changes how all of it reads. Decoding, counting and cutting each
 * make that test first and so agree on what a character is. WrittenLike goes the other way,
 * choosing an encoding by an earlier text and checking that the new bytes will read back as the
 * same characters.
 */
#include "base/text_decoding.h"

#include <algorithm>
#include <array>
#include <utility>

namespace iconbook {

namespace {

// Code page 437 from 0x80 on: accented letters, signs, box drawing, Greek and mathematics.
constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The pictures DOS drew for the controls 0x00 to 0x1F (0x00 showed nothing).
constexpr std::array<char16_t, 32> kCp437Controls = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Bytes 0x80 to 0xBF, top bits 10, only ever follow a lead byte in UTF-8.
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at `i` and its character; 0 when no valid sequence starts
// there.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, char32_t& character) {
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    character = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, smallest = 0x10000;
  } else {
    // A continuation byte with no lead, C0 and C1 (which could only spell ASCII the long way), or
    // F5 and up.
    return 0;
  }
  // Tested before the loop so that a sequence cut off by the end of the text is refused rather
  // than read past it.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if (!IsContinuation(byte(i + k))) return 0;
    value = (value << 6) | (byte(i + k) & 0x3Fu);
  }
  // Each character has one valid spelling: E0 80 80 has the right shape but gives 0, below the
  // 0x800 that needs three bytes. Surrogate halves and values past the last code point are refused
  // too.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  character = value;
  return length;
}

// Pairs in which the even code point is the capital and the odd one the small letter.
constexpr std::pair<char32_t, char32_t> kEvenCapitals[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x014A, 0x0177}, {0x01DE, 0x01EF},
    {0x01F8, 0x021F}, {0x0222, 0x0233}, {0x0246, 0x024F}, {0x0370, 0x0373},
    {0x03D8, 0x03EF}, {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04D0, 0x052F},
    {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF}, {0xA640, 0xA66D}, {0xA680, 0xA69B},
};
// Pairs in which the odd code point is the capital.
constexpr std::pair<char32_t, char32_t> kOddCapitals[] = {
    {0x0139, 0x0148},
    {0x0179, 0x017E},
    {0x01CD, 0x01DC},
    {0x04C1, 0x04CE},
};
// Runs of capitals whose small letters lie a fixed distance away.
struct Shift {
  char32_t first, last;
  // Signed, as some small letters lie below their capitals: 0x1F08 - 8 = 0x1F00.
  int by;
};
// The gaps between runs matter: 0x00D7, the multiplication sign, is left out because adding 32
// would turn it into the division sign 0x00F7.
constexpr Shift kShifts[] = {
    {0x00C0, 0x00D6, 32},  {0x00D8, 0x00DE, 32},   {0x0388, 0x038A, 37},   {0x038E, 0x038F, 63},
    {0x0391, 0x03A1, 32},  {0x03A3, 0x03AB, 32},   {0x03FD, 0x03FF, -130}, {0x0400, 0x040F, 80},
    {0x0410, 0x042F, 32},  {0x0531, 0x0556, 48},   {0x1F08, 0x1F0F, -8},   {0x1F18, 0x1F1D, -8},
    {0x1F28, 0x1F2F, -8},  {0x1F38, 0x1F3F, -8},   {0x1F48, 0x1F4D, -8},   {0x1F68, 0x1F6F, -8},
    {0x1F88, 0x1F8F, -8},  {0x1F98, 0x1F9F, -8},   {0x1FA8, 0x1FAF, -8},   {0x1FB8, 0x1FB9, -8},
    {0x1FBA, 0x1FBB, -74}, {0x1FC8, 0x1FCB, -86},  {0x1FD8, 0x1FD9, -8},   {0x1FDA, 0x1FDB, -100},
    {0x1FE8, 0x1FE9, -8},  {0x1FEA, 0x1FEB, -112}, {0x1FF8, 0x1FF9, -128}, {0x1FFA, 0x1FFB, -126},
    {0x2160, 0x216F, 16},  {0x24B6, 0x24CF, 26},   {0xFF21, 0xFF3A, 32},
};
// Single letters that fold elsewhere.
constexpr std::pair<char32_t, char32_t> kSingles[] = {
    {0x00B5, 0x03BC}, {0x0178, 0x00FF}, {0x017F, 0x0073}, {0x0181, 0x0253}, {0x0182, 0x0183},
    {0x0184, 0x0185}, {0x0186, 0x0254}, {0x0187, 0x0188}, {0x0189, 0x0256}, {0x018A, 0x0257},
    {0x018B, 0x018C}, {0x018E, 0x01DD}, {0x018F, 0x0259}, {0x0190, 0x025B}, {0x0191, 0x0192},
    {0x0193, 0x0260}, {0x0194, 0x0263}, {0x0196, 0x0269}, {0x0197, 0x0268}, {0x0198, 0x0199},
    {0x019C, 0x026F}, {0x019D, 0x0272}, {0x019F, 0x0275}, {0x01A0, 0x01A1}, {0x01A2, 0x01A3},
    {0x01A4, 0x01A5}, {0x01A6, 0x0280}, {0x01A7, 0x01A8}, {0x01A9, 0x0283}, {0x01AC, 0x01AD},
    {0x01AE, 0x0288}, {0x01AF, 0x01B0}, {0x01B1, 0x028A}, {0x01B2, 0x028B}, {0x01B3, 0x01B4},
    {0x01B5, 0x01B6}, {0x01B7, 0x0292}, {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01C4, 0x01C6},
    {0x01C5, 0x01C6}, {0x01C7, 0x01C9}, {0x01C8, 0x01C9}, {0x01CA, 0x01CC}, {0x01CB, 0x01CC},
    {0x01F1, 0x01F3}, {0x01F2, 0x01F3}, {0x01F4, 0x01F5}, {0x01F6, 0x0195}, {0x01F7, 0x01BF},
    {0x0220, 0x019E}, {0x023A, 0x2C65}, {0x023B, 0x023C}, {0x023D, 0x019A}, {0x023E, 0x2C66},
    {0x0241, 0x0242}, {0x0243, 0x0180}, {0x0244, 0x0289}, {0x0245, 0x028C}, {0x0345, 0x03B9},
    {0x0376, 0x0377}, {0x037F, 0x03F3}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x03C2, 0x03C3},
    {0x03CF, 0x03D7}, {0x03D0, 0x03B2}, {0x03D1, 0x03B8}, {0x03D5, 0x03C6}, {0x03D6, 0x03C0},
    {0x03F0, 0x03BA}, {0x03F1, 0x03C1}, {0x03F4, 0x03B8}, {0x03F5, 0x03B5}, {0x03F7, 0x03F8},
    {0x03F9, 0x03F2}, {0x03FA, 0x03FB}, {0x04C0, 0x04CF}, {0x1E9B, 0x1E61}, {0x1E9E, 0x00DF},
    {0x1F59, 0x1F51}, {0x1F5B, 0x1F53}, {0x1F5D, 0x1F55}, {0x1F5F, 0x1F57}, {0x1FBC, 0x1FB3},
    {0x1FBE, 0x03B9}, {0x1FCC, 0x1FC3}, {0x1FEC, 0x1FE5}, {0x1FFC, 0x1FF3}, {0x2126, 0x03C9},
    {0x212A, 0x006B}, {0x212B, 0x00E5}, {0x2132, 0x214E}, {0x2183, 0x2184},
};

}  // namespace

// An empty text and plain ASCII are valid, so neither is ever taken for code page 437.
bool IsValidUtf8(std::string_view text) {
  char32_t character = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, i, character);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool ReadsAsCp437(std::string_view text) {
  return !IsValidUtf8(text);
}

// All or nothing: one character the code page lacks makes the whole result nullopt. U+00E9 stands
// at index 2 of the table and becomes byte 0x82.
std::optional<std::string> EncodeCp437(std::u32string_view characters) {
  std::string bytes;
  bytes.reserve(characters.size());
  for (const char32_t c : characters) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      continue;
    }
    const auto high = std::find(kCp437High.begin(), kCp437High.end(), static_cast<char16_t>(c));
    // The search compares only the low 16 bits, so without the range test U+100E9 would be taken
    // for U+00E9.
    if (c > 0xFFFF || high == kCp437High.end()) return std::nullopt;
    bytes += static_cast<char>(0x80 + (high - kCp437High.begin()));
  }
  return bytes;
}

// The second value of the result is true only when `before` reads as code page 437 but the new
// text has to be UTF-8. That happens when a character is not in the code page, or when the bytes
// would be misread: U+251C U+2310 encode as C3 A9, which is valid UTF-8 for U+00E9.
WrittenText WrittenLike(std::string_view before, std::u32string_view characters) {
  if (!ReadsAsCp437(before)) return {EncodeUtf8(characters), false};
  const std::optional<std::string> cp437 = EncodeCp437(characters);
  // Bytes that happen to be UTF-8 would read as other characters.
  if (cp437 && ReadsAsCp437(*cp437)) return {*cp437, false};
  // Reached with bytes that are valid UTF-8; plain ASCII reads the same either way and passes
  // here.
  if (cp437 && DecodeText(*cp437) == characters) return {*cp437, false};
  return {EncodeUtf8(characters), true};
}

char32_t Cp437Character(unsigned char byte) {
  return byte < 0x80 ? byte : kCp437High[byte - 0x80];
}

// Differs from Cp437Character only below 0x20 and at 0x7F, where it gives the drawn symbol instead
// of the control code.
char32_t Cp437Picture(unsigned char byte) {
  if (byte < 0x20) return kCp437Controls[byte];
  return byte == 0x7F ? U'\u2302' : Cp437Character(byte);
}

std::u32string DecodeText(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  if (!IsValidUtf8(text)) {
    for (const char c : text) characters += Cp437Character(static_cast<unsigned char>(c));
    return characters;
  }
  char32_t character = 0;
  for (std::size_t i = 0; i < text.size();) {
    // The text was found valid above, so the length is never 0 and the loop moves on.
    i += Utf8SequenceAt(text, i, character);
    characters += character;
  }
  return characters;
}

// In valid UTF-8 each character has exactly one byte that is not a continuation, so counting those
// counts characters; in code page 437 each byte is one.
std::size_t CharacterCount(std::string_view text) {
  if (!IsValidUtf8(text)) return text.size();
  std::size_t count = 0;
  for (const char c : text) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

// Gives the byte offset where each character starts, then the text's size, so there is one more
// entry than characters: 61 C3 A9 gives 0, 1, 3, and an empty text gives just 0.
std::vector<std::size_t> CharacterBounds(std::string_view text) {
  std::vector<std::size_t> bounds;
  bounds.reserve(text.size() + 1);
  const bool utf8 = IsValidUtf8(text);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!utf8 || !IsContinuation(static_cast<unsigned char>(text[i]))) bounds.push_back(i);
  bounds.push_back(text.size());
  return bounds;
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
  const std::vector<std::size_t> bounds = CharacterBounds(text);
  // A count past the end is held to the last bound, which yields the whole text; the list is never
  // empty, so the subtraction cannot wrap.
  return std::string(text.substr(0, bounds[std::min(count, bounds.size() - 1)]));
}

// Does not check the character, so the caller keeps out surrogate halves and values past 0x10FFFF,
// as IsTypedCharacter does for typed keys. The lead byte takes the top bits and each later byte
// six more: U+20AC splits into 2, 2 and 0x2C and becomes E2 82 AC.
void AppendUtf8(std::string& text, char32_t character) {
  const auto put = [&text](char32_t bits) { text += static_cast<char>(bits); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view characters) {
  std::string text;
  text.reserve(characters.size());
  for (const char32_t c : characters) AppendUtf8(text, c);
  return text;
}

// Maps one character to one, so a folded text keeps its length and positions: U+1E9E becomes
// U+00DF, not two letters. A character in no table, such as U+0130, comes back unchanged.
char32_t FoldCase(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 32 : c;
  // Setting the low bit takes the even capital to its odd partner and leaves the small letter
  // alone: 0x0100 and 0x0101 both give 0x0101.
  for (const auto& [first, last] : kEvenCapitals)
    if (c >= first && c <= last) return c | 1u;
  // Here the bit trick would fail, as the capital is the odd one: 0x0139 goes to 0x013A, which
  // itself stays.
  for (const auto& [first, last] : kOddCapitals)
    if (c >= first && c <= last) return (c & 1u) != 0 ? c + 1 : c;
  for (const Shift& run : kShifts)
    if (c >= run.first && c <= run.last) return static_cast<char32_t>(static_cast<int>(c) + run.by);
  // Besides capitals this folds variant small letters: final sigma 0x03C2 becomes 0x03C3, the same
  // value the shift gives for capital 0x03A3, so all three compare equal.
  for (const auto& [capital, small] : kSingles)
    if (c == capital) return small;
  return c;
}

std::u32string FoldCase(std::u32string_view characters) {
  std::u32string folded(characters);
  for (char32_t& c : folded) c = FoldCase(c);
  return folded;
}

}  // namespace iconbook
