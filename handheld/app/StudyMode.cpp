/*
 * Pairs each study mode with its stored name, and turns a mode into a card selection on a lesson
 * deck.
 */
#include "handheld/app/StudyMode.h"

#include "handheld/app/LessonDeck.h"

namespace {
constexpr struct {
  StudyMode mode;
  const wchar_t* name;
} kModes[] = {
    {MODE_NORMAL, L"Normal"},
    {MODE_QUIZ25, L"Quiz 25"},
    {MODE_QUIZ50, L"Quiz 50"},
    {MODE_REVIEW, L"Review"},
    {MODE_SPACED, L"Spaced"},
};
}  // namespace

const wchar_t* GetStudyModeName(StudyMode mode) {
  for (const auto& m : kModes) {
    if (m.mode == mode) return m.name;
  }
  // A value missing from kModes shows as "Normal", the same mode SelectCardsForMode falls back to.
  return L"Normal";
}

std::optional<StudyMode> StudyModeFromName(const std::wstring& name) {
  for (const auto& m : kModes) {
    // An exact, case-sensitive comparison; the first match wins.
    if (name == m.name) return m.mode;
  }
  return std::nullopt;
}

void SelectCardsForMode(CLessonDeck& deck, int mode) {
  // Cleared first, so only Review leaves a deck in review.
  deck.SetReview(false);
  switch (mode) {
    case MODE_QUIZ25: deck.SelectRandom(25); break;
    case MODE_QUIZ50: deck.SelectRandom(50); break;
    case MODE_REVIEW:
      deck.SetReview(true);
      deck.SelectAll();
      break;
    // Spaced mode asks its own queue; the deck keeps every entry in file order.
    default: deck.SelectAll(); break;
  }
}
