/*
 * Loads selected Unihan fields into a per-field, per-code-point map and unpacks the value syntaxes
 * those fields use. AddLine filters each tab-separated record against the asked-for field list,
 * and LoadUnihanFile feeds it either a plain file or the text a bzip2 child process prints. Each
 * Parse function splits one field value on spaces, colons, commas or '<' with the local Split and
 * ParseHex. ParseUnicodeData reads UnicodeData.txt once, then derives ASCII foldings and
 * compatibility-ideograph lists from the records it kept.
 */
#include "tools/cjklessonmake/Unihan.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/fileio/WideText.h"

namespace cjklessons {

namespace {

// Every separator splits, so empty text gives one empty part and "a  b" on ' ' gives "a", "", "b";
// callers skip the empty parts.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    size_t at = s.find(separator);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// Hex digits of either case are read; any other character, and empty text, gives 0, which callers
// treat as no code point.
char32_t ParseHex(std::string_view s) {
  char32_t value = 0;
  for (char c : s) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return 0;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  return value;
}

}  // namespace

// The '\r' is dropped after the comment test so CRLF files match; a line needs exactly three
// tab-separated parts, and a later line for the same field and code point overwrites the earlier
// value.
void Unihan::AddLine(std::string_view line) {
  if (line.empty() || line[0] == '#') return;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> parts = Split(line, '\t');
  if (parts.size() != 3 || !parts[0].starts_with("U+")) return;
  if (std::find(fields_.begin(), fields_.end(), parts[1]) == fields_.end()) return;
  char32_t cp = ParseHex(parts[0].substr(2));
  if (cp == 0) return;
  values_[std::string(parts[1])][cp] = std::string(parts[2]);
}

void Unihan::AddLines(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) AddLine(line);
}

const std::string& Unihan::Get(char32_t cp, const std::string& field) const {
  static const std::string kNone;
  auto byField = values_.find(field);
  if (byField == values_.end()) return kNone;
  auto found = byField->second.find(cp);
  return found == byField->second.end() ? kNone : found->second;
}

const std::map<char32_t, std::string>& Unihan::All(const std::string& field) const {
  static const std::map<char32_t, std::string> kNone;
  auto byField = values_.find(field);
  return byField == values_.end() ? kNone : byField->second;
}

bool LoadUnihanFile(const std::string& path, Unihan& unihan) {
  if (!path.ends_with(".bz2")) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unihan.AddLines(in);
    return true;
  }
  // The path goes inside single quotes on the shell command line, so a path holding a quote is
  // refused.
  if (path.find('\'') != std::string::npos) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("bzip2 -dc '" + path + "'").c_str(), "r"), pclose);
  if (!pipe) return false;
  std::string text;
  char buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
  // pclose gives bzip2's exit status; a failing run, or one that prints nothing, fails the load,
  // and lines are added only after all the text is in, so a failed load adds nothing.
  const int status = pclose(pipe.release());
  if (status != 0 || text.empty()) return false;
  std::istringstream in(std::move(text));
  unihan.AddLines(in);
  return true;
}

// Two passes keep each group's order: the first takes parts whose text after the colon holds an
// 'E', the second the rest; a part without a colon counts as unmarked and keeps its whole text.
std::vector<std::wstring> ParseHangulReadings(std::string_view value) {
  std::vector<std::wstring> readings;
  for (bool taught : {true, false}) {
    for (std::string_view part : Split(value, ' ')) {
      const size_t colon = part.find(':');
      const bool marked = colon != std::string_view::npos && part.substr(colon).find('E') != std::string_view::npos;
      if (marked != taught) continue;
      std::wstring reading = fileio::Utf8ToWide(std::string(part.substr(0, colon)));
      if (!reading.empty() && std::find(readings.begin(), readings.end(), reading) == readings.end())
        readings.push_back(reading);
    }
  }
  return readings;
}

std::vector<std::wstring> ParseIndexedReadings(std::string_view value) {
  std::vector<std::wstring> readings;
  for (std::string_view part : Split(value, ' ')) {
    size_t colon = part.find(':');
    if (colon == std::string_view::npos) continue;
    for (std::string_view one : Split(part.substr(colon + 1), ',')) {
      std::wstring reading = fileio::Utf8ToWide(std::string(one));
      if (!reading.empty() && std::find(readings.begin(), readings.end(), reading) == readings.end())
        readings.push_back(reading);
    }
  }
  return readings;
}

std::vector<char32_t> ParseCodePoints(std::string_view value, std::string_view source) {
  std::vector<char32_t> cps;
  for (std::string_view part : Split(value, ' ')) {
    const size_t open = part.find('<');
    // With a source, a part needs a '<' list naming that source exactly among its commas; without
    // one, any trailing '<' list is just cut off.
    if (!source.empty()) {
      if (open == std::string_view::npos) continue;
      std::vector<std::string_view> sources = Split(part.substr(open + 1), ',');
      if (std::find(sources.begin(), sources.end(), source) == sources.end()) continue;
    }
    part = part.substr(0, open);
    if (!part.starts_with("U+")) continue;
    if (char32_t cp = ParseHex(part.substr(2))) cps.push_back(cp);
  }
  return cps;
}

int ParseIndex(std::string_view value) {
  size_t colon = value.rfind(':');
  return ParseFirstNumber(colon == std::string_view::npos ? value : value.substr(colon + 1));
}

// Leading non-digits are skipped and the first run of digits is read, so "x12y3" gives 12 and text
// with no digit gives 0.
int ParseFirstNumber(std::string_view value) {
  int n = 0;
  bool any = false;
  for (char c : value) {
    if (c < '0' || c > '9') {
      if (any) break;
      continue;
    }
    n = n * 10 + (c - '0');
    any = true;
  }
  return n;
}

UnicodeData ParseUnicodeData(std::istream& in) {
  struct Record {
    bool mark = false;                // general category Mn
    std::vector<char32_t> decomposition;
    bool canonical = false;           // no "<tag>" before the decomposition
  };
  std::unordered_map<char32_t, Record> records;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string_view> f = Split(line, ';');
    if (f.size() < 6) continue;
    char32_t cp = ParseHex(f[0]);
    Record r;
    r.mark = f[2] == "Mn";
    r.canonical = !f[5].starts_with("<");
    for (std::string_view part : Split(f[5], ' '))
      if (!part.empty() && !part.starts_with("<")) r.decomposition.push_back(ParseHex(part));
    // Only marks and characters with a decomposition are kept, since expand treats any other code
    // point as itself.
    if (r.mark || !r.decomposition.empty()) records[cp] = std::move(r);
  }

  // The full decomposition with the marks dropped.
  std::function<std::u32string(char32_t)> expand = [&](char32_t cp) -> std::u32string {
    auto found = records.find(cp);
    if (found == records.end()) return std::u32string(1, cp);
    // A combining mark expands to nothing, so U+00E9 (0065 0301) spells "e".
    if (found->second.mark) return U"";
    std::u32string out;
    for (char32_t part : found->second.decomposition) out += expand(part);
    return out;
  };

  UnicodeData data;
  for (const auto& [cp, record] : records) {
    if (record.decomposition.empty()) continue;
    // A canonical singleton at or above U+F900 maps a compatibility ideograph to its unified form;
    // it is listed under the unified one instead of folded.
    if (record.canonical && record.decomposition.size() == 1 && cp >= 0xF900) {
      data.compatibility[record.decomposition[0]].push_back(cp);
      continue;
    }
    // ASCII characters are not folded, and a spelling is kept only when every expanded code point
    // is printable ASCII (0x20 to 0x7E).
    if (cp < 0x80) continue;
    std::u32string spelled = expand(cp);
    if (spelled.empty() ||
        !std::all_of(spelled.begin(), spelled.end(), [](char32_t c) { return c >= 0x20 && c <= 0x7E; }))
      continue;
    data.folding[static_cast<wchar_t>(cp)] = std::string(spelled.begin(), spelled.end());
  }
  // records is unordered, so each list is sorted to make the result independent of hash order.
  for (auto& [unified, compatible] : data.compatibility) std::sort(compatible.begin(), compatible.end());
  return data;
}

}  // namespace cjklessons
