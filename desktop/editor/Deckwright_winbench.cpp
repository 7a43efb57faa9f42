// Opening lessons in Deckwright under Wine, from the command to the filled
// list: the dialog starts with the lesson named on its command line, and the
// clock stops when the dialog, its list filled, is ready for the person.
// A made word lesson, and all of Debian's EDICT as one ".kf" lesson. Each
// case gives the process's peak working set, so run one case a process
// (scripts/winbench deckwright_winbench CASE) for its own figure.
#include <windows.h>

#include <chrono>
#include <string>

#include "desktop/editor/CardloomDlg.h"
#include "desktop/editor/EditorDriver.h"
#include "desktop/editor/EditorTestSupport.h"
#include "desktop/editor/LessonFile.h"
#include "desktop/editor/resource.h"
#include "platform/winbench/WinBench.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string PeakMemory() {
  const long long peak = winbench::ProcessWorkingSet().peak;
  return peak < 0 ? "peak unknown" : "peak working set " + std::to_string(peak) + " MB";
}

void OpenLesson(winbench::Run& run, const std::wstring& path) {
  if (!Exists(path)) {
    run.SetLabel("missing: " + Narrow(path));
    return;
  }
  int entries = 0;
  int lines = 0;
  while (run.KeepRunning()) {
    CCardloomDlg dialog;
    dialog.SetStartupFile(path);
    editortest::EditorDriver driver(dialog);
    // EDICT has lines that are no entries; their warning is answered at once.
    driver.Expect(editortest::Answer{IDOK, L"", ""});
    driver.Run([&](editortest::EditorDriver& d) {
      entries = dialog.Lesson().GetCount();
      lines = static_cast<int>(SendMessageW(d.Item(IDC_LIST_ITEMS), LB_GETCOUNT, 0, 0));
      run.Pause();  // closing the dialog is not part of opening
      ::EndDialog(d.Dialog(), IDCANCEL);
    });
    run.Resume();
  }
  run.SetLabel(std::to_string(entries) + " entries, " + std::to_string(lines) + " list lines, " + PeakMemory());
}

// The lesson open, File > Open chooses it again: the new copy is read while the old one is held.
void ReopenLesson(winbench::Run& run, const std::wstring& path) {
  if (!Exists(path)) {
    run.SetLabel("missing: " + Narrow(path));
    return;
  }
  int entries = 0;
  CCardloomDlg dialog;
  dialog.SetStartupFile(path);
  editortest::EditorDriver driver(dialog);
  driver.Expect(editortest::Answer{IDOK, L"", ""});
  driver.Run([&](editortest::EditorDriver& d) {
    while (run.KeepRunning()) {
      d.Expect(editortest::Answer{IDOK, path, ""});
      d.Expect(editortest::Answer{IDOK, L"", ""});
      d.Menu(ID_FILE_OPEN);
    }
    entries = dialog.Lesson().GetCount();
    ::EndDialog(d.Dialog(), IDCANCEL);
  });
  run.SetLabel(std::to_string(entries) + " entries, " + PeakMemory());
}

// The document alone: the file read into a lesson, no window.
void ReadLesson(winbench::Run& run, const std::wstring& path) {
  if (!Exists(path)) {
    run.SetLabel("missing: " + Narrow(path));
    return;
  }
  int entries = 0;
  while (run.KeepRunning()) {
    CLesson lesson;
    std::wstring error;
    CLessonFile::Read(path, lesson, error);
    entries = lesson.GetCount();
  }
  run.SetLabel(std::to_string(entries) + " entries, read without a window, " + PeakMemory());
}

std::wstring DataFile(const wchar_t* name) {
  const std::wstring folder = editortest::DataFolder();
  return (folder.empty() ? L"." : folder) + L"\\" + name;
}

// EDICT copied under a ".kf" name, as a person would open it.
std::wstring EdictAsLesson() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring copy = std::wstring(temp) + L"edict-deckwright-bench.kf";
  if (!CopyFileW(L"Z:\\usr\\share\\edict\\edict", copy.c_str(), FALSE)) return L"Z:\\usr\\share\\edict\\edict.kf";
  return copy;
}

}  // namespace

// What every open costs besides the lesson: the dialog up and ready with its one empty entry.
BM_WINBENCH(DeckwrightStartEmpty) {
  while (run.KeepRunning()) {
    CCardloomDlg dialog;
    editortest::EditorDriver driver(dialog);
    driver.Run([&](editortest::EditorDriver& d) {
      run.Pause();
      ::EndDialog(d.Dialog(), IDCANCEL);
    });
    run.Resume();
  }
}

BM_WINBENCH(DeckwrightOpenWordsGrade6) { OpenLesson(run, DataFile(L"words-grade6.kf")); }

BM_WINBENCH(DeckwrightReadWordsGrade6) { ReadLesson(run, DataFile(L"words-grade6.kf")); }

BM_WINBENCH(DeckwrightOpenEdict) {
  std::wstring path = EdictAsLesson();
  OpenLesson(run, path);
  DeleteFileW(path.c_str());
}

BM_WINBENCH(DeckwrightReopenEdict) {
  std::wstring path = EdictAsLesson();
  ReopenLesson(run, path);
  DeleteFileW(path.c_str());
}

// 2 MB of one-letter lines: no entry, and no room made for one per line end.
BM_WINBENCH(DeckwrightReadMillionLetters) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring path = std::wstring(temp) + L"letters-deckwright-bench.kf";
  std::string letters;
  for (int i = 0; i < 1000000; ++i) letters += "a\n";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, letters.data(), static_cast<DWORD>(letters.size()), &written, nullptr);
  CloseHandle(file);
  ReadLesson(run, path);
  DeleteFileW(path.c_str());
}

BM_WINBENCH(DeckwrightReadEdict) {
  std::wstring path = EdictAsLesson();
  ReadLesson(run, path);
  DeleteFileW(path.c_str());
}
