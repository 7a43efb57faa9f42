#include "handheld/app/MainWindow.h"

#include <algorithm>
#include <utility>

#include "handheld/app/AboutDialog.h"
#include "handheld/app/CardClipboard.h"
#include "handheld/app/DataFolders.h"
#include "handheld/app/Program.h"
#include "handheld/app/StatusArea.h"
#include "handheld/app/StrokeSetStrings.h"
#include "handheld/app/ZelMessageBox.h"
#include "handheld/ink/BMPTextWindow.h"
#include "handheld/ink/ClearableDrawArea.h"
#include "handheld/ink/KeyForwardButton.h"
#include "handheld/ink/StrokeFeedback.h"
#include "handheld/res/resource.h"
#include "handheld/text/ComboEditDisplay.h"
#include "handheld/text/ComboJpnDisplay.h"
#include "handheld/text/FontSet.h"
#include "platform/fileio/CoreFile.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/HelpViewer.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/pocketpc/DeviceDialog.h"

using brushmark::LoadResString;
using pocketpc::DebugOutput;

namespace {

// Button devices run a Windows CE before version 5: no soft keys for the
// session's actions, so the window places push buttons of its own.
bool RunsOnButtonDevice() {
  const pocketpc::DeviceVersion version = pocketpc::GetDeviceVersion();
  return version.windowsCE && version.major < 5;
}

void MoveTo(HWND hwnd, const brushmark::LayoutBox& box) {
  if (hwnd) MoveWindow(hwnd, box.x, box.y, box.width, box.height, TRUE);
}

// Children that overlap (the picture lies over the rows and the canvas)
// paint only what is theirs.
void ClipSiblings(HWND hwnd) {
  if (hwnd) SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) | WS_CLIPSIBLINGS);
}

constexpr UINT kButtonIds[CBrushmark::kButtonCount] = {IDC_RIGHT_BUTTON, IDC_WRONG_BUTTON, IDC_SHOW_BUTTON,
                                                      IDC_RESTART_BUTTON};
constexpr UINT kButtonCaptions[CBrushmark::kButtonCount] = {IDS_RIGHT, IDS_WRONG, IDS_SHOW, IDS_RESTART};

}  // namespace

CBrushmark::CBrushmark()
    : m_screen(std::make_unique<CSessionScreen>(*this)), m_session(std::make_unique<CStudySession>(*m_screen)) {
  brushmark::BuildFolderList();
  m_buttonDevice = RunsOnButtonDevice();
  m_faceBrush.Reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
}

// After the message loop: the settings are saved, then everything the
// window owned goes, the deck's weights written before it does.
CBrushmark::~CBrushmark() {
  brushmark::SaveSettings(m_settings);
  // The session may still speak while the deck is written (a failed save);
  // it then finds no windows to move.
  m_screen->Attach(SessionWindows{});
  m_fonts.reset();  // a kind with one font holds it once
  m_meaningRow.reset();
  m_readingRow.reset();
  m_kanjiRow.reset();
  m_picture.reset();
  DeleteDeck();
  if (m_canvas) {
    m_canvas->RemoveListener(this);
    // The canvas may still hold the orange pen; it lets it go before the
    // feedback that owns the pen is deleted.
    if (m_canvas->GetDrawArea()) m_canvas->GetDrawArea()->SetDrawPen(nullptr);
    m_canvas.reset();
  }
  m_status.reset();
  m_feedback.reset();
}

HWND CBrushmark::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance) {
  const std::wstring className = LoadResString(IDS_MAIN_WINDOW_CLASS);
  // The class keeps its brush after this object is gone (a later object
  // finds the class registered), so it takes the system's button-face brush.
  // The handheld's windows always clip their children; the desktop's only
  // when asked, or the window's own painting would cover its rows.
  HWND hwnd = CBaseWindow::Create(x, y, width, height, parent, instance, WS_CHILD | WS_TABSTOP | WS_CLIPCHILDREN,
                                  className.c_str(), nullptr, GetSysColorBrush(COLOR_BTNFACE));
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
  m_shownBar = m_bars[kBar140];
  if (std::all_of(std::begin(m_bars), std::end(m_bars), [](HWND bar) { return bar != nullptr; })) {
    m_startMenu = reinterpret_cast<HMENU>(SendMessageW(m_bars[kBar140], pocketpc::kBarGetMenu, 0, 0));
    EnableMenuItem(m_startMenu, IDM_RESTART, MF_BYCOMMAND | MF_GRAYED);
  }
}

// Button devices: Right, Wrong, Show and Restart in their colours; only
// Show is up, and none takes a command until a card is shown.
void CBrushmark::CreatePushButtons() {
  for (int i = 0; i < kButtonCount; ++i) {
    const std::wstring caption = LoadResString(kButtonCaptions[i]);
    // Drawn by the window in the button's own colour (OnDrawItem).
    m_buttons[i] = CreateWindowExW(0, L"button", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0,
                                   m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonIds[i])), m_instance,
                                   nullptr);
    m_buttonBrushes[i].Reset(CreateSolidBrush(kButtonColors[i]));
    EnableWindow(m_buttons[i], FALSE);
    ShowWindow(m_buttons[i], i == kShowButton ? SW_SHOW : SW_HIDE);
    ClipSiblings(m_buttons[i]);
  }
}

// The meaning, reading and written-form rows on the paper pattern; no
// fonts until a lesson opens.
void CBrushmark::CreateRows() {
  m_meaningRow = std::make_unique<ComboEditDisplay>(0, 0, 0, 0, m_hwnd, m_instance, nullptr, m_paperBrush.Get());
  const StrokeFileNames files = brushmark::LoadStrokeFileNames(StrokeKeySpace::kJisGb);
  m_readingRow = std::make_unique<ComboJpnDisplay>(0, 0, 0, 0, m_hwnd, m_instance, nullptr, files,
                                                   m_paperBrush.Get(), TEXT_ALIGN_LEFT, 3);
  m_kanjiRow = std::make_unique<ComboJpnDisplay>(0, 0, 0, 0, m_hwnd, m_instance, nullptr, files,
                                                 m_paperBrush.Get(), TEXT_ALIGN_LEFT, 11);
  for (ComboJpnDisplay* row : {m_readingRow.get(), m_kanjiRow.get()}) {
    row->SetDataFolders(brushmark::GetDataFolders());
    ClipSiblings(row->GetHwnd());
  }
  ClipSiblings(m_meaningRow->GetHwnd());
}

void CBrushmark::AttachScreen() {
  SessionWindows windows;
  windows.frame = m_parent;
  windows.main = m_hwnd;
  windows.keyForwarder = m_keyForwarder;
  windows.startMenu = m_startMenu;
  windows.showBar = m_bars[kBar142];
  windows.answerBar = m_bars[kBar141];
  windows.doneBar = m_bars[kBar143];
  windows.buttonDevice = m_buttonDevice;
  windows.showButton = m_buttons[kShowButton];
  windows.rightButton = m_buttons[kRightButton];
  windows.wrongButton = m_buttons[kWrongButton];
  windows.restartButton = m_buttons[kRestartButton];
  windows.meaningRow = m_meaningRow.get();
  windows.readingRow = m_readingRow.get();
  windows.kanjiRow = m_kanjiRow.get();
  windows.canvas = m_canvas.get();
  windows.status = m_status.get();
  windows.picture = m_picture.get();
  windows.fonts = m_fonts.get();
  m_screen->Attach(windows);
}

LRESULT CBrushmark::OnCreate(HWND hwnd) {
  CBaseWindow::OnCreate(hwnd);
  m_hwnd = hwnd;  // the children are created before Create returns
  CreateMenuBars();
  const LONG units = pocketpc::DeviceDialogBaseUnits();
  m_baseUnitX = LOWORD(units);
  m_baseUnitY = HIWORD(units);
  m_paperBitmap.Reset(LoadBitmapW(m_instance, MAKEINTRESOURCEW(IDB_PAPER)));
  m_paperBrush.Reset(CreatePatternBrush(m_paperBitmap.Get()));
  m_whiteBrush.Reset(CreateSolidBrush(RGB(255, 255, 255)));

  m_picture = std::make_unique<CBMPTextWindow>(0, 0, 0, 0, hwnd, m_instance, WS_CHILD | WS_VISIBLE,
                                               CBMPWindow::kClassName, m_whiteBrush.Get());
  m_picture->SetBitmap(IDB_WELCOME);
  ClipSiblings(m_picture->GetHwnd());
  m_keyForwarder = CreateKeyForwardButton(hwnd, m_instance);
  CreateRows();

  m_canvas = std::make_unique<CClearableDrawArea>(0, 0, 0, 0, hwnd, m_instance, m_paperBrush.Get(),
                                                  m_buttonDevice ? FALSE : TRUE);
  m_canvas->AddListener(this);
  const std::wstring welcome = LoadResString(IDS_WELCOME);
  m_canvas->GetDrawArea()->SetText(welcome.c_str());
  ClipSiblings(m_canvas->GetHwnd());

  m_status = std::make_unique<CStatusArea>();
  m_status->Create(0, 0, 0, 0, hwnd, m_instance, WS_CHILD);
  ClipSiblings(m_status->GetHwnd());

  if (m_buttonDevice) CreatePushButtons();
  m_fonts = std::make_unique<CFontSet>();
  AttachScreen();
  m_feedback = std::make_unique<CStrokeFeedback>(m_canvas->GetDrawArea(), brushmark::GetDataFolders());
  brushmark::LoadSettings(&m_settings);
  m_readingRow->SetLargeStrokes(m_settings.lgStrokes);
  m_kanjiRow->SetLargeStrokes(m_settings.lgStrokes);
  SyncSessionOptions();

  m_card = nullptr;
  if (!m_settings.draw) m_canvas->Show(FALSE);
  SetWindowPos(m_picture->GetHwnd(), HWND_TOP, 0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
               SWP_SHOWWINDOW);
  // The size messages of the window's creation come before it is attached
  // to this object, so the children are placed here the first time.
  LayOut();
  SetFocus(m_keyForwarder);
  return 0;
}

void CBrushmark::Redraw() {
  InvalidateRect(m_hwnd, &m_rect, TRUE);
  UpdateWindow(m_hwnd);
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
  LayOut();
}

brushmark::MainLayout CBrushmark::ComputeLayout() const {
  brushmark::MainLayoutInput in;
  in.left = m_rect.left;
  in.top = m_rect.top;
  in.right = m_rect.right;
  in.bottom = m_rect.bottom;
  in.baseUnitY = m_baseUnitY;
  in.frameX = pocketpc::SystemMetric(SM_CXDLGFRAME);
  in.frameY = pocketpc::SystemMetric(SM_CYDLGFRAME);
  in.draw = m_settings.draw != 0;
  in.buttonDevice = m_buttonDevice;
  return brushmark::ComputeMainLayout(in);
}

void CBrushmark::LayOut() {
  if (!m_canvas || !m_status || !m_kanjiRow) return;  // before the children exist
  const brushmark::MainLayout layout = ComputeLayout();
  m_kanjiRow->SetMarkHeight(layout.markHeight);
  if (layout.movePicture && m_picture) MoveTo(m_picture->GetHwnd(), layout.picture);
  MoveTo(m_meaningRow->GetHwnd(), layout.meaning);
  MoveTo(m_readingRow->GetHwnd(), layout.reading);
  MoveTo(m_kanjiRow->GetHwnd(), layout.kanji);
  if (layout.kanjiAlign) m_kanjiRow->SetAlignment(layout.kanjiAlign);
  if (layout.canvasShown == brushmark::LayoutShow::Show) m_canvas->Show(TRUE);
  if (layout.canvasShown == brushmark::LayoutShow::Hide) m_canvas->Show(FALSE);
  else MoveTo(m_canvas->GetHwnd(), layout.canvas);
  MoveTo(m_status->GetHwnd(), layout.status);
  if (layout.hasButtons) {
    MoveTo(m_buttons[kShowButton], layout.show);
    MoveTo(m_buttons[kRestartButton], layout.restart);
    MoveTo(m_buttons[kRightButton], layout.right);
    MoveTo(m_buttons[kWrongButton], layout.wrong);
  }
}

// The keys come from the key-forwarding button, which holds the focus
// between actions. The session's key table answers them once a lesson is
// studied; without a deck no key is handled.
BOOL CBrushmark::OnKeyDown(WPARAM wParam, LPARAM) {
  return m_session->OnKeyDown(static_cast<int>(wParam), GetKeyState(VK_SHIFT) != 0) ? TRUE : FALSE;
}

void CBrushmark::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDM_OPEN_HANDED_OVER:
      TakeHandedOverPath();
      break;
    case IDM_OPEN_PENDING:
      OpenPendingLesson();
      break;
    case IDM_OPEN:
      OpenLessons();
      break;
    case IDM_RESTART:
    case IDC_RESTART_BUTTON:
      m_session->OnRestart();
      break;
    case IDM_OPTIONS:
      ShowOptions();
      break;
    case IDM_SHOW:
    case IDC_SHOW_BUTTON:
      m_session->OnShowAnswer();
      break;
    case IDM_RIGHT:
    case IDC_RIGHT_BUTTON:
      m_session->OnRight();
      break;
    case IDM_WRONG:
    case IDC_WRONG_BUTTON:
      m_session->OnWrong();
      break;
    case IDM_HELP:
    case IDHELP:
      OnHelp();
      break;
    case IDM_ABOUT:
      ShowAbout();
      break;
    case IDM_COPY_WRITTEN:
    case IDM_COPY_READING:
    case IDM_COPY_MEANING:
      CopyCardToClipboard(LOWORD(wParam));
      break;
    default:
      break;
  }
}

void CBrushmark::DeleteDeck() {
  if (m_session) m_session->Close();
  m_card = nullptr;
}

void CBrushmark::OnDestroy() {
  CBaseWindow::OnDestroy();
  DeleteDeck();
}

void CBrushmark::OnHelp() {
  const std::wstring name = LoadResString(IDS_HELP_FILE);
  std::wstring folder;
  if (brushmark::FindDataFolder(name, &folder) && pocketpc::StartHelpViewer(brushmark::JoinDataPath(folder, name)))
    return;
  brushmark::ZelMessageBox(nullptr, L"Help file is missing.", LoadResString(IDS_TITLE), 0);
}

void CBrushmark::TakeHandedOverPath() {
  m_pendingOpen = brushmark::ReadHandedOverPath(&m_pendingTooLong);
  if (!m_pendingOpen.empty() || m_pendingTooLong) PostMessageW(m_hwnd, WM_COMMAND, IDM_OPEN_PENDING, 0);
  // The learner started the program again to study this lesson: the
  // running copy comes to the front (the second copy allowed it); its
  // activation gives the keys back to the window that last had them.
  pocketpc::SetForegroundDeviceWindow(m_parent ? m_parent : m_hwnd);
}

void CBrushmark::OpenPendingLesson() {
  const std::wstring path = std::exchange(m_pendingOpen, std::wstring());
  if (std::exchange(m_pendingTooLong, false)) {
    brushmark::ZelMessageBox(m_hwnd, L"The lesson handed over has a path longer than 259 characters; it cannot be opened.",
                             LoadResString(IDS_TITLE), 0);
    return;
  }
  if (!path.empty()) OpenLesson(path);
}

void CBrushmark::ShowAbout() {
  brushmark::ShowAboutDialog(m_hwnd);
  if (m_keyForwarder) SetFocus(m_keyForwarder);
}

void CBrushmark::CopyCardToClipboard(UINT command) {
  if (!m_card) return;
  switch (command) {
    case IDM_COPY_WRITTEN:
      brushmark::CopyAnsiToClipboard(m_hwnd, brushmark::ShiftJisClipboardBytes(m_card->Written()));
      break;
    case IDM_COPY_READING:
      brushmark::CopyAnsiToClipboard(m_hwnd, brushmark::ShiftJisClipboardBytes(m_card->Reading()));
      break;
    case IDM_COPY_MEANING:
      if (m_meaningRow) brushmark::CopyUnicodeToClipboard(m_hwnd, m_meaningRow->GetText());
      break;
    default:
      break;
  }
}

int CBrushmark::ButtonIndex(HWND control) const {
  for (int i = 0; i < kButtonCount; ++i)
    if (control && m_buttons[i] == control) return i;
  return -1;
}

HBRUSH CBrushmark::OnCtlColorBtn(HDC dc, HWND control) {
  const int i = ButtonIndex(control);
  if (i < 0) return nullptr;
  SetTextColor(dc, RGB(255, 255, 255));
  return m_buttonBrushes[i].Get();
}

HBRUSH CBrushmark::OnCtlColorStatic(HDC, HWND) { return nullptr; }
HBRUSH CBrushmark::OnCtlColorEdit(HDC, HWND) { return nullptr; }

// The push buttons in their colours: the face in the brush the colour
// request gives, a raised edge (sunken while pressed), the caption in its
// text colour, greyed while the button is disabled.
BOOL CBrushmark::OnDrawItem(UINT, const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_BUTTON || ButtonIndex(item->hwndItem) < 0) return FALSE;
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  const int savedDc = SaveDC(dc);
  HBRUSH face = OnCtlColorBtn(dc, item->hwndItem);
  FillRect(dc, &r, face);
  DrawEdge(dc, &r, (item->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  wchar_t caption[64] = L"";
  GetWindowTextW(item->hwndItem, caption, 64);
  SetBkMode(dc, TRANSPARENT);
  if (item->itemState & ODS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, caption, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (item->itemState & ODS_FOCUS) {
    InflateRect(&r, -3, -3);
    DrawFocusRect(dc, &r);
  }
  RestoreDC(dc, savedDc);
  return TRUE;
}

HPEN CBrushmark::GetOrangePen() const { return m_feedback ? m_feedback->GetLivePen() : nullptr; }

WritingSummary CBrushmark::SummarizeWriting() const {
  return m_feedback ? m_feedback->SummarizeWriting() : WritingSummary();
}

void CBrushmark::SetCurrentCard(CLessonEntry* card) {
  m_card = card;
  if (m_feedback) m_feedback->SetCard(card);
}

void CBrushmark::UseStrokeSet(CharsetKind kind) {
  const StrokeKeySpace space = StrokeKeySpaceFor(kind);
  const StrokeFileNames files = brushmark::LoadStrokeFileNames(space);
  for (ComboJpnDisplay* row : {m_readingRow.get(), m_kanjiRow.get()}) {
    if (row) row->SetStrokeFileNames(files);
  }
  if (m_feedback) {
    const brushmark::JudgeFileNames judge = brushmark::LoadJudgeFileNames(space);
    m_feedback->UseFiles(judge.feedbackIndex, judge.feedbackData, judge.largeIndex, judge.largeData);
  }
}

void CBrushmark::PrepareFeedback() {
  m_feedback->SetFeedback(m_settings.feedback != 0);
  m_feedback->SetStrict(m_settings.strict != 0);
  m_feedback->SetCard(m_card);
}

void CBrushmark::OnStrokePoint(CStrokeNotifier* source, unsigned keys, int x, int y) {
  if (!m_feedback) return;
  PrepareFeedback();
  m_feedback->OnStrokePoint(source, keys, x, y);
}

void CBrushmark::OnStrokeEnd(CStrokeNotifier* source, unsigned keys, int x, int y) {
  if (!m_feedback) return;
  PrepareFeedback();
  m_feedback->OnStrokeEnd(source, keys, x, y);
}

void CBrushmark::SwitchMenuBar(HWND bar) {
  const HWND previous = std::exchange(m_shownBar, bar);
  ShowWindow(bar, SW_SHOW);
  if (previous != bar) ShowWindow(previous, SW_HIDE);
}
