/*
 * Checks the numbered channels through which files are read and written: how bytes split into
 * fields, lines and integers, what bytes are written, and what each failure reports. The open
 * channels are state in session().machine, which every call takes. Input tests put bytes in
 * in.txt, open it with OpenInput and mostly read until AtEnd; output tests close the channel
 * before they look at the file. ReportOf gives the text of the failure its call raised, or "(no
 * failure)".
 */
#include "machine/channels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "console/console.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

class ChannelTest : public ::testing::Test {
 protected:
  // Some tests end with channels still open, so they are closed here, while session_ still exists.
  // A destructor that lets an exception out ends the whole test program, hence the catch.
  ~ChannelTest() override {
    try {
      CloseAllChannels(session().machine);
    } catch (const FatalError&) {
    }
  }

  Console& session() { return session_; }

  // Returns the channel still open. A test that calls this in a loop closes the channel before the
  // next call, which writes in.txt anew.
  int OpenInput(const std::string& bytes) {
    WriteFile("in.txt", bytes);
    const int channel = FreeChannel(session().machine);
    OpenChannel(session().machine, "in.txt", channel, ChannelMode::Input);
    return channel;
  }

  // The order matters: session_ is built on backend_, and members are destroyed in reverse, so the
  // scratch directory goes last.
  ScratchDirectory scratch_;
  HeadlessBackend backend_;
  Console session_{backend_};
};

TEST_F(ChannelTest, FieldsFollowTheReadersRules) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> fields;
  };
  // A comma always promises another field, while a line end only finishes one. So "a,\r\nb\r\n"
  // holds an empty field after the comma, but the last line end adds none. Blanks and tabs are
  // dropped around a bare field, not inside it, and whatever stands between a closing quote and
  // the next comma is dropped.
  const std::vector<Case> cases = {
      {"commas and CR LF", "a,b\r\nc\r\n", {"a", "b", "c"}},
      {"bare LF", "a,b\nc\n", {"a", "b", "c"}},
      {"last line without a line end", "a\r\nb", {"a", "b"}},
      {"blanks around a field", "  a b \t,\tc  \r\n", {"a b", "c"}},
      {"quoted comma", "\"x, y\",z\r\n", {"x, y", "z"}},
      {"quoted keeps its blanks", "  \" p \"\r\n", {" p "}},
      {"text after the closing quote", "\"q\" junk,next\r\n", {"q", "next"}},
      {"quoted at the line end", "\"x\"\r\ny\n", {"x", "y"}},
      {"empty line", "\r\na\r\n", {"", "a"}},
      {"comma before the line end", "a,\r\nb\r\n", {"a", "", "b"}},
      {"lone comma", ",\n", {"", ""}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int channel = OpenInput(c.bytes);
    std::vector<std::string> fields;
    // The limit of 10, above any case's count, keeps a reader that never reaches the end from
    // looping forever; the checks below then fail instead.
    while (!AtEnd(session().machine, channel) && fields.size() < 10)
      fields.push_back(ReadField(session().machine, channel));
    EXPECT_EQ(fields, c.fields);
    EXPECT_TRUE(AtEnd(session().machine, channel));
    CloseChannel(session().machine, channel);
  }
}

TEST_F(ChannelTest, ReadingPastTheEndIsReported) {
  const int channel = OpenInput("last\r\n");
  EXPECT_EQ(ReadField(session().machine, channel), "last");
  EXPECT_EQ(ReportOf([&] { ReadField(session().machine, channel); }),
            "read past the end of 'in.txt'");
  EXPECT_EQ(ReportOf([&] { ReadLine(session().machine, channel); }),
            "read past the end of 'in.txt'");
}

// Unlike ReadField, ReadLine leaves commas, quotes and blanks as they are: "one, two " keeps its
// last blank.
TEST_F(ChannelTest, LinesComeWithoutTheirLineEnds) {
  const int channel = OpenInput("one, two \r\nthree\n\r\n\"q\",last");
  std::vector<std::string> lines;
  while (!AtEnd(session().machine, channel)) lines.push_back(ReadLine(session().machine, channel));
  EXPECT_EQ(lines, (std::vector<std::string>{"one, two ", "three", "", "\"q\",last"}));
}

TEST_F(ChannelTest, IntegersAreReadWithinSixteenBits) {
  const int channel = OpenInput(" 100 ,-5\r\n+7\n32767,-32768,\"12\"\r\n");
  std::vector<int> values;
  while (!AtEnd(session().machine, channel))
    values.push_back(ReadInteger(session().machine, channel));
  EXPECT_EQ(values, (std::vector<int>{100, -5, 7, 32767, -32768, 12}));
}

TEST_F(ChannelTest, BadIntegersNameTheFileAndTheLineTheyBeganOn) {
  struct Case {
    std::string bytes;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"1\r\n2\r\nabc\r\n", "in.txt line 3: expected a number, found 'abc'"},
      {"1\n12x\n", "in.txt line 2: expected a number, found '12x'"},
      {"1,\r\n", "in.txt line 1: expected a number, found ''"},
      {"1,-\r\n", "in.txt line 1: expected a number, found '-'"},
      {"1\n32768\n", "in.txt line 2: expected a number from -32768 to 32767, found '32768'"},
      {"1\n-32769\n", "in.txt line 2: expected a number from -32768 to 32767, found '-32769'"},
      {"1\n99999999999999999999999\n",
       "in.txt line 2: expected a number from -32768 to 32767, found '99999999999999999999999'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const int channel = OpenInput(c.bytes);
    EXPECT_EQ(ReportOf([&] {
                // Good numbers come first, so the loop reads on until ReadInteger raises a
                // failure; even a missing one would end it, at the end of the file.
                for (;;) ReadInteger(session().machine, channel);
              }),
              c.report);
    // A failed read leaves the channel open, so it still has to be closed.
    CloseChannel(session().machine, channel);
  }
}

TEST_F(ChannelTest, WrittenBytesUseCrLfAndBlanksAroundNumbers) {
  OpenChannel(session().machine, "OUT.TXT", 1, ChannelMode::Output);
  WriteText(session().machine, 1, "a,");
  WriteLine(session().machine, 1, "\"b\"");
  // Zero and positive numbers get a blank where the sign would be, and every number is followed by
  // a blank and a line end: 100 becomes " 100 " and -5 becomes "-5 ".
  for (const int value : {100, -5, 0, 32767, -32768}) WriteInteger(session().machine, 1, value);
  CloseChannelDurably(session().machine, 1);
  EXPECT_EQ(ReadFile("OUT.TXT"), "a,\"b\"\r\n 100 \r\n-5 \r\n 0 \r\n 32767 \r\n-32768 \r\n");

  OpenChannel(session().machine, "out.txt", 1,
              ChannelMode::Input);  // the same file, found ignoring case
  EXPECT_EQ(ReadField(session().machine, 1), "a");
  EXPECT_EQ(ReadField(session().machine, 1), "b");
  for (const int value : {100, -5, 0, 32767, -32768})
    EXPECT_EQ(ReadInteger(session().machine, 1), value);
  EXPECT_TRUE(AtEnd(session().machine, 1));
}

TEST_F(ChannelTest, OutputEmptiesAndAppendAddsAfterTheEnd) {
  WriteFile("log.txt", "old\r\n");
  OpenChannel(session().machine, "log.txt", 1, ChannelMode::Append);
  WriteLine(session().machine, 1, "more");
  CloseChannel(session().machine, 1);
  EXPECT_EQ(ReadFile("log.txt"), "old\r\nmore\r\n");

  OpenChannel(session().machine, "new.txt", 1, ChannelMode::Append);
  WriteLine(session().machine, 1, "first");
  CloseChannel(session().machine, 1);
  EXPECT_EQ(ReadFile("new.txt"), "first\r\n");

  // Opening for output empties the file even when nothing is then written.
  OpenChannel(session().machine, "log.txt", 1, ChannelMode::Output);
  CloseChannel(session().machine, 1);
  EXPECT_EQ(ReadFile("log.txt"), "");
}

TEST_F(ChannelTest, LargeOutputIsWrittenWhole) {
  std::string expected;
  OpenChannel(session().machine, "big.txt", 1, ChannelMode::Output);
  // The numbers have 88890 digits in all, and each adds two blanks and a CR LF, which makes 168890
  // bytes.
  for (int i = 0; i < 20000; ++i) {
    WriteInteger(session().machine, 1, i);
    expected += " " + std::to_string(i) + " \r\n";
  }
  CloseChannel(session().machine, 1);
  EXPECT_EQ(ReadFile("big.txt"), expected);
}

TEST_F(ChannelTest, ChannelNumbersAreCheckedAndReused) {
  EXPECT_EQ(FreeChannel(session().machine), 1);
  WriteFile("a.txt", "x\r\n");
  OpenChannel(session().machine, "a.txt", 1, ChannelMode::Input);
  OpenChannel(session().machine, "b.txt", 2, ChannelMode::Output);
  EXPECT_EQ(FreeChannel(session().machine), 3);
  CloseChannel(session().machine, 1);
  // The lowest free number is given out, here 1 although 2 is still open.
  EXPECT_EQ(FreeChannel(session().machine), 1);
  EXPECT_EQ(ChannelFileName(session().machine, 2), "b.txt");

  EXPECT_EQ(ReportOf([&] { OpenChannel(session().machine, "a.txt", 2, ChannelMode::Input); }),
            "channel 2 is already open on 'b.txt', so it cannot open 'a.txt'");
  // Channels run from 1 to 255, so the numbers just outside are refused.
  EXPECT_NE(ReportOf([&] { OpenChannel(session().machine, "a.txt", 0, ChannelMode::Input); }),
            "(no failure)");
  EXPECT_NE(ReportOf([&] { OpenChannel(session().machine, "a.txt", 256, ChannelMode::Input); }),
            "(no failure)");
  EXPECT_EQ(ReportOf([&] { CloseChannel(session().machine, 1); }), "channel 1 is not open");
  // Channel 2 is open, but for output, so it cannot be read; channel 5 was never opened.
  EXPECT_NE(ReportOf([&] { ReadLine(session().machine, 2); }), "(no failure)");
  EXPECT_NE(ReportOf([&] { WriteLine(session().machine, 5, "x"); }), "(no failure)");
}

TEST_F(ChannelTest, OpenFailuresNameTheFile) {
  fs::create_directory("dir");
  EXPECT_EQ(ReportOf([&] { OpenChannel(session().machine, "nope.dat", 1, ChannelMode::Input); }),
            "cannot open 'nope.dat': no such file");
  EXPECT_EQ(
      ReportOf([&] { OpenChannel(session().machine, "D:\\book.dat", 1, ChannelMode::Output); }),
      "cannot open 'D:\\book.dat': no such drive");
  EXPECT_EQ(
      ReportOf([&] { OpenChannel(session().machine, "gone\\x.dat", 1, ChannelMode::Output); }),
      "cannot open 'gone\\x.dat': no such directory");
  EXPECT_EQ(ReportOf([&] { OpenChannel(session().machine, "dir", 1, ChannelMode::Input); }),
            "cannot read 'dir': Is a directory");
  // Every failed open above asked for channel 1, and none may leave it taken.
  EXPECT_EQ(FreeChannel(session().machine), 1);
}

TEST_F(ChannelTest, WriteFailureIsReportedOnCloseAndFreesTheChannel) {
  // On Linux /dev/full opens normally but refuses every write for lack of space. The failure shows
  // at the close, not at WriteLine.
  OpenChannel(session().machine, "/dev/full", 1, ChannelMode::Output);
  WriteLine(session().machine, 1, "lost");
  EXPECT_EQ(ReportOf([&] { CloseChannel(session().machine, 1); }),
            "cannot write '/dev/full': No space left on device");
  EXPECT_EQ(FreeChannel(session().machine), 1);

  OpenChannel(session().machine, "/dev/full", 1, ChannelMode::Output);
  OpenChannel(session().machine, "kept.txt", 2, ChannelMode::Output);
  WriteLine(session().machine, 1, "lost");
  WriteLine(session().machine, 2, "kept");
  // The failure on channel 1 must not stop channel 2 from being written and closed; it is reported
  // once both are done.
  EXPECT_EQ(ReportOf([&] { CloseAllChannels(session().machine); }),
            "cannot write '/dev/full': No space left on device");
  EXPECT_EQ(ReadFile("kept.txt"), "kept\r\n");
  EXPECT_EQ(FreeChannel(session().machine), 1);
}

TEST_F(ChannelTest, CloseAllChannelsStaysQuietWhileAnErrorIsHandled) {
  OpenChannel(session().machine, "/dev/full", 1, ChannelMode::Output);
  WriteLine(session().machine, 1, "lost");
  try {
    Fatal("the first failure");
  } catch (const FatalError&) {
    // The call has to be made inside the handler: with no exception being handled, the same lost
    // write is raised, as in the test before.
    EXPECT_NO_THROW(CloseAllChannels(session().machine));
  }
  EXPECT_EQ(FreeChannel(session().machine), 1);
}

TEST_F(ChannelTest, DeleteFileToleratesAMissingFile) {
  WriteFile("Old.dat", "x");
  DeleteFile("OLD.DAT");
  EXPECT_FALSE(fs::exists("Old.dat"));
  EXPECT_NO_THROW(DeleteFile("OLD.DAT"));
  // A drive that does not exist counts as a missing file.
  EXPECT_NO_THROW(DeleteFile("D:\\old.dat"));
  fs::create_directory("sub");
  // Only the start of the report is compared, as the rest is the reason given for the failure.
  EXPECT_EQ(ReportOf([] { DeleteFile("sub"); }).rfind("cannot delete 'sub': ", 0), 0u);
}

}  // namespace
}  // namespace iconbook
