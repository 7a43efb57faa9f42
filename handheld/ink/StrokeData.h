#pragma once
// Stroke data files: three read-only pairs of an index (".ind") and a data
// file (".dat"). The index is a run of 12-byte little-endian entries (key,
// record offset, unused word) sorted by key; the data file holds one record
// per character at that offset. Files are found through the data folder list
// and opened and closed around every lookup.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fileio {
class CoreFile;
}

// One byte per character of a written form: which stroke data exists for it.
using StrokeDataFlags = uint8_t;
constexpr StrokeDataFlags kStrokeAnimationData = 1;  // in "lgstrokes.ind" or "strokes.ind"
constexpr StrokeDataFlags kStrokeFeedbackData = 2;   // in "feedback.ind"

// Base names of the three pairs and their file names. The program takes them
// from its string table; the tools and tests use these.
inline constexpr wchar_t kSmallStrokesBase[] = L"strokes";
inline constexpr wchar_t kLargeStrokesBase[] = L"lgstrokes";
inline constexpr wchar_t kFeedbackBase[] = L"feedback";
// Each key space has its own set of the three pairs: JIS X 0208 and GB 2312
// keys never overlap and share one set, while Big5 and KS X 1001 codes fall
// among the GB keys and would find another character's strokes.
struct StrokeSetBases {
  const wchar_t* small;
  const wchar_t* large;
  const wchar_t* feedback;
};
inline constexpr StrokeSetBases kJisGbStrokeSet{kSmallStrokesBase, kLargeStrokesBase, kFeedbackBase};
inline constexpr StrokeSetBases kBig5StrokeSet{L"b5strokes", L"b5lgstrokes", L"b5feedback"};
inline constexpr StrokeSetBases kKsStrokeSet{L"ksstrokes", L"kslgstrokes", L"ksfeedback"};

inline constexpr wchar_t kIndexSuffix[] = L".ind";
inline constexpr wchar_t kDataSuffix[] = L".dat";

constexpr size_t kStrokeIndexEntrySize = 12;

// The ordered folders in which data files are looked for; the first folder
// where a file opens wins.
using DataFolders = std::vector<std::wstring>;

// "<folder>\<name>". A desktop folder of the native build gets '/' instead,
// since only device paths ("\Windows") are mapped there.
std::wstring DataFilePath(const std::wstring& folder, const std::wstring& name);

// Opens `name` from the first folder where it exists; false when none has it.
bool OpenDataFile(const DataFolders& folders, const std::wstring& name, fileio::CoreFile& file);

// The character key of a two-byte code: high byte x 256 + low byte.
constexpr uint32_t StrokeKey(uint8_t high, uint8_t low) { return (uint32_t{high} << 8) | low; }

struct StrokeIndexEntry {
  uint32_t key = 0;
  uint32_t offset = 0;
  uint32_t extra = 0;  // never read by the program; writers put 0 there
};

// Decodes / encodes one 12-byte entry.
StrokeIndexEntry DecodeIndexEntry(const uint8_t* bytes);
void EncodeIndexEntry(const StrokeIndexEntry& entry, uint8_t* bytes);

// Where a character's record lies in the paired data file.
struct StrokeRecordRef {
  bool found = false;
  uint32_t offset = 0;
};

// Binary search over an open index file, one 12-byte read per step.
StrokeRecordRef FindStrokeRecord(uint32_t key, fileio::CoreFile& index);
// Opens `indexName` through the folders, searches it and closes it.
StrokeRecordRef FindStrokeRecord(uint32_t key, const std::wstring& indexName, const DataFolders& folders);

// The key as four lower-case hex digits ("3021"), and back ("%x"); false for
// text that is not a hexadecimal number of at most 8 digits.
std::wstring FormatStrokeKey(uint32_t key);
bool ParseStrokeKey(const std::wstring& text, uint32_t& key);

// Opens the data file of a pair and moves to the record `ref` points at.
bool OpenStrokeRecord(const StrokeRecordRef& ref, const std::wstring& dataName, const DataFolders& folders,
                      fileio::CoreFile& file);
