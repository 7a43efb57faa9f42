// A spaced state file of any bytes: reading must never go past its end nor
// allocate beyond its size, a file read without error must write back to the
// same bytes, and its states must schedule without undefined arithmetic. Each
// input is also tried with its checksum made right, so that the checks
// behind the checksum are reached.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "handheld/app/SpacedQueue.h"
#include "handheld/app/SpacedStateFile.h"
#include "platform/fileio/MemoryVolume.h"

namespace {

const std::wstring kPath = L"\\fuzz\\lesson.kf.due";

fileio::MemoryVolume& Volume() {
  static fileio::MemoryVolume volume;
  return volume;
}

void Check(const std::string& bytes) {
  Volume().Put(kPath, bytes);
  fileio::CoreFile file;
  if (!file.OpenRead(kPath)) return;
  SpacedFileImage image;
  const SpacedFileError error = ReadSpacedStateFile(file, image);
  if (image.cards.size() > bytes.size() / kSpacedRecordSize) __builtin_trap();
  if (error != SpacedFileError::kNone) return;
  if (EncodeSpacedStateFile(image) != bytes) __builtin_trap();

  std::vector<SpacedLesson> lessons = {{0, static_cast<int>(image.cards.size()), image.newDay, image.newCount}};
  CSpacedQueue queue;
  queue.Attach(&image.cards, &lessons);
  queue.SetNewPerDay(3);
  int64_t now = image.cards.empty() ? 0 : image.cards[0].due;
  queue.Build(now, 540);
  for (int i = 0; i < 8; ++i) {
    const int index = queue.Next(now);
    if (index < 0) break;
    queue.Answer(index, static_cast<SpacedGrade>(1 + i % 4), now);
    now += 7;
  }
  SpacedOutlookAt(image.cards, lessons, now, 540, 3, 30);
  SpacedNextStudyDay(image.cards, lessons, queue.Today(), 540, 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  if (bytes.size() >= kSpacedHeaderSize) {
    uint32_t crc = Crc32(0, bytes.data(), 104);
    crc = Crc32(crc, bytes.data() + kSpacedHeaderSize, bytes.size() - kSpacedHeaderSize);
    for (int i = 0; i < 4; ++i) bytes[104 + static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
    Check(bytes);
  }
  return 0;
}
