#pragma once
// Writing a whole file so that it is never seen half written: the bytes go to a new file beside
// it, which then takes its name in one step.

#include <string>

namespace iconbook {

// Replaces (or creates) the file with the bytes; false, with the file as it was, on any failure.
bool WriteWholeFile(const std::string& host_path, const std::string& bytes);

}  // namespace iconbook
