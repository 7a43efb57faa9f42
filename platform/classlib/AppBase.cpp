#include "platform/classlib/AppBase.h"

#include <shellapi.h>

namespace classlib {

namespace {
CAppBase* g_app = nullptr;
}

CAppBase::CAppBase() { g_app = this; }

CAppBase::~CAppBase() {
  if (g_app == this) g_app = nullptr;
}

CAppBase* CAppBase::GetApp() { return g_app; }

std::vector<std::wstring> SplitCommandLine(const wchar_t* commandLine) {
  std::vector<std::wstring> arguments;
  if (!commandLine || !*commandLine) return arguments;
  // CommandLineToArgvW takes the first word as the program name, so give it one.
  std::wstring line = L"program " + std::wstring(commandLine);
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(line.c_str(), &count);
  if (!argv) return arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(argv[i]);
  LocalFree(argv);
  return arguments;
}

int CAppBase::Run(HINSTANCE instance, const wchar_t* commandLine) {
  m_hInstance = instance;
  m_arguments = SplitCommandLine(commandLine);
  if (InitInstance()) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    m_exitCode = static_cast<int>(msg.wParam);
  }
  return ExitInstance();
}

}  // namespace classlib
