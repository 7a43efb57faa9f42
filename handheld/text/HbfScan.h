#pragma once
// The small pieces of text scanning that the HBF description grammar needs:
// the keyword test, integers in the forms C's "%i" accepts, single words, and
// the split of a property line. All work on one line held in memory and never
// look outside it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hbfscan {

// True for a space, tab, carriage return or line feed.
bool IsBlank(char c);

// The line begins with exactly `keyword`, followed by the end of the line or a
// blank.
bool MatchesKeyword(std::string_view line, std::string_view keyword);

// A cursor over one line; each Scan call skips leading blanks like scanf.
class LineScanner {
 public:
  explicit LineScanner(std::string_view text) : text_(text) {}

  // An optionally signed integer: decimal, 0x hexadecimal or leading-0 octal.
  // Fails (and moves nothing) without a digit or when the value does not fit
  // in 64 bits.
  std::optional<int64_t> Integer();
  // One word: the characters up to the next blank.
  std::optional<std::string> Word();
  // `literal` must come next, exactly (no blanks skipped).
  bool Literal(std::string_view literal);
  // The rest of the line after the cursor.
  std::string_view Rest() const { return text_.substr(pos_); }

 private:
  void SkipBlanks();
  std::string_view text_;
  size_t pos_ = 0;
};

struct PropertyText {
  std::string name;
  std::string value;
};

// Splits a kept line into name and value: the value either runs between
// double quotes ("" standing for one quote) or is the rest of the line with
// every run of blanks reduced to one space.
PropertyText SplitProperty(std::string_view line);

}  // namespace hbfscan
