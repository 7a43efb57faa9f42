#include "desktop/editor/CardloomDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/editor/EditorDriver.h"
#include "desktop/editor/resource.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using editortest::Answer;
using editortest::EditorDriver;
using Lines = std::vector<std::wstring>;

constexpr wchar_t kSaveChanges[] = L"Save changes?";
constexpr wchar_t kItemErrors[] = L"Lesson item possibly contains errors. Fix?";
constexpr wchar_t kFixErrors[] = L"Fix errors?";

// EUC-JP bytes of the fixtures.
const std::string kIchi = "\xB0\xEC";          // 一
const std::string kNi = "\xC6\xF3";            // 二
const std::string kSan = "\xBB\xB0";           // 三
const std::string kReadIchi = "\xA4\xA4\xA4\xC1";  // いち
const std::string kReadNi = "\xA4\xCB";            // に
const std::string kReadSan = "\xA4\xB5\xA4\xF3";   // さん

std::string Line(const std::string& written, const std::string& reading, const std::string& meaning) {
  return written + " [" + reading + "] /" + meaning + "/\r\n";
}

const std::string kNumbers = Line(kIchi, kReadIchi, "one") + Line(kNi, kReadNi, "two") + Line(kSan, kReadSan, "three");

std::wstring Field(const char16_t* field) { return std::wstring(field, field + LessonFieldLength(field)); }

// "written|reading|meaning" of every entry.
Lines Entries(const CCardloomDlg& dialog) {
  Lines out;
  for (int i = 0; i < dialog.Lesson().GetCount(); ++i) {
    const CLessonItem& item = dialog.Lesson().GetItem(i);
    out.push_back(Field(item.m_szKanji) + L"|" + Field(item.m_szReading) + L"|" + Field(item.m_szMeaning));
  }
  return out;
}

Answer Press(int button, std::string screenshot = "") { return Answer{button, L"", std::move(screenshot)}; }
Answer File(const std::wstring& path, std::string screenshot = "") { return Answer{IDOK, path, std::move(screenshot)}; }

TEST(Deckwright, StartsWithOneEmptyEntryNamedNew) {
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Run([&](EditorDriver& d) {
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: (New)");
    EXPECT_EQ(Entries(dialog), Lines{L"||"});
    EXPECT_EQ(d.ListLines(), Lines{L""});
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(d.FocusedId(), IDC_EDIT_KANJI);
    // The written form and the list use the Japanese font; the meaning keeps the dialog's.
    HFONT kanjiFont = reinterpret_cast<HFONT>(SendMessageW(d.Item(IDC_EDIT_KANJI), WM_GETFONT, 0, 0));
    LOGFONTW font{};
    GetObjectW(kanjiFont, sizeof font, &font);
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(d.Item(IDC_LIST_ITEMS), WM_GETFONT, 0, 0)), kanjiFont);
    EXPECT_NE(reinterpret_cast<HFONT>(SendMessageW(d.Item(IDC_EDIT_MEANING), WM_GETFONT, 0, 0)), kanjiFont);
    EXPECT_NE(SendMessageW(d.Dialog(), WM_QUERYDRAGICON, 0, 0), 0);
  });
}

TEST(Deckwright, TypingAndEnterStoreTheEntryAndOpenANewOne) {
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Run([&](EditorDriver& d) {
    d.Type(IDC_EDIT_KANJI, L"食べる");
    d.Type(IDC_EDIT_READING, L"たべる");
    d.Type(IDC_EDIT_MEANING, L"to eat");
    EXPECT_TRUE(dialog.IsModified());
    d.PressKey(VK_RETURN);
    EXPECT_EQ(Entries(dialog), (Lines{L"食べる|たべる|to eat", L"||"}));
    EXPECT_EQ(d.ListLines(), (Lines{L"食べる", L""}));
    EXPECT_EQ(dialog.Current(), 1);
    EXPECT_EQ(d.SelectedLine(), 1);
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"");
    EXPECT_EQ(d.FocusedId(), IDC_EDIT_KANJI);
    // Enter on the empty last entry adds nothing.
    d.PressKey(VK_RETURN);
    EXPECT_EQ(dialog.Lesson().GetCount(), 2);
    EXPECT_EQ(dialog.Current(), 1);
    EXPECT_EQ(d.FocusedId(), IDC_EDIT_KANJI);
  });
  EXPECT_EQ(driver.Unexpected(), 0);
}

}  // namespace

namespace {

TEST(Deckwright, NewOpenSaveAndSaveAsThroughTheFileDialogs) {
  testsupport::TempDir dir;
  const std::wstring numbers = dir.Write("numbers.kf", kNumbers);
  CCardloomDlg dialog;
  EditorDriver driver(dialog);
  driver.Expect(File(numbers, "deckwright-open-dialog"));
  driver.Expect(File(dir.Path("copy"), "deckwright-save-as-dialog"));  // no extension: ".kf" is added
  driver.Expect(File(numbers));
  driver.Expect(Press(IDYES, "deckwright-replace-question"));  // the platform's overwrite prompt
  driver.Run([&](EditorDriver& d) {
    d.Menu(ID_FILE_OPEN);
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: numbers.kf");
    EXPECT_EQ(dialog.FileName(), numbers);
    EXPECT_EQ(Entries(dialog), (Lines{L"一|いち|one", L"二|に|two", L"三|さん|three"}));
    EXPECT_EQ(d.ListLines(), (Lines{L"一", L"二", L"三"}));
    EXPECT_EQ(d.Text(IDC_EDIT_KANJI), L"一");
    EXPECT_EQ(d.SelectedLine(), 0);
    EXPECT_FALSE(dialog.IsModified());

    d.Type(IDC_EDIT_MEANING, L"one/first");
    d.Menu(ID_FILE_SAVEAS);
    EXPECT_EQ(dir.Read("copy.kf"), Line(kIchi, kReadIchi, "one/first") + Line(kNi, kReadNi, "two") +
                                       Line(kSan, kReadSan, "three"));
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: copy.kf");
    EXPECT_FALSE(dialog.IsModified());

    d.Type(IDC_EDIT_READING, L"ひとつ");
    d.Menu(ID_FILE_SAVE);
    EXPECT_EQ(dir.Read("copy.kf"), Line(kIchi, "\xA4\xD2\xA4\xC8\xA4\xC4", "one/first") + Line(kNi, kReadNi, "two") +
                                       Line(kSan, kReadSan, "three"));
    EXPECT_EQ(dir.Read("numbers.kf"), kNumbers);

    // Save As onto an existing lesson asks before replacing it.
    d.Menu(ID_FILE_SAVEAS);
    EXPECT_EQ(dir.Read("numbers.kf"), dir.Read("copy.kf"));
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: numbers.kf");

    d.Menu(ID_FILE_NEW);
    EXPECT_EQ(d.Caption(), L"Brushmark Deckwright: (New)");
    EXPECT_EQ(Entries(dialog), Lines{L"||"});
    EXPECT_EQ(d.ListLines(), Lines{L""});
    EXPECT_EQ(dialog.FileName(), std::wstring());
    EXPECT_FALSE(dialog.IsModified());
  });
  ASSERT_EQ(driver.Seen().size(), 4u);
  EXPECT_TRUE(driver.Seen()[0].fileDialog);
  EXPECT_TRUE(driver.Seen()[1].fileDialog);
  EXPECT_FALSE(driver.Seen()[3].fileDialog);
  EXPECT_EQ(driver.Unexpected(), 0);
  EXPECT_EQ(driver.Pending(), 0u);
}

}  // namespace
