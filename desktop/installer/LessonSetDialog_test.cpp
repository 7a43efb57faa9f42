// The lesson-set dialog as Shelfload shows it (dialog 130): layout,
// centring, the recommended set, the warning, the subtitle and Cancel.
#include "desktop/installer/LessonSetDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "desktop/installer/InstallerTestSupport.h"
#include "desktop/installer/LessonSetCatalogue.h"
#include "desktop/installer/Shelfload.h"
#include "desktop/installer/resource.h"
#include "platform/fileio/WideText.h"
#include "platform/win32/ScopedHandles.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using installertest::Click;
using installertest::DialogDriver;
using installertest::TickedBoxes;

// Text longer than 1023 characters is cut.
std::wstring TextOf(HWND hwnd) {
  wchar_t text[1024] = L"";
  GetWindowTextW(hwnd, text, 1024);
  return text;
}

// lParam 0 passes no lesson folder, so every caption stays its title alone.
INT_PTR RunShelfloadDialog() {
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SHELFLOAD), nullptr, DicDialogProc, 0);
}

// Each set has its own .ini and lessons in its language's character set,
// and the languages come in one run each: Japanese, Chinese simplified,
// Chinese traditional, Korean.
TEST(LessonSetCatalogue, EverySetWithItsOwnIniFileAndLessonsGroupedByLanguage) {
  using installer::SetLanguage;
  // Indexed by the SetLanguage value, so this order must follow the enum's.
  const char* const extensions[] = {".kf", ".gb", ".b5", ".euk"};
  std::set<std::string> names, lessons;
  // The last language seen; a smaller value later means a language's run came back after another.
  int previous = 0;
  for (int row = 0; row < installer::kLessonSetCount; ++row) {
    const installer::LessonSetRow& set = installer::LessonSetAt(row);
    std::string ini = set.iniFile;
    EXPECT_EQ(ini.substr(ini.size() - 4), ".ini");
    EXPECT_EQ(ini.find_first_of("\\/:"), std::string::npos) << "a bare file name";
    EXPECT_TRUE(names.insert(ini).second) << ini;
    EXPECT_FALSE(set.lessons.empty());
    const int language = static_cast<int>(set.language);
    EXPECT_GE(language, previous) << ini << ": its language's run is over";
    previous = language;
    EXPECT_EQ(row < installer::kJapaneseSetCount, set.language == SetLanguage::kJapanese) << ini;
    // Each lesson name is copied into a string so it can be compared and kept in the set across
    // rows.
    for (const std::string lesson : set.lessons) {
      EXPECT_TRUE(lessons.insert(lesson).second) << lesson << " in two sets";
      const std::string ext = extensions[language];
      EXPECT_EQ(lesson.substr(lesson.size() - ext.size()), ext) << lesson;
    }
  }
  // The table ends in the Korean run.
  EXPECT_EQ(previous, static_cast<int>(SetLanguage::kKorean));
  EXPECT_EQ(std::string(installer::LessonSetAt(installer::kRecommendedRow).iniFile), "kana.ini");
  // The exact layout: spaces around each '=', one blank line between the two sections, CR LF after
  // every line including the last.
  EXPECT_EQ(installer::MakeSetIni(installer::LessonSetAt(installer::kRecommendedRow)),
            "[CEAppManager]\r\nVersion = 1.0\r\nComponent = Hiragana and Katakana\r\n\r\n"
            "[Hiragana and Katakana]\r\n"
            "Description = The 71 hiragana and their katakana, each with its romanisation.\r\n"
            "LessonFiles = kana.kf\r\n");
}

// Bitmap 111, the banner across the top, is 500 x 70 pixels of 24 bits.
TEST(ShelfloadDialog, BannerIsA500By70TrueColourBitmap) {
  // LR_CREATEDIBSECTION keeps the resource's own pixel format, so bmBitsPixel tells the bitmap's
  // depth and not the screen's.
  win32::ScopedBitmap banner(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BANNER),
                                                             IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  ASSERT_TRUE(banner);
  DIBSECTION dib{};
  // GetObjectW fills the whole DIBSECTION only for a DIB section.
  ASSERT_EQ(GetObjectW(banner.Get(), sizeof dib, &dib), int(sizeof dib));
  EXPECT_EQ(dib.dsBm.bmWidth, 500);
  EXPECT_EQ(dib.dsBm.bmHeight, 70);
  EXPECT_EQ(dib.dsBm.bmBitsPixel, 24);
}

TEST(ShelfloadDialog, OpensCentredWithOnlyTheRecommendedSetTickedUnderTheSetTitles) {
  RECT rc{};
  std::vector<int> ticked;
  std::vector<std::wstring> captions;
  bool sparesHidden = false;
  std::wstring caption, subtitle;
  wintest::WindowPixels subtitlePixels;
  // The callback gets the open dialog; it records what the test checks and then leaves with
  // Cancel.
  DialogDriver driver([&](HWND dialog) {
    GetWindowRect(dialog, &rc);
    ticked = TickedBoxes(dialog);
    for (int row = 0; row < installer::kLessonSetCount; ++row)
      captions.push_back(TextOf(GetDlgItem(dialog, installer::CheckBoxOfRow(row))));
    // The two spare check boxes hold no set and must not show.
    sparesHidden = !IsWindowVisible(GetDlgItem(dialog, IDC_SPARE_15)) && !IsWindowVisible(GetDlgItem(dialog, IDC_SPARE_16));
    caption = TextOf(dialog);
    subtitle = TextOf(GetDlgItem(dialog, IDC_SUBTITLE));
    subtitlePixels = wintest::CaptureWindow(GetDlgItem(dialog, IDC_SUBTITLE));
    wintest::SaveWindowImage(dialog, L"shelfload-dialog");
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(RunShelfloadDialog(), IDCANCEL);
  ASSERT_EQ(driver.DialogsSeen(), 1);

  EXPECT_EQ(caption, L"Brushmark Lesson Installer");
  EXPECT_EQ(subtitle, L"Brushmark Flashcard Lesson Selection");
  // The same formula OnInitDialog uses; it holds only while the dialog stays where it was placed.
  EXPECT_EQ(rc.left, (rc.left - rc.right + GetSystemMetrics(SM_CXFULLSCREEN)) / 2);
  EXPECT_EQ(rc.top, (rc.top - rc.bottom + GetSystemMetrics(SM_CYFULLSCREEN)) / 2);
  EXPECT_EQ(ticked, std::vector<int>({IDC_SET_RECOMMENDED}));
  ASSERT_EQ(captions.size(), size_t(installer::kLessonSetCount));
  for (int row = 0; row < installer::kLessonSetCount; ++row)
    EXPECT_EQ(captions[row], fileio::Utf8ToWide(installer::LessonSetAt(row).title)) << "row " << row;
  EXPECT_TRUE(sparesHidden);

  // The subtitle is drawn on white, in a dark bold text.
  ASSERT_FALSE(subtitlePixels.Empty());
  // The bottom-right corner lies outside the text, so it shows the subtitle's background brush.
  EXPECT_EQ(subtitlePixels.At(subtitlePixels.width - 1, subtitlePixels.height - 1), RGB(255, 255, 255));
  int dark = 0, top = subtitlePixels.height, bottom = -1;
  for (int y = 0; y < subtitlePixels.height; ++y) {
    for (int x = 0; x < subtitlePixels.width; ++x) {
      COLORREF pixel = subtitlePixels.At(x, y);
      // A pixel counts as ink when its three channels sum to under 200 of 765.
      if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) >= 200) continue;
      ++dark;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GT(dark, 400) << "the text is drawn, and bold";
  // Eleven or more rows between the highest and lowest ink pixel.
  EXPECT_GE(bottom - top + 1, 11) << "in a font that fills the subtitle's height, larger than the dialog's";
}

// The banner is stretched over its 335 x 43 dialog units, so the subtitle's
// white box covers the same part of it at every resolution, and the brush
// circle, name and seal stand beside the box, not under it.
TEST(ShelfloadDialog, BannerArtStandsBesideTheSubtitle) {
  // Dialog units; MapDialogRect turns them into pixels for this dialog's font.
  RECT banner{}, expected{0, 0, 335, 43}, subtitle{};
  wintest::WindowPixels pixels;
  DialogDriver driver([&](HWND dialog) {
    HWND picture = nullptr;
    // The banner is taken to be the first static of bitmap type among the dialog's children.
    for (HWND child = GetWindow(dialog, GW_CHILD); child && !picture; child = GetWindow(child, GW_HWNDNEXT))
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) picture = child;
    if (picture) {
      GetWindowRect(picture, &banner);
      // Two points: the rectangle's corners go from screen to dialog client coordinates.
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&banner), 2);
      pixels = wintest::CaptureWindow(picture);
    }
    GetWindowRect(GetDlgItem(dialog, IDC_SUBTITLE), &subtitle);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&subtitle), 2);
    MapDialogRect(dialog, &expected);
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(RunShelfloadDialog(), IDCANCEL);
  ASSERT_FALSE(pixels.Empty());
  EXPECT_EQ(banner.right - banner.left, expected.right - expected.left);
  EXPECT_EQ(banner.bottom - banner.top, expected.bottom - expected.top);
  int ink = 0;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = subtitle.right - banner.left; x < pixels.width; ++x) {
      const COLORREF pixel = pixels.At(x, y);
      // Ink here is a pixel whose every channel is below 100.
      if (std::max({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)}) < 100) ++ink;
    }
  EXPECT_GT(ink, 300) << "the brush character and the name show right of the subtitle";
}

TEST(ShelfloadDialog, InstallWithNothingTickedWarnsAndKeepsTheBoxes) {
  std::vector<int> afterWarning;
  bool openAfterWarning = false;
  DialogDriver driver([&](HWND dialog) {
    // OnOK must refuse: no box is ticked now.
    Click(dialog, IDC_SET_RECOMMENDED);  // untick the only ticked set
    Click(dialog, IDOK);
    openAfterWarning = IsWindow(dialog) && IsWindowVisible(dialog);
    afterWarning = TickedBoxes(dialog);
    // Check boxes 1004 and 1015 are rows 2 and 13 by CheckBoxOfRow; with the last Korean box they
    // give flags for rows 2, 13 and 18.
    Click(dialog, 1004);
    Click(dialog, 1015);
    Click(dialog, IDC_SET_MORE_LAST);  // the Korean set, read after the Japanese ones along the tab order
    Click(dialog, IDOK);
  });
  EXPECT_EQ(RunShelfloadDialog(), IDOK);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].caption, L"Brushmark PPC");
  EXPECT_EQ(driver.MessageBoxes()[0].text, L"At least one lesson must be selected.");
  EXPECT_TRUE(openAfterWarning);
  // The refused confirm changes no box; only g_cards2install was cleared.
  EXPECT_TRUE(afterWarning.empty()) << "the boxes stay as the user left them";
  const int expected[installer::kLessonSetCount] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int row = 0; row < installer::kLessonSetCount; ++row) EXPECT_EQ(g_cards2install[row], expected[row]) << row;
}

// Shelfload's sets are shown under their languages, with the size of the
// lessons found beside them; a set whose lessons are not there shows its
// title alone.
TEST(ShelfloadDialog, SetsStandUnderTheirLanguagesWithTheirSizes) {
  installertest::StandIn standIn;
  const int chinese = installer::kJapaneseSetCount, korean = installer::kLessonSetCount - 1;
  // Lessons are written for only the recommended row, the first Chinese row and the last row.
  installertest::WriteLessonSets(standIn.Folder(), {installer::kRecommendedRow, chinese, korean});
  const std::wstring folder = standIn.Folder();
  std::vector<std::wstring> captions;
  std::vector<RECT> boxes;
  // One label rectangle per SetLanguage, in the enum's order.
  RECT languages[4]{};
  DialogDriver driver([&](HWND dialog) {
    for (int row = 0; row < installer::kLessonSetCount; ++row) {
      HWND box = GetDlgItem(dialog, installer::CheckBoxOfRow(row));
      captions.push_back(TextOf(box));
      RECT rc{};
      GetWindowRect(box, &rc);
      boxes.push_back(rc);
    }
    const int labels[4] = {IDC_LANGUAGE_JAPANESE, IDC_LANGUAGE_HANS, IDC_LANGUAGE_HANT, IDC_LANGUAGE_KOREAN};
    for (int i = 0; i < 4; ++i) GetWindowRect(GetDlgItem(dialog, labels[i]), &languages[i]);
    wintest::SaveWindowImage(dialog, L"shelfload-languages");
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SHELFLOAD), nullptr, DicDialogProc,
                            reinterpret_cast<LPARAM>(&folder)),
            IDCANCEL);
  ASSERT_EQ(captions.size(), size_t(installer::kLessonSetCount));
  for (int row = 0; row < installer::kLessonSetCount; ++row) {
    const installer::LessonSetRow& set = installer::LessonSetAt(row);
    const std::wstring title = fileio::Utf8ToWide(set.title);
    // Every written lesson is one short line: the sizes round up to 1 KB.
    const bool here = row == installer::kRecommendedRow || row == chinese || row == korean;
    // Rows with no lessons in the folder get -1 from SetSizeInFolder and show the title alone.
    EXPECT_EQ(captions[row], here ? title + L" (1 KB)" : title) << row;
    const int language = static_cast<int>(set.language);
    // The box's top is at or below its language label's bottom.
    EXPECT_GT(boxes[row].top, languages[language].bottom - 1) << row << " below its language";
    // The box's bottom is at or above the next language label's top.
    if (language < 3) EXPECT_LT(boxes[row].bottom, languages[language + 1].top + 1) << row << " above the next";
  }
  // 2049 bytes round up to 3 KB.
  EXPECT_EQ(installer::SetCaption(installer::LessonSetAt(0), 2049), L"Kanji: Grade 1 (3 KB)");
}

// The font follows the rectangle and the text length, in the proportions of
// the font in the DC.
TEST(SubtitleFont, FitsTheRectangleInTheProportionsOfTheCurrentFont) {
  // A memory DC with a 16-pixel Tahoma selected, so the fit follows Tahoma's metrics.
  win32::ScopedMemoryDC dc;
  win32::ScopedFont base(CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
  win32::ScopedSelect select(dc.Get(), base.Get());
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc.Get(), &tm));
  const LONG H = tm.tmHeight, A = tm.tmAveCharWidth;
  struct Case {
    RECT rc;
    const wchar_t* text;
  } cases[] = {
      {{0, 0, 400, 30}, L"Brushmark Flashcard Lesson Selection"},  // wide: the height is cut to fit
      {{10, 10, 900, 40}, L"Brushmark"},                           // short text: the width is cut
      {{0, 0, 100, 10}, L""},
  };
  for (const Case& c : cases) {
    // The fit worked out again, with the same integer division and float steps, so the expected
    // values match exactly; the empty case gives width 33 and height 10 before the cut.
    LONG w = (c.rc.right - c.rc.left) / (LONG(wcslen(c.text)) + 3), h = c.rc.bottom - c.rc.top;
    if (H * w > A * h)
      w = LONG(float(A) / float(H) * h);
    else
      h = LONG(float(H) / float(A) * w);
    win32::ScopedFont font(installer::CreateSubtitleFont(dc.Get(), c.rc, c.text));
    ASSERT_TRUE(font);
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(font.Get(), sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfWidth, w) << c.text;
    EXPECT_EQ(lf.lfHeight, h) << c.text;
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfQuality, ANTIALIASED_QUALITY);
    // The zeroed LOGFONT leaves charset and face name unset.
    EXPECT_EQ(lf.lfCharSet, 0);
    EXPECT_STREQ(lf.lfFaceName, L"");
  }
}

// Cancel, Escape and the close box end Shelfload without starting anything.
TEST(ShelfloadProgram, CancelEscapeAndCloseBoxStartNothing) {
  installertest::StandIn standIn;
  installertest::WriteLessonSets(standIn.Folder(), {installer::kRecommendedRow});
  // ShelfloadMain runs from the folder holding the written kana set.
  installertest::CurrentDirectory here(standIn.Folder());
  // Three ways to leave: the Cancel button, Escape and the close box.
  const std::function<void(HWND)> ways[] = {
      [](HWND dialog) { Click(dialog, IDCANCEL); },
      [](HWND dialog) { installertest::PressEscape(dialog); },
      [](HWND dialog) { installertest::CloseBox(dialog); },
  };
  for (const auto& leave : ways) {
    // A fresh driver for each way, so the dialog and message-box counts are per run.
    DialogDriver driver(leave);
    EXPECT_EQ(ShelfloadMain(GetModuleHandleW(nullptr)), 0);
    EXPECT_EQ(driver.DialogsSeen(), 1);
    EXPECT_TRUE(driver.MessageBoxes().empty());
  }
  // Checked once after all three runs: none handed anything to the application manager.
  EXPECT_TRUE(standIn.LogLines().empty()) << "the application manager never ran";
  EXPECT_FALSE(standIn.Installed(L"kana.kf"));
}

}  // namespace
