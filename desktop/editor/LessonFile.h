#pragma once
// Reading a lesson file into a CLesson and writing one to disk. A save
// writes a new file beside the old one and puts it in place only when it is
// complete, so a failure leaves the old file as it was. A read is whole or
// fails, leaving the lesson empty. Failures come back as a sentence naming
// the file and the system's reason.

#include <string>

#include "desktop/editor/Lesson.h"

class CLessonFile {
 public:
  static bool Read(const std::wstring& path, CLesson& lesson, std::wstring& error);
  static bool Write(const std::wstring& path, const CLesson& lesson, std::wstring& error);
};
