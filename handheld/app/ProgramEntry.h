#pragma once
// The study program's entry: hands a command-line lesson to a copy that
// already runs, or creates the frame and runs the message loop.

#include <windows.h>

#include <string>

namespace brushmark {

// Everything wWinMain does; returns the exit code.
int BrushmarkWinMain(HINSTANCE instance, HINSTANCE previous, const wchar_t* commandLine, int show);

// The lesson path of a command line: the whole line, without the spaces
// around it and without the double quotes a desktop shell puts around a
// path with spaces.
std::wstring LessonPathFromCommandLine(const wchar_t* commandLine);

// The second instance's part: brings `running` to the front, writes the
// path to "ToOpen" (when there is one) and then sends command 40012.
void HandOverToRunningCopy(HWND running, const std::wstring& lessonPath);

}  // namespace brushmark
