/*
 * Reads and writes the binary Spaced mode state file laid out in SpacedStateFile.h, with every
 * value stored little-endian by shifts, whatever the host's byte order. EncodeSpacedStateFile
 * writes the header and one record per card, then checksums both and stores the CRC last.
 * ReadSpacedStateFile walks the same layout in blocks, decoding and checksumming each record as it
 * arrives. It ranks its failures so that size faults come first, then the checksum, then the value
 * checks behind it. LoadSpacedStateFile wraps the reader for a lesson of known size and falls back
 * to fresh states on any failure.
 */
#include "handheld/app/SpacedStateFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/fileio/WideText.h"

namespace {

constexpr char kSignature[4] = {'B', 'M', 'S', 'R'};
// The CRC field follows the 84 bytes of parameters that start at 20 (20 + 84 = 104), and it is
// left out of its own checksum.
constexpr size_t kCrcOffset = 104;
// The last-answer word keeps 28 bits of minute below 4 bits of state; masking before the state is
// shifted in keeps a large minute from spilling into the state bits.
constexpr uint32_t kLastReviewMask = 0x0FFFFFFFu;
constexpr int kStateShift = 28;

// The table of the standard reflected CRC-32, built once, on the first call to Crc32, through its
// function-local static.
struct CrcTable {
  uint32_t entries[256];
  CrcTable() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[i] = c;
    }
  }
};

uint32_t Load32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Load16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// memcpy reinterprets the 32 bits as a float without aliasing the integer, so NaN and infinity
// patterns reach the checks in DecodeRecord and the reader.
float LoadFloat(const unsigned char* p) {
  const uint32_t bits = Load32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void Store32(unsigned char* p, uint32_t value) {
  p[0] = static_cast<unsigned char>(value);
  p[1] = static_cast<unsigned char>(value >> 8);
  p[2] = static_cast<unsigned char>(value >> 16);
  p[3] = static_cast<unsigned char>(value >> 24);
}

void Store16(unsigned char* p, uint16_t value) {
  p[0] = static_cast<unsigned char>(value);
  p[1] = static_cast<unsigned char>(value >> 8);
}

void StoreFloat(unsigned char* p, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Store32(p, bits);
}

// The header is zeroed first, so the CRC field at 104 reads zero until EncodeSpacedStateFile
// stores the checksum over it.
void EncodeHeader(const SpacedFileImage& image, unsigned char* header) {
  std::memset(header, 0, kSpacedHeaderSize);
  std::memcpy(header, kSignature, 4);
  Store16(header + 4, kSpacedFileVersion);
  Store16(header + 6, static_cast<uint16_t>(kSpacedRecordSize));
  Store32(header + 8, static_cast<uint32_t>(image.cards.size()));
  Store16(header + 12, static_cast<uint16_t>(image.retention));
  // newCount is clamped to its 16-bit field, so 70000 is stored as 65535.
  Store16(header + 14, static_cast<uint16_t>(std::clamp(image.newCount, 0, 0xFFFF)));
  // The signed day goes through int32 to keep its two's-complement bits: day -3 is stored as
  // 0xFFFFFFFD, and the signed cast in the reader gives -3 back.
  Store32(header + 16, static_cast<uint32_t>(static_cast<int32_t>(image.newDay)));
  for (int i = 0; i < kSpacedParameterCount; ++i)
    StoreFloat(header + 20 + 4 * i, image.parameters[static_cast<size_t>(i)]);
}

void EncodeRecord(const SpacedCard& card, unsigned char* p) {
  StoreFloat(p, card.stability);
  StoreFloat(p + 4, card.difficulty);
  Store32(p + 8, card.due);
  Store32(p + 12, (card.lastReview & kLastReviewMask) | static_cast<uint32_t>(card.state) << kStateShift);
}

// Fills `card` even when it refuses the record, so the reader can go on decoding; false marks a
// record no answer can leave.
bool DecodeRecord(const unsigned char* p, SpacedCard& card) {
  card.stability = LoadFloat(p);
  card.difficulty = LoadFloat(p + 4);
  card.due = Load32(p + 8);
  const uint32_t last = Load32(p + 12);
  const uint32_t state = last >> kStateShift;
  card.lastReview = last & kLastReviewMask;
  // State values 4 to 15 fit the four bits but name no SpacedState.
  if (state > static_cast<uint32_t>(SpacedState::kRelearning)) return false;
  card.state = static_cast<SpacedState>(state);
  // A new card must equal a default card, so a new record with any field set, such as a stability,
  // is refused. For other states, comparisons with NaN are false, so a NaN difficulty fails the
  // range test below.
  if (card.state == SpacedState::kNew) return card == SpacedCard{};
  // Only values an answer can leave: the model's ranges, due after the answer.
  return std::isfinite(card.stability) && card.stability >= static_cast<float>(CSpacedScheduler::kMinimumStability) &&
         card.stability <= static_cast<float>(CSpacedScheduler::kMaximumStability) && card.difficulty >= 1.0f &&
         card.difficulty <= 10.0f && card.due >= card.lastReview;
}

}  // namespace

// The inversion before and after lets a checksum continue: Crc32(Crc32(0, a), b) equals Crc32(0, a
// followed by b). The reader relies on this block by block, and the encoder relies on it to join
// the header and the records.
uint32_t Crc32(uint32_t crc, const void* data, size_t size) {
  static const CrcTable table;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table.entries[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// A negative count gives no cards. The double defaults are narrowed to float, as the file stores
// them, and newDay and newCount stay 0.
SpacedFileImage SpacedFileImage::Fresh(int count, int retention) {
  SpacedFileImage image;
  for (int i = 0; i < kSpacedParameterCount; ++i)
    image.parameters[static_cast<size_t>(i)] = static_cast<float>(kSpacedDefaultParameters[static_cast<size_t>(i)]);
  image.retention = retention;
  image.cards.assign(static_cast<size_t>(count < 0 ? 0 : count), SpacedCard{});
  return image;
}

const char* DescribeSpacedFileError(SpacedFileError error) {
  switch (error) {
    case SpacedFileError::kNone: return "no error";
    case SpacedFileError::kShortHeader: return "shorter than its 108-byte header";
    case SpacedFileError::kSignature: return "not a spaced state file (no BMSR signature)";
    case SpacedFileError::kVersion: return "written by another version";
    case SpacedFileError::kTruncated: return "holds fewer records than its count says";
    case SpacedFileError::kTrailing: return "has bytes after its last record";
    case SpacedFileError::kChecksum: return "its checksum does not match";
    case SpacedFileError::kParameters: return "holds a parameter that is not a finite number";
    case SpacedFileError::kRecord: return "holds a record no answer can make";
  }
  return "unknown error";
}

// On return `image` holds whatever was read, even after an error; only kNone means it is complete.
// Size faults return at once. Parameter and record faults are reported only when the checksum
// matches, so a damaged file is named by its checksum before its values.
SpacedFileError ReadSpacedStateFile(fileio::CoreFile& file, SpacedFileImage& image) {
  // Cleared so that nothing of a previous image survives a failed read.
  image = SpacedFileImage{};
  unsigned char header[kSpacedHeaderSize];
  if (file.Read(header, sizeof header) < sizeof header) return SpacedFileError::kShortHeader;
  if (std::memcmp(header, kSignature, 4) != 0) return SpacedFileError::kSignature;
  // A different record size counts as another version, since every record offset below assumes 16
  // bytes.
  if (Load16(header + 4) != kSpacedFileVersion || Load16(header + 6) != kSpacedRecordSize)
    return SpacedFileError::kVersion;
  const uint32_t count = Load32(header + 8);
  image.retention = Load16(header + 12);
  image.newCount = Load16(header + 14);
  image.newDay = static_cast<int32_t>(Load32(header + 16));
  bool parametersFinite = true;
  for (int i = 0; i < kSpacedParameterCount; ++i) {
    const float w = LoadFloat(header + 20 + 4 * i);
    image.parameters[static_cast<size_t>(i)] = w;
    parametersFinite = parametersFinite && std::isfinite(w);
  }
  // The CRC covers bytes 0..103 and resumes after the stored field, as EncodeSpacedStateFile
  // computes it.
  const uint32_t stored = Load32(header + kCrcOffset);
  uint32_t crc = Crc32(0, header, kCrcOffset);

  // Records in blocks, so that a count far beyond the file's contents
  // allocates no more than the file holds.
  constexpr size_t kBlockRecords = 4096;
  // At most 4096 records (64 KiB) of buffer, and none for a count of zero.
  std::vector<unsigned char> buffer((count < kBlockRecords ? count : kBlockRecords) * kSpacedRecordSize);
  unsigned char* block = buffer.data();
  bool recordsSound = true;
  size_t remaining = count;
  while (remaining > 0) {
    const size_t want = remaining < kBlockRecords ? remaining : kBlockRecords;
    const size_t got = file.Read(block, want * kSpacedRecordSize);
    // Cards grow only after a block is wholly read. A count of 0xFFFFFFFF over a five-record file
    // asks for 4096 records, gets 80 bytes and stops here with no cards added.
    if (got < want * kSpacedRecordSize) return SpacedFileError::kTruncated;
    crc = Crc32(crc, block, got);
    const size_t first = image.cards.size();
    image.cards.resize(first + want);
    for (size_t i = 0; i < want; ++i)
      recordsSound = DecodeRecord(block + i * kSpacedRecordSize, image.cards[first + i]) && recordsSound;
    remaining -= want;
  }
  unsigned char extra;
  // A byte past the last record means the count is too small or bytes were appended; such bytes
  // are outside the checksum, so only this check finds them.
  if (file.Read(&extra, 1) != 0) return SpacedFileError::kTrailing;
  if (crc != stored) return SpacedFileError::kChecksum;
  if (!parametersFinite) return SpacedFileError::kParameters;
  if (!recordsSound) return SpacedFileError::kRecord;
  return SpacedFileError::kNone;
}

std::string EncodeSpacedStateFile(const SpacedFileImage& image) {
  std::string out(kSpacedHeaderSize + image.cards.size() * kSpacedRecordSize, '\0');
  unsigned char* bytes = reinterpret_cast<unsigned char*>(out.data());
  EncodeHeader(image, bytes);
  for (size_t i = 0; i < image.cards.size(); ++i)
    EncodeRecord(image.cards[i], bytes + kSpacedHeaderSize + i * kSpacedRecordSize);
  // Run once every record is written, over bytes 0..103 and then the records, skipping the CRC
  // field itself.
  uint32_t crc = Crc32(0, bytes, kCrcOffset);
  crc = Crc32(crc, bytes + kSpacedHeaderSize, out.size() - kSpacedHeaderSize);
  Store32(bytes + kCrcOffset, crc);
  return out;
}

// Hidden, as the weights are.
bool SaveSpacedStateFile(const std::wstring& path, const SpacedFileImage& image) {
  return fileio::WriteFileWhole(path, EncodeSpacedStateFile(image), true);
}

std::wstring SpacedStatePathFor(const std::wstring& lessonPath) { return lessonPath + kSpacedStateSuffix; }

std::wstring SpacedAsidePathFor(const std::wstring& statePath) { return statePath + kSpacedAsideSuffix; }

// `retention` shapes only a fresh image; a file that is read keeps its own retention and
// parameters.
SpacedLoadResult LoadSpacedStateFile(const std::wstring& path, int count, int retention, SpacedFileImage& image) {
  SpacedLoadResult result;
  fileio::CoreFile file;
  // A path that cannot be opened counts as missing: outcome stays kMissing and error kNone.
  if (!file.OpenRead(path)) {
    image = SpacedFileImage::Fresh(count, retention);
    return result;
  }
  result.error = ReadSpacedStateFile(file, image);
  if (result.error != SpacedFileError::kNone) {
    result.outcome = SpacedLoadResult::Outcome::kDamaged;
  } else if (image.cards.size() != static_cast<size_t>(count)) {
    result.outcome = SpacedLoadResult::Outcome::kMismatch;
    result.fileCount = static_cast<int>(image.cards.size());
  } else {
    result.outcome = SpacedLoadResult::Outcome::kRead;
    return result;
  }
  // Damaged and mismatched files both end here, replacing whatever the reader left in `image`.
  image = SpacedFileImage::Fresh(count, retention);
  return result;
}

std::wstring DescribeSpacedLoad(const SpacedLoadResult& result, int count) {
  switch (result.outcome) {
    case SpacedLoadResult::Outcome::kDamaged:
      return L"damaged: " + fileio::Utf8ToWide(DescribeSpacedFileError(result.error));
    case SpacedLoadResult::Outcome::kMismatch:
      return L"written for " + std::to_wstring(result.fileCount) + L" entries; the lesson has " +
             std::to_wstring(count);
    // kRead and kMissing need no sentence.
    default: return L"";
  }
}
