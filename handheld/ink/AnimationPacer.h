#pragma once
// The clock of the stroke-order animation: the tick count that measures how
// long a key or the stylus was held, and the waits between painted steps.
// The program uses the real clock; window tests put in their own, which
// records every painted cell and every wait instead of sleeping.

#include <windows.h>

class CAnimationPacer {
 public:
  virtual ~CAnimationPacer() = default;
  virtual DWORD TickCount();
  // Waits between two steps; the steps painted so far are on the screen.
  virtual void Wait(int milliseconds);
  // Told after each step is painted on `hwnd`: `cell` filled with ink, or
  // wiped white when ink is false.
  virtual void Painted(HWND hwnd, const RECT& cell, bool ink);
};

// The real clock, shared by every display that has no other.
CAnimationPacer& DefaultAnimationPacer();
