#pragma once
// Deckwright's one dialog: the list of written forms on the left, the
// current entry in three boxes, buttons to move through the entries and a
// menu that opens and saves lesson files.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "desktop/editor/Lesson.h"
#include "desktop/editor/LessonLine.h"
#include "platform/classlib/EditBox.h"
#include "platform/classlib/ListBoxCtl.h"
#include "platform/classlib/ModalDialog.h"
#include "platform/win32/ScopedHandles.h"

class CCardloomDlg : public classlib::CModalDialog {
 public:
  explicit CCardloomDlg(HWND parent = nullptr);

  // A lesson to open as File > Open would, once the dialog is up.
  void SetStartupFile(const std::wstring& path) { m_startupFile = path; }

  const CLesson& Lesson() const { return m_lesson; }
  int Current() const { return m_nCurrent; }
  bool IsModified() const { return m_bModified != 0; }
  const wchar_t* FileName() const { return m_szFileName; }

 protected:
  BOOL OnInitDialog() override;
  void BindControls() override;
  std::span<const classlib::MessageEntry> GetMessageTable() const override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnNext();
  void OnPrevious();
  void OnDelete();
  void OnInsert();
  void OnSelChangeList();
  void OnEditChange();
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnFileExit();
  // A deck from a flash-card program or spreadsheet (UTF-8 or UTF-16 text)
  // becomes the open lesson, untitled; the lesson's own text goes out as
  // tab-separated HTML. Both through the same code as bmtool's.
  void OnFileImportText();
  void OnFileExportText();
  void OnHelpAbout();
  INT_PTR OnSysCommand(WPARAM wParam, LPARAM lParam);
  INT_PTR OnPaint(WPARAM wParam, LPARAM lParam);
  INT_PTR OnQueryDragIcon(WPARAM wParam, LPARAM lParam);

  void SetTitleName(const std::wstring& name);
  void CreateEditFont();
  void ShowItem(int index);
  // Moves between entries leave the modified flag as it was.
  void ShowItemKeepingFlag(int index);
  bool StoreCurrentItem();
  void InsertBlankItem();
  void FillList();
  void SetListLine(int index, std::u16string_view text);

  int Ask(const wchar_t* question);
  void ShowError(const std::wstring& message);
  // Offers to save unsaved changes; false when the user wanted them saved
  // and they were not, so the command that asked must stop.
  bool SaveChangesIfWanted();
  void SaveStoredAs();
  void FixLessonIfWanted();
  // Names the entries whose characters a lesson file cannot hold and what
  // is written for them; false when the author would rather change them.
  bool ConfirmChangesByWriting();
  // The questions asked before any save; false when nothing is to be saved.
  bool PrepareToSave();
  bool ChooseFile(bool save, std::wstring& path);
  bool ChooseFileOfKind(bool save, const wchar_t* filter, const wchar_t* extension, std::wstring& path);
  void TakeImportedLesson(const std::vector<LessonTextEntry>& entries);
  bool OpenLesson(const std::wstring& path);
  bool SaveLesson(const std::wstring& path);
  void CloseEditor(INT_PTR result);

  classlib::CListBoxCtl m_list;
  classlib::CEditBox m_reading;
  classlib::CEditBox m_meaning;
  classlib::CEditBox m_kanji;
  HICON m_hIcon;
  CLesson m_lesson;
  int m_nCurrent = 0;
  win32::ScopedFont m_font;
  wchar_t m_szFileName[MAX_PATH] = {};
  int m_bModified = 0;
  std::wstring m_startupFile;
};
