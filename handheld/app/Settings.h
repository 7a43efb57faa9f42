#pragma once
// The study program's settings in the registry: one key of the current user
// (string 40124), every value named by a string of the string table.

#include <windows.h>

#include <string>

#include "handheld/app/SpacedQueue.h"
#include "handheld/app/SpacedScheduler.h"
#include "platform/win32/ScopedHandles.h"

namespace brushmark {

// The study modes in the order of the Options list: Normal, Quiz 25, Quiz 50,
// Review (0x78 to 0x7B) and Spaced (0x7C).
constexpr int kStudyModeCount = 5;
int StudyModeAt(int index);
// The list index of a mode; -1 for a value that is no mode.
int StudyModeIndex(int mode);
// The string of the mode's name, shown in Options and stored as "mode".
UINT StudyModeNameId(int index);

// Spaced mode's desired retention (hundredths) and new cards a day.
constexpr int kMinRetention = CSpacedScheduler::kMinimumRetention;
constexpr int kMaxRetention = CSpacedScheduler::kMaximumRetention;
constexpr int kDefaultRetention = CSpacedScheduler::kDefaultRetention;
constexpr int kMinNewPerDay = 0, kMaxNewPerDay = 999;
constexpr int kDefaultNewPerDay = ::kDefaultNewPerDay;

// The settings as the main window holds them; the defaults are those of a
// first start. Flags are 1 or 0; mode is a study mode (0x78 to 0x7C).
struct StudySettings {
  int mode = 0x78;  // Normal
  int meaning = 1;
  int reading = 1;
  int kanji = 0;
  int random = 1;
  int lgStrokes = 1;
  int feedback = 1;
  int draw = 1;
  int tips = 1;
  int tipnum = 0;
  int strict = 0;  // strokes also judged by place and shape
  int retention = kDefaultRetention;
  int newPerDay = kDefaultNewPerDay;
};

// The key of the current user, opened (none when it does not exist) or
// created (opened when it exists).
win32::ScopedRegKey OpenSettingsKey();
win32::ScopedRegKey CreateSettingsKey();

// A 32-bit number value of exactly four bytes; anything else is absent.
bool ReadSettingNumber(HKEY key, UINT valueId, DWORD* number);

// A string value of at most `capacity` characters, always terminated within
// the buffer. When it is absent (or of another type, or longer than the
// buffer) and `defaultText` is given, the default is copied in instead.
bool ReadSettingString(HKEY key, UINT valueId, wchar_t* buffer, size_t capacity, const wchar_t* defaultText);

// Opens `keyPath` under `root` without creating it, writes one value and
// closes it; returns the platform's result.
LONG WriteRegistryValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName, DWORD type,
                        const void* data, DWORD size);

// Reads every setting into `settings` (defaults first; the key is created
// at the first start). Values of the wrong type or size keep the default.
void LoadSettings(StudySettings* settings);

// Writes the mode and the flags back when the key exists; "ToOpen" and
// "path" are left alone.
void SaveSettings(const StudySettings& settings);

// The "ToOpen" value handed over by a second instance; "" when absent.
// `tooLong` tells a stored path that does not fit the path buffer (259
// characters) from an absent one.
std::wstring ReadHandedOverPath(bool* tooLong = nullptr);

}  // namespace brushmark
