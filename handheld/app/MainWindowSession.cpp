// The main window's session commands: the places where lesson opening, the
// Open Lessons and Options dialogs and the session screen hook in. Until
// they are built no deck is ever open, and without a deck these commands
// have nothing to act on; a lesson named on the command line or handed over
// by a second copy only names itself in the caption (OpenLesson).
#include "handheld/app/MainWindow.h"

void CBrushmark::OpenLessons() {}
void CBrushmark::OnRestart() {}
void CBrushmark::ShowOptions() {}
void CBrushmark::OnShowAnswer() {}
void CBrushmark::OnRight() {}
void CBrushmark::OnWrong() {}
