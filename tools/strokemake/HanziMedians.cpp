/*
 * Parses the "medians" list of a hanzi-writer-data JSON text into a CharacterShape without a full
 * JSON parser. It finds the quoted key, then ListReader walks the nested lists from just past it,
 * skipping whitespace between tokens. Each [x, y] pair is scaled from the 1024 box and flipped so
 * y grows downward.
 */
#include "tools/strokemake/HanziMedians.h"

#include <cctype>
#include <cstdlib>

namespace strokemake {

namespace {

constexpr double kBox = 1024.0;
// Worked: y 393 becomes (900 - 393) / 1024, about 0.495; y 900 maps to 0 and y -124 to 1.
constexpr double kBaseline = 900.0;

// A reader of just the nested number lists that "medians" holds.
class ListReader {
 public:
  ListReader(const std::string& text, size_t pos) : text_(text), pos_(pos) {}

  bool Take(char c) {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Peek(char c) {
    SkipSpace();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  bool Number(double& value) {
    SkipSpace();
    const char* begin = text_.c_str() + pos_;
    char* end = nullptr;
    value = std::strtod(begin, &end);
    if (end == begin) return false;
    pos_ += static_cast<size_t>(end - begin);
    return true;
  }
  // Reads "[a, b, ...]" with `item` called for each element.
  template <typename Item>
  bool List(Item&& item) {
    if (!Take('[')) return false;
    // An empty list is accepted, but a comma must be followed by another item, so "[1,]" fails.
    if (Take(']')) return true;
    do {
      if (!item()) return false;
    } while (Take(','));
    return Take(']');
  }

 private:
  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  const std::string& text_;
  size_t pos_;
};

}  // namespace

bool ParseHanziMedians(const std::string& json, CharacterShape& shape, std::string& error) {
  shape.clear();
  const size_t key = json.find("\"medians\"");
  if (key == std::string::npos) {
    error = "no \"medians\"";
    return false;
  }
  // 9 is the length of the quoted key "medians", so reading starts right after its closing quote.
  ListReader reader(json, key + 9);
  if (!reader.Take(':')) {
    error = "\"medians\" without a value";
    return false;
  }
  const bool ok = reader.List([&] {
    Polyline stroke;
    const bool strokeOk = reader.List([&] {
      double x = 0, y = 0;
      if (!reader.Take('[') || !reader.Number(x) || !reader.Take(',') || !reader.Number(y) || !reader.Take(']'))
        return false;
      stroke.push_back({x / kBox, (kBaseline - y) / kBox});
      return true;
    });
    if (strokeOk) shape.push_back(std::move(stroke));
    return strokeOk;
  });
  // Strokes already read are dropped, so a failure never hands back part of a character.
  if (!ok) {
    error = "malformed \"medians\" list";
    shape.clear();
  }
  return ok;
}

}  // namespace strokemake
