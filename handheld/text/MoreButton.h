#pragma once
// The "..." button that both card rows put at their right end: created
// hidden, routed through the row's own button procedure, with a two-pixel
// frame drawn over it while it has the focus.

#include <windows.h>

// Width of the button: three horizontal dialog base units of the platform.
int MoreButtonWidthForScreen();
// The gap left of it: a sixth of one horizontal dialog base unit, at least 1.
int MoreButtonGapForScreen();

// Creates the button (class "button", text "...", control 1040) as a hidden
// child of `row` and routes its messages through `procedure`.
HWND CreateMoreButton(HWND row, HINSTANCE instance, bool tabStop, WNDPROC procedure);

// What both button procedures do after their trace line; `askColour` sends
// the row a button-colour request for the frame's context first (the
// meaning row).
LRESULT MoreButtonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam, bool askColour);

// Whether the row shows its button (whatever the parent windows show).
bool IsMoreButtonShown(HWND button);

// Moves a child to `box` with repainting, unless it is there already.
void MoveChild(HWND child, int x, int y, int width, int height);
