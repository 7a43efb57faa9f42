#pragma once
// The names of each key space's stroke files as the program's string table
// gives them: today's set under its own strings, the Big5 and KS X 1001 sets
// under their base names.

#include <string>

#include "handheld/app/StudySession.h"
#include "handheld/ink/StrokeAnimDisplay.h"
#include "handheld/ink/StrokeMarker.h"

namespace brushmark {

// The three base names of `space`'s set (today's set for kNone).
StrokeSetNames LoadStrokeSetNames(StrokeKeySpace space);
// Every set's base names and the data folder list, for the session's marking.
StrokeDataNames LoadStrokeDataNames();

// The four animation files of `space`'s set (the rows play them).
StrokeFileNames LoadStrokeFileNames(StrokeKeySpace space);

// The feedback and large-stroke files the stroke judges read.
struct JudgeFileNames {
  std::wstring feedbackIndex;
  std::wstring feedbackData;
  std::wstring largeIndex;
  std::wstring largeData;
};
JudgeFileNames LoadJudgeFileNames(StrokeKeySpace space);

}  // namespace brushmark
