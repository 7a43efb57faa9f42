#pragma once
// The application object: one per program, reached through GetApp. The
// program's entry hands it the instance and command line and runs it.

#include <windows.h>

#include <string>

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
  // The command line after the program's name, as it was given.
  const std::wstring& CommandLine() const { return m_commandLine; }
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
  std::wstring m_commandLine;
  int m_exitCode = 0;
};

}  // namespace classlib
