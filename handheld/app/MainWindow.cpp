#include "handheld/app/MainWindow.h"

#include <algorithm>

#include "handheld/app/DataFolders.h"
#include "handheld/app/Program.h"
#include "handheld/app/ProgramMessage.h"
#include "handheld/res/resource.h"
#include "platform/fileio/CoreFile.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/HelpViewer.h"
#include "platform/pocketpc/MenuBar.h"

using brushmark::LoadResString;
using pocketpc::DebugOutput;

namespace {

// The part of a lesson path the caption shows: the last "\" part, cut at
// its first ".".
std::wstring LessonName(const std::wstring& path) {
  size_t slash = path.find_last_of(L'\\');
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find(L'.'));
}

// Soft-key devices are Windows CE 5 and later; the desktop stands for one.
bool RunsOnButtonDevice() { return false; }

}  // namespace

CBrushmark::CBrushmark() {
  brushmark::BuildFolderList();
  m_buttonDevice = RunsOnButtonDevice();
  m_faceBrush.Reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
}

CBrushmark::~CBrushmark() { brushmark::SaveSettings(m_settings); }

HWND CBrushmark::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance) {
  const std::wstring className = LoadResString(IDS_MAIN_WINDOW_CLASS);
  // The class keeps its brush after this object is gone (a later object
  // finds the class registered), so it takes the system's button-face brush.
  HWND hwnd = CBaseWindow::Create(x, y, width, height, parent, instance, WS_CHILD | WS_TABSTOP, className.c_str(),
                                  nullptr, GetSysColorBrush(COLOR_BTNFACE));
  if (hwnd) SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) | WS_TABSTOP);
  SetBorder(FALSE);
  return hwnd;
}

void CBrushmark::CreateMenuBars() {
  const struct {
    Bar which;
    UINT id;
    bool shown;
  } bars[] = {{kEmptyBar, 0, false},
              {kBar140, IDB_BAR_START, true},
              {kBar143, IDB_BAR_DONE, false},
              {kBar141, IDB_BAR_ANSWER, false},
              {kBar142, IDB_BAR_QUESTION, false}};
  for (const auto& b : bars) {
    pocketpc::MenuBarRequest request;
    request.owner = m_parent;
    request.instance = m_instance;
    request.barId = b.id;
    request.flags = b.shown ? 0 : pocketpc::kMenuBarHidden;
    m_bars[b.which] = pocketpc::CreateMenuBar(&request) ? request.bar : nullptr;
  }
  m_shownBar = m_previousBar = m_bars[kBar140];
  if (std::all_of(std::begin(m_bars), std::end(m_bars), [](HWND bar) { return bar != nullptr; })) {
    m_startMenu = reinterpret_cast<HMENU>(SendMessageW(m_bars[kBar140], pocketpc::kBarGetMenu, 0, 0));
    EnableMenuItem(m_startMenu, IDM_RESTART, MF_BYCOMMAND | MF_GRAYED);
  }
}

LRESULT CBrushmark::OnCreate(HWND hwnd) {
  CBaseWindow::OnCreate(hwnd);
  CreateMenuBars();
  brushmark::LoadSettings(&m_settings);
  return 0;
}

void CBrushmark::OnPaint(HDC dc) {
  DebugOutput(L"CBrushmark::OnPaint\n");
  CBaseWindow::OnPaint(dc);
}

void CBrushmark::OnSize(int left, int top, int right, int bottom) {
  DebugOutput(L"CBrushmark::OnSize\n");
  right = std::max(right, 0);
  bottom = std::max(bottom, 0);
  m_rect = RECT{std::min(left, right), std::min(top, bottom), right, bottom};
}

void CBrushmark::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDM_OPEN_HANDED_OVER: {
      std::wstring path = brushmark::ReadHandedOverPath();
      if (!path.empty()) OpenLesson(path);
      // The learner started the program again to study this lesson: the
      // running copy comes to the front (the second copy allowed it); its
      // activation gives the keys back to the window that last had them.
      pocketpc::SetForegroundDeviceWindow(m_parent ? m_parent : m_hwnd);
      break;
    }
    case IDM_HELP:
    case 9:
      OnHelp();
      break;
    default:
      break;
  }
}

void CBrushmark::OnDestroy() { CBaseWindow::OnDestroy(); }

void CBrushmark::OnHelp() {
  const std::wstring name = LoadResString(IDS_HELP_FILE);
  std::wstring folder;
  if (brushmark::FindDataFolder(name, &folder) && pocketpc::StartHelpViewer(brushmark::JoinDataPath(folder, name)))
    return;
  brushmark::ProgramMessageBox(nullptr, L"Help file is missing.", LoadResString(IDS_TITLE), 0);
}

void CBrushmark::OpenLesson(const std::wstring& path) {
  fileio::CoreFile lesson;
  if (!lesson.OpenRead(path)) return;
  SetWindowTextW(m_parent, (LoadResString(IDS_CAPTION_PREFIX) + L" - " + LessonName(path)).c_str());
  if (m_startMenu) EnableMenuItem(m_startMenu, IDM_RESTART, MF_BYCOMMAND | MF_ENABLED);
}

void CBrushmark::ShowTipsIfEnabled() {
  // The Tips dialog comes with the dialogs of the program.
}

void CBrushmark::SwitchMenuBar(HWND bar) {
  m_previousBar = m_shownBar;
  m_shownBar = bar;
  ShowWindow(bar, SW_SHOW);
  if (m_previousBar != bar) ShowWindow(m_previousBar, SW_HIDE);
}
