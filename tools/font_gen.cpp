// Build step: turns the text-art font (a "char N" line, then 16 rows of 8 '#' or '.' each)
// into a C++ table. Any character the art lacks gets a small box, so a stray byte still shows.

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

int Fail(const std::string& file, int line, const std::string& why) {
  std::cerr << "iconbook-font-gen: " << file << " line " << line << ": " << why << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: iconbook-font-gen FONT.txt OUT.cpp\n";
    return 2;
  }
  const std::string in_name = argv[1];
  std::ifstream in(in_name);
  if (!in) return Fail(in_name, 0, "cannot open");

  std::array<std::array<unsigned, 16>, 256> glyphs{};
  std::array<bool, 256> defined{};
  // The box: a frame of 6 x 10 pixels in the middle of the cell.
  std::array<unsigned, 16> box{};
  box[3] = box[12] = 0x7E;
  for (int r = 4; r < 12; ++r) box[static_cast<std::size_t>(r)] = 0x42;
  glyphs.fill(box);

  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::istringstream header(line);
    std::string word;
    int code = -1;
    if (!(header >> word >> code) || word != "char" || code < 0 || code > 255)
      return Fail(in_name, line_number, "expected 'char N' with N from 0 to 255");
    if (defined[static_cast<std::size_t>(code)])
      return Fail(in_name, line_number, "character " + std::to_string(code) + " drawn twice");
    std::array<unsigned, 16> rows{};
    for (int r = 0; r < 16; ++r) {
      if (!std::getline(in, line)) return Fail(in_name, line_number, "glyph ends before 16 rows");
      ++line_number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() != 8) return Fail(in_name, line_number, "a glyph row has 8 characters");
      unsigned bits = 0;
      for (char c : line) {
        if (c != '#' && c != '.') return Fail(in_name, line_number, "rows hold only '#' and '.'");
        bits = (bits << 1) | (c == '#' ? 1u : 0u);
      }
      rows[static_cast<std::size_t>(r)] = bits;
    }
    glyphs[static_cast<std::size_t>(code)] = rows;
    defined[static_cast<std::size_t>(code)] = true;
  }

  std::ofstream out(argv[2]);
  if (!out) return Fail(argv[2], 0, "cannot write");
  out << "// Generated from assets/font.txt by iconbook-font-gen; edit the art, not this file.\n"
         "#include \"video/font.h\"\n\nnamespace iconbook {\n\nnamespace {\n"
         "const std::uint8_t kGlyphs[256][16] = {\n";
  for (const auto& rows : glyphs) {
    out << "    {";
    for (std::size_t r = 0; r < 16; ++r) out << (r ? ", " : "") << rows[r];
    out << "},\n";
  }
  out << "};\nconst bool kDrawn[256] = {";
  for (std::size_t c = 0; c < defined.size(); ++c)
    out << (c % 16 == 0 ? "\n    " : " ") << (defined[c] ? "true," : "false,");
  out << "\n};\nconst std::uint8_t kBox[16] = {";
  for (std::size_t r = 0; r < 16; ++r) out << (r ? ", " : "") << box[r];
  out << "};\n}  // namespace\n\nconst std::uint8_t* Glyph(unsigned char character) {\n"
         "  return kGlyphs[character];\n}\n\n"
         "bool FontDraws(unsigned char character) {\n  return kDrawn[character];\n}\n\n"
         "const std::uint8_t* MissingGlyph() {\n  return kBox;\n}\n\n}  // namespace iconbook\n";
  return out ? 0 : Fail(argv[2], 0, "write failed");
}
