/*
 * Locates and opens the stroke data files and finds one character's record in them. A lookup
 * builds each candidate path with DataFilePath. OpenDataFile tries the folders in order.
 * FindStrokeRecord binary-searches the 12-byte index entries read from disk. OpenStrokeRecord then
 * opens the paired data file and seeks to the record's offset. Key text helpers move keys to and
 * from hex strings.
 */
#include "handheld/ink/StrokeData.h"

#include <cwchar>

#include "handheld/ink/StrokeIndex.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/DevicePath.h"

std::wstring DataFilePath(const std::wstring& folder, const std::wstring& name) {
#ifdef _WIN32
  const wchar_t separator = L'\\';
#else
  const wchar_t separator = fileio::IsDevicePath(folder) ? L'\\' : L'/';
#endif
  // One allocation: a path is made for every record a judged stroke opens.
  std::wstring path;
  path.reserve(folder.size() + 1 + name.size());
  path.append(folder).append(1, separator).append(name);
  return path;
}

bool OpenDataFile(const DataFolders& folders, const std::wstring& name, fileio::CoreFile& file) {
  // Folders are tried in list order, so an earlier folder shadows later ones; an empty list opens
  // nothing and returns false.
  for (const std::wstring& folder : folders) {
    if (file.OpenRead(DataFilePath(folder, name))) return true;
  }
  return false;
}

namespace {
uint32_t ReadLe32(const uint8_t* p) {
  // Least significant byte first: bytes 21 30 00 00 give 0x3021.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
void WriteLe32(uint32_t v, uint8_t* p) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

StrokeIndexEntry DecodeIndexEntry(const uint8_t* bytes) {
  return {ReadLe32(bytes), ReadLe32(bytes + 4), ReadLe32(bytes + 8)};
}

void EncodeIndexEntry(const StrokeIndexEntry& entry, uint8_t* bytes) {
  WriteLe32(entry.key, bytes);
  WriteLe32(entry.offset, bytes + 4);
  WriteLe32(entry.extra, bytes + 8);
}

StrokeRecordRef FindStrokeRecord(uint32_t key, fileio::CoreFile& index) {
  const int64_t size = index.Size();
  // A negative size signals a file whose length cannot be read; it yields a not-found reference.
  if (size < 0) return {};
  // Integer division drops a trailing partial entry: a 35-byte index holds 2 searchable entries,
  // and an 11-byte one holds none.
  const uint64_t count = static_cast<uint64_t>(size) / kStrokeIndexEntrySize;
  return SearchStrokeIndex(count, key, [&index](uint64_t i, StrokeIndexEntry& entry) {
    uint8_t bytes[kStrokeIndexEntrySize];
    // Each probe seeks to the entry's own position, so the search never relies on where an earlier
    // read left the file.
    if (!index.Seek(static_cast<int64_t>(i * kStrokeIndexEntrySize))) return false;
    if (index.Read(bytes, sizeof bytes) != sizeof bytes) return false;
    entry = DecodeIndexEntry(bytes);
    return true;
  });
}

StrokeRecordRef FindStrokeRecord(uint32_t key, const std::wstring& indexName, const DataFolders& folders) {
  fileio::CoreFile index;
  if (!OpenDataFile(folders, indexName, index)) return {};
  return FindStrokeRecord(key, index);
}

std::wstring FormatStrokeKey(uint32_t key) {
  wchar_t text[16];
  // "%04x" pads to at least four digits ("0041"). Any 32-bit key needs at most eight digits, so 16
  // characters always fit.
  std::swprintf(text, 16, L"%04x", static_cast<unsigned>(key));
  return text;
}

bool ParseStrokeKey(const std::wstring& text, uint32_t& key) {
  std::wstring digits = text;
  // The prefix is stripped only when digits follow it. "0x" alone is kept whole and then fails on
  // the 'x'.
  if (digits.size() > 2 && digits[0] == L'0' && (digits[1] == L'x' || digits[1] == L'X')) digits.erase(0, 2);
  // At most eight digits keeps the four-bit shifts within 32 bits.
  if (digits.empty() || digits.size() > 8) return false;
  uint32_t value = 0;
  for (wchar_t c : digits) {
    int v;
    if (c >= L'0' && c <= L'9') v = c - L'0';
    else if (c >= L'a' && c <= L'f') v = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F') v = c - L'A' + 10;
    else return false;
    // For "b0a1" the value builds up as 0xb, 0xb0, 0xb0a, 0xb0a1.
    value = (value << 4) | static_cast<uint32_t>(v);
  }
  key = value;
  return true;
}

bool OpenStrokeRecord(const StrokeRecordRef& ref, const std::wstring& dataName, const DataFolders& folders,
                      fileio::CoreFile& file) {
  if (!ref.found || !OpenDataFile(folders, dataName, file)) return false;
  if (!file.Seek(ref.offset)) {
    // On a failed seek the file is closed, so a false return never leaves a file open at the wrong
    // position.
    file.Close();
    return false;
  }
  return true;
}
