// A close request (the window's close button; the signals come the same way) ends the launcher
// from inside any dialog or drag: the dialog as if cancelled, the drag where it is, then the
// normal shutdown with the page saved.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/desk_fixture.h"

namespace iconbook {
namespace {

struct CloseCase {
  const char* name;
  std::string open;   // the script that leaves something open
  const char* place;  // the icon's place in the saved book
};

void PrintTo(const CloseCase& c, std::ostream* out) {
  *out << c.name;
}

class CloseInside : public DeskTest, public ::testing::WithParamInterface<CloseCase> {};

// The icon is dragged first, so the shutdown's save shows in the book.
const std::string kDragged =
    "wait 0.1\nmove 110 110\npress right\nmove 200 200\nwait 0.1\nrelease right\nwait 0.1\n";

TEST_P(CloseInside, EndsAsCancelledWithThePageSaved) {
  MakeDesk("One\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nmark\r\nC:\\\r\n]\r\n}\r\n");
  // Half a second after the request the script runs out: a launcher still running then fails.
  const ProgramResult run = RunScript(scratch_.path(), GetParam().open + "close\nwait 0.5\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(scratch_.path() / "book.dat"), "One\r\n{\r\nmusic.pic\r\n[\r\n" +
                                                        std::string(GetParam().place) +
                                                        "mark\r\nC:\\\r\n]\r\n}\r\n");
  EXPECT_EQ(ReadFile(scratch_.path() / "cpg.~~"), " 1 \r\n");
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "execute.bat"));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CloseInside,
    ::testing::Values(
        CloseCase{"MessageBox", kDragged + "choose File | Exit\nwait 0.1\n", " 190 \r\n 190 \r\n"},
        CloseCase{"List", kDragged + "choose Icon | Add an Icon\nwait 0.1\n", " 190 \r\n 190 \r\n"},
        CloseCase{"TextPrompt",
                  kDragged + "choose Icon | Add an Icon\nwait 0.1\nclick 290 301\ntype half\n",
                  " 190 \r\n 190 \r\n"},
        // Alter asks for the program until it gets one; a close ends that too.
        CloseCase{"AlterIconsProgram",
                  kDragged + "choose Icon | Alter an Icon's Properties\nwait 0.1\nclick 290 301\n"
                             "wait 0.1\nclick 285 256\nwait 0.1\n",
                  " 190 \r\n 190 \r\n"},
        // A close in the directory prompt cancels the whole command: nothing is altered.
        CloseCase{"AlterIconsDirectory",
                  kDragged + "choose Icon | Alter an Icon's Properties\nwait 0.1\nclick 290 301\n"
                             "wait 0.1\nclick 285 256\nwait 0.1\ntype changed\nkey Enter\n"
                             "wait 0.1\n",
                  " 190 \r\n 190 \r\n"},
        CloseCase{"Drag", kDragged + "move 200 200\npress right\nmove 250 300\nwait 0.1\n",
                  " 240 \r\n 290 \r\n"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace iconbook
