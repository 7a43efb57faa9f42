/*
 * Reads and writes a lesson's state file: a 16-byte little-endian header of three floats and a
 * count, then one float per weight. ReadStateFile parses the header and passes the rest to
 * ReadWeights, which reads in bounded blocks and rejects a short, negative-count, truncated or
 * non-finite file; EncodeStateFile produces the same layout. ReadLessonWeights connects this to
 * CWeightTable and falls back to FreshWeights whenever the file is absent, damaged or sized for
 * another entry count. SaveStateFile turns a table back into bytes through EncodeStateFile.
 */
#include "handheld/app/StateFile.h"

#include <cmath>
#include <cstring>

#include "handheld/app/WeightTable.h"

namespace {

// Assembles the four bytes low byte first, whatever the host's byte order.
uint32_t LoadLittleEndian(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// memcpy reinterprets the bit pattern without a pointer cast, so NaN and infinity patterns arrive
// intact for ReadWeights to reject.
float LoadFloat(const unsigned char* p) {
  uint32_t bits = LoadLittleEndian(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void AppendLittleEndian(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendFloat(std::string& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  AppendLittleEndian(out, bits);
}

// Reads weights in blocks so that a count far beyond the file's contents
// allocates no more than the file really holds.
StateFileError ReadWeights(fileio::CoreFile& file, StateFileImage& image, size_t* transferred) {
  constexpr size_t kBlock = 4096;
  unsigned char block[kBlock * 4];
  size_t remaining = static_cast<size_t>(image.count);
  while (remaining > 0) {
    // With a count of 0x7FFFFFFF and four weight bytes in the file, the first pass asks for 4096
    // weights, gets 4 bytes, stores one weight and stops with kTruncated. Memory therefore follows
    // the bytes read rather than the count.
    size_t want = remaining < kBlock ? remaining : kBlock;
    size_t got = file.Read(block, want * 4);
    *transferred += got;
    // Only whole 4-byte groups become weights. A trailing partial group still counts in
    // transferred but is dropped, so 6 bytes give one weight.
    for (size_t i = 0; i + 4 <= got; i += 4) image.weights.push_back(LoadFloat(block + i));
    if (got < want * 4) return StateFileError::kTruncated;
    remaining -= want;
  }
  // The finite check runs only once every weight has arrived, so a file that is both truncated and
  // holds a NaN reports kTruncated.
  for (float weight : image.weights) {
    if (!std::isfinite(weight)) return StateFileError::kNotANumber;
  }
  return StateFileError::kNone;
}

}  // namespace

std::wstring StatePathFor(const std::wstring& lessonPath) { return lessonPath + kStateFileSuffix; }

const char* DescribeStateFileError(StateFileError error) {
  switch (error) {
    case StateFileError::kNone: return "no error";
    case StateFileError::kShortHeader: return "shorter than its 16-byte header";
    case StateFileError::kNegativeCount: return "negative weight count";
    case StateFileError::kTruncated: return "holds fewer weights than its count says";
    case StateFileError::kNotANumber: return "holds a weight that is not a finite number";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return "unknown error";
}

StateFileError ReadStateFile(fileio::CoreFile& file, StateFileImage& image, size_t* transferred) {
  size_t ignored = 0;
  if (!transferred) transferred = &ignored;
  *transferred = 0;
  // Resetting first means an early return leaves no values from an earlier read in image.
  image = StateFileImage{};
  unsigned char header[kStateHeaderBytes];
  *transferred = file.Read(header, sizeof header);
  if (*transferred < sizeof header) return StateFileError::kShortHeader;
  image.initial = LoadFloat(header);
  image.sum = LoadFloat(header + 4);
  image.minimum = LoadFloat(header + 8);
  // The count is stored unsigned; this cast makes 0xFFFFFFFF read as -1, which the next line
  // rejects.
  image.count = static_cast<int32_t>(LoadLittleEndian(header + 12));
  if (image.count < 0) return StateFileError::kNegativeCount;
  // Only the weights matter: the sum is recomputed from them and the other
  // header values have defaults, so a damaged header loses nothing.
  return ReadWeights(file, image, transferred);
}

std::string EncodeStateFile(float initial, float sum, float minimum, const std::vector<float>& weights) {
  std::string out;
  // Reserves exactly 16 + 4n bytes, so the appends below never reallocate.
  out.reserve(static_cast<size_t>(StateFileSize(static_cast<int64_t>(weights.size()))));
  AppendFloat(out, initial);
  AppendFloat(out, sum);
  AppendFloat(out, minimum);
  AppendLittleEndian(out, static_cast<uint32_t>(weights.size()));
  for (float weight : weights) AppendFloat(out, weight);
  return out;
}

std::unique_ptr<CWeightTable> FreshWeights(int entries) {
  auto table = std::make_unique<CWeightTable>(kMinimumWeight, kInitialWeight);
  for (int i = 0; i < entries; ++i) table->Add();
  return table;
}

std::unique_ptr<CWeightTable> ReadLessonWeights(const std::wstring& statePath, int entries, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  // Clearing matters beyond tidiness: the final choice between the read table and fresh weights
  // tests why->empty(), so text left in the caller's string would discard a sound file.
  why->clear();
  fileio::CoreFile file;
  // A file that cannot be opened is not reported: the result is fresh weights and why stays empty.
  if (!file.OpenRead(statePath)) return FreshWeights(entries);
  StateFileImage image;
  // An empty table with the default minimum and initial weight, which receives the file's contents
  // through Take.
  auto table = FreshWeights(0);
  const StateFileError error = ReadStateFile(file, image, nullptr);
  // The checks run in order and stop at the first failure, so why names a single problem; any
  // failure sends the return to fresh weights.
  if (error != StateFileError::kNone) {
    *why = std::string("is damaged: ") + DescribeStateFileError(error);
  } else if (image.weights.size() != static_cast<size_t>(entries)) {
    *why = "holds " + std::to_string(image.weights.size()) + " weights for " + std::to_string(entries) + " entries";
  } else if (!table->Take(image)) {
    *why = "is damaged: its weights add up to no finite number";
  }
  return why->empty() ? std::move(table) : FreshWeights(entries);
}

bool SaveStateFile(const std::wstring& path, const CWeightTable& table) {
  std::vector<float> weights;
  weights.reserve(static_cast<size_t>(table.GetCount()));
  // Copies each weight through Get so that EncodeStateFile receives a contiguous vector.
  for (int i = 0; i < table.GetCount(); ++i) weights.push_back(table.Get(i));
  return fileio::WriteFileWhole(path, EncodeStateFile(table.GetInitial(), table.GetSum(), table.GetMinimum(), weights),
                                true);
}
