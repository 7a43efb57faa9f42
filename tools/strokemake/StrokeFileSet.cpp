#include "tools/strokemake/StrokeFileSet.h"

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
  shapes_.emplace(key, std::move(shape));
  return true;
}

bool CStrokeFileSet::Write(const std::wstring& folder, std::string& error) const {
  const struct {
    const wchar_t* base;
    RecordWriter write;
  } pairs[] = {{kSmallStrokesBase, WriteSmall}, {kLargeStrokesBase, WriteLarge}, {kFeedbackBase, WriteFeedback}};
  for (const auto& pair : pairs) {
    const std::wstring dataPath = DataFilePath(folder, std::wstring(pair.base) + kDataSuffix);
    const std::wstring indexPath = DataFilePath(folder, std::wstring(pair.base) + kIndexSuffix);
    fileio::CoreFile data, index;
    if (!data.CreateNew(dataPath + L".tmp") || !index.CreateNew(indexPath + L".tmp")) {
      error = "cannot create " + fileio::WideToUtf8(dataPath) + " or its index";
      return false;
    }
    for (const auto& [key, shape] : shapes_) {
      const int64_t offset = data.Tell();
      if (offset < 0 || offset > 0xFFFFFFFFLL || !pair.write(shape, data)) {
        error = "cannot write the record of " + fileio::WideToUtf8(FormatStrokeKey(key)) + " to " +
                fileio::WideToUtf8(dataPath);
        return false;
      }
      uint8_t entry[kStrokeIndexEntrySize];
      EncodeIndexEntry({key, static_cast<uint32_t>(offset), 0}, entry);
      if (index.Write(entry, sizeof entry) != sizeof entry) {
        error = "cannot write " + fileio::WideToUtf8(indexPath);
        return false;
      }
    }
    data.Close();
    index.Close();
    if (!fileio::ReplaceFileWith(dataPath + L".tmp", dataPath) ||
        !fileio::ReplaceFileWith(indexPath + L".tmp", indexPath)) {
      error = "cannot put " + fileio::WideToUtf8(dataPath) + " in place";
      return false;
    }
  }
  return true;
}

}  // namespace strokemake
