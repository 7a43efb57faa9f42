/*
 * Keeps the study settings as values under a current-user registry key whose path, like every
 * value name, comes from a resource string. LoadSettings starts from the defaults and overrides a
 * value only when it is stored with the expected type and, for numbers, inside its range.
 * LoadSettings creates the key when it is missing, but SaveSettings and ReadHandedOverPath only
 * open it, so nothing is saved before a load has created the key. Modes are stored by name and
 * flags as 0 or 1, and the handed-over lesson path is read back from its own value.
 */
#include "handheld/app/Settings.h"

#include "handheld/app/Program.h"
#include "handheld/app/StudyMode.h"
#include "handheld/res/resource.h"

namespace brushmark {

namespace {

// The modes are consecutive numbers from MODE_NORMAL, so list index i is mode kFirstMode + i.
constexpr int kFirstMode = MODE_NORMAL;
// The order must follow the mode numbers: kModeNames[i] names mode kFirstMode + i.
constexpr UINT kModeNames[kStudyModeCount] = {IDS_MODE_NORMAL, IDS_MODE_QUIZ25, IDS_MODE_QUIZ50, IDS_MODE_REVIEW,
                                              IDS_MODE_SPACED};
// A stored name of 50 or more characters cannot be read into this buffer, and the mode then keeps
// its default.
constexpr size_t kModeNameChars = 50;
constexpr size_t kPathChars = 260;
// Valid tip numbers are 0 to 7.
constexpr DWORD kTipCount = 8;

std::wstring KeyPath() { return LoadResString(IDS_SETTINGS_KEY); }

// The flags read as 1 only when the stored number is exactly 1.
void ReadFlag(HKEY key, UINT valueId, int* flag) {
  DWORD number = 0;
  // A stored 2 reads as 0, and a value that is absent or not a DWORD leaves the flag at its
  // default.
  if (ReadSettingNumber(key, valueId, &number)) *flag = number == 1 ? 1 : 0;
}

// The mode is stored by its name; a number 0 to 4 (the list's index, as a
// setup or an administrator may write it) is read too.
void ReadMode(HKEY key, int* mode) {
  DWORD index = 0;
  // A DWORD that is present decides alone: 5 or more keeps the default without the name being
  // tried.
  if (ReadSettingNumber(key, IDS_VALUE_MODE, &index)) {
    if (index < kStudyModeCount) *mode = StudyModeAt(static_cast<int>(index));
    return;
  }
  wchar_t name[kModeNameChars];
  if (!ReadSettingString(key, IDS_VALUE_MODE, name, kModeNameChars, nullptr)) return;
  for (int i = 0; i < kStudyModeCount; ++i) {
    // The comparison is exact, case included, against the resource texts.
    if (LoadResString(kModeNames[i]) == name) {
      *mode = StudyModeAt(i);
      return;
    }
  }
}

// A number inside [low, high]; anything else keeps the default.
void ReadRanged(HKEY key, UINT valueId, int low, int high, int* value) {
  DWORD number = 0;
  // Both ends are inclusive; with low 1 and high 10, a stored 10 is taken and a stored 11 is
  // ignored.
  if (ReadSettingNumber(key, valueId, &number) && number >= DWORD(low) && number <= DWORD(high))
    *value = static_cast<int>(number);
}

void WriteNumber(HKEY key, UINT valueId, DWORD number) {
  // The write's result is not checked; a failed write leaves the old value.
  RegSetValueExW(key, LoadResString(valueId).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                 sizeof number);
}

void WriteString(HKEY key, UINT valueId, const std::wstring& text) {
  // The size counts the terminator: "ab" is stored as 6 bytes.
  RegSetValueExW(key, LoadResString(valueId).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void CopyDefault(wchar_t* buffer, size_t capacity, const wchar_t* defaultText) {
  size_t i = 0;
  // At most capacity - 1 characters are copied, so the terminator always fits. The caller
  // guarantees capacity of at least 1.
  for (; defaultText[i] && i + 1 < capacity; ++i) buffer[i] = defaultText[i];
  buffer[i] = L'\0';
}

}  // namespace

// There is no range check; callers keep index within 0 .. kStudyModeCount - 1.
int StudyModeAt(int index) { return kFirstMode + index; }

int StudyModeIndex(int mode) {
  // -1 for any mode outside the run of study modes.
  return mode >= kFirstMode && mode < kFirstMode + kStudyModeCount ? mode - kFirstMode : -1;
}

// 0 for an index outside the list.
UINT StudyModeNameId(int index) { return index >= 0 && index < kStudyModeCount ? kModeNames[index] : 0; }

win32::ScopedRegKey OpenSettingsKey() {
  win32::ScopedRegKey key;
  // On failure the handle is reset, so the returned key tests false.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, KEY_READ | KEY_WRITE, key.Receive()) != ERROR_SUCCESS)
    key.Reset();
  return key;
}

win32::ScopedRegKey CreateSettingsKey() {
  win32::ScopedRegKey key;
  // Opens the key when it exists and creates it when it does not.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                      key.Receive(), nullptr) != ERROR_SUCCESS)
    key.Reset();
  return key;
}

bool ReadSettingNumber(HKEY key, UINT valueId, DWORD* number) {
  DWORD type = 0, value = 0, size = sizeof value;
  LONG result = RegQueryValueExW(key, LoadResString(valueId).c_str(), nullptr, &type,
                                 reinterpret_cast<BYTE*>(&value), &size);
  // Only a REG_DWORD of exactly four bytes counts, so a number stored as text is ignored and
  // *number is left untouched.
  if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return false;
  *number = value;
  return true;
}

bool ReadSettingString(HKEY key, UINT valueId, wchar_t* buffer, size_t capacity, const wchar_t* defaultText) {
  if (!buffer || capacity == 0) return false;
  DWORD type = 0;
  // The registry measures the buffer in bytes, not characters.
  DWORD size = static_cast<DWORD>(capacity * sizeof(wchar_t));
  // A null key is treated like a missing value and falls through to the default.
  LONG result = key ? RegQueryValueExW(key, LoadResString(valueId).c_str(), nullptr, &type,
                                       reinterpret_cast<BYTE*>(buffer), &size)
                    : ERROR_FILE_NOT_FOUND;
  if (result == ERROR_SUCCESS && type == REG_SZ) {
    // A stored string need not carry its terminator.
    size_t chars = size / sizeof(wchar_t);
    // For a capacity of 50 and a stored 10-character string without a terminator, size is 20,
    // chars is 10 and buffer[10] ends the text.
    buffer[chars < capacity ? chars : capacity - 1] = L'\0';
    buffer[capacity - 1] = L'\0';
    return true;
  }
  // A failed read includes a value longer than the buffer, which leaves the default rather than
  // part of the text.
  if (defaultText)
    CopyDefault(buffer, capacity, defaultText);
  else
    buffer[0] = L'\0';
  return false;
}

LONG WriteRegistryValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName, DWORD type,
                        const void* data, DWORD size) {
  win32::ScopedRegKey key;
  // Only KEY_SET_VALUE is asked for, and the key must already exist: this writes one value and
  // never creates the key.
  LONG result = RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_SET_VALUE, key.Receive());
  if (result != ERROR_SUCCESS) {
    key.Reset();
    return result;
  }
  return RegSetValueExW(key.Get(), valueName.c_str(), 0, type, static_cast<const BYTE*>(data), size);
}

void LoadSettings(StudySettings* settings) {
  *settings = StudySettings();
  win32::ScopedRegKey key = OpenSettingsKey();
  if (!key) key = CreateSettingsKey();
  if (!key) return;
  ReadMode(key.Get(), &settings->mode);
  ReadFlag(key.Get(), IDS_VALUE_MEANING, &settings->meaning);
  ReadFlag(key.Get(), IDS_VALUE_READING, &settings->reading);
  ReadFlag(key.Get(), IDS_VALUE_KANJI, &settings->kanji);
  ReadFlag(key.Get(), IDS_VALUE_RANDOM, &settings->random);
  ReadFlag(key.Get(), IDS_VALUE_LGSTROKES, &settings->lgStrokes);
  ReadFlag(key.Get(), IDS_VALUE_FEEDBACK, &settings->feedback);
  ReadFlag(key.Get(), IDS_VALUE_DRAW, &settings->draw);
  ReadFlag(key.Get(), IDS_VALUE_TIPS, &settings->tips);
  ReadFlag(key.Get(), IDS_VALUE_STRICT, &settings->strict);
  ReadRanged(key.Get(), IDS_VALUE_RETENTION, kMinRetention, kMaxRetention, &settings->retention);
  ReadRanged(key.Get(), IDS_VALUE_NEW_PER_DAY, kMinNewPerDay, kMaxNewPerDay, &settings->newPerDay);
  // A tip number beyond the eight tips would show an empty tip: kept at 0.
  DWORD tipnum = 0;
  if (ReadSettingNumber(key.Get(), IDS_VALUE_TIPNUM, &tipnum) && tipnum < kTipCount)
    settings->tipnum = static_cast<int>(tipnum);
}

void SaveSettings(const StudySettings& settings) {
  win32::ScopedRegKey key = OpenSettingsKey();
  // Without the key, nothing is written and the previous stored values stay.
  if (!key) return;
  const int modeIndex = StudyModeIndex(settings.mode);
  // A mode outside the list is not written, so the stored mode stays as it was.
  if (modeIndex >= 0) WriteString(key.Get(), IDS_VALUE_MODE, LoadResString(kModeNames[modeIndex]));
  const struct {
    UINT id;
    int value;
  } flags[] = {{IDS_VALUE_MEANING, settings.meaning},   {IDS_VALUE_READING, settings.reading},
               {IDS_VALUE_KANJI, settings.kanji},       {IDS_VALUE_RANDOM, settings.random},
               {IDS_VALUE_LGSTROKES, settings.lgStrokes}, {IDS_VALUE_FEEDBACK, settings.feedback},
               {IDS_VALUE_DRAW, settings.draw},         {IDS_VALUE_TIPS, settings.tips},
               {IDS_VALUE_STRICT, settings.strict}};
  // Any nonzero flag is stored as 1, matching ReadFlag's rule.
  for (const auto& flag : flags) WriteNumber(key.Get(), flag.id, flag.value ? 1 : 0);
  WriteNumber(key.Get(), IDS_VALUE_TIPNUM, static_cast<DWORD>(settings.tipnum));
  WriteNumber(key.Get(), IDS_VALUE_RETENTION, static_cast<DWORD>(settings.retention));
  WriteNumber(key.Get(), IDS_VALUE_NEW_PER_DAY, static_cast<DWORD>(settings.newPerDay));
}

std::wstring ReadHandedOverPath(bool* tooLong) {
  if (tooLong) *tooLong = false;
  win32::ScopedRegKey key = OpenSettingsKey();
  if (!key) return std::wstring();
  wchar_t path[kPathChars];
  // The read fails when the value is absent, is not REG_SZ, or does not fit in 260 characters.
  if (ReadSettingString(key.Get(), IDS_VALUE_TOOPEN, path, kPathChars, nullptr)) return path;
  DWORD type = 0, bytes = 0;
  // A query with no buffer reports the stored size, telling a value that is too long apart from
  // one that is absent.
  const bool stored = RegQueryValueExW(key.Get(), LoadResString(IDS_VALUE_TOOPEN).c_str(), nullptr, &type, nullptr,
                                       &bytes) == ERROR_SUCCESS;
  // True only for a REG_SZ value larger than 520 bytes; the path is then returned empty all the
  // same.
  if (tooLong) *tooLong = stored && type == REG_SZ && bytes > kPathChars * sizeof(wchar_t);
  return std::wstring();
}

}  // namespace brushmark
