#pragma once
// The application object: one per program, reached through GetApp. The
// program's entry hands it the instance and command line and runs it.

#include <windows.h>

#include <string>
#include <vector>

namespace classlib {

class CAppBase {
 public:
  CAppBase();
  virtual ~CAppBase();
  CAppBase(const CAppBase&) = delete;
  CAppBase& operator=(const CAppBase&) = delete;

  // The application object of this program, or null before it exists.
  static CAppBase* GetApp();

  // Called from wWinMain: InitInstance, then a message loop when it asks for
  // one; returns the program's exit code.
  int Run(HINSTANCE instance, const wchar_t* commandLine);

  HINSTANCE Instance() const { return m_hInstance; }
  // The arguments after the program's name, split as the C runtime splits them.
  const std::vector<std::wstring>& Arguments() const { return m_arguments; }
  HWND MainWindow() const { return m_hMainWnd; }
  void SetMainWindow(HWND hwnd) { m_hMainWnd = hwnd; }

 protected:
  // Returns true when a message loop is to follow.
  virtual bool InitInstance() = 0;
  virtual int ExitInstance() { return m_exitCode; }
  void SetExitCode(int code) { m_exitCode = code; }

 private:
  HINSTANCE m_hInstance = nullptr;
  HWND m_hMainWnd = nullptr;
  std::vector<std::wstring> m_arguments;
  int m_exitCode = 0;
};

// Splits a command line (without the program name) into arguments.
std::vector<std::wstring> SplitCommandLine(const wchar_t* commandLine);

}  // namespace classlib
