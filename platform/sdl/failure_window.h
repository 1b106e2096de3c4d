#pragma once
// A failure that ends the program, told to the user: started from a menu there is no terminal
// to read, so a message window shows the report as well as standard error.

#include <exception>
#include <string>

namespace iconbook {

// The message window's title.
inline constexpr const char* kFailureWindowTitle = "iconbook: error";

// Writes "iconbook: REPORT" to standard error, the desk's files named by their whole paths,
// and, when show_window is set, shows the same report in a message window, then returns once
// the user has closed it, or a stop signal came (host/stop_signals.h), at once when there is no
// display to show it on or a stop came before. Call it after the launcher's window has closed.
void ReportFailureToUser(const std::exception& error, const std::string& desk_directory,
                         bool show_window);

}  // namespace iconbook
