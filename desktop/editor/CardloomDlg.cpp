/*
 * Runs the lesson editor. The list box holds one line per entry with its written form, at the same
 * index as in m_lesson. The three edit boxes show the entry at m_nCurrent, and m_bModified records
 * unsaved edits. A move between entries first copies the boxes into m_lesson with
 * StoreCurrentItem, then refills them with ShowItemKeepingFlag so that the refill does not mark
 * the lesson. File commands store the boxes, offer to save through SaveChangesIfWanted, and read
 * into a separate CLesson that is swapped in only once the read has succeeded. Every save first
 * goes through PrepareToSave's questions.
 */
#include "desktop/editor/CardloomDlg.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "desktop/editor/AboutDlg.h"
#include "desktop/editor/DeckExport.h"
#include "desktop/editor/DeckFiles.h"
#include "desktop/editor/ImportTextDlg.h"
#include "desktop/editor/LessonFile.h"
#include "desktop/editor/SavingTexts.h"
#include "desktop/editor/resource.h"
#include "platform/classlib/AppBase.h"
#include "platform/classlib/MessageBoxes.h"
#include "platform/classlib/TextStream.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "platform/win32/JapaneseUiFont.h"

namespace {

constexpr wchar_t kCaption[] = L"Deckwright Message";
constexpr wchar_t kTitlePrefix[] = L"Brushmark Deckwright: ";
constexpr wchar_t kNewName[] = L"(New)";
constexpr wchar_t kFilter[] = L"KF Files (*.KF)\0*.kf\0EUC Files (*.EUC)\0*.euc\0All Files (*.*)\0*.*\0";
// Each GetText below reads at most this many units, so a longer box is cut when its entry is
// stored while the box itself keeps all of its text.
constexpr size_t kMostUnits = kMostFieldUnits;
constexpr size_t kMostEntriesNamed = 10;  // entries a message lists by name

// The edit boxes and list lines hold UTF-16 as wchar_t; the lesson as char16_t.
std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// Copies each wchar_t unit to a char16_t unchanged, the reverse of ToWide.
void ToField(CLessonField& field, const std::wstring& text) { field.Assign(std::u16string(text.begin(), text.end())); }

// An entry as it will read back: its line, or that it will be left out.
std::wstring EntryLine(int index, const CLessonItem& item) {
  // Numbers from 1 for the reader, e.g. index 1 gives "Entry 2: " and then either the left-out
  // note or "written [reading] /meaning/".
  std::wstring line = L"Entry " + std::to_wstring(index + 1) + L": ";
  if (item.m_szKanji.IsEmpty()) return line + L"(left out when the lesson is opened again)";
  return line + ToWide(item.m_szKanji) + L" [" + ToWide(item.m_szReading) + L"] /" + ToWide(item.m_szMeaning) + L"/";
}

// Names the entries that are not written as they are, and what is written for them.
std::wstring DescribeChangesByWriting(const CLesson& lesson, const std::vector<int>& changed) {
  // Singular only for exactly one entry; with 12 changed entries the first 10 are named and the
  // message ends "... and 2 more".
  std::wstring message = std::to_wstring(changed.size()) + (changed.size() == 1 ? L" entry holds" : L" entries hold") +
                         L" characters that a lesson file cannot hold. They will be written as:\n";
  for (size_t i = 0; i < changed.size() && i < kMostEntriesNamed; ++i) {
    // Each line shows AsWritten of the entry, the text the file will really receive, not what was
    // typed.
    message += L"\n" + EntryLine(changed[i], lesson.AsWritten(lesson.GetItem(changed[i])));
  }
  if (changed.size() > kMostEntriesNamed) {
    message += L"\n... and " + std::to_wstring(changed.size() - kMostEntriesNamed) + L" more";
  }
  return message + L"\n\n" + deckwright::kSaveAnywayQuestion;
}

std::wstring FileNameOf(const std::wstring& path) {
  // Either separator counts; a path with neither is returned whole.
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

CCardloomDlg::CCardloomDlg(HWND parent)
    : CModalDialog(IDD_DECKWRIGHT_DIALOG, parent), m_hIcon(LoadIconW(Instance(), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

void CCardloomDlg::BindControls() {
  Bind(IDC_LIST_ITEMS, m_list);
  Bind(IDC_EDIT_READING, m_reading);
  Bind(IDC_EDIT_MEANING, m_meaning);
  Bind(IDC_EDIT_KANJI, m_kanji);
}

std::span<const classlib::MessageEntry> CCardloomDlg::GetMessageTable() const {
  using namespace classlib;
  // Built once on first use. Each row routes a message, a menu or button command, or a control
  // notification to a member. All three edit boxes share OnEditChange, so typing in any of them
  // sets m_bModified.
  static const MessageEntry table[] = {
      OnMessage(WM_SYSCOMMAND, &CCardloomDlg::OnSysCommand),
      OnMessage(WM_PAINT, &CCardloomDlg::OnPaint),
      OnMessage(WM_QUERYDRAGICON, &CCardloomDlg::OnQueryDragIcon),
      OnCommand(IDC_BUTTON_NEXT, &CCardloomDlg::OnNext),
      OnCommand(IDC_BUTTON_PREVIOUS, &CCardloomDlg::OnPrevious),
      OnCommand(IDC_BUTTON_DELETE, &CCardloomDlg::OnDelete),
      OnCommand(IDC_BUTTON_INSERT, &CCardloomDlg::OnInsert),
      OnCommand(ID_FILE_NEW, &CCardloomDlg::OnFileNew),
      OnCommand(ID_FILE_OPEN, &CCardloomDlg::OnFileOpen),
      OnCommand(ID_FILE_SAVE, &CCardloomDlg::OnFileSave),
      OnCommand(ID_FILE_SAVEAS, &CCardloomDlg::OnFileSaveAs),
      OnCommand(ID_FILE_EXIT, &CCardloomDlg::OnFileExit),
      OnCommand(ID_FILE_IMPORT_TEXT, &CCardloomDlg::OnFileImportText),
      OnCommand(ID_FILE_EXPORT_TEXT, &CCardloomDlg::OnFileExportText),
      OnCommand(ID_HELP_ABOUT, &CCardloomDlg::OnHelpAbout),
      OnNotify(IDC_LIST_ITEMS, LBN_SELCHANGE, &CCardloomDlg::OnSelChangeList),
      OnNotify(IDC_EDIT_KANJI, EN_CHANGE, &CCardloomDlg::OnEditChange),
      OnNotify(IDC_EDIT_READING, EN_CHANGE, &CCardloomDlg::OnEditChange),
      OnNotify(IDC_EDIT_MEANING, EN_CHANGE, &CCardloomDlg::OnEditChange),
  };
  return table;
}

BOOL CCardloomDlg::OnInitDialog() {
  CModalDialog::OnInitDialog();
  // There may be no application object, and then no main window is registered.
  if (classlib::CAppBase* app = classlib::CAppBase::GetApp()) app->SetMainWindow(m_hWnd);

  wchar_t about[128] = L"";
  LoadStringW(Instance(), IDS_ABOUTBOX, about, static_cast<int>(std::size(about)));
  HMENU systemMenu = GetSystemMenu(m_hWnd, FALSE);
  // The About item is added only when the system menu exists and the string resource loaded; the
  // buffer starts empty, so an empty first character means no text.
  if (systemMenu && about[0]) {
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    // OnSysCommand routes this id to the about box.
    AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, about);
  }
  SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

  // m_nCurrent is 0 before InsertBlankItem, which inserts at that index, and the font is created
  // before the boxes are filled.
  m_nCurrent = 0;
  CreateEditFont();
  InsertBlankItem();
  m_kanji.SetFocus();
  m_szFileName[0] = L'\0';
  SetTitleName(kNewName);
  // Filling the boxes can raise EN_CHANGE, which sets the flag, so the new lesson is marked
  // unmodified only afterwards.
  m_bModified = 0;

  if (!m_startupFile.empty()) {
    wchar_t full[MAX_PATH];
    // A result of MAX_PATH or more is the buffer size needed, not a copied path, and 0 is a
    // failure; in both cases nothing is opened.
    DWORD length = GetFullPathNameW(m_startupFile.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
      ShowError(L"Could not open \"" + m_startupFile + L"\": the path is too long.");
    } else {
      OpenLesson(full);
    }
  }
  return FALSE;  // the focus is set
}

void CCardloomDlg::SetTitleName(const std::wstring& name) { SetWindowTextW(m_hWnd, (kTitlePrefix + name).c_str()); }

void CCardloomDlg::CreateEditFont() {
  m_font.Reset(win32::CreateJapaneseUiFont(m_hWnd));
  m_kanji.SetFont(m_font.Get());
  m_reading.SetFont(m_font.Get());
  m_meaning.SetFont(m_font.Get());
  m_list.SetFont(m_font.Get());
}

void CCardloomDlg::ShowItem(int index) {
  if (index >= 0 && index < m_lesson.GetCount()) {
    const CLessonItem& item = m_lesson.GetItem(index);
    m_kanji.SetText(ToWide(item.m_szKanji).c_str());
    m_reading.SetText(ToWide(item.m_szReading).c_str());
    m_meaning.SetText(ToWide(item.m_szMeaning).c_str());
    m_list.SetCurSel(index);
  } else {
    m_kanji.SetText(L"");
    m_reading.SetText(L"");
    m_meaning.SetText(L"");
    m_list.SetCurSel(0);
  }
}

void CCardloomDlg::ShowItemKeepingFlag(int index) {
  // Setting the box texts can raise EN_CHANGE and set m_bModified; the value saved here is put
  // back afterwards.
  int modified = m_bModified;
  ShowItem(index);
  m_bModified = modified;
}

void CCardloomDlg::SetListLine(int index, std::u16string_view text) {
  // A list box cannot replace a line, so the old line is deleted and the new one is inserted at
  // the same index, which keeps the list aligned with m_lesson.
  m_list.DeleteString(index);
  m_list.InsertString(index, ToWide(text).c_str());
}

bool CCardloomDlg::StoreCurrentItem() {
  int modified = m_bModified;
  std::wstring kanji = m_kanji.GetText(kMostUnits);
  // An empty written form stores nothing and returns false; callers take false to mean that no
  // entry was kept.
  if (kanji.empty()) {
    m_bModified = modified;
    return false;
  }
  CLessonItem& item = m_lesson.GetItem(m_nCurrent);
  ToField(item.m_szKanji, kanji);
  ToField(item.m_szReading, m_reading.GetText(kMostUnits));
  ToField(item.m_szMeaning, m_meaning.GetText(kMostUnits));
  // The check runs on the text just stored. A Yes repairs the entry in m_lesson and counts as a
  // change even if nothing was typed; a No keeps it as typed.
  if (!m_lesson.IsItemValid(m_nCurrent) && Ask(L"Lesson item possibly contains errors. Fix?") == IDYES) {
    m_lesson.FixItem(m_nCurrent);
    modified = 1;
  }
  // The list line follows the stored written form, repaired or not.
  SetListLine(m_nCurrent, item.m_szKanji);
  m_list.SetCurSel(m_nCurrent);
  // Returns with the flag as it was on entry, or 1 after a repair.
  m_bModified = modified;
  return true;
}

void CCardloomDlg::InsertBlankItem() {
  CLessonItem blank{};
  // The blank goes in at m_nCurrent in both the lesson and the list, so the former current entry
  // and those after it move down one place together.
  m_lesson.InsertItem(m_nCurrent, blank);
  m_list.InsertString(m_nCurrent, L"");
  ShowItem(m_nCurrent);
  m_list.SetCurSel(m_nCurrent);
}

void CCardloomDlg::FillList() {
  m_list.SetRedraw(false);
  m_list.ResetContent();
  size_t bytes = 0;
  // One terminator per line is counted; e.g. three one-character forms give 6 units, which are
  // reserved as 12 bytes before the adds.
  for (int i = 0; i < m_lesson.GetCount(); ++i) bytes += m_lesson.GetItem(i).m_szKanji.Length() + 1;
  m_list.InitStorage(m_lesson.GetCount(), bytes * sizeof(wchar_t));
  for (int i = 0; i < m_lesson.GetCount(); ++i) m_list.AddString(ToWide(m_lesson.GetItem(i).m_szKanji).c_str());
  m_list.SetRedraw(true);
  // ResetContent cleared the selection, and ShowItem selects m_nCurrent again.
  ShowItem(m_nCurrent);
}

void CCardloomDlg::OnEditChange() { m_bModified = 1; }

void CCardloomDlg::OnNext() {
  bool stored = StoreCurrentItem();
  // On the last entry an empty written form stops the move, so repeated Enter never piles up blank
  // entries; an empty entry elsewhere is stepped past without being stored.
  if (!stored && m_nCurrent >= m_lesson.GetCount() - 1) {
    m_kanji.SetFocus();
    return;
  }
  ++m_nCurrent;
  // Stepping past the end adds a blank entry, so Next on a filled last entry opens a new one.
  if (m_nCurrent < m_lesson.GetCount()) {
    ShowItemKeepingFlag(m_nCurrent);
  } else {
    InsertBlankItem();
  }
  m_kanji.SetFocus();
}

void CCardloomDlg::OnPrevious() {
  // On the first entry nothing is stored or moved; only the focus returns to the written-form box.
  if (m_nCurrent > 0) {
    StoreCurrentItem();
    --m_nCurrent;
    ShowItemKeepingFlag(m_nCurrent);
  }
  m_kanji.SetFocus();
}

void CCardloomDlg::OnSelChangeList() {
  int selected = m_list.GetCurSel();
  // LB_ERR means no line is selected, and then nothing changes.
  if (selected == LB_ERR) return;
  // The boxes are stored before m_nCurrent changes, so the edits go to the entry that is being
  // left.
  StoreCurrentItem();
  m_nCurrent = selected;
  ShowItemKeepingFlag(selected);
  m_kanji.SetFocus();
}

void CCardloomDlg::OnInsert() {
  InsertBlankItem();
  m_kanji.SetFocus();
}

void CCardloomDlg::OnDelete() {
  // Any entry but the last is removed from the list and the lesson at the same index, and the
  // entry after it takes its place, e.g. deleting entry 1 of 3 shows the former entry 2 at index
  // 1.
  if (m_nCurrent < m_lesson.GetCount() - 1) {
    m_list.DeleteString(m_nCurrent);
    m_list.SetCurSel(m_nCurrent);
    m_lesson.RemoveItem(m_nCurrent);
  } else {
    // The last entry is emptied, never removed, so the lesson keeps one entry;
    // its list line is emptied with it.
    m_lesson.GetItem(m_nCurrent).ClearItem();
    SetListLine(m_nCurrent, u"");
  }
  ShowItem(m_nCurrent);
  m_kanji.SetFocus();
}

int CCardloomDlg::Ask(const wchar_t* question) { return classlib::ShowMessage(m_hWnd, question, kCaption, MB_YESNO); }

void CCardloomDlg::ShowError(const std::wstring& message) {
  classlib::ShowMessage(m_hWnd, message.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

bool CCardloomDlg::SaveChangesIfWanted() {
  // Returns true at once when nothing is unsaved or the answer is No. After a Yes, success is
  // judged by whether OnFileSave cleared the flag, which a cancelled file dialog, a declined
  // question or a failed write leaves set.
  if (!m_bModified || Ask(deckwright::kSaveChangesQuestion) != IDYES) return true;
  OnFileSave();
  return !m_bModified;
}

void CCardloomDlg::OnFileNew() {
  if (!SaveChangesIfWanted()) return;
  // Cleared, then given one blank entry, so the lesson never has zero entries; the list is rebuilt
  // from that one entry.
  m_lesson.Clear();
  m_nCurrent = 0;
  InsertBlankItem();
  FillList();
  m_kanji.SetFocus();
  // Reset after the boxes were refilled, since refilling can set the flag.
  m_bModified = 0;
  m_szFileName[0] = L'\0';
  SetTitleName(kNewName);
}

void CCardloomDlg::OnFileOpen() {
  // Stored first, so that a Yes to the save question writes what is in the boxes.
  StoreCurrentItem();
  if (!SaveChangesIfWanted()) return;
  std::wstring path;
  if (!ChooseFile(false, path)) return;
  OpenLesson(path);
}

bool CCardloomDlg::OpenLesson(const std::wstring& path) {
  // Read into a lesson of its own, so a file that cannot be read whole leaves
  // the current one alone; the current one is freed only after that.
  CLesson read;
  std::wstring error;
  if (!CLessonFile::Read(path, read, error)) {
    ShowError(error + L"\nThe lesson that was open stays open.");
    return false;
  }
  // wcsncpy writes no terminator when the path fills the count, so one is always put in the last
  // place; a longer path is cut.
  std::wcsncpy(m_szFileName, path.c_str(), MAX_PATH - 1);
  m_szFileName[MAX_PATH - 1] = L'\0';
  SetTitleName(FileNameOf(path));
  m_lesson.Swap(read);
  read.Clear();  // the old lesson goes before the list is filled anew
  // A file without entries gives one empty entry, as New does.
  if (m_lesson.GetCount() == 0) m_lesson.InsertItem(0, CLessonItem{});
  m_nCurrent = 0;
  FillList();
  // Cleared after FillList, whose refill of the boxes can set the flag.
  m_bModified = 0;
  if (int skipped = m_lesson.SkippedLines()) {
    // Nothing is dropped silently: what is not shown would be missing from the next save.
    std::wstring message = std::to_wstring(skipped) + (skipped == 1 ? L" line" : L" lines") + L" of \"" + path +
                           L"\" could not be read as lesson entries";
    if (int tooLong = m_lesson.SkippedLongLines()) {
      message += L" (" + std::to_wstring(tooLong) + L" too long for an entry)";
    }
    ShowError(message + L". They have been left out and will be missing if the lesson is saved.");
  }
  return true;
}

void CCardloomDlg::FixLessonIfWanted() {
  // Asks only when the lesson has errors; a No keeps it as it is and the save goes ahead.
  if (m_lesson.IsLessonValid() || Ask(deckwright::kFixErrorsQuestion) != IDYES) return;
  m_lesson.FixLesson();
  // Repairs can change written forms, so the list is rebuilt.
  FillList();
}

bool CCardloomDlg::ConfirmChangesByWriting() {
  // Indices of entries in lesson order, so front() is the earliest.
  std::vector<int> changed = m_lesson.ItemsChangedByWriting();
  if (changed.empty()) return true;
  if (Ask(DescribeChangesByWriting(m_lesson, changed).c_str()) == IDYES) return true;
  // Nothing is saved; the first of them is shown so the author can change it.
  m_nCurrent = changed.front();
  ShowItemKeepingFlag(m_nCurrent);
  return false;
}

bool CCardloomDlg::PrepareToSave() {
  // Repair comes first, so the check for characters a file cannot hold looks at the text that will
  // be saved.
  FixLessonIfWanted();
  return ConfirmChangesByWriting();
}

bool CCardloomDlg::SaveLesson(const std::wstring& path) {
  std::wstring error;
  // On failure the caller leaves m_bModified set.
  if (CLessonFile::Write(path, m_lesson, error)) return true;
  ShowError(error + L"\nThe lesson has not been saved.");
  return false;
}

void CCardloomDlg::OnFileSave() {
  StoreCurrentItem();
  // An untitled lesson takes the Save As path, which calls SaveStoredAs directly because the boxes
  // have just been stored and storing again could ask the item question twice.
  if (m_szFileName[0] == L'\0') {
    SaveStoredAs();
    return;
  }
  if (!PrepareToSave()) return;
  // The flag is cleared only when the write succeeded.
  if (SaveLesson(m_szFileName)) m_bModified = 0;
}

void CCardloomDlg::OnFileSaveAs() {
  StoreCurrentItem();
  SaveStoredAs();
}

void CCardloomDlg::SaveStoredAs() {
  // The questions come before the file dialog, and the new name is kept only after a successful
  // write, so a cancelled or failed Save As leaves the old name and the flag.
  if (!PrepareToSave()) return;
  std::wstring path;
  if (!ChooseFile(true, path)) return;
  if (!SaveLesson(path)) return;
  std::wcsncpy(m_szFileName, path.c_str(), MAX_PATH - 1);
  m_szFileName[MAX_PATH - 1] = L'\0';
  SetTitleName(FileNameOf(path));
  m_bModified = 0;
}

bool CCardloomDlg::ChooseFile(bool save, std::wstring& path) { return ChooseFileOfKind(save, kFilter, L"kf", path); }

bool CCardloomDlg::ChooseFileOfKind(bool save, const wchar_t* filter, const wchar_t* extension, std::wstring& path) {
  wchar_t file[MAX_PATH] = L"";
  wchar_t title[MAX_PATH] = L"";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = m_hWnd;
  ofn.lpstrFilter = filter;
  // Index 1 selects the first pair in the filter, which for ChooseFile is the .kf one.
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = MAX_PATH;
  BOOL chosen;
  if (save) {
    ofn.lpstrTitle = deckwright::kSaveAsTitle;
    // Appended when the chosen name has none, so "copy" is saved as copy.kf.
    ofn.lpstrDefExt = extension;
    // Replacing an existing file is asked first.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    chosen = GetSaveFileNameW(&ofn);
  } else {
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    chosen = GetOpenFileNameW(&ofn);
  }
  // Cancel or a dialog failure returns false and leaves path as it was.
  if (!chosen) return false;
  path = file;
  return true;
}

void CCardloomDlg::CloseEditor(INT_PTR result) {
  // Unsaved changes that the user wants kept keep the editor open until they are saved.
  if (!SaveChangesIfWanted()) return;
  // DoModal returns this result: IDOK from OK and Exit, IDCANCEL from Cancel, Escape and the close
  // box.
  EndDialog(result);
}

void CCardloomDlg::OnOK() { CloseEditor(IDOK); }

void CCardloomDlg::OnCancel() { CloseEditor(IDCANCEL); }

void CCardloomDlg::OnFileExit() { OnOK(); }

namespace {

constexpr wchar_t kTextFilter[] =
    L"Text decks (*.txt;*.tsv;*.csv)\0*.txt;*.tsv;*.csv\0All Files (*.*)\0*.*\0";
// A message lists at most this many lines that cannot be imported.
constexpr size_t kMostProblemsShown = 20;

// At most kMostProblemsShown lines are named, e.g. 25 problems show 20 lines and then "and 5 more
// lines".
std::wstring ImportProblems(const std::wstring& path, const ImportResult& result, const wchar_t* what) {
  std::wstring message = L"\"" + path + L"\" " + what + L":\n";
  for (size_t i = 0; i < result.problems.size() && i < kMostProblemsShown; ++i)
    message += fileio::Utf8ToWide(DescribeImportProblem(result.problems[i])) + L"\n";
  if (result.problems.size() > kMostProblemsShown)
    message += L"and " + std::to_wstring(result.problems.size() - kMostProblemsShown) + L" more lines\n";
  return message;
}

}  // namespace

void CCardloomDlg::OnFileImportText() {
  // Import replaces the open lesson, so the boxes are stored and a save is offered first.
  StoreCurrentItem();
  if (!SaveChangesIfWanted()) return;
  std::wstring path;
  if (!ChooseFileOfKind(false, kTextFilter, L"txt", path)) return;
  CImportTextDlg choices(m_hWnd);
  // The choices dialog comes after the file is chosen; a Cancel there stops before anything is
  // read.
  if (choices.DoModal() != IDOK) return;
  std::string bytes, reason;
  if (!fileio::ReadFileWhole(path, &bytes, &reason)) {
    ShowError(L"Could not open \"" + path + L"\": " + fileio::Utf8ToWide(reason) +
              L".\nThe lesson that was open stays open.");
    return;
  }
  DeckText text;
  ImportResult result;
  ImportOptions options = choices.Options();
  // TakeImportedLesson builds the lesson from result.kept below.
  options.keepEntries = true;
  // An entry is taken as the editor holds it: a longer field would be cut.
  options.mostFieldUnits = kMostFieldUnits;
  // LessonEncoding::kEucJp is passed with the bytes, and a character the lesson cannot hold is
  // reported as a problem naming its line.
  if (!ImportDeckBytes(bytes, options, LessonEncoding::kEucJp, &result, &text)) {
    ShowError(L"\"" + path + L"\", " + fileio::Utf8ToWide(DescribeDeckTextProblem(text.problem)) +
              L".\nThe lesson that was open stays open.");
    return;
  }
  // Any problem refuses the whole import unless the user chose to skip bad lines; then the
  // problems are reported after the import.
  if (!result.problems.empty() && !options.skipBad) {
    ShowError(ImportProblems(path, result, L"cannot be imported") + L"The lesson that was open stays open.");
    return;
  }
  if (result.entries == 0) {
    ShowError(L"\"" + path + L"\" holds no card to import.\nThe lesson that was open stays open.");
    return;
  }
  TakeImportedLesson(result.kept);
  // Untitled and changed: Save asks where the new lesson goes.
  m_szFileName[0] = L'\0';
  SetTitleName(kNewName);
  // Marked modified, so closing, New or Open offers to save the imported lesson.
  m_bModified = 1;
  if (!result.problems.empty())
    ShowError(ImportProblems(path, result, L"was imported without these lines") +
              std::to_wstring(result.entries) + L" entries were imported.");
}

// The imported entries become the lesson, as they are.
void CCardloomDlg::TakeImportedLesson(const std::vector<LessonTextEntry>& entries) {
  CLesson imported;
  // Entries are appended in file order.
  for (const LessonTextEntry& entry : entries) imported.InsertItem(imported.GetCount(), ItemOfEntry(entry));
  // After the swap the local lesson holds the old entries, which go when it leaves scope.
  m_lesson.Swap(imported);
  m_nCurrent = 0;
  FillList();
}

void CCardloomDlg::OnFileExportText() {
  StoreCurrentItem();
  std::wstring path;
  if (!ChooseFileOfKind(true, kTextFilter, L"txt", path)) return;
  std::string text = ExportHeader(false);
  for (int i = 0; i < m_lesson.GetCount(); ++i) {
    const CLessonItem& item = m_lesson.GetItem(i);
    // As a save does, an entry without a written form is no card.
    if (item.m_szKanji.IsEmpty()) continue;
    // Each entry's three fields become one line of text.
    text += ExportLine(EntryOfFields(item.m_szKanji, item.m_szReading, item.m_szMeaning), nullptr);
  }
  std::string reason;
  // Export writes a copy only: the file name and the modified flag stay as they were, even on
  // success.
  if (!fileio::WriteFileWhole(path, text, false, &reason))
    ShowError(L"Could not write \"" + path + L"\": " + fileio::Utf8ToWide(reason) + L".");
}

void CCardloomDlg::OnHelpAbout() {
  // Stored first, so the list shows what was typed before the box opens.
  StoreCurrentItem();
  CAboutDlg(m_hWnd).DoModal();
}

INT_PTR CCardloomDlg::OnSysCommand(WPARAM wParam, LPARAM) {
  // The low four bits of a system command are used by Windows, so they are masked before
  // comparing; FALSE leaves every other command, such as close, to the default handling.
  if ((wParam & 0xFFF0) != IDM_ABOUTBOX) return FALSE;
  CAboutDlg(m_hWnd).DoModal();
  return TRUE;
}

INT_PTR CCardloomDlg::OnPaint(WPARAM, LPARAM) {
  // Only a minimised window is painted here; otherwise FALSE lets the dialog paint normally.
  if (!IsIconic(m_hWnd)) return FALSE;
  win32::ScopedPaint paint(m_hWnd);
  SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Get()), 0);
  RECT client;
  GetClientRect(m_hWnd, &client);
  // Centred with the half rounded up, e.g. a client 37 pixels wide and an icon 32 wide give x =
  // (37 - 32 + 1) / 2 = 3.
  int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(paint.Get(), x, y, m_hIcon);
  return TRUE;
}

// The icon handle doubles as the cursor shown while the minimised window is dragged.
INT_PTR CCardloomDlg::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<INT_PTR>(m_hIcon); }
