#pragma once
// What Deckwright's dialogs on the way to a save say. The soak driver knows a
// save that is on its way by these words, so they are kept in one place.

namespace deckwright {

// The caption of the file dialog of Save As and of Export.
constexpr wchar_t kSaveAsTitle[] = L"Save As";
// Asked before a lesson with changes is closed or another takes its place.
constexpr wchar_t kSaveChangesQuestion[] = L"Save changes?";
// Asked when a save finds entries that a lesson file cannot hold as they are.
constexpr wchar_t kFixErrorsQuestion[] = L"Fix errors?";
constexpr wchar_t kSaveAnywayQuestion[] = L"Save anyway?";

}  // namespace deckwright
