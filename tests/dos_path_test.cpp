/*
 * Checks DOS paths turned into host paths and back where C: is the host's root directory, and the
 * name comparison that ignores case. Tables pair each input with its expected result. The first
 * ones need nothing on disk, while the last looks names up among real files in a scratch
 * directory, which has to be the working directory because the files are made and found by
 * relative names.
 */
#include "machine/dos_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

TEST(DosPathTest, HostPathsOfFixedNames) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"C:\\no-such-iconbook-dir\\x", "/no-such-iconbook-dir/x"},
      {"c:/no-such-iconbook-dir/x/", "/no-such-iconbook-dir/x"},
      {"\\no-such-iconbook-dir\\\\x", "/no-such-iconbook-dir/x"},
      {"C:\\", "/"},
      {"C:\\\\", "/"},
      {"C:", "."},
      {"/No\\Such/Host", "/No\\Such/Host"},  // a host path stands as written
      {"D:\\x", std::nullopt},
      {"a:x", std::nullopt},
  };
  // An empty optional means the path has no host path, as for any drive here but C:.
  for (const auto& [dos, host] : cases) EXPECT_EQ(HostPath(dos), host) << dos;
}

TEST(DosPathTest, DosPathsOfHostPaths) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/", "C:\\"},
      {"/home/ann", "C:\\home\\ann"},
      {"/home/ann/", "C:\\home\\ann"},
  };
  // A trailing slash is dropped, but the root keeps its backslash, since C: alone means the
  // current directory.
  for (const auto& [host, dos] : cases) EXPECT_EQ(DosPathOf(host), dos) << host;
}

TEST(DosPathTest, NamesCompareIgnoringAsciiCaseOnly) {
  EXPECT_TRUE(SameNameIgnoringCase("Yes.PIC", "yes.pic"));
  EXPECT_FALSE(SameNameIgnoringCase("yes.pic", "yes.pik"));
  EXPECT_FALSE(SameNameIgnoringCase("yes", "yes.pic"));
  // These bytes differ only in bit 0x20, as ASCII letter cases do, so folding by that bit alone
  // would wrongly match them.
  EXPECT_FALSE(SameNameIgnoringCase("\xe9", "\xc9"));
}

TEST(DosPathTest, NamesAreFoundIgnoringCase) {
  ScratchDirectory scratch;
  const std::string root = scratch.path().string();
  // Both directories can exist only on a file system that tells case apart.
  fs::create_directory("Sub");
  fs::create_directory("sub");
  for (const char* name :
       {"Yes.pic", "Sub/Deep.txt", "sub/deep.txt", "Two.dat", "two.dat", "tWO.dat"})
    WriteFile(name, "");

  // Each component is matched on its own. For TWO.DAT, T (0x54) sorts before t (0x74), so Two.dat
  // wins; components that match nothing, such as new, keep their spelling.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"yes.PIC", "Yes.pic"},
      {"C:yes.pic", "Yes.pic"},
      {"sub\\DEEP.TXT", "sub/deep.txt"},  // an exact directory, then the first in byte order
      {"SUB\\DEEP.TXT", "Sub/Deep.txt"},
      {".\\SUB\\..\\YES.pic", "./Sub/../Yes.pic"},
      {"Two.dat", "Two.dat"},  // an exact match wins over the other cases
      {"two.dat", "two.dat"},
      {"tWO.dat", "tWO.dat"},
      {"TWO.DAT", "Two.dat"},  // no exact match: the first in byte order
      {"twO.Dat", "Two.dat"},
      {"SUB\\new\\file.txt", "Sub/new/file.txt"},
      {"C:" + root, root},
      {"C:" + root + "/YES.PIC", root + "/Yes.pic"},
      {DosPathOf(root) + "\\SUB\\DEEP.TXT", root + "/Sub/Deep.txt"},
  };
  for (const auto& [dos, host] : cases) EXPECT_EQ(HostPath(dos), host) << dos;
}

}  // namespace
}  // namespace iconbook
