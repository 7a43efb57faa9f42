/*
 * Turns English senses from Unihan and CC-CEDICT into ASCII text a card can hold. CleanSense works
 * in a fixed order. It spells each character in ASCII or marks it with kNoSpelling, then drops
 * parenthesized groups holding a mark or a bracket. A sense with a mark still left is rejected. It
 * then maps "/", "[" and "]", tidies spacing, and rejects pronunciation notes and text that is
 * only punctuation. SplitDefinition cuts Unihan definitions into senses, CleanSenses cleans them
 * and drops repeats, and FirstSenses trims the result to a length.
 */
#include "tools/cjklessonmake/Meaning.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace cjklessons {

namespace {

// Stands for a character without an ASCII spelling while a sense is cleaned.
constexpr char kNoSpelling = '\x01';

// Printable ASCII passes unchanged, so "/", "[" and "]" survive here and are dealt with later. Any
// kind of whitespace becomes a space, and quotes, dashes and the minus sign become their ASCII
// forms.
std::optional<std::string> Spell(wchar_t c, const AsciiFolding& folding) {
  if (c >= 0x20 && c <= 0x7E) return std::string(1, static_cast<char>(c));
  switch (c) {
    case L'\t': case L'\n': case L'\r': case 0x3000: return " ";
    case 0x2018: case 0x2019: case 0x201B: case 0x2032: return "'";
    case 0x201C: case 0x201D: case 0x201F: case 0x2033: return "\"";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: return "-";
    case 0x00D7: return "x";
    default: break;
  }
  auto found = folding.find(c);
  if (found != folding.end()) return found->second;
  return std::nullopt;
}

// Drops every parenthesis (with what it holds) in which a character has no
// spelling or a bracket stands; unbalanced ones stay for the final check.
std::string DropUnspellableGroups(const std::string& s) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '(') {
      out += s[i++];
      continue;
    }
    // depth counts from the '(' at i, so end stops at its matching ')'. With no match, the '(' is
    // copied like any other character.
    size_t depth = 0, end = i;
    for (; end < s.size(); ++end) {
      if (s[end] == '(') ++depth;
      else if (s[end] == ')' && --depth == 0) break;
    }
    if (end == s.size()) {
      out += s[i++];
      continue;
    }
    std::string_view group(s.data() + i, end - i + 1);
    // A group holding a bracket or a mark goes whole, parentheses included, so "who hits (Taiwan
    // pr. [shei2 zhong1])" becomes "who hits ". Other groups keep their parentheses and are
    // cleaned inside recursively.
    if (group.find_first_of("[]\x01") != std::string_view::npos) {
      i = end + 1;
    } else {
      out += '(';
      out += DropUnspellableGroups(std::string(group.substr(1, group.size() - 2)));
      out += ')';
      i = end + 1;
    }
  }
  return out;
}

// Collapses runs of spaces and drops spaces at the start, after "(" and before ",", ";" or ")". It
// removes empty "()" pairs and trims spaces, commas and semicolons from both ends. For example,
// "in ( ) heart" becomes "in heart".
std::string Tidy(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '(')) continue;
    if ((c == ',' || c == ';' || c == ')') && !out.empty() && out.back() == ' ') out.pop_back();
    if (c == ')' && !out.empty() && out.back() == '(') {
      out.pop_back();
      continue;
    }
    out += c;
  }
  size_t first = out.find_first_not_of(" ,;");
  if (first == std::string::npos) return "";
  size_t last = out.find_last_not_of(" ,;");
  return out.substr(first, last - first + 1);
}

// Only s is lowercased, so prefix must be passed in lowercase, as every call here does.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string CleanSense(std::wstring_view sense, const AsciiFolding& folding) {
  std::string spelled;
  for (wchar_t c : sense) {
    auto spelling = Spell(c, folding);
    spelled += spelling ? *spelling : std::string(1, kNoSpelling);
  }
  std::string s = DropUnspellableGroups(spelled);
  // An unspelled character outside any parenthesis, as in "variant of 忠心[zhong1 xin1]", empties
  // the whole sense.
  if (s.find(kNoSpelling) != std::string::npos) return "";
  // Brackets turn into parentheses only after the group pass. Bracketed text inside a parenthesis
  // is therefore already gone.
  for (char& c : s) {
    if (c == '/') c = ',';
    else if (c == '[') c = '(';
    else if (c == ']') c = ')';
  }
  s = Tidy(s);
  // Checked after Tidy, so leading spaces or punctuation cannot hide a note.
  for (std::string_view note : {"taiwan pr.", "also pr.", "pr."})
    if (StartsWithNoCase(s, note)) return "";
  if (std::none_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    return "";
  return s;
}

// depth keeps a ";" inside parentheses within its sense, so "a (b; c); d" gives "a (b; c)" and "
// d". A stray ")" is ignored, and an empty definition gives one empty sense.
std::vector<std::wstring> SplitDefinition(std::wstring_view definition) {
  std::vector<std::wstring> senses;
  std::wstring current;
  int depth = 0;
  for (wchar_t c : definition) {
    if (c == L'(') ++depth;
    else if (c == L')' && depth > 0) --depth;
    if (c == L';' && depth == 0) {
      senses.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  senses.push_back(current);
  return senses;
}

std::vector<std::string> CleanSenses(const std::vector<std::wstring>& senses, const AsciiFolding& folding) {
  std::vector<std::string> out;
  for (const std::wstring& sense : senses) {
    std::string clean = CleanSense(sense, folding);
    // Repeats are compared after cleaning, so two senses that differ only in dropped text count as
    // one, at the first one's position.
    if (!clean.empty() && std::find(out.begin(), out.end(), clean) == out.end()) out.push_back(clean);
  }
  return out;
}

std::vector<std::string> FirstSenses(const std::vector<std::string>& senses, size_t maxChars) {
  std::vector<std::string> out;
  size_t length = 0;
  for (const std::string& sense : senses) {
    // Each later sense costs two more characters for the "; ". For senses of 7, 14, 15, 12 and 6
    // characters the totals run 7, 23, 40, 54 and then 62, which breaks a limit of 60.
    size_t grown = out.empty() ? sense.size() : length + 2 + sense.size();
    // The first sense is taken even when it alone exceeds maxChars.
    if (!out.empty() && grown > maxChars) break;
    out.push_back(sense);
    length = grown;
  }
  return out;
}

}  // namespace cjklessons
