/*
 * Keeps two replaceable text sinks, one for printf-style debug texts and one for user messages,
 * each in a function-local static. Setting an empty sink installs the platform default. A silent
 * flag lets HbfDebugText skip formatting while the default sink would drop the text.
 * ScopedHbfDebugCapture swaps in a collecting sink and puts the previous one back when it ends.
 */
#include "handheld/text/HbfDebugText.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "platform/fileio/WideText.h"

#ifdef _WIN32
// The two platform calls the sink needs, declared here so that the core stays
// free of <windows.h>.
extern "C" __declspec(dllimport) void __stdcall OutputDebugStringA(const char* text);
extern "C" __declspec(dllimport) int __stdcall MessageBoxW(void* owner, const wchar_t* text,
                                                           const wchar_t* caption, unsigned type);
#endif

namespace {

void DefaultDebugSink(const std::string& text) {
#ifdef _WIN32
  OutputDebugStringA(text.c_str());
#else
  (void)text;
#endif
}

void DefaultMessageSink(const std::string& titleAndText) {
#ifdef _WIN32
  const size_t split = titleAndText.find('\n');
  std::wstring title = fileio::Utf8ToWide(titleAndText.substr(0, split));
  // Without a newline, the whole string is the title and the text is empty.
  std::wstring text = split == std::string::npos ? std::wstring() : fileio::Utf8ToWide(titleAndText.substr(split + 1));
  MessageBoxW(nullptr, text.c_str(), title.c_str(), 0x30 /* MB_ICONWARNING */);
#else
  std::fprintf(stderr, "%s\n", titleAndText.c_str());
#endif
}

HbfTextSink& DebugSink() {
  static HbfTextSink sink = DefaultDebugSink;
  return sink;
}

// True while the sink is the default one of a platform without debug
// output: the text would be formatted only to be dropped.
#ifdef _WIN32
constexpr bool kDefaultDebugSinkSilent = false;
#else
constexpr bool kDefaultDebugSinkSilent = true;
#endif
bool& DebugSinkSilent() {
  static bool silent = kDefaultDebugSinkSilent;
  return silent;
}

HbfTextSink& MessageSink() {
  static HbfTextSink sink = DefaultMessageSink;
  return sink;
}

HbfTextSink Swap(HbfTextSink& slot, HbfTextSink sink, void (*fallback)(const std::string&)) {
  HbfTextSink previous = std::move(slot);
  // The slot is never left empty, so callers invoke it without a check.
  slot = sink ? std::move(sink) : HbfTextSink(fallback);
  return previous;
}

}  // namespace

void HbfDebugText(const char* format, ...) {
  if (DebugSinkSilent()) return;
  char buffer[1024];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return;
  // vsnprintf returns the untruncated length, so a longer text is cut to the 1023 characters the
  // buffer holds.
  DebugSink()(std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1));
}

// The message sink gets the title and the text on two lines.
void HbfUserMessage(const std::string& title, const std::string& text) { MessageSink()(title + "\n" + text); }

HbfTextSink SetHbfDebugSink(HbfTextSink sink) {
  using Plain = void (*)(const std::string&);
  const Plain* plain = sink.target<Plain>();
  // Only an empty sink or the plain default function pointer counts as silent. The same function
  // wrapped in a lambda keeps formatting on.
  DebugSinkSilent() = kDefaultDebugSinkSilent && (!sink || (plain && *plain == DefaultDebugSink));
  return Swap(DebugSink(), std::move(sink), DefaultDebugSink);
}

HbfTextSink SetHbfMessageSink(HbfTextSink sink) { return Swap(MessageSink(), std::move(sink), DefaultMessageSink); }

// texts_ is declared before previous_, so it exists before the collecting sink is installed.
// Nested captures must end in reverse order to restore the right sink.
ScopedHbfDebugCapture::ScopedHbfDebugCapture()
    : previous_(SetHbfDebugSink([this](const std::string& text) { texts_.push_back(text); })) {}

ScopedHbfDebugCapture::~ScopedHbfDebugCapture() { SetHbfDebugSink(std::move(previous_)); }
