#pragma once
// Reports name a file as the launcher opened it, relative to the desk directory: enough for a
// test, not for a user who never chose where the desk lives. For the user the report names
// the whole path.

#include <string>

namespace iconbook {

// "book.dat line 4: ..." becomes "DIRECTORY/book.dat line 4: ...", and a quoted relative name
// after "open", "read", "write", "delete" or "picture" ("cannot open 'jot.mnu': ...") is
// named from DIRECTORY too. Other quoted texts (found 'abc') are left as they are.
std::string NamingWholePaths(const std::string& report, const std::string& directory);

}  // namespace iconbook
