#pragma once
// Libraries loaded when first needed rather than at start-up: a big one that most starts never
// use (the SVG renderer and the toolkit it pulls in) would otherwise cost every start its
// loading time. A library once loaded stays for the life of the process.

#include <string>

namespace iconbook {

// The library of that name (a soname such as "librsvg-2.so.2"), loaded on the first call;
// nullptr, with why, when it cannot be.
void* SharedLibrary(const std::string& soname, std::string& why);
// A symbol of the library or of what it was loaded with; nullptr when there is none.
void* SharedSymbol(void* library, const char* name);

}  // namespace iconbook
