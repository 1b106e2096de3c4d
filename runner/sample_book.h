#pragma once
// The sample book names its programs' directories by the user's places, each written as a
// line of its own: %HOME%, %MUSIC% or %PICTURES%. When the sample fills a new desk, they become
// the user's own directories, so its icons open the user's files, not a fixed path.

#include <map>
#include <string>

namespace iconbook {

// The book's text with every line that is exactly a place's name ("%HOME%") replaced by that
// place; other lines, line ends included, stay as they are.
std::string WithPlaces(const std::string& book, const std::map<std::string, std::string>& places);

// The user's places as DOS paths: the home, and the Music and Pictures directories of
// user-dirs.dirs, or the home when they are not there. Places a book cannot hold (a name
// with a comma) fall back to the desk directory.
std::map<std::string, std::string> UserPlaces(const std::string& desk_directory);

// The sample book's text as a new desk gets it: with the user's places.
std::string SettledSampleBook(const std::string& sample_book, const std::string& desk_directory);

}  // namespace iconbook
