// Feeds any bytes to the stroke file readers: the first byte picks how the
// rest is split between an index file and a data file, and every record the
// index points at is read as a trail, as stroke paths and as a feedback record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/FeedbackRecord.h"
#include "handheld/ink/StrokeData.h"
#include "handheld/ink/StrokeIndex.h"
#include "handheld/ink/StrokeJudge.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/MemoryVolume.h"

namespace {

// The files live in memory: no disk between an input and the readers.
const std::wstring kFolder = L"\\fuzz";

void PutFile(const std::wstring& name, const uint8_t* data, size_t size) {
  static fileio::MemoryVolume volume;
  volume.Put(DataFilePath(kFolder, name), std::string_view(reinterpret_cast<const char*>(data), size));
}

// For an index sorted by key, the binary search must find exactly the keys
// that a plain scan finds, at the offset of an entry with that key.
void CheckAgainstScan(const uint8_t* index, size_t entries, uint32_t key, const StrokeRecordRef& ref) {
  bool sorted = true, present = false, offsetMatches = false;
  for (size_t i = 0; i < entries; ++i) {
    const StrokeIndexEntry entry = DecodeIndexEntry(index + i * 12);
    if (i > 0 && DecodeIndexEntry(index + (i - 1) * 12).key > entry.key) sorted = false;
    if (entry.key == key) {
      present = true;
      offsetMatches = offsetMatches || entry.offset == ref.offset;
    }
  }
  if (!sorted) return;
  if (ref.found != present || (ref.found && !offsetMatches)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t split = 1 + (size_t{data[0]} * 12) % size;
  const size_t indexSize = split - 1 < size - 1 ? split - 1 : size - 1;
  PutFile(L"f.ind", data + 1, indexSize);
  PutFile(L"f.dat", data + 1 + indexSize, size - 1 - indexSize);
  const DataFolders folders = {kFolder};

  CStrokeIndex memory;
  memory.Load(L"f.ind", folders);
  // One open index for the searches; the judge below opens files by name.
  fileio::CoreFile index;
  if (!OpenDataFile(folders, L"f.ind", index)) __builtin_trap();
  const std::vector<uint32_t> keys = {0, 0x3021, 0xB0A1, 0xFFFFFFFF};
  for (size_t i = 0; i + 12 <= indexSize && i < 48; i += 12) {
    const uint32_t key = DecodeIndexEntry(data + 1 + i).key;
    const StrokeRecordRef ref = FindStrokeRecord(key, index);
    const StrokeRecordRef again = memory.Find(key);
    if (ref.found != again.found || ref.offset != again.offset) __builtin_trap();
    CheckAgainstScan(data + 1, indexSize / 12, key, ref);

    fileio::CoreFile file;
    if (OpenStrokeRecord(ref, L"f.dat", folders, file)) {
      CStrokePath trail;
      trail.Read(file, true);
      file.Seek(ref.offset);
      CCharStrokes strokes;
      strokes.Read(file, false);
      file.Seek(ref.offset);
      CFeedbackRecord feedback;
      if (feedback.Attach(std::move(file))) {
        FeedbackStroke stroke;
        for (unsigned k = 0; k < feedback.StrokeCount() && k < 8; ++k) feedback.ReadStroke(k, stroke);
      }
    }
  }
  for (uint32_t key : keys) CheckAgainstScan(data + 1, indexSize / 12, key, FindStrokeRecord(key, index));

  const CStrokeJudge judge(folders, L"f.ind", L"f.dat");
  const std::vector<StrokePoint> stroke = {{0, 0}, {10, 5}, {20, 30}};
  std::vector<uint32_t> form;
  for (size_t i = 0; i + 12 <= indexSize && i < 36; i += 12) form.push_back(DecodeIndexEntry(data + 1 + i).key);
  // The first stroke, a later one, and one that may lie in a second record.
  for (unsigned k : {0u, 1u, 4u}) judge.JudgeStrokeAt(stroke, k, form);
  judge.IsJudgedStroke(3, {form, std::vector<StrokeDataFlags>(form.size(), 3)});
  return 0;
}
