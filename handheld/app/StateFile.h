#pragma once
// The per-lesson state file: the lesson's path with ".st" appended, holding
// its weight table, little-endian, without header:
//   0  float  initial weight      8  float  minimum weight
//   4  float  sum of the weights  12 int32  n, then n floats, one per entry.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fileio/CoreFile.h"

class CWeightTable;

// One lesson file of a deck: where its weights are kept and how many entries it gave.
struct CStateFile {
  std::wstring path;
  int count = 0;
};

// "%s.st": the state file that belongs to a lesson path.
constexpr wchar_t kStateFileSuffix[] = L".st";
std::wstring StatePathFor(const std::wstring& lessonPath);

// The weights a state file is written with: each entry of a lesson never
// studied starts at the initial weight, and no answer takes one below the minimum.
constexpr float kInitialWeight = 6.0f;
constexpr float kMinimumWeight = 1.0f;

// The size of a state file that holds `count` weights.
constexpr int64_t kStateHeaderBytes = 16;
constexpr int64_t StateFileSize(int64_t count) { return kStateHeaderBytes + 4 * count; }

struct StateFileImage {
  float initial = 0.0f;
  float sum = 0.0f;
  float minimum = 0.0f;
  int32_t count = 0;
  std::vector<float> weights;
};

enum class StateFileError {
  kNone,
  kShortHeader,      // fewer than 16 bytes
  kNegativeCount,
  kTruncated,        // fewer weights than the count says
  kNotANumber,       // a weight is NaN or infinite (header values may be anything)
};
const char* DescribeStateFileError(StateFileError error);

// Reads one state file from the current position. Never reads past the end
// of the file and allocates only for weights actually read, whatever the
// count says. `transferred` receives the number of bytes read.
StateFileError ReadStateFile(fileio::CoreFile& file, StateFileImage& image, size_t* transferred);

// The bytes of a state file.
std::string EncodeStateFile(float initial, float sum, float minimum, const std::vector<float>& weights);

// The weights of a lesson never studied: the initial weight for each of
// `entries` entries.
std::unique_ptr<CWeightTable> FreshWeights(int entries);

// The weights of a lesson of `entries` entries as the study program takes
// them from its state file: the file's when it holds one readable weight per
// entry, else fresh ones (no file, a damaged one, or one written for another
// version of the lesson). `why`, when given, says why a file that is there
// was passed over ("is damaged: ...", "holds 3 weights for 4 entries"), and
// is empty otherwise.
std::unique_ptr<CWeightTable> ReadLessonWeights(const std::wstring& statePath, int entries,
                                                std::string* why = nullptr);

// Writes `table` to `path` without ever losing the file that is there: the
// new contents go to a hidden file beside it, which replaces the old file only
// once it is complete. False when anything failed (the old file then stays).
bool SaveStateFile(const std::wstring& path, const CWeightTable& table);
