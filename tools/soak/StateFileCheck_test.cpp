// The soak's check of the files the study program keeps beside a lesson:
// the weights and Spaced mode's schedule, on files built here.
#include "tools/soak/StateFileCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "handheld/app/SpacedStateFile.h"
#include "platform/testsupport/TempDir.h"

namespace {

const char kThreeEntries[] = "\xB0\xA1 [\xA4\xA2] /a/\r\n\xB0\xA2 [\xA4\xA4] /b/\r\n\xB0\xA3 [\xA4\xA6] /c/\r\n";

// A schedule the program could have written: one card answered, two new.
SpacedFileImage Answered(int cards) {
  SpacedFileImage image = SpacedFileImage::Fresh(cards, 90);
  image.cards[0] = SpacedCard{2.3f, 5.1f, 1000 + 2 * 1440, 1000, SpacedState::kReview};
  return image;
}

TEST(SpacedStateFileCheck, ASoundScheduleForItsLessonPassesAndEveryFaultIsNamed) {
  testsupport::TempDir dir;
  const std::wstring lesson = dir.Write("three.kf", kThreeEntries);
  std::string bad = EncodeSpacedStateFile(Answered(3));
  bad[bad.size() - 1] ^= 1;  // a record no longer matches the checksum
  SpacedFileImage backwards = Answered(3);
  backwards.cards[0].due = 500;  // due before it was answered
  SpacedFileImage newButDue = Answered(3);
  newButDue.cards[1].due = 7;
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;  // a word of the message, or "" for sound
  } cases[] = {
      {"sound", EncodeSpacedStateFile(Answered(3)), ""},
      {"fresh", EncodeSpacedStateFile(SpacedFileImage::Fresh(3, 80)), ""},
      {"another count", EncodeSpacedStateFile(Answered(2)), "2 cards for 3 entries"},
      {"damaged", bad, "damaged"},
      {"due before its answer", EncodeSpacedStateFile(backwards), "damaged"},
      {"new but due", EncodeSpacedStateFile(newButDue), "damaged"},
      {"empty", "", "damaged"},
  };
  for (const auto& c : cases) {
    const std::wstring schedule = dir.Write(std::string(c.name) + ".due", c.bytes);
    const std::string problem = CheckSpacedStateFile(schedule, lesson);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
  }
  EXPECT_EQ(CheckSpacedStateFile(dir.Path("none.due"), lesson), "cannot be read");
}

}  // namespace
