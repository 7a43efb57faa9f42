#pragma once
// The Open Lessons dialog (dialog 104): every lesson file (of any of the
// given patterns, one per lesson character set) of the documents
// folders of main memory and of each storage card, and of their direct
// subfolders, in one list; the folder box narrows it to one subfolder. The
// learner selects one file or several (stylus drag, Ctrl, Return) and OK
// hands back their full device paths.

#include <windows.h>

#include <string>
#include <vector>

class CMultiOpenDlg {
 public:
  // Names are cut to this many characters for the list.
  static constexpr size_t kNameLength = 103;
  // Storage cards looked at for root folders.
  static constexpr int kMaxStorageCards = 20;

  struct FileEntry {
    std::wstring name;    // at most kNameLength characters
    std::wstring folder;  // the subfolder's own name, or empty
  };

  // With no initial folder (null) the entries come from every root folder
  // with their subfolders; with one, from that folder alone.
  // `patterns` ("*.kf", "*.gb", ...): a file is listed when its extension is
  // that of one of them.
  CMultiOpenDlg(const wchar_t* initialFolder, std::vector<std::wstring> patterns,
                const std::vector<std::wstring>& types, HWND owner, HINSTANCE instance, bool includeSubfolders);
  ~CMultiOpenDlg();
  CMultiOpenDlg(const CMultiOpenDlg&) = delete;
  CMultiOpenDlg& operator=(const CMultiOpenDlg&) = delete;

  // 1 for OK, 0 for Cancel, 40056 when the shell refused the dialog.
  INT_PTR DoModal();
  int GetCount() const { return static_cast<int>(result_.size()); }
  std::wstring GetPath(int i) const;
  void Release();

  // The documents folder of main memory, then that of each storage card.
  static std::vector<std::wstring> GetRootFolders();
  // Fills the entries from `folders` (one subfolder level when asked) and sorts them.
  void FindLessonFiles(const std::vector<std::wstring>& folders, bool includeSubfolders, bool waitCursor);
  // Ascending code-unit order of the names, by selection sort of the greatest.
  void SortFiles();

  const std::vector<FileEntry>& GetEntries() const { return entries_; }
  const std::vector<std::wstring>& GetFullPaths() const { return fullPaths_; }
  const std::vector<std::wstring>& GetFolderChoices() const { return folderChoices_; }
  HWND GetDialog() const { return dialog_; }
  const std::vector<std::wstring>& GetPatterns() const { return patterns_; }
  const std::vector<std::wstring>& GetTypes() const { return types_; }

 private:
  friend INT_PTR CALLBACK MultiOpenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  friend LRESULT CALLBACK MODFileListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

  BOOL OnInitDialog(HWND dialog);
  void Layout();
  // The two columns share the list's client area (inside its border and any
  // vertical scroll bar) exactly, so that no horizontal scroll bar appears.
  void SizeColumns();
  void FillFolderBox();
  void FillList();
  void OnFolderChange();
  void OnOK();
  void OnSettingChange(WPARAM code);
  LRESULT OnListKeyDown(WPARAM key, LPARAM lParam);
  LRESULT OnListKeyUp(WPARAM key, LPARAM lParam);
  LRESULT OnListMouse(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CallList(UINT message, WPARAM wParam, LPARAM lParam);
  int FocusedRow() const;
  void FocusRow(int row);
  void AddEntry(const std::wstring& folderPath, const std::wstring& subfolder, const std::wstring& name);
  // Adds the lesson files of one folder, pattern by pattern.
  void AddLessonsOf(const std::wstring& folderPath, const std::wstring& subfolder);
  bool HasLessons(const std::wstring& folderPath) const;

  HWND owner_;
  HINSTANCE instance_;
  HWND dialog_ = nullptr;
  std::vector<std::wstring> patterns_;
  std::vector<std::wstring> types_;
  std::vector<std::wstring> roots_;
  std::vector<FileEntry> entries_;
  std::vector<std::wstring> fullPaths_;
  std::vector<std::wstring> folderChoices_;
  std::vector<int> result_;
  HWND title_ = nullptr, folderLabel_ = nullptr, folderBox_ = nullptr, fileCaption_ = nullptr,
       folderCaption_ = nullptr, list_ = nullptr;
  WNDPROC listProc_ = nullptr;
  SIZE laidOut_ = {-1, -1};
  int dragAnchor_ = -1;  // the row a stylus drag started on
};

INT_PTR CALLBACK MultiOpenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MODFileListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
