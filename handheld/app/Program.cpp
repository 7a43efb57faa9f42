/*
 * Keeps the module instance, the frame window and the main object in file-scope variables, set
 * through setters and read through getters, with the instance falling back to the running module.
 * `LoadResString` copies strings out of that module's string table.
 */
#include "handheld/app/Program.h"

namespace brushmark {

namespace {
HINSTANCE g_instance = nullptr;
HWND g_frame = nullptr;
CBrushmark* g_main = nullptr;
}  // namespace

HINSTANCE ProgramInstance() { return g_instance ? g_instance : GetModuleHandleW(nullptr); }
void SetProgramInstance(HINSTANCE instance) { g_instance = instance; }

HWND FrameWindow() { return g_frame; }
void SetFrameWindow(HWND frame) { g_frame = frame; }

CBrushmark* MainObject() { return g_main; }
void SetMainObject(CBrushmark* main) { g_main = main; }

std::wstring LoadResString(UINT id, size_t maxChars) {
  const wchar_t* text = nullptr;
  // With a zero buffer size LoadStringW hands out a pointer into the resource.
  int length = LoadStringW(ProgramInstance(), id, reinterpret_cast<wchar_t*>(&text), 0);
  if (length <= 0 || !text) return std::wstring();
  size_t n = static_cast<size_t>(length);
  // A `maxChars` of 0 means no limit; with 350, a 400-character string keeps 349 characters.
  if (maxChars > 0 && n > maxChars - 1) n = maxChars - 1;
  return std::wstring(text, n);
}

}  // namespace brushmark
