#pragma once
// Lesson lines exactly as the lesson editor writes them, in EUC-JP:
// written form, " [", reading, "] /", meaning, "/", CR LF.

#include <string>
#include <vector>

namespace lessonmake {

// The editor reads lines of at most this many bytes (without the line end).
constexpr size_t kMaxLineBytes = 1023;

// One line, or an empty string when the entry has no written form or no
// sense. Alternative readings are joined with "/", senses with "/"; senses
// are dropped from the end until the line fits the editor's limit.
std::string FormatLessonLine(const std::string& written, const std::vector<std::string>& readings,
                             const std::vector<std::string>& senses);

// A sense as a meaning can hold it: leading tags such as "(n)", "(1)",
// "(uk)" or "{comp}" removed, "/" (the sense separator) turned into ",",
// spaces trimmed. Empty when nothing printable ASCII is left, or when the
// sense holds other bytes (a meaning is single-byte text only).
std::string CleanSense(const std::string& sense);

// True when `text` is a sequence of EUC-JP double-byte characters (both
// bytes 0xA1 to 0xFE) and nothing else.
bool IsEucDoubleByteText(const std::string& text);

}  // namespace lessonmake
