#pragma once
// The session modes and how each one selects its cards.

#include <optional>
#include <string>

class CLessonDeck;

enum StudyMode : int {
  MODE_NORMAL = 0x78,  // every entry
  MODE_QUIZ25 = 0x79,  // 25 entries at random (all when there are fewer)
  MODE_QUIZ50 = 0x7A,  // 50 entries at random
  MODE_REVIEW = 0x7B,  // every entry, the next card drawn by weight
  MODE_SPACED = 0x7C,  // the cards due by the memory model, then new ones
};

// The name shown and stored in the settings: "Normal", "Quiz 25", "Quiz 50",
// "Review", "Spaced".
const wchar_t* GetStudyModeName(StudyMode mode);
// The mode of a stored name; nothing for a name that is none of them.
std::optional<StudyMode> StudyModeFromName(const std::wstring& name);

// Selects the cards of a session in `mode` (any other value selects like
// Normal). The session then begins with Restart and draws with Next.
void SelectCardsForMode(CLessonDeck& deck, int mode);
