// The drives of a DOS desk as its dosbox.conf mounts them, and DOS paths through them both
// ways: what DOS sees where the launcher looks.

#include "machine/dos_drives.h"

#include <gtest/gtest.h>

#include "host/dos_engine.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

TEST(DosMountsTest, TheAutoexecLeavesTheseMountsAndThisPath) {
  const struct {
    const char* config;
    const char* mounts;  // drive=source, "*" before an image's
    const char* path;
  } rows[] = {
      {"[autoexec]\nmount c ~/dos\n", "C=~/dos", "Z:\\"},
      {"[AUTOEXEC]\n@MOUNT C: \"/my dos\"\nPATH Z:\\;C:\\BIN\n", "C=/my dos", "Z:\\;C:\\BIN"},
      {"[autoexec]\nmount d /cd -t cdrom\nimgmount c hd.img -t hdd\nset path=%PATH%;D:\\T\n",
       "D=/cd *C=hd.img", "Z:\\;D:\\T"},
      // Mounted again: DOSBox refuses the second; unmounted, then mounted anew.
      {"[autoexec]\nmount c /a\nmount c /b\nmount d /d\nmount -u d\nmount d /e\npath=C:\\\n",
       "C=/a D=/e", "C:\\"},
      {"[dos]\nmount c /x\npath c:\\\n[autoexec]\nmount\n# mount d /y\n", "", "Z:\\"},
  };
  for (const auto& row : rows) {
    std::string mounts;
    for (const DosMount& mount : MountsMadeBy(row.config))
      mounts += std::string(mounts.empty() ? "" : " ") + (mount.image ? "*" : "") + mount.drive +
                "=" + mount.source;
    EXPECT_EQ(mounts, row.mounts) << row.config;
    EXPECT_EQ(DosPathSetBy(row.config), row.path) << row.config;
  }
}

class DosDrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"dos/DESK", "dos/Games/Commander Keen", "dos/bin", "data/SUB"})
      fs::create_directories(root() / dir);
    WriteFile(root() / "dos/Games/GO.BAT", "");
    // D: is mounted through a link, by a path relative to the desk, and nests inside C:.
    fs::create_symlink(root() / "data", root() / "dos/link");
    drives_ =
        DrivesOf("[autoexec]\nmount c " + (root() / "dos").string() +
                     "\nmount d link\nmount e ~/data/SUB\nimgmount f disk.img\npath Z:\\;C:\\BIN\n",
                 (root() / "dos").string(), root().string());
  }
  fs::path root() const { return scratch_.path(); }
  std::string Host(const std::string& dos, const std::string& current = "C:\\DESK") {
    const DosPlace place = PlaceOnDrives(drives_, dos, current);
    switch (place.kind) {
      case DosPlace::Kind::Host:
        return place.dos + " " + place.host;
      case DosPlace::Kind::NoDrive:
        return place.dos + " no drive";
      case DosPlace::Kind::Unseen:
        return place.dos + " unseen";
    }
    return "";
  }
  ScratchDirectory scratch_;
  DosDrives drives_;
};

TEST_F(DosDrivesTest, ADosPathLeadsWhereDosboxFindsIt) {
  const std::string c = (root() / "dos").string();
  const std::string d = (root() / "dos/link").string();
  EXPECT_EQ(drives_.path, "Z:\\;C:\\BIN");
  const struct {
    const char* dos;
    std::string found;
  } rows[] = {
      {"C:\\games\\go.bat", "C:\\games\\go.bat " + c + "/Games/GO.BAT"},
      {"C:\\GAMES\\COMMAN~1", "C:\\GAMES\\COMMAN~1 " + c + "/Games/Commander Keen"},
      {"GAMES", "C:\\DESK\\GAMES " + c + "/DESK/GAMES"},
      {"..\\GAMES\\.", "C:\\GAMES " + c + "/Games"},
      {"\\", "C:\\ " + c},
      {"C:..\\..\\..\\BIN", "C:\\BIN " + c + "/bin"},
      {"D:SUB", "D:\\SUB " + d + "/SUB"},
      {"e:\\", "E:\\ " + (root() / "data/SUB").string()},
      {"F:\\GAMES", "F:\\GAMES unseen"},
      {"Z:\\MOUNT.COM", "Z:\\MOUNT.COM unseen"},
      {"G:\\", "G:\\ no drive"},
  };
  for (const auto& row : rows) EXPECT_EQ(Host(row.dos), row.found) << row.dos;
  // A current directory on another drive: a path with no drive is that drive's.
  EXPECT_EQ(Host("SUB", "D:\\"), "D:\\SUB " + d + "/SUB");
}

TEST_F(DosDrivesTest, AHostPathIsTheDrivePathDosReachesItBy) {
  const struct {
    fs::path host;
    std::optional<std::string> dos;
  } rows[] = {
      {root() / "dos", "C:\\"},
      {root() / "dos/DESK", "C:\\DESK"},
      {root() / "dos/Games/./Commander Keen/", "C:\\GAMES\\COMMAN~1"},
      // The nearest drive: D: for the directory C: reaches through the link, and E: inside D:.
      {root() / "data/SUB", "E:\\"},
      {root() / "data", "D:\\"},
      {root() / "dos/link", "D:\\"},
      {root() / "elsewhere", std::nullopt},
      {"/", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(DosPathOnDrives(drives_, row.host), row.dos) << row.host;
  // Two names DOSBox numbers in an order of its own: no certain DOS name.
  fs::create_directories(root() / "dos/Games/Commander Kid");
  EXPECT_EQ(DosPathOnDrives(drives_, (root() / "dos/Games/Commander Keen").string()), std::nullopt);

  const DeskAsDosSeesIt desk = DeskOnDrives(drives_, (root() / "dos/DESK").string());
  EXPECT_EQ(desk.path, "C:\\DESK");
  EXPECT_TRUE(desk.reached);
  const DeskAsDosSeesIt away = DeskOnDrives(drives_, (root() / "elsewhere/../away").string());
  EXPECT_EQ(away.path, (root() / "away").string());
  EXPECT_FALSE(away.reached);
}

TEST_F(DosDrivesTest, OnlyADeskWhoseConfigurationMountsItsOwnCIsADosDesk) {
  const fs::path desk = root() / "dos/DESK";
  EXPECT_FALSE(DeskDrives(desk.string()).has_value());
  WriteFile(desk / "dosbox.conf", "[autoexec]\nmount d /tmp\n");
  EXPECT_FALSE(DeskDrives(desk.string()).has_value());
  WriteFile(desk / "dosbox.conf", "[autoexec]\nmount c ..\n");
  const std::optional<DosDrives> drives = DeskDrives(desk.string());
  ASSERT_TRUE(drives.has_value());
  EXPECT_EQ(DeskOnDrives(*drives, desk.string()).path, "C:\\DESK");
}

}  // namespace
}  // namespace iconbook
