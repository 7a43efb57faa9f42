/*
 * Maps each stroke key space to the string-table entries that name its stroke files.
 * LoadStrokeSetNames picks three base names for a space. LoadStrokeFileNames and
 * LoadJudgeFileNames build file names in one of two ways: the set that IsFirstSet accepts reads
 * full names from strings of its own, and every other set adds kDataSuffix or kIndexSuffix to its
 * base names. LoadStrokeDataNames gathers all three sets and the data folder list into one value.
 */
#include "handheld/app/StrokeSetStrings.h"

#include "handheld/app/DataFolders.h"
#include "handheld/app/Program.h"
#include "handheld/res/resource.h"

namespace brushmark {

namespace {

// Today's set keeps its full file names in strings of their own.
bool IsFirstSet(StrokeKeySpace space) { return space != StrokeKeySpace::kBig5 && space != StrokeKeySpace::kKsx1001; }

}  // namespace

StrokeSetNames LoadStrokeSetNames(StrokeKeySpace space) {
  switch (space) {
    case StrokeKeySpace::kBig5:
      return {LoadResString(IDS_B5_STROKES_BASE), LoadResString(IDS_B5_LGSTROKES_BASE),
              LoadResString(IDS_B5_FEEDBACK_BASE)};
    case StrokeKeySpace::kKsx1001:
      return {LoadResString(IDS_KS_STROKES_BASE), LoadResString(IDS_KS_LGSTROKES_BASE),
              LoadResString(IDS_KS_FEEDBACK_BASE)};
    // Every space other than Big5 and KS X 1001 lands here, which is the same test IsFirstSet
    // makes.
    default:
      return {LoadResString(IDS_STROKES_BASE), LoadResString(IDS_LGSTROKES_BASE), LoadResString(IDS_FEEDBACK_BASE)};
  }
}

StrokeDataNames LoadStrokeDataNames() {
  StrokeDataNames names;
  names.jisGb = LoadStrokeSetNames(StrokeKeySpace::kJisGb);
  names.big5 = LoadStrokeSetNames(StrokeKeySpace::kBig5);
  names.ksx1001 = LoadStrokeSetNames(StrokeKeySpace::kKsx1001);
  names.folders = GetDataFolders();
  return names;
}

StrokeFileNames LoadStrokeFileNames(StrokeKeySpace space) {
  StrokeFileNames files;
  // Both branches fill all four names, so callers never see an empty field from one path and a
  // filled one from the other.
  if (IsFirstSet(space)) {
    files.largeData = LoadResString(IDS_LGSTROKES_DAT);
    files.largeIndex = LoadResString(IDS_LGSTROKES_IND);
    files.smallData = LoadResString(IDS_STROKES_DAT);
    files.smallIndex = LoadResString(IDS_STROKES_IND);
    return files;
  }
  // For example, a large base name "L" gives "L" + kDataSuffix and "L" + kIndexSuffix.
  const StrokeSetNames set = LoadStrokeSetNames(space);
  files.largeData = set.large + kDataSuffix;
  files.largeIndex = set.large + kIndexSuffix;
  files.smallData = set.small + kDataSuffix;
  files.smallIndex = set.small + kIndexSuffix;
  return files;
}

JudgeFileNames LoadJudgeFileNames(StrokeKeySpace space) {
  // The judges take their large-stroke pair from the animation files, so both always read the same
  // large-stroke data; only the feedback pair is looked up here.
  const StrokeFileNames animation = LoadStrokeFileNames(space);
  JudgeFileNames files;
  files.largeIndex = animation.largeIndex;
  files.largeData = animation.largeData;
  if (IsFirstSet(space)) {
    files.feedbackIndex = LoadResString(IDS_FEEDBACK_IND);
    files.feedbackData = LoadResString(IDS_FEEDBACK_DAT);
  } else {
    // The third base name, feedback, is used only for the judge files.
    const std::wstring base = LoadStrokeSetNames(space).feedback;
    files.feedbackIndex = base + kIndexSuffix;
    files.feedbackData = base + kDataSuffix;
  }
  return files;
}

}  // namespace brushmark
