#pragma once
// CHBFFile: an open HBF bitmap font. Open parses the text description, opens
// every bitmap file it names and checks that each code range fits its file;
// GetBitmap then fetches one glyph from disk per call. The description may
// hold any bytes: every failure writes one debug text (HbfDebugText.h) and
// leaves nothing open.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "handheld/text/HbfByte2Ranges.h"
#include "platform/fileio/CoreFile.h"

class CHBFLineReader;

struct BoundingBox {
  int16_t width = 0;
  int16_t height = 0;
  int16_t xDisplacement = 0;
  int16_t yDisplacement = 0;
};

struct HbfProperty {
  std::wstring name;
  std::wstring value;
};

// One bitmap file named by the description, open for reading while the font is.
struct HbfBitmapFile {
  std::wstring path;
  fileio::CoreFile file;
  int64_t size = 0;
};

struct HbfCodeRange {
  uint16_t first = 0;
  uint16_t last = 0;
  HbfBitmapFile* file = nullptr;  // shared; owned by the font's file list
  int32_t offset = 0;             // byte offset of the first glyph
  int64_t position = 0;           // linear index of the first code
  bool transposed = false;
  bool inverted = false;
};

class CHBFFile {
 public:
  // How long a failed seek waits before its one retry.
  static constexpr unsigned kSeekRetryMs = 250;

  // The parsed font, or null (the reason went to the debug output).
  static std::unique_ptr<CHBFFile> Open(const std::wstring& path);
  ~CHBFFile();
  CHBFFile(const CHBFFile&) = delete;
  CHBFFile& operator=(const CHBFFile&) = delete;

  // Closes every bitmap file and frees everything; the font answers no code after.
  void Close();

  // The glyph of `code` in `buffer` (BitmapBytes() long; the font's own
  // buffer when null): rows top down, (width + 7) / 8 bytes each, most
  // significant bit leftmost, ink 0 and background 1. Null when the font has
  // no glyph for the code or the file cannot be read; `buffer` may then have
  // been partly written.
  uint8_t* GetBitmap(uint16_t code, uint8_t* buffer = nullptr);
  const BoundingBox& GetBitmapBox() const { return bitmapBox_; }
  const BoundingBox& GetFontBox() const { return fontBox_; }

  // Bytes of one glyph as GetBitmap delivers it.
  size_t BitmapBytes() const;
  const std::wstring& Path() const { return path_; }
  const CHBFByte2Ranges& Byte2Ranges() const { return byte2_; }
  const std::vector<HbfCodeRange>& CodeRanges() const { return codeRanges_; }
  const std::vector<std::unique_ptr<HbfBitmapFile>>& BitmapFiles() const { return bitmapFiles_; }
  // Glyphs the code ranges hold in their files.
  int64_t GlyphCount() const;
  // Newest first; FindProperty gives the newest value of a name.
  const std::deque<HbfProperty>& Properties() const { return properties_; }
  std::optional<std::wstring> FindProperty(const std::wstring& name) const;

  // Replaces the blocking wait before a seek is retried (tests keep it short).
  void SetSeekRetryWait(std::function<void(unsigned milliseconds)> wait) { seekRetryWait_ = std::move(wait); }

 private:
  CHBFFile() = default;

  bool Parse(CHBFLineReader& reader);
  bool ParseHeader(CHBFLineReader& reader, std::string& line);
  bool ParseBoundingBox(const std::string& line, const char* keyword, BoundingBox& box);
  bool ParseOptionalSections(CHBFLineReader& reader, std::string& line);
  bool ParseByte2Ranges(CHBFLineReader& reader, std::string& line);
  bool ParseCodeRanges(CHBFLineReader& reader);
  bool ParseCodeRangeLine(const std::string& line);
  bool InsertCodeRange(const HbfCodeRange& range);
  bool PlaceCodeRange(HbfCodeRange& range);
  bool CheckFileRoom(const HbfCodeRange& range);
  bool ParseTrailer(CHBFLineReader& reader);
  void KeepProperty(const std::string& line);
  HbfBitmapFile* FindOrOpenBitmapFile(const std::string& name);

  size_t GlyphBytesInFile(const HbfCodeRange& range) const;
  const HbfCodeRange* FindRange(uint16_t code) const;
  bool SeekWithRetry(fileio::CoreFile& file, int64_t offset);
  bool ReadGlyph(const HbfCodeRange& range, uint8_t* buffer);

  BoundingBox bitmapBox_;
  BoundingBox fontBox_;
  std::wstring path_;
  std::vector<uint8_t> glyphBuffer_;
  CHBFByte2Ranges byte2_;
  std::deque<HbfProperty> properties_;
  std::vector<HbfCodeRange> codeRanges_;
  std::vector<std::unique_ptr<HbfBitmapFile>> bitmapFiles_;
  std::function<void(unsigned)> seekRetryWait_;
};

// The path of a bitmap file that the description at `descriptionPath` names
// as `name`: "X:..." as it is; "\..." on the description's drive; anything
// else in the description's folder (up to its last "\" or "/").
std::wstring JoinHbfBitmapPath(const std::wstring& descriptionPath, const std::wstring& name);
