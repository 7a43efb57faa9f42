#include "handheld/ink/AnimationPacer.h"

DWORD CAnimationPacer::TickCount() { return GetTickCount(); }

void CAnimationPacer::Wait(int milliseconds) {
  // The step just painted must reach the screen before the pause: flush GDI,
  // and let the window system present its surfaces (a peek that takes no
  // message, so no input is handled while the animation runs).
  GdiFlush();
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
  if (milliseconds > 0) Sleep(DWORD(milliseconds));
}

void CAnimationPacer::Painted(HWND, const RECT&, bool) {}

CAnimationPacer& DefaultAnimationPacer() {
  static CAnimationPacer pacer;
  return pacer;
}
