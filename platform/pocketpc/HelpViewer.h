#pragma once
// The help viewer of the handheld, on the desktop: a full-screen window of
// the emulated device that shows the help file (HTML of a small subset, or
// plain text, UTF-8) as a formatted page, with the file's title in the
// navigation bar and a Close button under the page. It stands for the
// device's viewer program, so it takes the same command line: the device
// path of the file.

#include <windows.h>

#include <string>

namespace pocketpc {

// The viewer's children: the page (HelpPage.h) and the Close button under it.
constexpr int kHelpViewerPage = 100;
constexpr int kHelpViewerClose = 1;

// Opens the viewer on `commandLine` (a device or desktop path), or brings
// the one already open to the front showing that file; false, with the last
// error set, when the file cannot be read.
bool StartHelpViewer(const std::wstring& commandLine);

}  // namespace pocketpc
