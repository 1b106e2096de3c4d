#pragma once
// The pointer's arrow, drawn by us: 'X' black outline, 'o' white fill, '.' transparent.
// The hot spot is the top-left pixel.

namespace iconbook {

inline constexpr int kArrowWidth = 11;
inline constexpr int kArrowHeight = 17;
inline constexpr const char* kArrowRows[kArrowHeight] = {
    "X..........", "XX.........", "XoX........", "XooX.......", "XoooX......", "XooooX.....",
    "XoooooX....", "XooooooX...", "XoooooooX..", "XooooooooX.", "XoooooXXXXX", "XooXooX....",
    "XoX.XooX...", "XX..XooX...", "X....XooX..", ".....XooX..", "......XX...",
};

}  // namespace iconbook
