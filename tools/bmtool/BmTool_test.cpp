// Drives the real bmtool program as a lesson author would, with lessons and
// state files written by the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>

#include "handheld/app/SpacedStateFile.h"
#include "handheld/app/StudyClock.h"
#include "platform/testsupport/TempDir.h"

namespace {

struct Result {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

std::string Quote(const std::string& word) { return "'" + word + "'"; }

// `environment` goes before the program, for example "env -u NAME".
Result RunBmTool(const testsupport::TempDir& dir, const std::string& arguments, const std::string& environment = "") {
  std::string errFile = (dir.Root() / "stderr.txt").string();
  std::string command = environment + " " + BMTOOL_PATH + " " + arguments + " 2>" + Quote(errFile);
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = dir.Read("stderr.txt");
  return result;
}

std::string Path(const testsupport::TempDir& dir, const char* name) { return Quote((dir.Root() / name).string()); }

std::string Float(float f) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &f, 4);
  return bytes;
}

std::string Int(int32_t i) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &i, 4);
  return bytes;
}

TEST(BmTool, LessonPrintsEveryEntryOfEveryFileAsJson) {
  testsupport::TempDir dir;
  // EUC-JP: "食べる [たべる] /to eat; to drink/" and a second file with one entry.
  dir.Write("a.kf",
            "\xBF\xA9\xA4\xD9\xA4\xEB [\xA4\xBF\xA4\xD9\xA4\xEB] /to eat/to drink/\r\n"
            "\xA4\xA2 [\xA4\xA2] /ah \"quoted\"/\r\n");
  dir.Write("b.gb", "\xB0\xA1 [\xB0\xA1] /ah/\r\n");
  Result r = RunBmTool(dir, "lesson " + Path(dir, "a.kf") + " " + Path(dir, "b.gb"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"written\":[\"3f29\",\"2459\",\"246b\"],\"reading\":[\"243f\",\"2459\",\"246b\"],"
            "\"meaning\":\"to eat; to drink\",\"weight\":6}\n"
            "{\"written\":[\"2422\"],\"reading\":[\"2422\"],\"meaning\":\"ah \\\"quoted\\\"\",\"weight\":6}\n"
            "{\"written\":[\"b0a1\"],\"reading\":[\"b0a1\"],\"meaning\":\"ah\",\"weight\":6}\n"
            "{\"entries\":3}\n");
  EXPECT_FALSE(dir.Read("a.kf.st").size()) << "reading a lesson must not write its state file";
}

TEST(BmTool, LessonNamesAMissingFileAndStillLoadsTheOthers) {
  testsupport::TempDir dir;
  dir.Write("a.kf", "\xA4\xA2 [\xA4\xA2] /ah/\r\n");
  Result r = RunBmTool(dir, "lesson " + Path(dir, "missing.kf") + " " + Path(dir, "a.kf"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.kf"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("{\"entries\":1}"), std::string::npos) << r.out;
}

// The deck takes the weights of a state file whose header is damaged: only
// the weights are the learner's.
TEST(BmTool, LessonShowsTheWeightsTakenFromItsStateFile) {
  testsupport::TempDir dir;
  dir.Write("a.kf", "\xB0\xA1 [\xA4\xA2] /one/\r\n\xB0\xA2 [\xA4\xA4] /two/\r\n");
  const std::string nan = Int(0x7FC00000);
  dir.Write("a.kf.st", Float(6.0f) + nan + Float(1.0f) + Int(2) + Float(4.0f) + Float(12.5f));
  Result r = RunBmTool(dir, "lesson " + Path(dir, "a.kf"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"meaning\":\"one\",\"weight\":4}"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"meaning\":\"two\",\"weight\":12.5}"), std::string::npos) << r.out;
}

// A file whose size claims terabytes (sparse, or a damaged file system) is
// read for what it holds; its size must not decide what is allocated.
TEST(BmTool, LessonOfAHugeSparseFileLoadsWhatItHolds) {
  testsupport::TempDir dir;
  dir.Write("big.kf", "\xB0\xA1 [\xA4\xA2] /one/\r\n");
  std::error_code error;
  std::filesystem::resize_file(dir.Root() / "big.kf", std::uintmax_t{2} << 40, error);
  if (error) GTEST_SKIP() << "this file system cannot hold a 2 TB sparse file: " << error.message();
  Result r = RunBmTool(dir, "lesson " + Path(dir, "big.kf"));
  std::filesystem::remove(dir.Root() / "big.kf");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("{\"entries\":1}"), std::string::npos) << r.out;
}

TEST(BmTool, StatePrintsHeaderAndWeights) {
  testsupport::TempDir dir;
  dir.Write("w.st", Float(6.0f) + Float(8.5f) + Float(1.0f) + Int(2) + Float(7.0f) + Float(1.5f));
  Result r = RunBmTool(dir, "state " + Path(dir, "w.st"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{\"initial\":6,\"sum\":8.5,\"minimum\":1,\"count\":2,\"weights\":[7,1.5]}\n");
}

TEST(BmTool, MalformedStateFilesAreRefusedWithAMessage) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"shorter than its header", Float(6.0f) + Float(6.0f)},
      {"shorter than its count", Float(6.0f) + Float(12.0f) + Float(1.0f) + Int(3) + Float(6.0f)},
      {"negative count", Float(6.0f) + Float(0.0f) + Float(1.0f) + Int(-1)},
      {"impossible count", Float(6.0f) + Float(0.0f) + Float(1.0f) + Int(0x7FFFFFFF)},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    dir.Write("bad.st", c.bytes);
    Result r = RunBmTool(dir, "state " + Path(dir, "bad.st"));
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_TRUE(r.out.empty()) << c.what;
    EXPECT_NE(r.err.find("bad.st"), std::string::npos) << c.what << ": " << r.err;
  }
  testsupport::TempDir dir;
  Result r = RunBmTool(dir, "state " + Path(dir, "none.st"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("none.st"), std::string::npos);
}

// As the README writes it: no --data and no BM_DATA_DIR finds the data
// folder that this build makes.
TEST(BmTool, StrokesWithoutADataFolderUseTheBuildsOwn) {
#ifdef BMTOOL_BUILD_DATA_DIR
  if (!std::filesystem::exists(std::filesystem::path(BMTOOL_BUILD_DATA_DIR) / "strokes.ind"))
    GTEST_SKIP() << "the stroke data has not been made";
  testsupport::TempDir dir;
  Result r = RunBmTool(dir, "strokes 0x3021", "env -u BM_DATA_DIR");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(BMTOOL_BUILD_DATA_DIR), std::string::npos) << r.out;
#else
  GTEST_SKIP() << "this tree makes no data";
#endif
}

// A pair of stroke files as the data makers write them: 12-byte index
// entries (key, offset, 0) in key order and the records after one another.
void WritePair(const testsupport::TempDir& dir, const std::string& base,
               const std::vector<std::pair<uint32_t, std::string>>& records) {
  std::string index, data;
  for (const auto& [key, record] : records) {
    index += Int(int32_t(key)) + Int(int32_t(data.size())) + Int(0);
    data += record;
  }
  dir.Write(base + ".ind", index);
  dir.Write(base + ".dat", data);
}

// A large-stroke record: straight strokes from (x1, y1) to (x2, y2), one grid cell a step.
std::string LargeRecord(const std::vector<std::array<int, 4>>& lines) {
  std::string bytes(1, char(lines.size()));
  for (const auto& l : lines) {
    const int steps = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
    bytes += char(steps + 1);
    for (int i = 0; i <= steps; ++i) {
      bytes += char(l[0] + (l[2] - l[0]) * i / steps);
      bytes += char(l[1] + (l[3] - l[1]) * i / steps);
    }
  }
  return bytes;
}

// Three strokes all to the right, one under the other (the direction judge
// cannot tell them apart), and a cross of right then down.
void WriteJudgeFixture(const testsupport::TempDir& dir) {
  WritePair(dir, "lgstrokes",
            {{0x3B30, LargeRecord({{6, 4, 18, 4}, {6, 11, 17, 11}, {2, 19, 21, 19}})},
             {0x3D3D, LargeRecord({{2, 10, 21, 10}, {11, 2, 11, 21}})}});
  WritePair(dir, "feedback",
            {{0x3B30, std::string("\x03\x04\x04\x04\x00\x04\x04\x04\x00\x04\x04\x04\x00", 13)},
             {0x3D3D, std::string("\x02\x04\x04\x04\x00\x08\x08\x08\x00", 9)}});
}

// One way's counts from a judge-eval JSON line; characters, all-black
// characters and order reasons are -1 on a line without them.
struct WayCounts {
  long strokes = 0, black = 0, blue = 0, red = 0;
  long characters = -1, allBlack = -1, order = -1;
};
WayCounts CountsOf(const std::string& out, const std::string& way) {
  WayCounts c;
  const size_t at = out.find("{\"way\":\"" + way + "\"");
  if (at == std::string::npos) return c;
  const std::string line = out.substr(at, out.find('\n', at) - at);
  std::sscanf(line.c_str(), "{\"way\":\"%*[a-z-]\",\"strokes\":%ld,\"black\":%ld,\"blue\":%ld,\"red\":%ld",
              &c.strokes, &c.black, &c.blue, &c.red);
  const size_t characters = line.find(",\"characters\":");
  if (characters != std::string::npos) {
    std::sscanf(line.c_str() + characters, ",\"characters\":%ld,\"allBlack\":%ld", &c.characters, &c.allBlack);
  }
  const size_t order = line.find(",\"order\":");
  if (order != std::string::npos) std::sscanf(line.c_str() + order, ",\"order\":%ld", &c.order);
  return c;
}

TEST(BmTool, JudgeEvalCountsTheVerdictsOfEveryWay) {
  testsupport::TempDir dir;
  WriteJudgeFixture(dir);
  const std::string data = " --data " + Quote(dir.Root().string());
  const struct {
    const char* args;
    const char* lines;
  } cases[] = {
      {"judge-eval",
       "{\"way\":\"faithful\",\"strokes\":5,\"black\":5,\"blue\":0,\"red\":0}\n"
       "{\"way\":\"hand\",\"strokes\":5,\"black\":5,\"blue\":0,\"red\":0}\n"
       "{\"way\":\"reversed\",\"strokes\":5,\"black\":0,\"blue\":0,\"red\":5}\n"
       "{\"way\":\"next\",\"strokes\":3,\"black\":2,\"blue\":0,\"red\":1}\n"
       "{\"way\":\"shifted\",\"strokes\":5,\"black\":5,\"blue\":0,\"red\":0}\n"},
      {"judge-eval --strict --size 240",
       "{\"way\":\"faithful\",\"strokes\":5,\"black\":5,\"blue\":0,\"red\":0}\n"
       "{\"way\":\"hand\",\"strokes\":5,\"black\":5,\"blue\":0,\"red\":0}\n"
       "{\"way\":\"reversed\",\"strokes\":5,\"black\":0,\"blue\":0,\"red\":5}\n"
       // A first stroke is the learner's own in place: stroke 2 of the three
       // horizontals written first, and each character's first stroke
       // shifted, stay black.
       "{\"way\":\"next\",\"strokes\":3,\"black\":1,\"blue\":0,\"red\":2}\n"
       "{\"way\":\"shifted\",\"strokes\":5,\"black\":2,\"blue\":0,\"red\":3}\n"},
  };
  // The whole-character ways count both characters and all 5 strokes; the
  // error ways the places each error fits in (3 + 2 strokes: 3 strokes
  // with a next one, 1 with the one after it, 3 with one before, 1 after a
  // moved stroke other than the first).
  const struct {
    const char* way;
    long strokes;
    long characters;  // -1: a way of single strokes
  } shapes[] = {{"small-centred", 5, 2}, {"small-corner", 5, 2}, {"low-right", 5, 2},     {"high-left", 5, 2},
                {"wide", 5, 2},          {"everyday", 5, 2},     {"varied", 5, 2},        {"varied-next", 3, -1},
                {"varied-skip", 1, -1},  {"varied-swap", 3, -1}, {"varied-repeat", 3, -1}, {"varied-moved", 5, -1},
                {"after-moved", 1, -1},  {"varied-backwards", 5, -1}};
  for (const auto& c : cases) {
    Result r = RunBmTool(dir, c.args + data);
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_EQ(r.out.substr(0, std::strlen(c.lines)), c.lines) << c.args;
    for (const auto& w : shapes) {
      const WayCounts counts = CountsOf(r.out, w.way);
      EXPECT_EQ(counts.strokes, w.strokes) << c.args << " " << w.way;
      EXPECT_EQ(counts.characters, w.characters) << c.args << " " << w.way;
      // Both characters, written correctly in any of the forms, all black
      // with the strict judge.
      if (w.characters > 0 && std::strstr(c.args, "--strict")) EXPECT_EQ(counts.allBlack, 2) << c.args << " " << w.way;
    }
  }
  for (const char* bad : {"judge-eval --size 3", "judge-eval --size big", "judge-eval --fast"}) {
    Result r = RunBmTool(dir, bad + data);
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << bad;
  }
  testsupport::TempDir empty;
  Result r = RunBmTool(empty, "judge-eval --data " + Quote(empty.Root().string()));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("feedback.ind"), std::string::npos) << r.err;
}

// --set reads the Big5 or KS X 1001 set in place of today's files, whose
// keys the same codes would find as another character.
TEST(BmTool, StrokeToolsReadTheNamedSet) {
  testsupport::TempDir dir;
  WriteJudgeFixture(dir);  // today's set: 0x3B30 with three strokes
  WritePair(dir, "b5lgstrokes", {{0x3B30, LargeRecord({{11, 2, 11, 21}})}});
  WritePair(dir, "b5feedback", {{0x3B30, std::string("\x01\x08\x08\x08\x00", 5)}});
  const std::string data = " --data " + Quote(dir.Root().string());

  Result r = RunBmTool(dir, "strokes 3b30 --set b5" + data);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("b5lgstrokes.ind: found"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 strokes (24 x 24)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("b5strokes.ind: not found"), std::string::npos) << r.out;
  r = RunBmTool(dir, "strokes 3b30" + data);
  EXPECT_NE(r.out.find("3 strokes (24 x 24)"), std::string::npos) << r.out;

  r = RunBmTool(dir, "judge-eval --set b5" + data);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "{\"way\":\"faithful\",\"strokes\":1,\"black\":1,\"blue\":0,\"red\":0}");
  r = RunBmTool(dir, "judge-eval --set ks" + data);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ksfeedback.ind"), std::string::npos) << r.err;
  r = RunBmTool(dir, "strokes 3b30 --set ks" + data);
  EXPECT_EQ(r.status, 1);
  for (const char* bad : {"judge-eval --set big5", "strokes 3b30 --set", "strokes 3b30 --set kr"}) {
    r = RunBmTool(dir, bad + data);
    EXPECT_EQ(r.status, 2) << bad;
  }
}

// The stroke data the build made: $BM_DATA_DIR, else the tree's data folder.
std::string BuiltDataFolder() {
  const char* env = std::getenv("BM_DATA_DIR");
  std::string data = env && *env ? env : "";
#ifdef BMTOOL_BUILD_DATA_DIR
  if (data.empty()) data = BMTOOL_BUILD_DATA_DIR;
#endif
  return data;
}

// The Big5 and KS X 1001 sets as the build makes them: the strict judge keeps
// its goals on them (faithful strokes black, reversed and next-in-place red).
TEST(BmTool, TheJudgesKeepTheirGoalsOnTheTraditionalAndKoreanSets) {
#ifdef __SANITIZE_ADDRESS__
  // The same figures as the plain tree's, at ten times the cost.
  GTEST_SKIP() << "judged over every stroke in the tree without sanitizers";
#endif
  const std::string data = BuiltDataFolder();
  for (const char* set : {"b5", "ks"}) {
    SCOPED_TRACE(set);
    if (!std::filesystem::exists(std::filesystem::path(data) / (std::string(set) + "feedback.ind"))) {
      GTEST_SKIP() << "the " << set << " stroke data has not been made";
    }
    testsupport::TempDir dir;
    const Result r = RunBmTool(dir, std::string("judge-eval --strict --set ") + set + " --data " + Quote(data));
    ASSERT_EQ(r.status, 0) << r.err;
    const WayCounts faithful = CountsOf(r.out, "faithful"), reversed = CountsOf(r.out, "reversed"),
                    next = CountsOf(r.out, "next");
    ASSERT_GT(faithful.strokes, 10000) << r.out;
    EXPECT_GE(faithful.black, faithful.strokes * 99 / 100) << r.out;
    EXPECT_GE(reversed.red, reversed.strokes * 99 / 100) << r.out;
    EXPECT_GE(next.red, next.strokes * 95 / 100) << r.out;
  }
}

// Strict Strokes is fair to the learner's own handwriting and catches what
// is wrong, over every character the build's data has, at both box sizes:
// correct characters written 0.6 to 1.0 of the box anywhere in it, 0.85 to
// 1.2 wide, turned and slanted, with the stylus's noise, black; order
// errors, a moved stroke and backwards strokes in them not black. The
// levels are those the judge holds at 80 pixels, where strokes of two or
// three pixels keep the direction judge's blue and a first stroke like
// another in shape is the learner's own.
TEST(BmTool, StrictStrokesKeepTheirGoalsOnTheLearnersOwnHandwriting) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "judged over every stroke in the tree without sanitizers";
#endif
  const std::string data = BuiltDataFolder();
  if (!std::filesystem::exists(std::filesystem::path(data) / "lgstrokes.ind")) {
    GTEST_SKIP() << "the stroke data has not been made";
  }
  // Shares in tenths of a percent.
  const struct {
    const char* way;
    long notBlack;  // of the strokes (or errors) not black, at least
    long order;     // red with an order reason, at least
  } errors[] = {{"varied-next", 965, 935},   {"varied-skip", 965, 935}, {"varied-swap", 980, 950},
                {"varied-repeat", 980, 950}, {"varied-moved", 900, 0},  {"varied-backwards", 990, 0}};
  // Both sizes at once: each run judges every character some twenty ways.
  const char* const sizes[] = {"80", "240"};
  testsupport::TempDir dirs[2];
  std::future<Result> runs[2];
  for (int i = 0; i < 2; ++i) {
    runs[i] = std::async(std::launch::async, [&, i] {
      return RunBmTool(dirs[i], std::string("judge-eval --strict --size ") + sizes[i] + " --data " + Quote(data));
    });
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(sizes[i]);
    const Result r = runs[i].get();
    ASSERT_EQ(r.status, 0) << r.err;
    const WayCounts varied = CountsOf(r.out, "varied");
    ASSERT_GT(varied.characters, 5000) << r.out;
    EXPECT_GE(varied.allBlack * 1000, varied.characters * 950) << r.out;
    EXPECT_GE(varied.black * 1000, varied.strokes * 994) << r.out;
    for (const auto& e : errors) {
      const WayCounts error = CountsOf(r.out, e.way);
      EXPECT_GE((error.strokes - error.black) * 1000, error.strokes * e.notBlack) << e.way << "\n" << r.out;
      EXPECT_GE(error.order * 1000, error.strokes * e.order) << e.way << "\n" << r.out;
    }
    const WayCounts backwards = CountsOf(r.out, "varied-backwards");
    EXPECT_GE(backwards.red * 100, backwards.strokes * 99) << r.out;
    // The goals on strokes drawn one at a time.
    const WayCounts faithful = CountsOf(r.out, "faithful"), reversed = CountsOf(r.out, "reversed"),
                    next = CountsOf(r.out, "next");
    EXPECT_GE(faithful.black * 100, faithful.strokes * 99) << r.out;
    EXPECT_GE(reversed.red * 100, reversed.strokes * 99) << r.out;
    EXPECT_GE(next.red * 100, next.strokes * 95) << r.out;
  }
}

TEST(BmTool, UnknownCommandsAndMissingArgumentsAreUsageErrors) {
  testsupport::TempDir dir;
  for (const char* args : {"", "frobnicate", "lesson", "state"}) {
    Result r = RunBmTool(dir, args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << args;
  }
}

}  // namespace

namespace {

// A learner's deck comes in as a lesson and goes out again: exit statuses,
// the messages, and nothing written when anything is wrong.
TEST(BmTool, ImportAndExportAsAnAuthorUsesThem) {
  testsupport::TempDir dir;
  dir.Write("deck.csv", "\xEF\xBB\xBFmeaning,reading,written\nwater; liquid,みず,水\nlie,うそ,噓\n");
  const std::string in = Path(dir, "deck.csv"), out = Path(dir, "deck.kf");
  Result r = RunBmTool(dir, "import " + in + " " + out + " --columns 3,2,1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 3, column 8 (field 3): U+5653"), std::string::npos) << "the input's own column: " << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.Root() / "deck.kf"));

  r = RunBmTool(dir, "import " + in + " " + out + " --columns 3,2,1 --skip-bad");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("U+5653"), std::string::npos) << "a line left out is still reported";
  // The header row of a spreadsheet names the columns and is no card.
  EXPECT_EQ(dir.Read("deck.kf"), "\xBF\xE5 [\xA4\xDF\xA4\xBA] /water/liquid/\r\n");
  EXPECT_EQ(RunBmTool(dir, "import " + in + " " + out + " --columns 3,2,1 --skip-bad").status, 1)
      << "an existing lesson is replaced only with --force";
  EXPECT_EQ(RunBmTool(dir, "import " + in + " " + out + " --columns 3,2,1 --skip-bad --force").status, 0);
  EXPECT_EQ(RunBmTool(dir, "import " + in + " " + out + " --columns 3,2").status, 2) << "usage";

  r = RunBmTool(dir, "export " + out + " --weights");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "#separator:tab\n#html:true\n#columns:Written\tReading\tMeaning\tWeight\n"
            "水\tみず\twater<br>liquid\t6\n");
  EXPECT_EQ(RunBmTool(dir, "export " + Path(dir, "missing.kf")).status, 1);

  // A deck of two fields, and a deck with no card in it.
  dir.Write("two.txt", "水\twater\n");
  EXPECT_EQ(RunBmTool(dir, "import " + Path(dir, "two.txt") + " " + Path(dir, "two.kf") + " --columns 1,-,2").status, 0);
  EXPECT_EQ(dir.Read("two.kf"), "\xBF\xE5 [] /water/\r\n");
  dir.Write("empty.txt", "word,reading,meaning\n");
  r = RunBmTool(dir, "import " + Path(dir, "empty.txt") + " " + Path(dir, "empty.kf"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no card"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.Root() / "empty.kf"));
}

// Spaced mode's outlook of a lesson whose states the core wrote: now is
// 2024-05-10 10:00 in Japan.
TEST(BmTool, DueCountsTheCardsDueNowNewCardsLeftAndTheNextThirtyDays) {
  testsupport::TempDir dir;
  std::string lesson;
  for (int i = 0; i < 6; ++i) lesson += std::string("\xB0") + static_cast<char>(0xA1 + i) + " [\xA4\xA2] /m/\r\n";
  dir.Write("a.kf", lesson);
  const int64_t day = DaysFromCivil(2024, 5, 10);
  const int64_t now = day * 1440 + 10 * 60 - 9 * 60;
  auto card = [&](SpacedState state, int64_t due) {
    SpacedCard c;
    c.stability = 3.0f;
    c.difficulty = 5.0f;
    c.lastReview = static_cast<uint32_t>(now - 7 * 1440);
    c.due = static_cast<uint32_t>(due);
    c.state = state;
    return c;
  };
  SpacedFileImage image = SpacedFileImage::Fresh(0, 90);
  image.newDay = day;
  image.newCount = 20;  // today's new cards are used up
  image.cards = {card(SpacedState::kReview, now - 3 * 1440), card(SpacedState::kReview, now + 5 * 60),
                 card(SpacedState::kReview, now + 1440),     card(SpacedState::kReview, now + 29 * 1440),
                 card(SpacedState::kLearning, now - 2),      SpacedCard{}};
  dir.Write("a.kf.due", EncodeSpacedStateFile(image));
  const std::string a = Path(dir, "a.kf"), at = " --now 2024-05-10T10:00+09:00";

  Result r = RunBmTool(dir, "due " + a + at);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(r.out.substr(start, end - start));
  ASSERT_EQ(lines.size(), 32u) << r.out;
  EXPECT_EQ(lines[0], "{\"lesson\":\"" + (dir.Root() / "a.kf").string() +
                          "\",\"entries\":6,\"states\":\"read\",\"dueNow\":3,\"learning\":1,\"newLeft\":0,"
                          "\"newRemaining\":1}");
  EXPECT_EQ(lines[1], "{\"today\":\"2024-05-10\",\"dueNow\":3,\"learning\":1,\"newLeft\":0,\"newRemaining\":1}");
  // Overdue, later today and the learning card count today; one tomorrow;
  // one on the 30th day (June 8).
  for (int d = 0; d < 30; ++d) {
    const int due = d == 0 ? 3 : d == 1 || d == 29 ? 1 : 0;
    EXPECT_EQ(lines[2 + static_cast<size_t>(d)],
              "{\"date\":\"" + CivilDate(day + d) + "\",\"day\":" + std::to_string(d) + ",\"due\":" +
                  std::to_string(due) + "}");
  }
  EXPECT_EQ(lines[31], "{\"date\":\"2024-06-08\",\"day\":29,\"due\":1}");

  // A larger daily limit leaves the last new card for today. The same
  // instant is 5 a.m. at UTC+4, still this study day, but 1 a.m. in London,
  // the study day before.
  r = RunBmTool(dir, "due " + a + " --now 2024-05-10T05:00+04:00 --new-per-day 21");
  EXPECT_NE(r.out.find("{\"today\":\"2024-05-10\",\"dueNow\":3,\"learning\":1,\"newLeft\":1,"), std::string::npos)
      << r.out;
  r = RunBmTool(dir, "due " + a + " --now 2024-05-10T01:00Z");
  EXPECT_NE(r.out.find("{\"today\":\"2024-05-09\",\"dueNow\":2,"), std::string::npos) << r.out;

  r = RunBmTool(dir, "due " + a + at + " --chart");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "due now 3, new cards left today 0 (1 never studied), 1 in (re)learning");
  EXPECT_NE(r.out.find("\n2024-05-10 Fri      3 " + std::string(50, '#') + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n2024-05-11 Sat      1 " + std::string(16, '#') + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n2024-05-12 Sun      0 \n"), std::string::npos) << r.out;
}

TEST(BmTool, DueNamesADamagedStateFileCountsTheLessonAfreshAndChangesNothing) {
  testsupport::TempDir dir;
  dir.Write("a.kf", "\xB0\xA1 [\xA4\xA2] /one/\r\n\xB0\xA2 [\xA4\xA4] /two/\r\n");
  const std::string garbage(200, 'x');
  dir.Write("a.kf.due", garbage);
  Result r = RunBmTool(dir, "due " + Path(dir, "a.kf") + " --now 2024-05-10T10:00+09:00");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("a.kf.due\": damaged: not a spaced state file"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"states\":\"damaged\",\"dueNow\":0,\"learning\":0,\"newLeft\":2,"), std::string::npos)
      << r.out;
  EXPECT_EQ(dir.Read("a.kf.due"), garbage);
  EXPECT_FALSE(std::filesystem::exists(dir.Root() / "a.kf.due.bad"));

  EXPECT_EQ(RunBmTool(dir, "due " + Path(dir, "a.kf") + " --now 2024-13-10T10:00").status, 2);
  EXPECT_EQ(RunBmTool(dir, "due " + Path(dir, "a.kf") + " --new-per-day many").status, 2);
  EXPECT_EQ(RunBmTool(dir, "due").status, 2);
  EXPECT_EQ(RunBmTool(dir, "due " + Path(dir, "missing.kf")).status, 1);
}

}  // namespace
