/*
 * Turns the soak's actions into real input. Strokes, taps, keys and typed text go through
 * SendInput, and menu-like commands go through PostMessage. Before each input, the program's
 * active window is brought to the front. Every input the system accepts, and every message it
 * takes, is counted in sent_, which the caller drains with TakeSentCount to know how many round
 * trips to wait for. FrontDialog and FrontArea tell the caller where a person would act.
 */
#include "tools/soak/InputSender.h"

#include "tools/soak/ChildProgram.h"

namespace {

bool IsDialog(HWND hwnd) {
  // #32770 is the system's dialog class; a longer class name is cut to 15 characters and never
  // matches.
  wchar_t name[16] = L"";
  GetClassNameW(hwnd, name, 16);
  return lstrcmpW(name, L"#32770") == 0;
}

}  // namespace

void InputSender::Send(INPUT* inputs, UINT n) const {
  // The program's window in front, as after a person's first touch.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // The thread's active window is preferred, so a dialog that is up stays in front; without one,
  // the main window is used.
  HWND active = GetGUIThreadInfo(program_.GuiThread(), &info) && info.hwndActive ? info.hwndActive
                                                                                  : program_.MainWindow();
  if (GetForegroundWindow() != active) SetForegroundWindow(active);
  // SendInput returns how many inputs it inserted, so inputs the system blocked are not counted.
  sent_ += static_cast<int>(SendInput(n, inputs, sizeof(INPUT)));
}

void InputSender::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
  if (PostMessageW(window, message, wParam, lParam)) ++sent_;
}

int InputSender::TakeSentCount() {
  const int n = sent_;
  sent_ = 0;
  return n;
}

void InputSender::Mouse(DWORD flags, POINT at) const {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 across the primary screen, and adding 32768 rounds to
  // the pixel's centre. Example: x 120 on a 240-pixel screen gives 7897088 / 240 = 32904.
  input.mi.dx = static_cast<LONG>((at.x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = static_cast<LONG>((at.y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  Send(&input, 1);
}

void InputSender::Stroke(POINT from, POINT to, int steps) const {
  HWND target = WindowFromPoint(from);
  // A start point outside the program's windows drops the whole stroke, so no input lands on
  // another window.
  if (!program_.Owns(target)) return;
  Mouse(0, from);
  Mouse(MOUSEEVENTF_LEFTDOWN, from);
  Sleep(5);
  // With 0 steps, as from Tap, the loop is skipped and the stylus goes down and up at one point.
  // Example: 8 steps from (0,0) to (80,40) pass (10,5), (20,10) and so on up to (80,40).
  for (int i = 1; i <= steps; ++i) {
    Mouse(0, POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    Sleep(5);
  }
  Mouse(MOUSEEVENTF_LEFTUP, to);
}

void InputSender::Key(UINT vk) const {
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = static_cast<WORD>(vk);
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  Send(keys, 2);
}

void InputSender::Type(const std::wstring& text) const {
  for (wchar_t c : text) {
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the character itself travels in the scan code, so no key mapping is
    // needed; each character counts as two inputs.
    keys[0].ki.wScan = keys[1].ki.wScan = c;
    keys[0].ki.dwFlags = KEYEVENTF_UNICODE;
    keys[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    Send(keys, 2);
  }
}

HWND InputSender::FrontDialog() const {
  for (HWND hwnd : program_.TopWindows())
    if (!program_.IsMainWindow(hwnd) && IsDialog(hwnd) && IsWindowEnabled(hwnd)) return hwnd;
  return nullptr;
}

RECT InputSender::FrontArea() const {
  RECT area{};
  if (!program_.MainControlled()) {
    GetClientRect(program_.MainWindow(), &area);
    // Passing two points converts the client rectangle to screen coordinates in place.
    MapWindowPoints(program_.MainWindow(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
  }
  HWND front = FrontDialog();
  if (!front) front = program_.MainWindow();
  GetWindowRect(front, &area);
  return area;
}
