// Build step: turns the text-art font (assets/font*.txt) into a C++ table, sorted by character.
// A file holds, between ';' comment lines:
//   char C            a glyph: 16 rows of 8 '#' (ink) or '.' (paper) follow
//   piece NAME        the same, for a shape that only other glyphs are built from
//   mark NAME above   an accent: 1 to 4 rows follow ("below" for one under the letter)
//   compose C B M...  C is B with the marks M on it; each '<' or '>' after a mark's name
//                     moves it a column
//   lines C up=N down=N left=N right=N
//                     a box-drawing character, N 1 for a single line and 2 for a double one
// A character is written as itself (UTF-8) or as U+XXXX. Drawing one twice is an error, so
// each glyph has one place.

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rows = std::array<unsigned, 16>;

struct Mark {
  bool above = true;
  std::vector<unsigned> rows;
};

struct Compose {
  std::string file;
  int line = 0;
  char32_t character = 0;
  std::string base;                                // a character's key or a piece's name
  std::vector<std::pair<std::string, int>> marks;  // name, columns moved right
};

struct Lines {
  int up = 0, down = 0, left = 0, right = 0;
};

struct Problem {
  std::string file;
  int line;
  std::string why;
};

std::string Where(const std::string& file, int line) {
  return file + " line " + std::to_string(line);
}

// A character written as U+XXXX or as one UTF-8 character; nothing for anything else.
std::optional<char32_t> CharacterOf(const std::string& token) {
  if (token.size() > 2 && token[0] == 'U' && token[1] == '+') {
    std::size_t used = 0;
    const unsigned long value = std::stoul(token.substr(2), &used, 16);
    if (used + 2 != token.size() || value > 0x10FFFF) return std::nullopt;
    return static_cast<char32_t>(value);
  }
  const auto lead = static_cast<unsigned char>(token.empty() ? 0 : token[0]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || token.size() != length) return std::nullopt;
  char32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(token[k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3Fu);
  }
  return value;
}

std::string Key(char32_t character) {
  return "U+" + std::to_string(static_cast<unsigned>(character));
}

class FontReader {
 public:
  std::map<char32_t, Rows> glyphs;
  std::map<std::string, Rows> pieces;
  std::map<std::string, Mark> marks;
  std::vector<Compose> composed;
  std::map<char32_t, Lines> lines;

  void Read(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw Problem{file, 0, "cannot open"};
    file_ = file;
    text_.clear();
    for (std::string text; std::getline(in, text);) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      text_.push_back(text);
    }
    for (next_ = 0; next_ < text_.size();) {
      const std::string& text = text_[next_++];
      if (text.empty() || text[0] == ';') continue;
      std::istringstream words(text);
      std::string word;
      words >> word;
      if (word == "char") {
        const char32_t c = NewCharacter(words);
        glyphs[c] = ArtRows();
      } else if (word == "piece") {
        std::string name;
        if (!(words >> name) || name.size() < 2) Fail("expected 'piece NAME'");
        if (pieces.count(name)) Fail("piece " + name + " drawn twice");
        pieces[name] = ArtRows();
      } else if (word == "mark") {
        std::string name, where;
        if (!(words >> name >> where) || (where != "above" && where != "below"))
          Fail("expected 'mark NAME above' or 'mark NAME below'");
        if (marks.count(name)) Fail("mark " + name + " drawn twice");
        Mark mark;
        mark.above = where == "above";
        while (next_ < text_.size() && IsArtRow(text_[next_]))
          mark.rows.push_back(RowBits(text_[next_++]));
        if (mark.rows.empty() || mark.rows.size() > 4) Fail("a mark has 1 to 4 rows");
        marks[name] = mark;
      } else if (word == "compose") {
        Compose c{file_, Line(), NewCharacter(words), "", {}};
        std::string base;
        if (!(words >> base)) Fail("expected 'compose C BASE MARK...'");
        const auto base_character = CharacterOf(base);
        c.base = base_character ? Key(*base_character) : base;
        for (std::string mark; words >> mark;) {
          int moved = 0;
          for (; !mark.empty() && (mark.back() == '<' || mark.back() == '>'); mark.pop_back())
            moved += mark.back() == '>' ? 1 : -1;
          c.marks.emplace_back(mark, moved);
        }
        composing_.push_back(c.character);
        composed.push_back(c);
      } else if (word == "lines") {
        const char32_t c = NewCharacter(words);
        Lines arms;
        for (std::string arm; words >> arm;) {
          const auto equals = arm.find('=');
          const std::string side = arm.substr(0, equals);
          const std::string n = equals == std::string::npos ? "" : arm.substr(equals + 1);
          if (n != "1" && n != "2") Fail("a side is side=1 or side=2");
          int* to = side == "up"      ? &arms.up
                    : side == "down"  ? &arms.down
                    : side == "left"  ? &arms.left
                    : side == "right" ? &arms.right
                                      : nullptr;
          if (to == nullptr) Fail("the sides are up, down, left and right");
          *to = n[0] - '0';
        }
        lines[c] = arms;
      } else {
        Fail("expected char, piece, mark, compose or lines");
      }
    }
  }

 private:
  int Line() const { return static_cast<int>(next_); }
  [[noreturn]] void Fail(const std::string& why) const { throw Problem{file_, Line(), why}; }
  // The character a line draws, which no line before has drawn.
  char32_t NewCharacter(std::istringstream& words) {
    std::string token;
    words >> token;
    const auto c = CharacterOf(token);
    if (!c) Fail("expected a character, as itself or as U+XXXX");
    if (glyphs.count(*c) || lines.count(*c) ||
        std::find(composing_.begin(), composing_.end(), *c) != composing_.end())
      Fail("character " + token + " drawn twice");
    return *c;
  }
  static bool IsArtRow(const std::string& text) {
    return text.size() == 8 && text.find_first_not_of("#.") == std::string::npos;
  }
  static unsigned RowBits(const std::string& text) {
    unsigned bits = 0;
    for (char c : text) bits = (bits << 1) | (c == '#' ? 1u : 0u);
    return bits;
  }
  Rows ArtRows() {
    Rows rows{};
    for (unsigned& row : rows) {
      if (next_ >= text_.size()) Fail("glyph ends before 16 rows");
      if (!IsArtRow(text_[next_])) {
        ++next_;
        Fail("a glyph row is 8 of '#' and '.'");
      }
      row = RowBits(text_[next_++]);
    }
    return rows;
  }

  std::string file_;
  std::vector<std::string> text_;
  std::size_t next_ = 0;
  std::vector<char32_t> composing_;
};

int FirstInk(const Rows& rows) {
  for (int r = 0; r < 16; ++r)
    if (rows[static_cast<std::size_t>(r)] != 0) return r;
  return -1;
}

int LastInk(const Rows& rows) {
  for (int r = 15; r >= 0; --r)
    if (rows[static_cast<std::size_t>(r)] != 0) return r;
  return -1;
}

// An accent above sits one empty row over the letter's top, or at the cell's top where that
// leaves no room (a capital's ring); one below hangs from the letter's foot. Over a blank (the
// spacing accents) it sits as over a small letter.
void PutMark(Rows& rows, const Mark& mark, int moved, const std::string& where) {
  const int height = static_cast<int>(mark.rows.size());
  int start = 0;
  if (mark.above) {
    const int top = FirstInk(rows) < 0 ? 6 : FirstInk(rows);
    start = std::max(0, top - 1 - height);
  } else {
    start = (LastInk(rows) < 0 ? 12 : LastInk(rows)) + 1;
    if (start + height > 16) throw Problem{where, 0, "the mark hangs below the cell"};
  }
  for (int r = 0; r < height; ++r) {
    const unsigned bits = mark.rows[static_cast<std::size_t>(r)];
    const unsigned placed = moved >= 0 ? bits >> moved : bits << -moved;
    if ((moved >= 0 ? placed << moved : placed >> -moved) != bits || placed > 0xFF)
      throw Problem{where, 0, "the mark is moved out of the cell"};
    unsigned& row = rows[static_cast<std::size_t>(start + r)];
    if ((row & placed) != 0) throw Problem{where, 0, "the mark runs into the letter"};
    row |= placed;
  }
}

// Vertical lines two columns wide like the letters' stems, horizontal ones a row high: single
// lines through the middle (columns 4-5, row 9, where '-' is; counted from 1 as in the art),
// double ones either side (columns 2-3 and 6-7, rows 8 and 11, where '=' is). Every line meets the
// cell's edge at the same place, so lines join across cells; a double line turns at the corner
// nearest it.
Rows DrawLines(const Lines& arms) {
  Rows rows{};
  const auto ink = [&rows](int x, int y) { rows[static_cast<std::size_t>(y)] |= 0x80u >> x; };
  constexpr int kThrough = -1;
  // One line of an arm, from its edge to `end` (kThrough: on to the other edge); each line
  // of a double arm has its own side, whose arm decides where it turns.
  const auto end_of = [](int style, int across, int side, int other, bool through, int near,
                         int far, int middle) {
    if (style == 1 && across == 2) {
      if (through) return kThrough;
      return side == 2 && other == 2 ? near : far;  // side, other: the crossing arms
    }
    if (across != 2) return through ? kThrough : middle;
    if (side == 2) return near;  // the inner corner
    if (through) return kThrough;
    return other == 2 ? far : middle;  // the outer corner
  };
  const auto vertical = [&](int style, bool from_top) {
    if (style == 0) return;
    const bool through = from_top ? arms.down != 0 : arms.up != 0;
    const int across = std::max(arms.left, arms.right);
    const auto run = [&](int x, int side, int other) {
      int end =
          end_of(style, across, side, other, through, from_top ? 7 : 10, from_top ? 10 : 7, 8);
      if (end == kThrough) end = from_top ? 15 : 0;
      for (int y = std::min(from_top ? 0 : 15, end); y <= std::max(from_top ? 0 : 15, end); ++y)
        ink(x, y), ink(x + 1, y);
    };
    if (style == 1) {
      run(3, arms.left, arms.right);
    } else {
      run(1, arms.left, arms.right);
      run(5, arms.right, arms.left);
    }
  };
  const auto horizontal = [&](int style, bool from_left) {
    if (style == 0) return;
    const bool through = from_left ? arms.right != 0 : arms.left != 0;
    const int along = std::max(arms.up, arms.down);
    const auto run = [&](int y, int side, int other) {
      int end = end_of(style, along, side, other, through, from_left ? 2 : 5, from_left ? 6 : 1,
                       from_left ? 3 : 4);
      if (end == kThrough) end = from_left ? 7 : 0;
      for (int x = std::min(from_left ? 0 : 7, end); x <= std::max(from_left ? 0 : 7, end); ++x)
        ink(x, y);
    };
    if (style == 1) {
      run(8, arms.up, arms.down);
    } else {
      run(7, arms.up, arms.down);
      run(10, arms.down, arms.up);
    }
  };
  vertical(arms.up, true);
  vertical(arms.down, false);
  horizontal(arms.left, true);
  horizontal(arms.right, false);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: iconbook-font-gen OUT.cpp FONT.txt...\n";
    return 2;
  }
  FontReader font;
  try {
    for (int i = 2; i < argc; ++i) font.Read(argv[i]);
    for (const auto& [c, arms] : font.lines) font.glyphs[c] = DrawLines(arms);
    // A composed letter may stand on another: build until every one is done.
    std::vector<Compose> waiting = font.composed;
    while (!waiting.empty()) {
      std::vector<Compose> later;
      for (const Compose& c : waiting) {
        const std::string where = Where(c.file, c.line);
        Rows rows{};
        if (const auto piece = font.pieces.find(c.base); piece != font.pieces.end()) {
          rows = piece->second;
        } else if (c.base.rfind("U+", 0) == 0) {
          const auto base = font.glyphs.find(static_cast<char32_t>(std::stoul(c.base.substr(2))));
          if (base == font.glyphs.end()) {
            later.push_back(c);
            continue;
          }
          rows = base->second;
        } else {
          throw Problem{c.file, c.line, "no piece " + c.base};
        }
        for (const auto& [name, moved] : c.marks) {
          const auto mark = font.marks.find(name);
          if (mark == font.marks.end()) throw Problem{c.file, c.line, "no mark " + name};
          try {
            PutMark(rows, mark->second, moved, where);
          } catch (const Problem& p) {
            throw Problem{c.file, c.line, p.why};
          }
        }
        font.glyphs[c.character] = rows;
      }
      if (later.size() == waiting.size())
        throw Problem{later[0].file, later[0].line, "its base is never drawn"};
      waiting = later;
    }
  } catch (const Problem& p) {
    std::cerr << "iconbook-font-gen: " << Where(p.file, p.line) << ": " << p.why << "\n";
    return 1;
  }

  std::ofstream out(argv[1]);
  if (!out) {
    std::cerr << "iconbook-font-gen: cannot write " << argv[1] << "\n";
    return 1;
  }
  // The box, for a character no font draws: a frame of 6 x 10 pixels in the middle of the cell.
  Rows box{};
  box[3] = box[12] = 0x7E;
  for (std::size_t r = 4; r < 12; ++r) box[r] = 0x42;
  out << "// Generated from assets/font*.txt by iconbook-font-gen; edit the art, not this file.\n"
         "#include \"video/font_table.h\"\n\nnamespace iconbook {\n\nnamespace {\n"
         "const OwnFontGlyph kGlyphs[] = {\n";
  for (const auto& [c, rows] : font.glyphs) {
    out << "    {0x" << std::hex << static_cast<unsigned>(c) << std::dec << ", {";
    for (std::size_t r = 0; r < 16; ++r) out << (r ? ", " : "") << rows[r];
    out << "}},\n";
  }
  out << "};\nconst std::uint8_t kBox[16] = {";
  for (std::size_t r = 0; r < 16; ++r) out << (r ? ", " : "") << box[r];
  out << "};\n}  // namespace\n\n"
         "std::span<const OwnFontGlyph> OwnFontGlyphs() {\n  return kGlyphs;\n}\n\n"
         "const std::uint8_t* MissingGlyph() {\n  return kBox;\n}\n\n}  // namespace iconbook\n";
  return out ? 0 : 1;
}
