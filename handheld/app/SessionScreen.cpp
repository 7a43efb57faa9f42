/*
 * Carries out the study session's requests on the study screen's windows. Most calls first check
 * that the window they touch was handed over through Attach, since any member may be null, and
 * then fill, show, hide or repaint it. State that outlives a call goes to the owner rather than
 * being kept here: the soft-key bar that is up, the current card, the stroke set and the judged
 * writing. Each message box is followed by FocusKeyButton, so the keys go back to the forwarder.
 */
#include "handheld/app/SessionScreen.h"

#include <vector>

#include "handheld/app/Program.h"
#include "handheld/app/StatusArea.h"
#include "handheld/app/ZelMessageBox.h"
#include "handheld/ink/BMPTextWindow.h"
#include "handheld/ink/ClearableDrawArea.h"
#include "handheld/ink/PictureLayout.h"
#include "handheld/res/resource.h"
#include "handheld/text/ComboEditDisplay.h"
#include "handheld/text/ComboJpnDisplay.h"
#include "handheld/text/FontSet.h"

using brushmark::LoadResString;

namespace {

// The colour of the text drawn over the result picture.
constexpr COLORREF kScoreColour = RGB(192, 0, 0);

// A hidden button is also disabled, so its enabled state always follows its visibility; a null
// handle (a window that was never created) is skipped.
void ShowButton(HWND button, bool shown) {
  if (!button) return;
  EnableWindow(button, shown);
  ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

void CSessionScreen::DeckOpened(CharsetKind kind, const std::wstring& title) {
  // Without a font for the lesson the program cannot show it; the font set
  // has said so, and the program ends.
  if (!LoadFonts(kind)) {
    // PostQuitMessage(0) ends the message loop with exit code 0; nothing else on the screen is
    // changed before the return.
    PostQuitMessage(0);
    return;
  }
  // The owner switches its stroke set only after the fonts loaded, so a lesson that cannot be
  // shown changes nothing.
  owner_.UseStrokeSet(kind);
  if (windows_.status) windows_.status->SetStatusText(L"");
  // The caption is the resource prefix, " - " and the title, so a title of "b" gives "<prefix> -
  // b".
  SetWindowTextW(windows_.frame, (LoadResString(IDS_CAPTION_PREFIX) + L" - " + title).c_str());
  // Restart becomes usable once any lesson has opened; it is never greyed again here.
  if (windows_.startMenu) EnableMenuItem(windows_.startMenu, IDM_RESTART, MF_BYCOMMAND | MF_ENABLED);
  if (windows_.canvas) {
    // A null text empties the canvas of the previous lesson's content before it is redrawn.
    windows_.canvas->GetDrawArea()->SetText(nullptr);
    windows_.canvas->Redraw();
  }
}

bool CSessionScreen::LoadFonts(CharsetKind kind) {
  // False when no font set was handed over or when it could not load the fonts of `kind` for the
  // study screen; the rows then keep their old fonts.
  if (!windows_.fonts || !windows_.fonts->LoadFontSet(kind, windows_.main)) return false;
  // The meaning row's full text and the reading in the small font, the
  // written form in the large one.
  if (windows_.meaningRow) windows_.meaningRow->SetFont(windows_.fonts->SmallFont());
  if (windows_.readingRow) windows_.readingRow->SetFont(windows_.fonts->SmallFont());
  if (windows_.kanjiRow) windows_.kanjiRow->SetFont(windows_.fonts->LargeFont());
  return true;
}

void CSessionScreen::OpenFailed(const std::wstring& path) {
  // Only the first "%s" is replaced; a format such as "Cannot read %s." with path "\a.kf" gives
  // "Cannot read \a.kf.", and a format without "%s" gets the path appended after a space.
  const std::wstring format = LoadResString(IDS_LESSON_UNREADABLE);
  const size_t at = format.find(L"%s");
  const std::wstring text =
      at == std::wstring::npos ? format + L" " + path : format.substr(0, at) + path + format.substr(at + 2);
  brushmark::ZelMessageBox(windows_.main, text, LoadResString(IDS_ERROR_CAPTION), 0);
  FocusKeyButton();
}

// While the program ends the main window is already hidden or gone: the
// message then stands alone.
HWND CSessionScreen::OwnerForMessages() const {
  return IsWindowVisible(windows_.main) ? windows_.main : nullptr;
}

// The learner hears of answers that did not reach the card, once per
// failed save, and chooses to try again or to keep studying with them held.
bool CSessionScreen::SaveFailed(const std::vector<std::wstring>& paths) {
  std::wstring names;
  // Each path goes on its own line under the sentence, one box listing every path that failed.
  for (const std::wstring& path : paths) names += L"\n" + path;
  const std::wstring text = L"The answers of this session could not be saved to:" + names +
                            L"\n\nRetry saves them again; Cancel keeps them in the open lesson.";
  const int answer = brushmark::ZelMessageBox(OwnerForMessages(), text, LoadResString(IDS_ERROR_CAPTION), MB_RETRYCANCEL);
  FocusKeyButton();
  return answer == IDM_RETRY;
}

HandwritingVerdict CSessionScreen::VerdictOf(const WritingSummary& summary) {
  // The checks run in order of precedence: unjudged writing first, then any red stroke, then
  // missing strokes. With both anyRed and missingStrokes set the verdict is kSomeRed; a summary
  // with none of the three is kAllBlack only when allBlack is set.
  if (!summary.judged) return HandwritingVerdict::kNotJudged;
  if (summary.anyRed) return HandwritingVerdict::kSomeRed;
  if (summary.missingStrokes) return HandwritingVerdict::kTooFewStrokes;
  return summary.allBlack ? HandwritingVerdict::kAllBlack : HandwritingVerdict::kSomeUnsure;
}

HandwritingVerdict CSessionScreen::HandwritingGrade() { return VerdictOf(owner_.SummarizeWriting()); }

void CSessionScreen::SetSpacedStatus(const std::wstring& text) {
  if (!windows_.status) return;
  windows_.status->SetStatusText(text.c_str());
  // Invalidated so the new text is painted even when SetStatusText does not repaint by itself.
  InvalidateRect(windows_.status->GetHwnd(), nullptr, TRUE);
}

// Said once per damaged file; the lesson goes on with a fresh schedule.
void CSessionScreen::SpacedStateReset(const std::wstring& path, const std::wstring& aside,
                                      const std::wstring& reason) {
  std::wstring text = L"The study schedule " + path + L" could not be used (" + reason + L").";
  // An empty `aside` means the damaged file was not moved; otherwise the sentence names where it
  // was kept.
  text += aside.empty() ? L" It was left as it is." : L" It was kept as " + aside + L".";
  text += L"\n\nThe lesson's schedule starts afresh.";
  brushmark::ZelMessageBox(OwnerForMessages(), text, LoadResString(IDS_ERROR_CAPTION), 0);
  FocusKeyButton();
}

// The card rows: the written form and the reading with their stroke flags,
// the meaning as text.
void CSessionScreen::FillRows(const CLessonEntry& card) {
  if (windows_.kanjiRow) {
    // The written form's flags are copied into a vector for this row, while the reading row takes
    // its flags as they are.
    windows_.kanjiRow->SetTextAndFlags(
        GlyphRow(card.Written().begin(), card.Written().end()),
        std::vector<StrokeDataFlags>(card.WrittenFlags().begin(), card.WrittenFlags().end()));
  }
  if (windows_.readingRow) {
    windows_.readingRow->SetTextAndFlags(GlyphRow(card.Reading().begin(), card.Reading().end()), card.ReadingFlags());
  }
  if (windows_.meaningRow) windows_.meaningRow->SetText(card.Meaning().c_str());
}

void CSessionScreen::SetRowsShown(bool meaning, bool reading, bool kanji) {
  if (windows_.meaningRow) windows_.meaningRow->SetShown(meaning ? TRUE : FALSE);
  if (windows_.readingRow) windows_.readingRow->SetShown(reading ? TRUE : FALSE);
  if (windows_.kanjiRow) windows_.kanjiRow->SetShown(kanji ? TRUE : FALSE);
}

void CSessionScreen::RedrawRows() {
  // Only the reading and written-form rows are redrawn, with their child windows and background
  // erased.
  for (ComboJpnDisplay* row : {windows_.readingRow, windows_.kanjiRow}) {
    if (row && row->GetHwnd()) RedrawWindow(row->GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

bool CSessionScreen::TakeRowFocus(SessionRow row, bool forward) {
  switch (row) {
    case SessionRow::kMeaning: return windows_.meaningRow && windows_.meaningRow->TakeFocus();
    case SessionRow::kReading: return windows_.readingRow && windows_.readingRow->TakeFocus(forward ? TRUE : FALSE);
    // The default branch serves kSessionRow::kKanji and any other value. Each branch gives false
    // when its row window was never handed over.
    default: return windows_.kanjiRow && windows_.kanjiRow->TakeFocus(forward ? TRUE : FALSE);
  }
}

void CSessionScreen::ShowKeys(SessionKeys keys) {
  // Button devices show only the push buttons of the requested state, with Right and Wrong always
  // together, and use no bar. Soft-key devices ask the owner to put up one of the three bars.
  if (windows_.buttonDevice) {
    ShowButton(windows_.showButton, keys == SessionKeys::kShow);
    ShowButton(windows_.rightButton, keys == SessionKeys::kRightWrong);
    ShowButton(windows_.wrongButton, keys == SessionKeys::kRightWrong);
    ShowButton(windows_.restartButton, keys == SessionKeys::kRestart);
    return;
  }
  switch (keys) {
    case SessionKeys::kShow: owner_.SwitchMenuBar(windows_.showBar); break;
    case SessionKeys::kRightWrong: owner_.SwitchMenuBar(windows_.answerBar); break;
    case SessionKeys::kRestart: owner_.SwitchMenuBar(windows_.doneBar); break;
  }
}

void CSessionScreen::ClearCanvas() {
  if (windows_.canvas) windows_.canvas->GetDrawArea()->Clear();
}

void CSessionScreen::ShowResultPicture(const std::wstring& text, int picture) {
  CBMPTextWindow* window = windows_.picture;
  if (!window) return;
  // The picture number is narrowed to a WORD resource id.
  window->SetBitmap(static_cast<WORD>(picture));
  window->SetTextColor(kScoreColour);
  window->SetText(text.c_str(), 0.5f, 0.025f, kAnchorCenterX);
  // Raised before the invalidation, so the repaint happens with the picture already on top.
  RaisePicture();
  InvalidateRect(window->GetHwnd(), nullptr, TRUE);
}

void CSessionScreen::RaisePicture() {
  // Callers must have checked that the picture window exists, as ShowResultPicture does. Each
  // SetWindowPos with HWND_TOP puts a window above the ones before it, so the picture goes first
  // and the status line and buttons then land above it.
  SetWindowPos(windows_.picture->GetHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  const HWND above[] = {windows_.status ? windows_.status->GetHwnd() : nullptr, windows_.showButton,
                        windows_.restartButton, windows_.rightButton, windows_.wrongButton};
  for (HWND hwnd : above)
    if (hwnd) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CSessionScreen::HidePicture() {
  if (windows_.picture) ShowWindow(windows_.picture->GetHwnd(), SW_HIDE);
}

void CSessionScreen::SetProgress(int right, int wrong, int total) {
  if (windows_.status) windows_.status->SetProgress(right, wrong, total);
}

void CSessionScreen::RedrawCard(CLessonEntry* card) {
  // The owner's current card is set first, so the rows and the stroke feedback read the new card
  // when they paint.
  owner_.SetCurrentCard(card);
  // Everything that changed is marked for painting and painted in one pass,
  // so a new card costs one paint of each window.
  RedrawRows();
  if (windows_.canvas) InvalidateRect(windows_.canvas->GetDrawArea()->GetHwnd(), nullptr, TRUE);
  if (windows_.status) InvalidateRect(windows_.status->GetHwnd(), nullptr, TRUE);
  // RDW_UPDATENOW paints every region invalidated above at once, in one pass over the main window
  // and its children.
  RedrawWindow(windows_.main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CSessionScreen::FocusKeyButton() {
  // Without a forwarder the focus stays where it is.
  if (windows_.keyForwarder) SetFocus(windows_.keyForwarder);
}
