/*
 * Keeps the most recently constructed application object in a file-level pointer for GetApp. Run
 * calls InitInstance, loops over messages if it asks, then ExitInstance.
 */
#include "platform/classlib/AppBase.h"

namespace classlib {

namespace {
CAppBase* g_app = nullptr;
}

CAppBase::CAppBase() { g_app = this; }

CAppBase::~CAppBase() {
  // Clears the pointer only if it still names this object.
  if (g_app == this) g_app = nullptr;
}

CAppBase* CAppBase::GetApp() { return g_app; }

int CAppBase::Run(HINSTANCE instance, const wchar_t* commandLine) {
  m_hInstance = instance;
  m_commandLine = commandLine ? commandLine : L"";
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
