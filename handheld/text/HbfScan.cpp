/*
 * Scans one in-memory line through a cursor: Integer restores the cursor, skipped blanks included,
 * when it fails; Literal moves it only on a match; and Word consumes leading blanks even when no
 * word follows.
 */
#include "handheld/text/HbfScan.h"

#include <limits>

namespace hbfscan {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool MatchesKeyword(std::string_view line, std::string_view keyword) {
  if (line.substr(0, keyword.size()) != keyword) return false;
  return line.size() == keyword.size() || IsBlank(line[keyword.size()]);
}

void LineScanner::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 lies beyond every base, so the loop's DigitValue < base test stops at any non-digit.
  return 99;
}

}  // namespace

std::optional<int64_t> LineScanner::Integer() {
  const size_t start = pos_;
  SkipBlanks();
  size_t p = pos_;
  bool negative = false;
  if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
  int base = 10;
  if (p < text_.size() && text_[p] == '0') {
    base = 8;
    // "0x" counts as a prefix only when a hexadecimal digit follows it.
    if (p + 2 < text_.size() && (text_[p + 1] == 'x' || text_[p + 1] == 'X') && DigitValue(text_[p + 2]) < 16) {
      base = 16;
      p += 2;
    }
  }
  const size_t digitsStart = p;
  uint64_t magnitude = 0;
  // A negative value may reach 2^63, whose negation is INT64_MIN; a positive one stops at 2^63 -
  // 1.
  const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                  : uint64_t(std::numeric_limits<int64_t>::max());
  for (; p < text_.size() && DigitValue(text_[p]) < base; ++p) {
    const uint64_t digit = static_cast<uint64_t>(DigitValue(text_[p]));
    // Rejects the digit before magnitude * base + digit could exceed limit.
    if (magnitude > (limit - digit) / static_cast<uint64_t>(base)) {
      pos_ = start;
      return std::nullopt;
    }
    magnitude = magnitude * static_cast<uint64_t>(base) + digit;
  }
  if (p == digitsStart) {
    pos_ = start;
    return std::nullopt;
  }
  pos_ = p;
  // 2^63 cannot be negated as an int64_t, so it maps straight to the minimum.
  if (negative) return magnitude == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
  return static_cast<int64_t>(magnitude);
}

std::optional<std::string> LineScanner::Word() {
  SkipBlanks();
  const size_t start = pos_;
  while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
  if (pos_ == start) return std::nullopt;
  return std::string(text_.substr(start, pos_ - start));
}

bool LineScanner::Literal(std::string_view literal) {
  if (text_.substr(pos_, literal.size()) != literal) return false;
  pos_ += literal.size();
  return true;
}

PropertyText SplitProperty(std::string_view line) {
  PropertyText property;
  size_t p = 0;
  while (p < line.size() && !IsBlank(line[p])) ++p;
  property.name = std::string(line.substr(0, p));
  while (p < line.size() && IsBlank(line[p])) ++p;
  if (p < line.size() && line[p] == '"') {
    for (++p; p < line.size(); ++p) {
      if (line[p] != '"') {
        property.value += line[p];
      } else if (p + 1 < line.size() && line[p + 1] == '"') {
        property.value += '"';
        ++p;
      } else {
        break;
      }
    }
    return property;
  }
  bool pendingSpace = false;
  for (; p < line.size(); ++p) {
    if (IsBlank(line[p])) {
      pendingSpace = true;
      continue;
    }
    // A space is added only before a following non-blank, so "a   b  " gives "a b" with no
    // trailing space.
    if (pendingSpace) property.value += ' ';
    pendingSpace = false;
    property.value += line[p];
  }
  return property;
}

}  // namespace hbfscan
