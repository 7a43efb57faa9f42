/*
 * Picks the two font files of a lesson character set from the program's strings, opens them
 * through FindFont and keeps them as the loaded set. LoadFontSet is the only path that changes the
 * set. A missing font shares the other font's object, and failure goes to the error report.
 */
#include "handheld/text/FontSet.h"

#include "handheld/app/Program.h"
#include "handheld/app/ZelMessageBox.h"
#include "handheld/res/resource.h"
#include "handheld/text/HbfFont.h"

namespace {

// The default error report: the program's message box with no extra flags.
void ShowProgramError(HWND owner, const std::wstring& text, const std::wstring& caption) {
  brushmark::ZelMessageBox(owner, text, caption, 0);
}

}  // namespace

// An empty report is replaced with ShowProgramError, so report_ can always be called.
CFontSet::CFontSet(std::optional<std::vector<std::wstring>> folders, ErrorReport report)
    : folders_(std::move(folders)), report_(report ? std::move(report) : ErrorReport(ShowProgramError)) {}

CFontSet::~CFontSet() = default;

// The file names are strings of the program, like every data file name.
UINT CFontSet::LargeFontString(CharsetKind kind) {
  // Only Big5, GB and EUC-KR have their own file; every other kind, the Japanese ones included,
  // gets the kanji24 string.
  switch (kind) {
    case CHARSET_BIG5: return IDS_FONT_BIG5;
    case CHARSET_GB: return IDS_FONT_GB;
    case CHARSET_EUCKR: return IDS_FONT_KSC;
    default: return IDS_FONT_KANJI24;
  }
}

UINT CFontSet::SmallFontString(CharsetKind kind) {
  switch (kind) {
    case CHARSET_BIG5:
    case CHARSET_GB:
    // These kinds use one file for both rows, so LoadFontSet sees equal names and opens it once.
    case CHARSET_EUCKR: return LargeFontString(kind);
    default: return IDS_FONT_JIS16;
  }
}

std::wstring CFontSet::LargeFontFile(CharsetKind kind) { return brushmark::LoadResString(LargeFontString(kind)); }

std::wstring CFontSet::SmallFontFile(CharsetKind kind) { return brushmark::LoadResString(SmallFontString(kind)); }

std::shared_ptr<CGlyphFont> CFontSet::Find(const std::wstring& fileName) const {
  // The font from FindFont becomes shared so that large_ and small_ can hold one object; a font
  // that is not found stays null.
  std::unique_ptr<CHBFFont> font = folders_ ? FindFont(fileName, *folders_) : FindFont(fileName);
  return std::shared_ptr<CGlyphFont>(std::move(font));
}

bool CFontSet::LoadFontSet(CharsetKind kind, HWND owner) {
  // Loading the kind already loaded searches nothing and keeps the same objects.
  if (kind == kind_) return true;
  const std::wstring largeFile = LargeFontFile(kind), smallFile = SmallFontFile(kind);
  std::shared_ptr<CGlyphFont> large = Find(largeFile);
  // A kind with one font file for both rows opens it once.
  std::shared_ptr<CGlyphFont> small = smallFile == largeFile ? large : Find(smallFile);
  if (!large) large = small;
  if (!small) small = large;
  // Both are null only when both files are missing. large_, small_ and kind_ are left as they
  // were.
  if (!large) {
    report_(owner, brushmark::LoadResString(IDS_NO_FONT_FILE), brushmark::LoadResString(IDS_ERROR_CAPTION));
    return false;
  }
  large->SetBackgroundMode(TRANSPARENT);
  small->SetBackgroundMode(TRANSPARENT);
  large_ = std::move(large);
  small_ = std::move(small);
  kind_ = kind;
  return true;
}

CGlyphFont* CFontSet::ReadingFont(int clientHeight) const {
  if (!large_) return nullptr;
  // Six is the 3-pixel margin above and below: with a 24-pixel large font, 31 gives the large font
  // and 30 the small one.
  return clientHeight > large_->GetHeight() + 6 ? large_.get() : small_.get();
}
