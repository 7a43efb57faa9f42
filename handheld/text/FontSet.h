#pragma once
// CFontSet: the large and the small font of the lesson character set that
// is open. A set is loaded when a lesson of another kind opens; a font that
// is missing is stood in for by the other one, and a set with neither font
// is reported to the learner and refused.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "handheld/text/CharDecoder.h"
#include "handheld/text/GlyphFont.h"

class CFontSet {
 public:
  // Shows the "no font" error; the program's message box unless replaced.
  using ErrorReport = std::function<void(HWND owner, const std::wstring& text, const std::wstring& caption)>;

  // Fonts are searched in `folders`, or in the program's data folder list
  // when none are given.
  explicit CFontSet(std::optional<std::vector<std::wstring>> folders = std::nullopt, ErrorReport report = {});
  ~CFontSet();
  CFontSet(const CFontSet&) = delete;
  CFontSet& operator=(const CFontSet&) = delete;

  // Loads the fonts of `kind` unless they are loaded already. When neither
  // is found the error is shown, the loaded set stays and the result is
  // false: the caller ends the program.
  bool LoadFontSet(CharsetKind kind, HWND owner);

  // The kind whose fonts are loaded; CHARSET_NONE before the first load.
  CharsetKind Kind() const { return kind_; }
  CGlyphFont* LargeFont() const { return large_.get(); }
  CGlyphFont* SmallFont() const { return small_.get(); }
  // The reading row's font: the large one when a row of `clientHeight`
  // holds it with its 3-pixel margins, else the small one.
  CGlyphFont* ReadingFont(int clientHeight) const;

  // The font files of a kind, large first, from the program's strings.
  static std::wstring LargeFontFile(CharsetKind kind);
  static std::wstring SmallFontFile(CharsetKind kind);

 private:
  static UINT LargeFontString(CharsetKind kind);
  static UINT SmallFontString(CharsetKind kind);
  std::shared_ptr<CGlyphFont> Find(const std::wstring& fileName) const;

  std::optional<std::vector<std::wstring>> folders_;
  ErrorReport report_;
  CharsetKind kind_ = CHARSET_NONE;
  // One object may serve as both; it goes when neither holds it.
  std::shared_ptr<CGlyphFont> large_;
  std::shared_ptr<CGlyphFont> small_;
};
