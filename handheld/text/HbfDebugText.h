#pragma once
// Where the HBF reader's diagnostics go. The texts are fixed lines for a
// developer watching the platform's debug output; nothing in the program reads
// them. Tests and bmtool swap in their own sink to see them.

#include <functional>
#include <string>
#include <vector>

using HbfTextSink = std::function<void(const std::string& text)>;

// Formats one debug text (printf style) and hands it to the current sink.
void HbfDebugText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The one message the reader shows the user ("out of memory" while opening).
void HbfUserMessage(const std::string& title, const std::string& text);

// Replace the sink; an empty function restores the platform's default (the
// debug output on Windows, nothing elsewhere). Returns the previous sink.
HbfTextSink SetHbfDebugSink(HbfTextSink sink);
HbfTextSink SetHbfMessageSink(HbfTextSink sink);

// Routes the debug texts into a list for as long as it lives.
class ScopedHbfDebugCapture {
 public:
  ScopedHbfDebugCapture();
  ~ScopedHbfDebugCapture();
  ScopedHbfDebugCapture(const ScopedHbfDebugCapture&) = delete;
  ScopedHbfDebugCapture& operator=(const ScopedHbfDebugCapture&) = delete;

  const std::vector<std::string>& Texts() const { return texts_; }
  // The most recent text, or "" when none was written.
  std::string Last() const { return texts_.empty() ? std::string() : texts_.back(); }
  void Clear() { texts_.clear(); }

 private:
  std::vector<std::string> texts_;
  HbfTextSink previous_;
};
