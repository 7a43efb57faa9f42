// The settings key on the registry of the test prefix: defaults, values of
// the wrong type or size, what is written back and what is left alone.
#include "handheld/app/Settings.h"

#include <gtest/gtest.h>

#include <string>

#include "handheld/res/resource.h"

namespace {

using namespace brushmark;

// The key the tests set up and inspect with raw registry calls, so that what LoadSettings and
// SaveSettings read and leave behind is checked without going through them.
constexpr wchar_t kKey[] = L"Software\\Tollivane\\Brushmark";

class SettingsTest : public ::testing::Test {
 protected:
  // Deleting the whole tree before and after each test makes every test start with no key at all;
  // the first-start and no-key tests rely on that.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }

  // Creates the key if needed and writes one raw value of any type and byte size, so tests can
  // store values the settings code never writes (wrong types, short numbers, unterminated
  // strings). ASSERT in a void helper returns only from the helper, not from the test.
  static void Put(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    win32::ScopedRegKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Receive(),
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key.Get(), name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  }
  static void PutNumber(const wchar_t* name, DWORD number) { Put(name, REG_DWORD, &number, sizeof number); }
  static void PutText(const wchar_t* name, const std::wstring& text) {
    // The size counts the terminator at two bytes per character, so L"1" is stored as 4 bytes.
    Put(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2));
  }
  static bool KeyExists() {
    win32::ScopedRegKey key;
    return RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, key.Receive()) == ERROR_SUCCESS;
  }
  // RRF_RT_REG_DWORD makes the read fail for any other type, so a true result shows the value was
  // written as a number.
  static bool GetNumber(const wchar_t* name, DWORD* number) {
    DWORD size = sizeof *number;
    return RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, number, &size) == ERROR_SUCCESS;
  }
  static std::wstring GetText(const wchar_t* name) {
    wchar_t text[300] = L"";
    DWORD size = sizeof text;
    // A missing value, or one of another type, reads as the marker "<absent>", which no expected
    // string here equals.
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
      return L"<absent>";
    return text;
  }
};

// Loading from a fresh key sets every setting to its first-start value,
// whatever the struct held before.
TEST_F(SettingsTest, FirstStartGivesDefaultsAndCreatesTheKey) {
  StudySettings settings;
  // Every field starts away from its first-start value, so the checks below show LoadSettings
  // overwrites each one instead of keeping what the struct held.
  settings.mode = 0x7B;
  settings.meaning = settings.reading = settings.random = settings.lgStrokes = 0;
  settings.feedback = settings.draw = settings.tips = 0;
  settings.kanji = settings.strict = 1;
  settings.tipnum = 5;
  LoadSettings(&settings);
  const struct {
    const char* name;
    int value, expected;
  } cases[] = {
      {"mode", settings.mode, 0x78},        {"meaning", settings.meaning, 1},
      {"reading", settings.reading, 1},     {"kanji", settings.kanji, 0},
      {"random", settings.random, 1},       {"lgStrokes", settings.lgStrokes, 1},
      {"feedback", settings.feedback, 1},   {"draw", settings.draw, 1},
      {"tips", settings.tips, 1},           {"tipnum", settings.tipnum, 0},
      {"strict", settings.strict, 0},
  };
  // The setting's name goes into the failure message to tell which row failed.
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  EXPECT_TRUE(KeyExists());
}

TEST_F(SettingsTest, ValuesOfWrongTypeOrSizeAreAbsent) {
  const unsigned char fourBytes[4] = {1, 0, 0, 0};
  const unsigned long long wide = 1;
  const std::wstring one = L"1";
  Put(L"kanji", REG_BINARY, fourBytes, 4);                 // number of the wrong type: default 0
  Put(L"random", REG_QWORD, &wide, sizeof wide);            // wrong size: default 1 stays
  PutNumber(L"meaning", 2);                                 // a number other than 1 reads as off
  Put(L"reading", REG_SZ, one.c_str(), 4);                  // text instead of a number: default 1
  PutNumber(L"feedback", 0);
  PutNumber(L"draw", 1);
  PutNumber(L"tipnum", 6);
  PutNumber(L"strict", 1);
  Put(L"tips", REG_DWORD, fourBytes, 2);                    // two bytes of a number: default 1
  // As a number, 0x79 is an index past the five list entries, so the default 0x78 stays.
  PutNumber(L"mode", 0x79);                                 // the mode is stored by name
  StudySettings settings;
  LoadSettings(&settings);
  EXPECT_EQ(settings.kanji, 0);
  EXPECT_EQ(settings.random, 1);
  EXPECT_EQ(settings.meaning, 0);
  EXPECT_EQ(settings.reading, 1);
  EXPECT_EQ(settings.feedback, 0);
  EXPECT_EQ(settings.draw, 1);
  EXPECT_EQ(settings.tipnum, 6);
  EXPECT_EQ(settings.strict, 1);
  EXPECT_EQ(settings.tips, 1);
  EXPECT_EQ(settings.mode, 0x78);
}

TEST_F(SettingsTest, ModeIsMatchedByItsExactName) {
  const struct {
    const wchar_t* stored;
    int mode;
  } cases[] = {{L"Quiz 25", 0x79}, {L"Quiz 50", 0x7A}, {L"Review", 0x7B}, {L"Spaced", 0x7C},
               {L"quiz 25", 0x78}, {L"Review ", 0x78}, {L"", 0x78}};
  // Matching is exact: a different case, a trailing space or an empty name all fall back to 0x78.
  for (const auto& c : cases) {
    PutText(L"mode", c.stored);
    StudySettings settings;
    LoadSettings(&settings);
    // The name is narrowed character by character for the message, which holds for these ASCII
    // names.
    EXPECT_EQ(settings.mode, c.mode) << std::string(c.stored, c.stored + wcslen(c.stored));
  }
}

// The mode as a number is the Options list's index (4 is Spaced); Spaced
// mode's retention and new cards a day keep their defaults outside their ranges.
TEST_F(SettingsTest, ModeIndexAndSpacedValuesAreReadWithinTheirRanges) {
  const struct {
    DWORD mode, retention, newPerDay;
    int wantMode, wantRetention, wantNewPerDay;
  } cases[] = {{4, 85, 35, 0x7C, 85, 35},   {0, 70, 0, 0x78, 70, 0},       {3, 97, 999, 0x7B, 97, 999},
               {5, 69, 1000, 0x78, 90, 20}, {0x7C, 98, 0xFFFFFFFF, 0x78, 90, 20}};
  // Row four is below or above every range (index 5 past 4, retention 69 under 70, 1000 over 999),
  // so all three keep the defaults 0x78, 90 and 20; row five does the same with 0x7C, 98 and
  // 0xFFFFFFFF.
  for (const auto& c : cases) {
    PutNumber(L"mode", c.mode);
    PutNumber(L"retention", c.retention);
    PutNumber(L"newPerDay", c.newPerDay);
    StudySettings settings;
    LoadSettings(&settings);
    EXPECT_EQ(settings.mode, c.wantMode) << c.mode;
    EXPECT_EQ(settings.retention, c.wantRetention) << c.retention;
    EXPECT_EQ(settings.newPerDay, c.wantNewPerDay) << c.newPerDay;
  }
  // Saving stores the mode by name, although LoadSettings also accepts a list index.
  StudySettings spaced;
  spaced.mode = 0x7C;
  spaced.retention = 80;
  spaced.newPerDay = 5;
  SaveSettings(spaced);
  EXPECT_EQ(GetText(L"mode"), L"Spaced");
  DWORD number = 0;
  ASSERT_TRUE(GetNumber(L"retention", &number));
  EXPECT_EQ(number, 80u);
  ASSERT_TRUE(GetNumber(L"newPerDay", &number));
  EXPECT_EQ(number, 5u);
}

TEST_F(SettingsTest, OversizedModeAndTipNumbersBeyondTheTipsAreAbsent) {
  // A name longer than the 50-character buffer is not cut down to a match.
  PutText(L"mode", L"Review" + std::wstring(200, L'x'));
  const struct {
    DWORD stored;
    int tipnum;
  } cases[] = {{0, 0}, {7, 7}, {8, 0}, {0xFFFFFFFF, 0}};
  // tipnum 0 to 7 are kept and 8 or more read as 0; the mode is 0x78 in every row because the
  // oversized name reads as absent.
  for (const auto& c : cases) {
    PutNumber(L"tipnum", c.stored);
    StudySettings settings;
    LoadSettings(&settings);
    EXPECT_EQ(settings.tipnum, c.tipnum) << c.stored;
    EXPECT_EQ(settings.mode, 0x78);
  }
}

TEST_F(SettingsTest, SaveWritesEverySettingAndLeavesHandOverAlone) {
  // Values the save must not touch; they are checked again after it.
  PutText(L"ToOpen", L"\\My Documents\\verbs.kf");
  PutText(L"path", L"\\Storage Card\\Brushmark");
  StudySettings settings;
  settings.mode = 0x7A;
  settings.meaning = 0;
  settings.kanji = 5;  // nonzero is stored as 1
  settings.strict = 1;
  settings.tipnum = 3;
  SaveSettings(settings);
  EXPECT_EQ(GetText(L"mode"), L"Quiz 50");
  DWORD number = 99;
  ASSERT_TRUE(GetNumber(L"meaning", &number));
  EXPECT_EQ(number, 0u);
  ASSERT_TRUE(GetNumber(L"kanji", &number));
  EXPECT_EQ(number, 1u);
  ASSERT_TRUE(GetNumber(L"tipnum", &number));
  EXPECT_EQ(number, 3u);
  // These flags were left at their defaults of 1 and must still be written, so the save writes
  // every flag, not only changed ones.
  for (const wchar_t* name : {L"reading", L"random", L"lgStrokes", L"feedback", L"draw", L"tips", L"strict"}) {
    ASSERT_TRUE(GetNumber(name, &number)) << "value written";
    EXPECT_EQ(number, 1u);
  }
  EXPECT_EQ(GetText(L"ToOpen"), L"\\My Documents\\verbs.kf");
  EXPECT_EQ(GetText(L"path"), L"\\Storage Card\\Brushmark");

  // Reloading round-trips the saved values, with the kanji of 5 coming back as 1.
  StudySettings reloaded;
  LoadSettings(&reloaded);
  EXPECT_EQ(reloaded.mode, 0x7A);
  EXPECT_EQ(reloaded.meaning, 0);
  EXPECT_EQ(reloaded.kanji, 1);
  EXPECT_EQ(reloaded.tipnum, 3);
}

TEST_F(SettingsTest, SaveWithoutKeyWritesNothingAndUnknownModeIsNotStored) {
  // SetUp removed the key, so saving defaults must leave it absent.
  SaveSettings(StudySettings());
  EXPECT_FALSE(KeyExists()) << "saving opens the key, it never creates it";
  PutText(L"mode", L"Review");
  StudySettings settings;
  settings.mode = 0x77;  // no item selected in the Options list
  SaveSettings(settings);
  // A mode with no list index leaves the stored name as it was.
  EXPECT_EQ(GetText(L"mode"), L"Review");
}

TEST_F(SettingsTest, ReadSettingStringTerminatesAndFallsBack) {
  PutText(L"path", L"\\Abc");
  // Six bytes are three characters with no terminator; the read must still end the string inside
  // the buffer.
  Put(L"ToOpen", REG_SZ, L"xyz!", 6);  // three characters, no terminator stored
  PutText(L"mode", std::wstring(60, L'Q'));
  win32::ScopedRegKey key = OpenSettingsKey();
  ASSERT_TRUE(key);
  wchar_t buffer[8];
  // Filling with '#' makes a missing terminator show up as extra characters in EXPECT_STREQ.
  wmemset(buffer, L'#', 8);
  EXPECT_TRUE(ReadSettingString(key.Get(), IDS_VALUE_PATH, buffer, 8, L"dflt"));
  EXPECT_STREQ(buffer, L"\\Abc");
  wmemset(buffer, L'#', 8);
  EXPECT_TRUE(ReadSettingString(key.Get(), IDS_VALUE_TOOPEN, buffer, 8, nullptr));
  EXPECT_STREQ(buffer, L"xyz");
  // Sixty characters do not fit a capacity of 8, so the value counts as absent and the default is
  // copied, cut to 7 characters and a terminator.
  EXPECT_FALSE(ReadSettingString(key.Get(), IDS_VALUE_MODE, buffer, 8, L"a default longer than eight"));
  EXPECT_STREQ(buffer, L"a defau") << "a value longer than the buffer is absent; the default is cut";
  // No "meaning" value and no default: false, and the buffer holds an empty string.
  EXPECT_FALSE(ReadSettingString(key.Get(), IDS_VALUE_MEANING, buffer, 8, nullptr));
  EXPECT_STREQ(buffer, L"");
}

TEST_F(SettingsTest, WriteRegistryValueNeverCreatesTheKey) {
  const std::wstring path = L"\\My Documents\\a.kf";
  // The byte size counts the terminator at two bytes per character.
  const DWORD bytes = static_cast<DWORD>((path.size() + 1) * 2);
  // With the key deleted, the open fails with ERROR_FILE_NOT_FOUND, and the next line checks that
  // no key was created.
  EXPECT_EQ(WriteRegistryValue(HKEY_CURRENT_USER, kKey, L"ToOpen", REG_SZ, path.c_str(), bytes),
            ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(KeyExists());
  // Once the key exists the same write succeeds, and ReadHandedOverPath returns the path
  // unchanged.
  CreateSettingsKey();
  EXPECT_EQ(WriteRegistryValue(HKEY_CURRENT_USER, kKey, L"ToOpen", REG_SZ, path.c_str(), bytes), ERROR_SUCCESS);
  EXPECT_EQ(ReadHandedOverPath(), path);
}

}  // namespace
