#pragma once
// The second state file of a lesson, beside its ".st": the lesson's path with
// ".due" appended, holding the Spaced mode state of every entry. Binary,
// little-endian:
//   0   4  signature "BMSR"
//   4   2  version (1)               6   2  bytes per record (16)
//   8   4  entry count               12  2  desired retention in hundredths
//   14  2  new cards started on the new-card day
//   16  4  the new-card day (study day, signed; see StudyClock.h)
//   20  84 the 21 model parameters w0..w20 the states were made with (float)
//   104 4  CRC-32 of bytes 0..103 and of every record
//   108    one 16-byte record per entry, in lesson order:
//          0 float stability   4 float difficulty   8 uint32 due minute
//          12 uint32 last answer minute in bits 0..27 (until the year 2480)
//             and the state (SpacedState) in bits 28..31
// A new card's record is all zeros. All of EDICT (267,426 entries) takes
// 4,278,924 bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "handheld/app/SpacedQueue.h"
#include "platform/fileio/CoreFile.h"

constexpr size_t kSpacedHeaderSize = 108;
constexpr size_t kSpacedRecordSize = 16;
constexpr uint16_t kSpacedFileVersion = 1;

struct SpacedFileImage {
  std::array<float, kSpacedParameterCount> parameters{};
  int retention = 90;  // hundredths
  int64_t newDay = 0;
  int newCount = 0;
  std::vector<SpacedCard> cards;

  // A fresh image of `count` new cards with the default parameters.
  static SpacedFileImage Fresh(int count, int retention);
};

enum class SpacedFileError {
  kNone,
  kShortHeader,
  kSignature,
  kVersion,
  kTruncated,   // fewer records than the count says
  kTrailing,    // bytes after the last record
  kChecksum,
  kParameters,  // a parameter that is not a finite number
  kRecord,      // a record no answer can make
};
const char* DescribeSpacedFileError(SpacedFileError error);

// Reads a whole file from its current position. Allocates only for records
// actually read, whatever the count says.
SpacedFileError ReadSpacedStateFile(fileio::CoreFile& file, SpacedFileImage& image);
std::string EncodeSpacedStateFile(const SpacedFileImage& image);
// Writes beside `path` and replaces it only once complete, so a power loss
// leaves the old file or the new one. False when anything failed.
bool SaveSpacedStateFile(const std::wstring& path, const SpacedFileImage& image);

constexpr wchar_t kSpacedStateSuffix[] = L".due";
constexpr wchar_t kSpacedAsideSuffix[] = L".bad";
std::wstring SpacedStatePathFor(const std::wstring& lessonPath);  // "%s.due"
// Where a damaged or mismatched file is kept aside: "%s.bad" of the file.
std::wstring SpacedAsidePathFor(const std::wstring& statePath);

// What loading a lesson's file found.
struct SpacedLoadResult {
  enum class Outcome {
    kRead,       // the file's states
    kMissing,    // no file yet: fresh states
    kDamaged,    // unreadable or damaged: fresh states
    kMismatch,   // written for a lesson of another size: fresh states
  } outcome = Outcome::kMissing;
  SpacedFileError error = SpacedFileError::kNone;
  int fileCount = 0;  // the count of a mismatched file
};
// Reads `path` for a lesson of `count` entries into `image`; anything but a
// sound file of that count gives fresh states. Changes no file.
SpacedLoadResult LoadSpacedStateFile(const std::wstring& path, int count, int retention, SpacedFileImage& image);
// A sentence for the learner: why the file was not used.
std::wstring DescribeSpacedLoad(const SpacedLoadResult& result, int count);

uint32_t Crc32(uint32_t crc, const void* data, size_t size);
