#include "platform/pocketpc/HelpViewer.h"

#include <algorithm>
#include <cwctype>

#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "platform/pocketpc/DeviceScreen.h"

namespace pocketpc {

namespace {

constexpr wchar_t kViewerClass[] = L"PocketPCHelpViewer";
constexpr int64_t kLargestHelpFile = 4 << 20;

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
  fileio::CoreFile file;
  if (!file.OpenRead(path)) return false;
  int64_t size = file.Size();
  if (size < 0 || size > kLargestHelpFile) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return false;
  }
  bytes->resize(static_cast<size_t>(size));
  return file.Read(bytes->data(), bytes->size()) == bytes->size();
}

std::wstring TagName(const std::wstring& tag) {
  std::wstring name;
  for (wchar_t c : tag) {
    if (c == L'/' && name.empty()) continue;
    if (!iswalnum(c)) break;
    name.push_back(static_cast<wchar_t>(towlower(c)));
  }
  return name;
}

bool BreaksLine(const std::wstring& name) {
  static const wchar_t* const kBreaking[] = {L"br", L"p", L"li", L"div", L"tr", L"h1", L"h2", L"h3", L"h4",
                                            L"h5", L"h6", L"title"};
  return std::any_of(std::begin(kBreaking), std::end(kBreaking), [&](const wchar_t* b) { return name == b; });
}

void AppendEntity(const std::wstring& entity, std::wstring* out) {
  static const struct {
    const wchar_t* name;
    wchar_t c;
  } kEntities[] = {{L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"nbsp", L' '}, {L"apos", L'\''}};
  for (const auto& e : kEntities) {
    if (entity == e.name) {
      out->push_back(e.c);
      return;
    }
  }
  *out += L"&" + entity + L";";
}

void AppendLineBreak(std::wstring* out) {
  while (!out->empty() && out->back() == L' ') out->pop_back();
  if (!out->empty() && out->back() != L'\n') *out += L"\r\n";
}

// Text outside tags with its runs of white space as one space.
void AppendText(wchar_t c, std::wstring* out) {
  if (iswspace(c)) {
    if (!out->empty() && out->back() != L' ' && out->back() != L'\n') out->push_back(L' ');
    return;
  }
  out->push_back(c);
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      MoveWindow(GetWindow(hwnd, GW_CHILD), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(GetWindow(hwnd, GW_CHILD));
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The viewer this program opened before, if the learner has not closed it.
HWND FindOpenViewer() {
  for (HWND w = FindWindowExW(nullptr, nullptr, kViewerClass, nullptr); w;
       w = FindWindowExW(nullptr, w, kViewerClass, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == GetCurrentProcessId()) return w;
  }
  return nullptr;
}

// The open viewer shows `text` (kept as it is when unchanged, so that its
// place in the text stays) and comes to the front.
void BringToFront(HWND viewer, const std::wstring& text) {
  HWND edit = GetWindow(viewer, GW_CHILD);
  const int length = GetWindowTextLengthW(edit);
  std::wstring shown(static_cast<size_t>(length) + 1, L'\0');
  shown.resize(static_cast<size_t>(GetWindowTextW(edit, shown.data(), length + 1)));
  if (shown != text) SetWindowTextW(edit, text.c_str());
  if (IsIconic(viewer)) ShowWindow(viewer, SW_RESTORE);
  ShowWindow(viewer, SW_SHOW);
  SetForegroundWindow(viewer);
  SetActiveWindow(viewer);
}

}  // namespace

std::wstring HelpText(const std::string& utf8) {
  const std::wstring source = fileio::Utf8ToWide(utf8);
  if (source.find(L'<') == std::wstring::npos) return source;
  std::wstring out;
  for (size_t i = 0; i < source.size(); ++i) {
    wchar_t c = source[i];
    if (c == L'<') {
      size_t end = source.find(L'>', i);
      if (end == std::wstring::npos) break;
      if (BreaksLine(TagName(source.substr(i + 1, end - i - 1)))) AppendLineBreak(&out);
      i = end;
    } else if (c == L'&') {
      size_t end = source.find(L';', i);
      if (end == std::wstring::npos || end - i > 8) {
        out.push_back(c);
        continue;
      }
      AppendEntity(source.substr(i + 1, end - i - 1), &out);
      i = end;
    } else {
      AppendText(c, &out);
    }
  }
  while (!out.empty() && iswspace(out.back())) out.pop_back();
  return out;
}

bool StartHelpViewer(const std::wstring& commandLine) {
  std::string bytes;
  if (!ReadWholeFile(commandLine, &bytes)) return false;
  // One viewer at a time, as on the device: another Help command brings it back.
  if (HWND open = FindOpenViewer()) {
    BringToFront(open, HelpText(bytes));
    return true;
  }
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = ViewerProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kViewerClass;
  RegisterClassW(&wc);  // already registered after the first viewer
  RECT area = GetWorkArea();
  HWND viewer = CreateWindowExW(0, kViewerClass, L"Help", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                area.left, area.top, area.right - area.left, area.bottom - area.top,
                                GetScreenHost(), nullptr, instance, nullptr);
  if (!viewer) return false;
  HWND text = CreateWindowExW(0, L"EDIT", HelpText(bytes).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0,
                              0, 0, 0, viewer, nullptr, instance, nullptr);
  SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  RECT client{};
  GetClientRect(viewer, &client);
  MoveWindow(text, 0, 0, client.right, client.bottom, FALSE);
  ShowWindow(viewer, SW_SHOW);
  return true;
}

}  // namespace pocketpc
