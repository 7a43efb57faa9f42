/*
 * Opens an HBF font by reading its description line by line and fetches glyphs from the bitmap
 * files it names. Parse walks the header, the optional properties, CHARS and byte-2 sections, the
 * code ranges and the trailer in a fixed order. Each step returns false on the first problem,
 * mostly after a debug text, and Open then discards the half-built font. Code ranges stay sorted
 * and disjoint, each with its linear start index and a pointer to a shared bitmap file owned by
 * bitmapFiles_. GetBitmap binary-searches a range, seeks to offset + glyph bytes × (index − start)
 * and reads.
 */
#include "handheld/text/HbfFile.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include "handheld/text/HbfDebugText.h"
#include "handheld/text/HbfLineReader.h"
#include "handheld/text/HbfScan.h"
#include "platform/fileio/WideText.h"

using hbfscan::LineScanner;
using hbfscan::MatchesKeyword;

namespace {

// These lines must come first and in exactly this order; each is also kept as a property.
constexpr const char* kHeaderKeywords[] = {"HBF_START_FONT", "HBF_CODE_SCHEME", "FONT", "SIZE"};

// Only an ASCII letter followed by a colon counts, as in "C:".
bool IsDriveStart(const std::wstring& path) {
  return path.size() >= 2 && path[1] == L':' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

std::string Narrow(const std::wstring& text) { return fileio::WideToUtf8(text); }

// The description's text is bytes: each byte becomes the character of the
// same number (0xE9 is U+00E9), whatever the bytes would mean as UTF-8.
std::wstring WidenBytes(const std::string& bytes) {
  std::wstring wide(bytes.size(), L'\0');
  for (size_t i = 0; i < bytes.size(); ++i) wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
  return wide;
}

// Widens values for the %llx format; a negative value prints as a large unsigned number.
unsigned long long Hex(int64_t value) { return static_cast<unsigned long long>(value); }

// Blocks the calling thread for the whole wait.
void DefaultSeekRetryWait(unsigned milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

// For example, with description "D:\fonts\a.hbf": "b.bin" gives "D:\fonts\b.bin", and "\x\b.bin"
// gives "D:\x\b.bin".
std::wstring JoinHbfBitmapPath(const std::wstring& descriptionPath, const std::wstring& name) {
  if (IsDriveStart(name)) return name;
  if (!name.empty() && name[0] == L'\\') return IsDriveStart(descriptionPath) ? descriptionPath.substr(0, 2) + name : name;
  const size_t slash = descriptionPath.find_last_of(L"\\/");
  // A description path with no separator leaves the name relative as given.
  if (slash == std::wstring::npos) return name;
  return descriptionPath.substr(0, slash + 1) + name;
}

// ---------------------------------------------------------------------------
// Opening and parsing

std::unique_ptr<CHBFFile> CHBFFile::Open(const std::wstring& path) {
  fileio::CoreFile description;
  // A description that can't be opened gives null without a debug text.
  if (!description.OpenRead(path)) return nullptr;
  std::unique_ptr<CHBFFile> font;
  // A separate try, so that failing to allocate the object itself gets its own text.
  try {
    font.reset(new CHBFFile);
  } catch (const std::bad_alloc&) {
    HbfDebugText("can't allocate HBF structure");
    return nullptr;
  }
  try {
    font->path_ = path;
    // Open always installs the blocking wait; callers replace it only after Open returns.
    font->seekRetryWait_ = DefaultSeekRetryWait;
    CHBFLineReader reader(description);
    if (!font->Parse(reader)) return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;  // a list element could not be allocated: the open fails as a whole
  }
  return font;
}

CHBFFile::~CHBFFile() { Close(); }

// With byte2_ reset, the count is zero and no range is left, so LinearIndex finds nothing and
// GetBitmap returns null for every code.
void CHBFFile::Close() {
  codeRanges_.clear();
  bitmapFiles_.clear();  // closes every handle
  properties_.clear();
  byte2_ = CHBFByte2Ranges();
  glyphBuffer_.clear();
  // Frees the glyph buffer's memory; GetBitmap allocates it again on its next call without a
  // buffer.
  glyphBuffer_.shrink_to_fit();
}

// `line` carries the first unconsumed line from one step to the next, so each step starts on the
// line the previous one stopped at.
bool CHBFFile::Parse(CHBFLineReader& reader) {
  std::string line;
  if (!ParseHeader(reader, line)) return false;
  if (!ParseOptionalSections(reader, line)) return false;
  if (!MatchesKeyword(line, "HBF_START_CODE_RANGES")) {
    HbfDebugText("HBF_START_CODE_RANGES expected");
    return false;
  }
  return ParseCodeRanges(reader) && ParseTrailer(reader);
}

// The four named header lines, then the two bounding boxes; leaves the line
// after them in `line`.
bool CHBFFile::ParseHeader(CHBFLineReader& reader, std::string& line) {
  for (const char* keyword : kHeaderKeywords) {
    if (!reader.NextLine(line)) return false;
    if (!MatchesKeyword(line, keyword)) {
      HbfDebugText("%s expected", keyword);
      return false;
    }
    // Header lines are also kept as properties, so FindProperty can answer for them.
    KeepProperty(line);
  }
  if (!reader.NextLine(line) || !ParseBoundingBox(line, "HBF_BITMAP_BOUNDING_BOX", bitmapBox_)) return false;
  if (!reader.NextLine(line) || !ParseBoundingBox(line, "FONTBOUNDINGBOX", fontBox_)) return false;
  // Reads ahead so ParseOptionalSections starts on the line after the boxes; end of file here
  // fails the open.
  return reader.NextLine(line);
}

bool CHBFFile::ParseBoundingBox(const std::string& line, const char* keyword, BoundingBox& box) {
  int64_t v[4];
  bool scanned = MatchesKeyword(line, keyword);
  // Without the keyword, scanned is false and the loop below never runs.
  LineScanner scan(std::string_view(line).substr(scanned ? std::strlen(keyword) : 0));
  // Stops at the first missing integer, so all four values must be present.
  for (int i = 0; scanned && i < 4; ++i) {
    std::optional<int64_t> value = scan.Integer();
    scanned = value.has_value();
    if (scanned) v[i] = *value;
  }
  if (!scanned) {
    HbfDebugText("%s expected", keyword);
    return false;
  }
  // Sizes must fit the 16-bit box; displacements likewise.
  if (v[0] < 1 || v[1] < 1 || v[0] > INT16_MAX || v[1] > INT16_MAX) {
    HbfDebugText("illegal %s dimensions %lldx%lld", keyword, static_cast<long long>(v[0]), static_cast<long long>(v[1]));
    return false;
  }
  // The displacements are only range-checked here, not otherwise validated.
  if (v[2] < INT16_MIN || v[2] > INT16_MAX || v[3] < INT16_MIN || v[3] > INT16_MAX) {
    HbfDebugText("%s expected", keyword);
    return false;
  }
  box = {int16_t(v[0]), int16_t(v[1]), int16_t(v[2]), int16_t(v[3])};
  return true;
}

// Properties, CHARS and the byte-2 ranges, each optional, in this order.
bool CHBFFile::ParseOptionalSections(CHBFLineReader& reader, std::string& line) {
  if (MatchesKeyword(line, "STARTPROPERTIES")) {
    for (;;) {
      // A file that ends before ENDPROPERTIES fails the open.
      if (!reader.NextLine(line)) return false;
      if (MatchesKeyword(line, "ENDPROPERTIES")) break;
      KeepProperty(line);
    }
    if (!reader.NextLine(line)) return false;
  }
  // The CHARS line is skipped; its value is not kept.
  if (MatchesKeyword(line, "CHARS") && !reader.NextLine(line)) return false;
  if (MatchesKeyword(line, "HBF_START_BYTE_2_RANGES") && !ParseByte2Ranges(reader, line)) return false;
  // A missing or empty byte-2 section gives 0..255 and count 256, so a code's linear index is the
  // code itself.
  byte2_.UseFullRangeIfEmpty();
  return true;
}

bool CHBFFile::ParseByte2Ranges(CHBFLineReader& reader, std::string& line) {
  for (;;) {
    if (!reader.NextLine(line)) return false;
    if (MatchesKeyword(line, "HBF_END_BYTE_2_RANGES")) break;
    LineScanner scan(line);
    std::optional<int64_t> first, last;
    // An assignment of an optional converts to true only when it holds a value, and && stops at
    // the first failure. The checks below dereference first and last only when ok is true.
    bool ok = scan.Literal("HBF_BYTE_2_RANGE") && (first = scan.Integer()) && scan.Literal("-") &&
              (last = scan.Integer());
    // A range must be bytes and in order; anything else would make the glyph
    // numbering meaningless.
    if (!ok || *first < 0 || *last > 255 || *last < *first) {
      HbfDebugText("HBF_BYTE_2_RANGE expected");
      return false;
    }
    byte2_.Insert({uint8_t(*first), uint8_t(*last)});
  }
  // Reads ahead so Parse can test the line for HBF_START_CODE_RANGES.
  return reader.NextLine(line);
}

bool CHBFFile::ParseCodeRanges(CHBFLineReader& reader) {
  std::string line;
  for (;;) {
    // End of file before HBF_END_CODE_RANGES fails the open.
    if (!reader.NextLine(line)) return false;
    if (MatchesKeyword(line, "HBF_END_CODE_RANGES")) return true;
    if (!ParseCodeRangeLine(line)) return false;
  }
}

bool CHBFFile::ParseCodeRangeLine(const std::string& line) {
  LineScanner scan(line);
  std::optional<int64_t> first, last, offset;
  std::optional<std::string> name;
  bool ok = scan.Literal("HBF_CODE_RANGE") && (first = scan.Integer()) && scan.Literal("-") &&
            (last = scan.Integer()) && (name = scan.Word()) && (offset = scan.Integer());
  // Codes are 16-bit and offsets 32-bit signed in the font; larger values are
  // refused rather than cut.
  if (!ok || *first < 0 || *first > 0xFFFF || *last < 0 || *last > 0xFFFF || *offset < INT32_MIN ||
      *offset > INT32_MAX) {
    HbfDebugText("syntax error in HBF_CODE_RANGE");
    return false;
  }
  HbfCodeRange range;
  range.first = uint16_t(*first);
  range.last = uint16_t(*last);
  range.offset = int32_t(*offset);
  // The bitmap file is opened before the options are read; a file that can't be opened fails the
  // whole font.
  range.file = FindOrOpenBitmapFile(*name);
  if (!range.file) return false;
  // Only the first letter of each remaining word counts, so "t i" sets both flags; other words are
  // ignored.
  for (LineScanner options(scan.Rest()); std::optional<std::string> word = options.Word();) {
    const char c = (*word)[0];
    if (c == 'I' || c == 'i') range.inverted = true;
    if (c == 'S' || c == 's' || c == 'T' || c == 't') range.transposed = true;
  }
  return InsertCodeRange(range);
}

// Keeps the list sorted by code; a range may touch no other.
bool CHBFFile::InsertCodeRange(const HbfCodeRange& given) {
  // Because the list is sorted and disjoint, only the first range ending at or after given.first
  // can overlap it. For example, existing 0x2121-0x217E and given 0x2170-0x2200: 0x2121 <= 0x2200,
  // so it is refused.
  auto at = std::find_if(codeRanges_.begin(), codeRanges_.end(),
                         [&](const HbfCodeRange& r) { return r.last >= given.first; });
  if (at != codeRanges_.end() && at->first <= given.last) {
    HbfDebugText("code ranges overlap");
    return false;
  }
  // The copy is inserted before the remaining checks, and PlaceCodeRange sets position on the
  // stored element. Any false from here fails Open, which drops the whole font.
  HbfCodeRange& range = *codeRanges_.insert(at, given);
  if (range.last < range.first) {
    HbfDebugText("illegal code range 0x%04llx-0x%04llx", Hex(range.first), Hex(range.last));
    return false;
  }
  return PlaceCodeRange(range) && CheckFileRoom(range);
}

bool CHBFFile::PlaceCodeRange(HbfCodeRange& range) {
  // For example, with byte-2 range 0x21-0x7E (count 94), code 0x2121 starts at 0 + 94 × 0x21 =
  // 3102.
  std::optional<int64_t> start = byte2_.LinearIndex(range.first);
  if (!start) {
    HbfDebugText("illegal start code 0x%04llx", Hex(range.first));
    return false;
  }
  range.position = *start;
  // The last code's low byte must also be valid; CheckFileRoom and GlyphCount then dereference its
  // linear index without a check.
  if (!byte2_.Contains(uint8_t(range.last & 0xFF))) {
    HbfDebugText("illegal finish code 0x%04llx", Hex(range.last));
    return false;
  }
  return true;
}

bool CHBFFile::CheckFileRoom(const HbfCodeRange& range) {
  const int64_t g = static_cast<int64_t>(GlyphBytesInFile(range));
  // The glyphs the range spans by linear index; 0x2121-0x217E with the ranges above gives 94.
  const int64_t count = *byte2_.LinearIndex(range.last) - range.position + 1;
  const int64_t size = range.file->size;
  const int64_t offset = range.offset;
  // offset + g × count <= size, asked without overflowing.
  if (offset <= size && count <= (size - offset) / g) return true;
  const std::string name = Narrow(range.file->path);
  if (offset > size) {
    HbfDebugText("bitmap file '%s' is shorter than offset 0x%04llx", name.c_str(), Hex(offset));
  } else if (size - offset < g) {
    HbfDebugText("bitmap file '%s' too short: no room for any bitmaps at offset 0x%04llx", name.c_str(), Hex(offset));
  } else {
    // Name the last code whose glyph the file still holds.
    const int64_t end = byte2_.CodeAt(range.position + (size - offset) / g - 1);
    HbfDebugText("bitmap file '%s' is too short - code range appears to be 0x%04llx-0x%04llx", name.c_str(),
                 Hex(range.first), Hex(end));
  }
  return false;
}

bool CHBFFile::ParseTrailer(CHBFLineReader& reader) {
  std::string line;
  for (;;) {
    if (!reader.NextLine(line)) return false;
    // Every line before HBF_END_FONT is kept as a property; end of file without it fails the open.
    if (MatchesKeyword(line, "HBF_END_FONT")) return true;
    KeepProperty(line);
  }
}

void CHBFFile::KeepProperty(const std::string& line) {
  hbfscan::PropertyText text = hbfscan::SplitProperty(line);
  // Pushing to the front keeps the newest first, so FindProperty's first match is the newest
  // value.
  properties_.push_front({WidenBytes(text.name), WidenBytes(text.value)});
}

// Ranges that name the same file share one open handle.
HbfBitmapFile* CHBFFile::FindOrOpenBitmapFile(const std::string& name) {
  // Paths are compared exactly, so two spellings of one file open two handles.
  const std::wstring path = JoinHbfBitmapPath(path_, WidenBytes(name));
  for (const auto& file : bitmapFiles_)
    if (file->path == path) return file.get();
  std::unique_ptr<HbfBitmapFile> entry;
  try {
    entry = std::make_unique<HbfBitmapFile>();
    // Reserving before the file is opened lets the push_back below succeed without allocating.
    bitmapFiles_.reserve(bitmapFiles_.size() + 1);
  } catch (const std::bad_alloc&) {
    // This is the only failure shown to the user instead of the debug output.
    HbfUserMessage("HBF Font Message", "out of memory");
    return nullptr;
  }
  entry->path = path;
  // A negative size counts as a failed open; the entry is then discarded.
  if (!entry->file.OpenRead(path) || (entry->size = entry->file.Size()) < 0) {
    HbfDebugText("can't open bitmap file '%s'", Narrow(path).c_str());
    return nullptr;
  }
  bitmapFiles_.push_back(std::move(entry));
  return bitmapFiles_.back().get();
}

// ---------------------------------------------------------------------------
// Facts about the parsed font

size_t CHBFFile::BitmapBytes() const {
  // Rows are padded to whole bytes: width 10 and height 24 give 2 × 24 = 48 bytes.
  return size_t(bitmapBox_.height) * ((size_t(bitmapBox_.width) + 7) / 8);
}

size_t CHBFFile::GlyphBytesInFile(const HbfCodeRange& range) const {
  const size_t w = size_t(bitmapBox_.width), h = size_t(bitmapBox_.height);
  // A transposed range stores columns padded to whole bytes, so width 10 and height 24 take 3 × 10
  // = 30 bytes in the file. ReadGlyph turns them into 48 bytes in row order.
  return range.transposed ? ((h + 7) / 8) * w : ((w + 7) / 8) * h;
}

int64_t CHBFFile::GlyphCount() const {
  int64_t total = 0;
  // Every stored range passed PlaceCodeRange, so both linear indexes exist.
  for (const HbfCodeRange& r : codeRanges_) total += *byte2_.LinearIndex(r.last) - r.position + 1;
  return total;
}

std::optional<std::wstring> CHBFFile::FindProperty(const std::wstring& name) const {
  // The deque is searched newest first.
  for (const HbfProperty& p : properties_)
    if (p.name == name) return p.value;
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Fetching glyphs

const HbfCodeRange* CHBFFile::FindRange(uint16_t code) const {
  // Finds the first range ending at or after code; code lies in it only if that range also starts
  // at or below it. With ranges 0x2121-0x217E and 0x3021-0x31FF, code 0x2200 lands on the second
  // range and gets null.
  auto at = std::lower_bound(codeRanges_.begin(), codeRanges_.end(), code,
                             [](const HbfCodeRange& r, uint16_t c) { return r.last < c; });
  return at != codeRanges_.end() && at->first <= code ? &*at : nullptr;
}

bool CHBFFile::SeekWithRetry(fileio::CoreFile& file, int64_t offset) {
  if (file.Seek(offset)) return true;
  // An empty wait function retries at once.
  if (seekRetryWait_) seekRetryWait_(kSeekRetryMs);
  return file.Seek(offset);
}

uint8_t* CHBFFile::GetBitmap(uint16_t code, uint8_t* buffer) {
  std::optional<int64_t> index = byte2_.LinearIndex(code);
  // A code whose low byte is in no byte-2 range gets null without a debug text.
  if (!index) return nullptr;
  const HbfCodeRange* range = FindRange(code);
  if (!range) {
    HbfDebugText("code 0x%04x out of range", unsigned(code));
    return nullptr;
  }
  // For example, with offset 0, g 72 and position 3102, code 0x2123 has index 3104, so its glyph
  // starts at 72 × 2 = 144.
  const int64_t offset = range->offset + int64_t(GlyphBytesInFile(*range)) * (*index - range->position);
  if (!buffer) {
    // The font's own buffer is sized once, lazily; each call without a buffer overwrites what the
    // previous one returned.
    if (glyphBuffer_.empty()) {
      try {
        glyphBuffer_.resize(BitmapBytes());
      } catch (const std::bad_alloc&) {
        HbfDebugText("out of memory");
        return nullptr;
      }
    }
    buffer = glyphBuffer_.data();
  }
  if (!SeekWithRetry(range->file->file, offset)) {
    HbfDebugText("seek error on code 0x%04x", unsigned(code));
    return nullptr;
  }
  if (!ReadGlyph(*range, buffer)) {
    HbfDebugText("read error on code 0x%04x", unsigned(code));
    return nullptr;
  }
  // Unless the range is marked inverted, the file's bits are flipped so that ink becomes 0,
  // padding bits included.
  if (!range->inverted) {
    for (size_t i = 0, n = BitmapBytes(); i < n; ++i) buffer[i] = uint8_t(~buffer[i]);
  }
  return buffer;
}

// Reads one glyph at the file's position into row order.
bool CHBFFile::ReadGlyph(const HbfCodeRange& range, uint8_t* buffer) {
  fileio::CoreFile& file = range.file->file;
  const size_t g = GlyphBytesInFile(range);
  // Row-order glyphs in the file already have the delivered layout.
  if (!range.transposed) return file.Read(buffer, g) == g;

  std::vector<uint8_t> columns(g);
  if (file.Read(columns.data(), g) != g) return false;
  const size_t w = size_t(bitmapBox_.width), h = size_t(bitmapBox_.height);
  const size_t rowBytes = (w + 7) / 8, columnBytes = (h + 7) / 8;
  // Cleared first because the loop below only sets bits.
  std::memset(buffer, 0, BitmapBytes());
  for (size_t c = 0; c < w; ++c) {
    const uint8_t* column = &columns[c * columnBytes];
    for (size_t r = 0; r < h; ++r) {
      // Bit r of column c becomes bit c of row r. With width 10, column 9 lands in byte 1 of its
      // row as 0x40.
      if (column[r / 8] & (0x80 >> (r % 8))) buffer[r * rowBytes + c / 8] |= uint8_t(0x80 >> (c % 8));
    }
  }
  return true;
}
