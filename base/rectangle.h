#pragma once
// The one rectangle of the system: pixels from corner (left, top) to corner (right, bottom),
// both included, for changed screen areas, the pull-down, icon hit areas and overlaps.

#include <algorithm>

namespace iconbook {

struct Rectangle {
  // Empty until given corners.
  int left = 1, top = 1, right = 0, bottom = 0;

  bool empty() const { return left > right || top > bottom; }
  // Whether the point lies in it, edges included.
  bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  // Whether the point lies strictly inside, off the edges.
  bool StrictlyContains(int x, int y) const {
    return left < x && x < right && top < y && y < bottom;
  }
  // Whether `inner` lies wholly in it.
  bool Contains(const Rectangle& inner) const {
    return inner.left >= left && inner.right <= right && inner.top >= top && inner.bottom <= bottom;
  }
  // Grows to hold `other` too; an empty one adds nothing.
  void Add(const Rectangle& other) {
    if (other.empty()) return;
    if (empty()) {
      *this = other;
      return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }
};

// The part two rectangles share; empty when they do not meet.
inline Rectangle Intersection(const Rectangle& a, const Rectangle& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace iconbook
