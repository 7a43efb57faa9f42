/*
 * Reads a weights file or a Spaced schedule as the program does, then compares it with the entry
 * count of its lesson. Each function returns an empty string when sound, else a phrase naming the
 * first fault found. Checks run in order, so later ones rely on earlier ones passing.
 */
#include "tools/soak/StateFileCheck.h"

#include <cmath>

#include "handheld/app/LessonDeck.h"
#include "handheld/app/SpacedStateFile.h"
#include "handheld/app/StateFile.h"

std::string CheckStateFile(const std::wstring& statePath, const std::wstring& lessonPath) {
  fileio::CoreFile file;
  if (!file.OpenRead(statePath)) return "cannot be read";
  StateFileImage image;
  const StateFileError error = ReadStateFile(file, image, nullptr);
  if (error != StateFileError::kNone) return std::string("is damaged: ") + DescribeStateFileError(error);
  // Reading can succeed with trailing bytes left over, so the file size must equal exactly what
  // the read count implies.
  if (file.Size() != StateFileSize(image.count)) return "has bytes beyond its weights";
  if (image.initial != kInitialWeight || image.minimum != kMinimumWeight)
    return "has initial " + std::to_string(image.initial) + " and minimum " + std::to_string(image.minimum);
  CRandomGenerator random;
  // The lesson is loaded only for its entry count.
  CLessonDeck lesson(lessonPath, 0, random);
  if (image.count != lesson.GetCount())
    return "holds " + std::to_string(image.count) + " weights for " + std::to_string(lesson.GetCount()) + " entries";
  double sum = 0;
  for (size_t i = 0; i < image.weights.size(); ++i) {
    const float w = image.weights[i];
    // A fractional weight fails: 2.5 is not equal to its floor, 2.
    if (w < kMinimumWeight || w != std::floor(w))
      return "weight " + std::to_string(i) + " is " + std::to_string(w);
    sum += w;
  }
  // The tolerance grows with the sum: for weights adding up to 1000, a stored sum up to 0.501 off
  // still passes.
  if (std::fabs(sum - image.sum) > 0.5 + sum * 1e-6)
    return "says its sum is " + std::to_string(image.sum) + " but its weights add up to " + std::to_string(sum);
  return std::string();
}

std::string CheckSpacedStateFile(const std::wstring& schedulePath, const std::wstring& lessonPath) {
  fileio::CoreFile file;
  if (!file.OpenRead(schedulePath)) return "cannot be read";
  SpacedFileImage image;
  const SpacedFileError error = ReadSpacedStateFile(file, image);
  if (error != SpacedFileError::kNone) return std::string("is damaged: ") + DescribeSpacedFileError(error);
  CRandomGenerator random;
  CLessonDeck lesson(lessonPath, 0, random);
  if (static_cast<int>(image.cards.size()) != lesson.GetCount())
    return "holds " + std::to_string(image.cards.size()) + " cards for " + std::to_string(lesson.GetCount()) +
           " entries";
  return std::string();
}
