#pragma once
// Drives Deckwright's dialog in tests and benchmarks as a person would:
// a script of typing, keys, clicks and menu choices runs once the dialog is
// up, and the modal windows that appear meanwhile (questions, common file
// dialogs, the about box) are answered from inside, in the order expected.

#include <windows.h>

#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "desktop/editor/CardloomDlg.h"

namespace editortest {

struct Answer {
  int button = IDOK;       // the button to press
  std::wstring fileName;   // typed into a file dialog's name box before OK
  std::string screenshot;  // saves the window under this name when not empty
  std::vector<std::pair<int, std::wstring>> typed = {};  // texts typed into the window's boxes first
  std::vector<int> clicked = {};                         // then buttons clicked (check boxes, choices)
};

// A modal window that was answered: its caption and the texts of its labels.
struct SeenWindow {
  std::wstring caption;
  std::wstring text;
  bool fileDialog = false;
};

class EditorDriver {
 public:
  explicit EditorDriver(CCardloomDlg& dialog) : dialog_(dialog) {}

  // Queues the answer to the next modal window that appears.
  void Expect(Answer answer) { answers_.push_back(std::move(answer)); }
  // Runs the dialog until it ends; the script runs once it is up. Whatever
  // the script leaves open is ended after it, so a failed check cannot hang.
  INT_PTR Run(const std::function<void(EditorDriver&)>& script);

  HWND Dialog() const { return dialog_.GetSafeHwnd(); }
  HWND Item(int id) const { return GetDlgItem(Dialog(), id); }

  // Replaces a box's text by typing it, one character message at a time.
  void Type(int id, const std::wstring& text);
  void PressKey(UINT key);     // to the focused control, through the dialog's keyboard handling
  void Click(int id);          // a button
  void Menu(int command);      // a menu item
  void ChooseLine(int index);  // a click on a line of the list

  std::wstring Text(int id) const;
  std::wstring Caption() const;
  std::vector<std::wstring> ListLines() const;
  int SelectedLine() const;
  int FocusedId() const;

  // Every modal window answered so far, in order.
  const std::vector<SeenWindow>& Seen() const { return seen_; }
  // Answers still queued when a check looked, and windows that came unexpected.
  size_t Pending() const { return answers_.size(); }
  int Unexpected() const { return unexpected_; }

  // Dispatches waiting messages, keys through the dialog's own handling.
  void Pump();
  // Saves a window as an image in the screenshot folder of the test run.
  void SaveScreenshot(HWND window, const std::string& name);

 private:
  static void CALLBACK OnScriptTimer(HWND, UINT, UINT_PTR id, DWORD);
  static void CALLBACK OnAnswerTimer(HWND, UINT, UINT_PTR, DWORD);
  void AnswerWaitingWindow();
  void AnswerWindow(HWND window);

  CCardloomDlg& dialog_;
  std::vector<Answer> answers_;
  std::vector<SeenWindow> seen_;
  std::set<HWND> handled_;
  int unexpected_ = 0;
  std::wstring startFolder_;
  const std::function<void(EditorDriver&)>* script_ = nullptr;
};

}  // namespace editortest
