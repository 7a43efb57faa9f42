// The memory volume does what the platform's files do: one table of file
// operations runs on a real folder and on a mounted volume, and both must
// give the same answers, byte for byte.
#include "platform/fileio/MemoryVolume.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fileio/CoreFile.h"
#include "platform/testsupport/TempDir.h"

namespace fileio {
namespace {

// One step: an operation on file a, b or c of the folder and its argument.
struct Step {
  // The operation's name, matched as a string in RunSteps.
  const char* op;
  // 'a', 'b' or 'c'. It picks both the CoreFile slot and the name passed to the path function.
  char name;
  // The offset for the seek steps and the byte count for read.
  int64_t n;
  // The bytes to write. For replace, its first character names the target file.
  const char* text;
};

// Traced on file a: writing "0123456789", seeking to 3 and writing "xy" gives "012xy56789", so a
// seek 2 from the end and an 8-byte read give "89". Further steps cover a seek of -100 (refused),
// a seek 5 past the end followed by an empty read, a write to a read-only handle, a missing b,
// removing twice, replacing from a missing c, and creating over a hidden c.
const Step kSteps[] = {
    {"open", 'a', 0, nullptr},      {"create", 'a', 0, nullptr},  {"write", 'a', 0, "0123456789"},
    {"size", 'a', 0, nullptr},      {"tell", 'a', 0, nullptr},    {"seek-begin", 'a', 3, nullptr},
    {"write", 'a', 0, "xy"},        {"seek-end", 'a', -2, nullptr}, {"read", 'a', 8, nullptr},
    {"close", 'a', 0, nullptr},     {"open", 'a', 0, nullptr},    {"read", 'a', 4, nullptr},
    {"seek-current", 'a', -3, nullptr}, {"read", 'a', 2, nullptr}, {"seek-current", 'a', -100, nullptr},
    {"tell", 'a', 0, nullptr},      {"seek-end", 'a', 5, nullptr}, {"read", 'a', 1, nullptr},
    {"tell", 'a', 0, nullptr},      {"write", 'a', 0, "no"},      {"exists", 'a', 0, nullptr},
    {"exists", 'b', 0, nullptr},    {"open", 'b', 0, nullptr},    {"read", 'b', 1, nullptr},
    {"size", 'b', 0, nullptr},      {"create", 'b', 0, nullptr},  {"seek-begin", 'b', 4, nullptr},
    {"write", 'b', 0, "z"},         {"close", 'b', 0, nullptr},   {"contents", 'b', 0, nullptr},
    {"close", 'a', 0, nullptr},  // Windows neither replaces nor removes an open file
    {"replace", 'b', 0, "a"},       {"exists", 'b', 0, nullptr},  {"contents", 'a', 0, nullptr},
    {"remove", 'a', 0, nullptr},    {"remove", 'a', 0, nullptr},  {"replace", 'c', 0, "a"},
    {"open", 'a', 0, nullptr},      {"create", 'c', 0, nullptr},  {"write", 'c', 0, "hidden"},
    {"close", 'c', 0, nullptr},     {"hide", 'c', 0, nullptr},    {"create", 'c', 0, nullptr},
    {"size", 'c', 0, nullptr},
};

// Runs the steps on files named by `path` and writes what each answered.
std::vector<std::string> RunSteps(const std::function<std::wstring(char)>& path) {
  std::vector<std::string> log;
  // One CoreFile per name lives across all steps, so opens and positions carry from one step to
  // the next.
  CoreFile files[3];
  for (const Step& s : kSteps) {
    CoreFile& file = files[s.name - 'a'];
    std::string answer;
    const std::string op = s.op;
    // std::to_string of a bool gives "1" or "0", so both runs log the same text.
    if (op == "open") answer = std::to_string(file.OpenRead(path(s.name)));
    if (op == "create") answer = std::to_string(file.CreateNew(path(s.name)));
    if (op == "close") file.Close();
    if (op == "write") answer = std::to_string(file.Write(s.text, std::char_traits<char>::length(s.text)));
    if (op == "read") {
      // The buffer starts as '?' and is cut to the count read, so a short read shows as a shorter
      // answer.
      std::string buffer(static_cast<size_t>(s.n), '?');
      buffer.resize(file.Read(buffer.data(), buffer.size()));
      answer = buffer;
    }
    if (op == "seek-begin") answer = std::to_string(file.Seek(s.n, SeekFrom::Begin));
    if (op == "seek-current") answer = std::to_string(file.Seek(s.n, SeekFrom::Current));
    if (op == "seek-end") answer = std::to_string(file.Seek(s.n, SeekFrom::End));
    if (op == "tell") answer = std::to_string(file.Tell());
    if (op == "size") answer = std::to_string(file.Size());
    if (op == "exists") answer = std::to_string(FileExists(path(s.name)));
    if (op == "remove") answer = std::to_string(RemoveFile(path(s.name)));
    // The step's own file is the source, and the file named by the text's first character is the
    // target.
    if (op == "replace") answer = std::to_string(ReplaceFileWith(path(s.name), path(s.text[0])));
    if (op == "hide") answer = std::to_string(SetFileHidden(path(s.name)));
    if (op == "contents") {
      CoreFile reader;
      // A fresh reader takes up to 64 bytes. A file that fails to open logs as an empty answer.
      std::string bytes(64, '\0');
      bytes.resize(reader.OpenRead(path(s.name)) ? reader.Read(bytes.data(), bytes.size()) : 0);
      answer = bytes;
    }
    // Each line looks like "read a -> 89", and the two runs are compared line by line.
    log.push_back(std::string(s.op) + " " + s.name + " -> " + answer);
  }
  return log;
}

TEST(MemoryVolume, AnswersEveryFileOperationAsThePlatformDoes) {
  testsupport::TempDir dir;
  // The platform run comes first, before any volume is mounted, so it uses real files in the
  // temporary folder.
  const std::vector<std::string> platform = RunSteps([&](char name) { return dir.Path(std::string(1, name)); });
  // From here on, every file call in the second run goes to this volume.
  MemoryVolume volume;
  const std::vector<std::string> memory = RunSteps([](char name) { return std::wstring(L"\\mem\\") + wchar_t(name); });
  ASSERT_EQ(memory.size(), platform.size());
  // The index in the message points to the first step where the answers differ.
  for (size_t i = 0; i < platform.size(); ++i) EXPECT_EQ(memory[i], platform[i]) << "step " << i;
}

TEST(MemoryVolume, IsTheWholeFileSystemWhileMountedAndNests) {
  testsupport::TempDir dir;
  const std::wstring real = dir.Write("real.kf", "on disk");
  {
    MemoryVolume outer;
    outer.Put(L"x", "outer");
    // With a volume mounted, a file that exists on disk is reported missing.
    EXPECT_FALSE(FileExists(real)) << "the disk is out of reach";
    {
      MemoryVolume inner;
      // The inner volume starts empty and hides the outer volume's x.
      EXPECT_FALSE(FileExists(L"x"));
      CoreFile file;
      ASSERT_TRUE(file.CreateNew(L"y", true));
      EXPECT_TRUE(IsFileHidden(L"y"));
      // A created file that is never written is an empty string, not a missing one.
      EXPECT_EQ(inner.Get(L"y"), std::string());
    }
    // Destroying the inner volume makes the outer one answer again.
    EXPECT_EQ(MemoryVolume::Mounted(), &outer);
    CoreFile file;
    ASSERT_TRUE(file.OpenRead(L"x"));
    outer.Put(L"x", "replaced");
    char buffer[8] = {};
    // The open file still holds the old buffer, so it reads the five bytes of "outer", not
    // "replaced".
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u) << "an open file keeps what it had";
  }
  // With both volumes gone, the disk answers again.
  EXPECT_EQ(MemoryVolume::Mounted(), nullptr);
  EXPECT_TRUE(FileExists(real));
}

}  // namespace
}  // namespace fileio
