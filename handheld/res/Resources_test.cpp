// The string table and the soft-key bar definitions as the program loads them.
#include <windows.h>

#include <gtest/gtest.h>

#include "handheld/app/Program.h"
#include "handheld/res/resource.h"

namespace {

using brushmark::LoadResString;

TEST(Resources, StringTableHoldsTheProgramTexts) {
  struct Case {
    UINT id;
    const wchar_t* text;
  };
  const Case cases[] = {
      {IDS_TITLE, L"Brushmark"},
      {IDS_SETTINGS_KEY, L"Software\\Tollivane\\Brushmark"},
      {IDS_CARD_PROGRAM_FOLDER, L"\\Program Files\\Tollivane\\Brushmark"},
      {IDS_PROGRAM_FOLDER, L"\\Brushmark"},
      {IDS_WELCOME, L"Welcome to Brushmark!\nSelect File-Open... from the menu to start a lesson."},
      {IDS_DONT_SHOW_TIPS, L"Don't show tips again."},
      {IDS_VALUE_TOOPEN, L"ToOpen"},
      {IDS_VALUE_LGSTROKES, L"lgStrokes"},
      {IDS_MODE_QUIZ25, L"Quiz 25"},
      {IDS_FILE_PATTERN_KF, L"*.kf"},
      {IDS_CAPTION_PREFIX, L"BMK"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
}

TEST(Resources, TipsKeepTheirLineBreaksAndSpacing) {
  for (UINT id = IDS_TIP_FIRST; id <= IDS_TIP_LAST; ++id) {
    std::wstring tip = LoadResString(id);
    std::wstring head = L"Tip #" + std::to_wstring(id - IDS_TIP_FIRST + 1) + L"/8\r\n\r\n";
    EXPECT_EQ(tip.substr(0, head.size()), head) << id;
  }
  EXPECT_NE(LoadResString(IDS_TIP_FIRST + 3).find(L"Red =  incorrect"), std::wstring::npos);
  EXPECT_EQ(LoadResString(IDS_TIP_LAST, 10), L"Tip #8/8\r") << "cut like a load into a 10-character buffer";
}

TEST(Resources, FileTypeListIsFourteenStringsOfPairs) {
  for (UINT id = IDS_FILE_TYPES_FIRST; id <= IDS_FILE_TYPES_LAST; id += 2) {
    EXPECT_FALSE(LoadResString(id).empty()) << id;
    EXPECT_EQ(LoadResString(id + 1).substr(0, 2), L"*.") << id + 1;
  }
}

TEST(Resources, MissingStringIsEmpty) { EXPECT_EQ(LoadResString(40108), L""); }

TEST(Resources, ProgramIconIsNamed) {
  EXPECT_NE(LoadIconW(brushmark::ProgramInstance(), L"IDI_BRUSHMARK"), nullptr);
}

}  // namespace
