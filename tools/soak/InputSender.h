#pragma once
// Input as a person gives it, through the system's input queue: the stylus
// reaches the window under the point, keys the window with the focus, and
// hooks, the dialog manager and menus see both. The program's active window
// is brought to the front first, as a person's touch would.

#include <windows.h>

#include <string>

class ChildProgram;

class InputSender {
 public:
  explicit InputSender(const ChildProgram& program) : program_(program) {}

  // Stylus down at `from`, moved to `to` in `steps` steps, up there (screen coordinates).
  void Stroke(POINT from, POINT to, int steps) const;
  void Tap(POINT at) const { Stroke(at, at, 0); }
  void Key(UINT vk) const;
  void Type(const std::wstring& text) const;
  // A message posted to `window`, as a menu posts its command; it counts
  // as one input message.
  void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
  // Where the stylus works, in screen coordinates: the emulated screen of the
  // handheld program, else the dialog in front or the main window.
  RECT FrontArea() const;
  // How many input messages went out since the last call. The program takes
  // one from its queue at a time, answering sent messages in between.
  int TakeSentCount();
  // A modal dialog of the program in front, or null.
  HWND FrontDialog() const;

 private:
  void Send(INPUT* inputs, UINT n) const;
  void Mouse(DWORD flags, POINT at) const;

  const ChildProgram& program_;
  mutable int sent_ = 0;
};
