/*
 * Holds character shapes by key and writes them as three pairs of files, each a data file of
 * records and an index of fixed-size entries giving each key's record offset. WritePair produces
 * each pair with its own record writer: one small trail for the whole character, one 24-grid path
 * per stroke, or a count byte and four feedback bytes per stroke. Keys are written in the map's
 * ascending order, so every index is sorted. Both files of a pair go under .tmp names first and
 * are then swapped in by PutPairInPlace.
 */
#include "tools/strokemake/StrokeFileSet.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/FeedbackRecord.h"
#include "handheld/ink/StrokeData.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"

namespace strokemake {

namespace {

using RecordWriter = std::function<bool(const CharacterShape&, fileio::CoreFile&)>;

bool WriteSmall(const CharacterShape& shape, fileio::CoreFile& file) {
  CStrokePath trail;
  for (const StrokePoint& p : SmallTrail(shape)) trail.Append(p);
  return trail.Write(file, true);
}

// Keeps a stroke within a record's 255 points, first and last cell kept.
std::vector<StrokePoint> Thinned(const std::vector<StrokePoint>& cells) {
  // Worked: 300 cells against a limit of 255 take cell i * 299 / 254, so i = 0 gives cell 0 and i
  // = 254 gives cell 299.
  const size_t limit = CStrokePath::kMaxPoints;
  if (cells.size() <= limit) return cells;
  std::vector<StrokePoint> out;
  for (size_t i = 0; i < limit; ++i) out.push_back(cells[i * (cells.size() - 1) / (limit - 1)]);
  return out;
}

bool WriteLarge(const CharacterShape& shape, fileio::CoreFile& file) {
  CCharStrokes strokes;
  for (const Polyline& line : shape) {
    auto path = std::make_unique<CStrokePath>();
    for (const StrokePoint& p : Thinned(GridTrail(line, 24))) path->Append(p);
    strokes.Append(std::move(path));
  }
  return strokes.Write(file, false);
}

bool WriteFeedback(const CharacterShape& shape, fileio::CoreFile& file) {
  // The leading count byte fits because Add refuses more than kMaxStrokes strokes. Each stroke
  // then takes four bytes, the three codes and a zero, so a one-stroke record is 5 bytes.
  std::string bytes(1, static_cast<char>(shape.size()));
  for (const Polyline& line : shape) {
    const FeedbackCodes codes = StrokeFeedbackCodes(line);
    bytes += {static_cast<char>(codes.firstToMiddle), static_cast<char>(codes.middleToLast),
              static_cast<char>(codes.firstToLast), '\0'};
  }
  return file.Write(bytes.data(), bytes.size()) == bytes.size();
}

}  // namespace

bool CStrokeFileSet::Add(uint32_t key, CharacterShape shape) {
  if (shape.empty() || shape.size() > CCharStrokes::kMaxStrokes) return false;
  for (const Polyline& line : shape) {
    if (line.empty()) return false;
  }
  // emplace leaves an existing key untouched, which is why a second Add for a key keeps the first
  // shape yet still returns true.
  shapes_.emplace(key, std::move(shape));
  return true;
}

namespace {

bool IsRegularFile(const std::wstring& path) {
  const std::string name = fileio::WideToUtf8(path);
  std::error_code error;
  // The error_code overload keeps a bad path from throwing; such a path just reads as not a
  // regular file, so nothing is moved aside.
  return std::filesystem::is_regular_file(std::filesystem::path(std::u8string(name.begin(), name.end())), error);
}

// Puts a new pair of files (data, index) in place of the old pair. The old
// files are moved aside first and put back on any failure, so the folder
// holds the whole old pair or the whole new one, never a new data file
// beside an index whose offsets point into the old one.
bool PutPairInPlace(const std::wstring (&temps)[2], const std::wstring (&targets)[2]) {
  std::wstring aside[2];
  bool movedAside[2] = {false, false}, placed[2] = {false, false};
  bool ok = true;
  for (int i = 0; i < 2 && ok; ++i) {
    aside[i] = targets[i] + L".old";
    fileio::RemoveFile(aside[i]);
    // A target that is missing or not a regular file is not moved aside, and only moves that
    // actually happened are undone below.
    if (IsRegularFile(targets[i])) ok = movedAside[i] = fileio::ReplaceFileWith(targets[i], aside[i]);
  }
  for (int i = 0; i < 2 && ok; ++i) ok = placed[i] = fileio::ReplaceFileWith(temps[i], targets[i]);
  // On failure, a new file already placed is removed before the old one is moved back under its
  // name; on success the .old copies are deleted.
  for (int i = 0; i < 2; ++i) {
    if (!ok && placed[i]) fileio::RemoveFile(targets[i]);
    if (!movedAside[i]) continue;
    if (ok)
      fileio::RemoveFile(aside[i]);
    else
      fileio::ReplaceFileWith(aside[i], targets[i]);
  }
  return ok;
}

// Writes one pair of files, the records of `shapes` and their index.
bool WritePair(const std::map<uint32_t, CharacterShape>& shapes, const std::wstring& folder, const wchar_t* base,
               const RecordWriter& write, std::string& error) {
  const std::wstring dataPath = DataFilePath(folder, std::wstring(base) + kDataSuffix);
  const std::wstring indexPath = DataFilePath(folder, std::wstring(base) + kIndexSuffix);
  const std::wstring dataTemp = dataPath + L".tmp", indexTemp = indexPath + L".tmp";
  // A pair written halfway leaves neither half behind, and never replaces the old pair.
  auto fail = [&](std::string message) {
    fileio::RemoveFile(dataTemp);
    fileio::RemoveFile(indexTemp);
    error = std::move(message);
    return false;
  };
  fileio::CoreFile data, index;
  if (!data.CreateNew(dataTemp) || !index.CreateNew(indexTemp)) {
    data.Close();
    index.Close();
    return fail("cannot create " + fileio::WideToUtf8(dataPath) + " or its index");
  }
  for (const auto& [key, shape] : shapes) {
    const int64_t offset = data.Tell();
    // The index entry holds the offset in 32 bits, so a data file past 0xFFFFFFFF bytes, or a
    // failed Tell, stops the pair.
    if (offset < 0 || offset > 0xFFFFFFFFLL || !write(shape, data)) {
      data.Close();
      index.Close();
      return fail("cannot write the record of " + fileio::WideToUtf8(FormatStrokeKey(key)) + " to " +
                  fileio::WideToUtf8(dataPath));
    }
    uint8_t entry[kStrokeIndexEntrySize];
    EncodeIndexEntry({key, static_cast<uint32_t>(offset), 0}, entry);
    if (index.Write(entry, sizeof entry) != sizeof entry) {
      data.Close();
      index.Close();
      return fail("cannot write " + fileio::WideToUtf8(indexPath));
    }
  }
  data.Close();
  index.Close();
  if (!PutPairInPlace({dataTemp, indexTemp}, {dataPath, indexPath}))
    return fail("cannot put " + fileio::WideToUtf8(dataPath) + " and its index in place");
  return true;
}

}  // namespace

bool CStrokeFileSet::Write(const std::wstring& folder, const StrokeSetBases& bases, std::string& error) const {
  // The pairs are written in this order and the first failure stops the rest, so pairs already put
  // in place stay new while later ones keep their old files.
  return WritePair(shapes_, folder, bases.small, WriteSmall, error) &&
         WritePair(shapes_, folder, bases.large, WriteLarge, error) &&
         WritePair(shapes_, folder, bases.feedback, WriteFeedback, error);
}

}  // namespace strokemake
