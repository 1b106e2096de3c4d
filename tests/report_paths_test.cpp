// Reports shown to users name their files by the whole path.

#include "host/report_paths.h"

#include <gtest/gtest.h>

namespace iconbook {
namespace {

// Runs a table of error reports through NamingWholePaths with the desk directory "/d" and compares
// the whole returned text. A bare file name gains the directory both before " line N:" and in
// quotes after "cannot open".
TEST(ReportPathsTest, FilesOfTheDeskAreNamedInFullAndOtherTextIsLeft) {
  // The last four rows must come back unchanged: a rooted path, a drive path, a report naming the
  // desk itself, and a quoted program name, so quotes alone don't mark a desk file.
  const struct {
    const char* report;
    const char* shown;
  } cases[] = {
      {"book.dat line 4: expected \"]\" to close the icon, found the end of the file",
       "/d/book.dat line 4: expected \"]\" to close the icon, found the end of the file"},
      {"jot.mnu line 1: expected a number, found 'abc'",
       "/d/jot.mnu line 1: expected a number, found 'abc'"},
      {"cannot open 'jot.mnu': no such file", "cannot open '/d/jot.mnu': no such file"},
      {"cannot open picture 'Yes.pic': no such file",
       "cannot open picture '/d/Yes.pic': no such file"},
      {"cannot open '/home/ann/x': no such file", "cannot open '/home/ann/x': no such file"},
      {"cannot open 'C:\\GAMES\\X': no such drive", "cannot open 'C:\\GAMES\\X': no such drive"},
      {"the desk /d is in use by another iconbook", "the desk /d is in use by another iconbook"},
      {"cannot wait for the program 'true': no child processes",
       "cannot wait for the program 'true': no child processes"},
  };
  for (const auto& c : cases) EXPECT_EQ(NamingWholePaths(c.report, "/d"), c.shown);
}

}  // namespace
}  // namespace iconbook
