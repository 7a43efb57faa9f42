/*
 * Runs one soak. Run takes reference snapshots of the program's folder and of any lesson-set
 * folder, then starts the program. For each event it notes the event, restarts a program that has
 * ended, records whether a save is asked, applies the event as real input, and waits in AfterEvent
 * until the program has handled every input. Every batch of events it checks that the program
 * answers and counts its GDI and USER objects. At each rest, with the program closed, CheckAtRest
 * compares the files with the references. Failures are counted and printed with the recent events
 * and a replay line, and the count is Run's result.
 */
#include "tools/soak/SoakRun.h"

#include <dlgs.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "handheld/app/SpacedStateFile.h"
#include "handheld/app/StateFile.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/wintest/ProcessObjects.h"
#include "tools/soak/StateFileCheck.h"

namespace {

// The longest wait for the program to close, and for a second copy to end.
constexpr DWORD kCloseMs = 20000;
// How many recent event lines Fail prints.
constexpr size_t kRecentEvents = 16;

// event.a picks one of these 23 keys; example: 0.5 gives index 11, VK_END.
const UINT kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_ESCAPE, VK_TAB, VK_SPACE, VK_BACK,
                      VK_DELETE, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_F1, VK_F2, 'A', 'K', 'S', 'Y', 'N', '1', '7'};

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = L"";
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::wstring TextOf(HWND hwnd) {
  wchar_t text[512] = L"";
  DWORD_PTR n = 0;
  // The timeout keeps a hung program from stalling the driver; on timeout the text stays empty.
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 1000, &n);
  return text;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  // EnumChildWindows visits all descendants, not only direct children; a lambda without captures
  // converts to the callback type.
  EnumChildWindows(
      parent,
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// The file-name box of a common file dialog (a combo box in the Explorer
// style, an edit in the old one), or null for any other dialog.
HWND FileNameBox(HWND dialog) {
  // cmb13 and edt1 are the file-name control ids of the common file dialogs; the first one present
  // decides.
  for (int id : {cmb13, edt1}) {
    HWND box = GetDlgItem(dialog, id);
    if (!box) continue;
    if (ClassOf(box) == L"ComboBox") {
      // Text set on the combo's own edit shows as typed; a combo box without an edit is used
      // itself.
      if (HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr)) return edit;
    }
    return box;
  }
  return nullptr;
}

// A dialog's caption, else the first text in it.
std::wstring DialogName(HWND dialog) {
  std::wstring name = TextOf(dialog);
  for (HWND child : Children(dialog)) {
    if (ClassOf(child) != L"Static") continue;
    // Only the first non-empty static text is added, cut to 60 characters: a caption "Confirm"
    // with the text "Replace it?" gives "Confirm: Replace it?".
    const std::wstring text = TextOf(child).substr(0, 60);
    if (text.empty()) continue;
    name += (name.empty() ? L"" : L": ") + text;
    break;
  }
  // Line breaks become spaces so each event stays on one log line.
  for (wchar_t& c : name)
    if (c == L'\r' || c == L'\n') c = L' ';
  return name;
}

// Whether the dialog shows one of the texts of the program's way to a save.
bool MentionsSaving(HWND dialog, const std::vector<std::wstring>& savingTexts) {
  // With no texts, no message is sent to the dialog's windows.
  if (savingTexts.empty()) return false;
  std::wstring text = TextOf(dialog);
  // The caption and every descendant's text are searched together, so a saving text in any control
  // counts.
  for (HWND child : Children(dialog)) text += L"\n" + TextOf(child);
  return std::any_of(savingTexts.begin(), savingTexts.end(),
                     [&](const std::wstring& saving) { return text.find(saving) != std::wstring::npos; });
}

std::vector<HWND> PushButtons(HWND dialog) {
  std::vector<HWND> buttons;
  for (HWND child : Children(dialog)) {
    if (ClassOf(child) != L"Button" || !IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
    // Check boxes, radio buttons and group boxes share the Button class; the style's type bits
    // keep only push buttons.
    const LONG style = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
    if (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON) buttons.push_back(child);
  }
  return buttons;
}

POINT Centre(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT At(const RECT& area, double x, double y) {
  // Subtracting 1 keeps the point inside the area; example: a width of 240 and x 0.5 give left +
  // 119.
  return POINT{area.left + static_cast<LONG>(x * (area.right - area.left - 1)),
               area.top + static_cast<LONG>(y * (area.bottom - area.top - 1))};
}

bool InMenu(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // False when the thread's state cannot be read, so a program that is gone counts as not in a
  // menu.
  return GetGUIThreadInfo(thread, &info) && (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE));
}

std::string Describe(const SoakEvent& e) {
  char text[160];
  std::snprintf(text, sizeof text, "%s (%.3f %.3f %.3f %.3f)", SoakEventName(e.kind), e.a, e.b, e.c, e.d);
  return text;
}

}  // namespace

SoakRun::SoakRun(SoakProfile profile, SoakLimits limits)
    : profile_(std::move(profile)), limits_(limits), program_(profile_.exe, profile_.workingFolder, profile_.mainControl), input_(program_) {}

void SoakRun::Fail(const std::string& what) {
  // Every failure is counted, and Run returns the count.
  ++failures_;
  std::printf("soak: %s seed %u: FAILED at event %llu: %s\n", profile_.name.c_str(), limits_.seed,
              static_cast<unsigned long long>(eventNumber_), what.c_str());
  // The course of the run in the log shows where the failure fell.
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  std::printf("  the last events:\n");
  for (const std::string& line : recent_) std::printf("    %s\n", line.c_str());
  // eventNumber_ counts events from 1, so a replay with --events set to it stops right after the
  // failing event.
  std::printf("  replay: scripts/soak --seed %u --events %llu %s\n", limits_.seed,
              static_cast<unsigned long long>(eventNumber_), profile_.name.c_str());
  std::fflush(stdout);
}

void SoakRun::Note(const SoakEvent& event) {
  // The event is noted before it is applied, so the dialog named is the one the event meets.
  HWND front = input_.FrontDialog();
  recent_.push_back(std::to_string(eventNumber_) + ": " + Describe(event) +
                    (front ? " over \"" + Narrow(DialogName(front)) + "\"" : std::string()));
  // The whole course of the run, for a person who looks into it.
  std::fprintf(stderr, "%s\n", recent_.back().c_str());
  // Only the newest entries are kept for Fail.
  if (recent_.size() > kRecentEvents) recent_.pop_front();
}

std::wstring SoakRun::PickArgument(double choice) const {
  // Every profile from MakeSoakProfile has at least the empty argument, so the vector is never
  // empty here.
  return profile_.startArguments[Pick(choice, profile_.startArguments.size())];
}

void SoakRun::Start(const std::wstring& argument) {
  std::string why;
  recent_.push_back("start " + Narrow(argument.empty() ? L"(nothing)" : argument));
  std::fprintf(stderr, "%s\n", recent_.back().c_str());
  // A person reads what the program says before its window is up and answers it.
  auto answer = [this] {
    // Only a dialog other than the main window is answered: its OK button is tapped when it has
    // one, else Return is pressed.
    if (HWND dialog = input_.FrontDialog()) {
      if (HWND ok = GetDlgItem(dialog, IDOK)) input_.Tap(Centre(ok));
      else input_.Key(VK_RETURN);
    }
  };
  if (!program_.Start(argument, answer, &why)) {
    Fail("the program " + why);
    // A program that cannot start with a damaged lesson is itself the fault;
    // start it plainly so that the run goes on.
    if (!argument.empty() && !program_.Start(L"", answer, &why)) Fail("the program " + why);
  }
  // The inputs spent answering are dropped, so the first event's round trips count only its own
  // inputs.
  input_.TakeSentCount();
  // The objects are counted from when the first screen is up.
  program_.Answers(limits_.answerMs);
  // Gives the first screen time to settle before the baseline is counted.
  Sleep(200);
  // -1 means no base: if counting fails now, the next measurement becomes the base.
  gdiBase_ = userBase_ = -1;
  if (program_.Running()) MeasureObjects(true);
}

HWND SoakRun::CommandTarget() const {
  HWND main = program_.MainWindow();
  // With no class, the main window takes the commands; otherwise its child of that class does, or
  // null when there is none, which ApplyCommand skips.
  if (profile_.commandWindowClass.empty()) return main;
  return FindWindowExW(main, nullptr, profile_.commandWindowClass.c_str(), nullptr);
}

bool SoakRun::SavingAsked(const SoakEvent& event) {
  // Called before the event is applied, so it judges the dialog and command the event meets; the
  // flag stays set until no dialog is in front.
  HWND dialog = input_.FrontDialog();
  // What saving asks on its way (fix errors first, replace a file) belongs
  // to it until no dialog is left in front.
  if (!dialog) savingAsked_ = false;
  if (dialog && MentionsSaving(dialog, profile_.savingTexts)) savingAsked_ = true;
  if (event.kind == SoakEventKind::kCommand && !dialog) {
    // Picks the same command ApplyCommand will post; example: seven commands with a of 0.4 give
    // index 2, the third command.
    const UINT command = profile_.commands[Pick(event.a, profile_.commands.size())];
    if (std::count(profile_.saveCommands.begin(), profile_.saveCommands.end(), command)) savingAsked_ = true;
  }
  return savingAsked_;
}

void SoakRun::ApplyKey(const SoakEvent& event) {
  input_.Key(kKeys[Pick(event.a, std::size(kKeys))]);
}

void SoakRun::ApplyCommand(const SoakEvent& event) {
  HWND target = CommandTarget();
  // A person reaches the menus only when no dialog is in front.
  if (!target || input_.FrontDialog() || !IsWindowEnabled(program_.MainWindow()) || InMenu(program_.GuiThread()))
    return;
  // Counted as input: a round trip sent to the program overtakes posted
  // messages, so only the round trip after it shows the command handled.
  input_.Post(target, WM_COMMAND, profile_.commands[Pick(event.a, profile_.commands.size())], 0);
}

void SoakRun::AnswerDialog(HWND dialog, double which, double name) {
  if (HWND box = FileNameBox(dialog)) {
    // About three in ten file dialogs are cancelled, and all of them are when the profile has no
    // file names to type.
    if (which < 0.3 || profile_.fileNames.empty()) {
      input_.Key(VK_ESCAPE);
      return;
    }
    const std::wstring file = profile_.fileNames[Pick(name, profile_.fileNames.size())];
    DWORD_PTR ignored = 0;
    // The name is set straight into the box, with a 2 s limit so a hung dialog cannot stall the
    // driver; setting it is not counted as input, but tapping OK is.
    SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()), SMTO_NORMAL, 2000, &ignored);
    if (HWND ok = GetDlgItem(dialog, IDOK)) input_.Tap(Centre(ok));
    return;
  }
  std::vector<HWND> buttons = PushButtons(dialog);
  // Four keys are offered besides the buttons; example: 3 buttons and which 0.9 give pick 6, the
  // fourth key, F2.
  const size_t choices = buttons.size() + 4;
  const size_t pick = Pick(which, choices);
  if (pick < buttons.size()) {
    input_.Tap(Centre(buttons[pick]));
  } else {
    const UINT keys[] = {VK_RETURN, VK_ESCAPE, VK_F1, VK_F2};
    input_.Key(keys[pick - buttons.size()]);
  }
}

bool SoakRun::CloseProgram(double which, double name) {
  // The close box works only while no modal dialog disables the window: the
  // dialogs in front are answered first, and so is what closing asks.
  ULONGLONG lastClose = 0;
  // Each pass waits 100 ms for the exit; after kCloseMs, 20 s, the program is killed and the close
  // counts as failed.
  for (DWORD waited = 0; !program_.WaitForExit(100); waited += 100) {
    if (waited >= kCloseMs) {
      Fail("the program did not close within " + std::to_string(kCloseMs / 1000) + " s");
      program_.Kill();
      return false;
    }
    // A menu left open takes every click until it is dismissed, so a person
    // presses Escape before reaching the close box.
    if (InMenu(program_.GuiThread())) {
      input_.Key(VK_ESCAPE);
      continue;
    }
    HWND dialog = input_.FrontDialog();
    HWND main = program_.MainWindow();
    // WM_CLOSE is posted at most once a second, and only while the main window is enabled and no
    // dialog is in front; otherwise the loop just waits.
    if (!dialog && IsWindowEnabled(main) && GetTickCount64() - lastClose > 1000) {
      PostMessageW(main, WM_CLOSE, 0, 0);
      lastClose = GetTickCount64();
    } else if (dialog) {
      if (MentionsSaving(dialog, profile_.savingTexts)) savingAsked_ = true;
      // The flag is read before answering, as the state in which the answer is given.
      const bool saving = savingAsked_;
      // Files the answer writes are found by comparing sizes and write times before and after it.
      const FolderSnapshot before = FolderSnapshot::Take(profile_.folder, false);
      AnswerDialog(dialog, which, name);
      // One round trip per counted input and one more, as in AfterEvent, so the answer is handled
      // before the folder is looked at; the rounds stop at the first one that goes unanswered.
      for (int round = input_.TakeSentCount() + 1; round > 0 && program_.Answers(limits_.answerMs); --round) Sleep(1);
      for (const std::wstring& file : FolderSnapshot::Take(profile_.folder, false).ChangedSince(before)) {
        if (saving) saved_.insert(file);
        else if (!saved_.count(file) && profile_.writesOnlyWhenSaving)
          Fail("\"" + Narrow(file) + "\" was written though nobody asked to save");
      }
      // The answer moves on by 0.618 and keeps only the fraction, so a dialog that comes back gets
      // another choice: 0.5 becomes 0.118, then 0.736.
      which = which + 0.618 - static_cast<int>(which + 0.618);
    }
  }
  // Reached only once the program has exited; any exit code other than 0 fails the close.
  if (program_.ExitCode() != 0) {
    Fail("the program ended with exit code " + std::to_string(program_.ExitCode()) + " when closed");
    return false;
  }
  return true;
}

void SoakRun::CloseAndRestart(const SoakEvent& event) {
  // b and c answer the dialogs that closing brings, and d picks the next start argument, so each
  // choice comes from its own draw.
  CloseProgram(event.b, event.c);
  // Files are checked while the program is closed, before it can write again.
  CheckAtRest();
  Start(PickArgument(event.d));
}

void SoakRun::Apply(const SoakEvent& event) {
  // Taken once before the action, so tap and drag points are fractions of the area in front at
  // that moment.
  const RECT area = input_.FrontArea();
  switch (event.kind) {
    case SoakEventKind::kTap:
      input_.Tap(At(area, event.a, event.b));
      break;
    case SoakEventKind::kDrag:
      // Drags always take 8 steps.
      input_.Stroke(At(area, event.a, event.b), At(area, event.c, event.d), 8);
      break;
    case SoakEventKind::kKey:
      ApplyKey(event);
      break;
    case SoakEventKind::kSoftKey:
      // An a below 0.5 gives F1, else F2.
      input_.Key(event.a < 0.5 ? VK_F1 : VK_F2);
      break;
    case SoakEventKind::kTurnScreen:
      // Posted, and so counted as one input.
      input_.Post(program_.MainWindow(), WM_SYSCOMMAND, pocketpc::kTurnScreenCommand, 0);
      break;
    case SoakEventKind::kCommand:
      ApplyCommand(event);
      break;
    case SoakEventKind::kAnswerDialog:
      // Without a dialog in front, nothing happens.
      if (HWND dialog = input_.FrontDialog()) AnswerDialog(dialog, event.a, event.b);
      break;
    case SoakEventKind::kHandOver: {
      // The second copy gets a start argument from its own draw; a -1 for a hang fails as well.
      const int code = program_.RunSecondCopy(PickArgument(event.a), kCloseMs);
      if (code != 0) Fail("a second start with a lesson ended with code " + std::to_string(code));
      break;
    }
    case SoakEventKind::kRestart:
      CloseAndRestart(event);
      break;
  }
}

void SoakRun::AfterEvent(const SoakEvent& event, bool savingAsked) {
  // The longer of the design wait and the limit, so the installer's waits are not taken for a
  // hang.
  const DWORD answerMs = std::max<DWORD>(profile_.waitsByDesignMs, limits_.answerMs);
  bool killed = false;
  // One round trip per input message and one more: the program has then taken
  // every input from its queue, and what it did with it is done.
  bool answered = true;
  // Example: a tap sends three mouse inputs, so four round trips are made; the loop stops at the
  // first one that goes unanswered, and a program that has exited counts as answered.
  for (int round = input_.TakeSentCount() + 1; round > 0 && answered; --round) {
    answered = !program_.Running() || program_.Answers(answerMs);
    if (round > 1) Sleep(1);
  }
  // A program whose window is gone is on its way out.
  if (!answered && !IsWindow(program_.MainWindow()) && program_.WaitForExit(answerMs)) answered = true;
  // A hung program is killed, and the kill's exit code is then not reported as a second failure.
  if (!answered && program_.Running()) {
    Fail("the program did not answer within " + std::to_string(answerMs / 1000) + " s");
    program_.Kill();
    killed = true;
  }
  if (profile_.writesOnlyWhenSaving) {
    const FolderSnapshot now = FolderSnapshot::Take(profile_.folder, false);
    for (const std::wstring& name : now.ChangedSince(beforeEvent_)) {
      // savingAsked is the value taken before the action; a file written under it joins saved_ and
      // may be written again later without failing.
      if (savingAsked) saved_.insert(name);
      else if (!saved_.count(name)) Fail("\"" + Narrow(name) + "\" was written though nobody asked to save");
    }
    // The next event is compared with the folder as it is now.
    beforeEvent_ = now;
  }
  if (!program_.Running()) {
    // Closing is one of a person's actions (Escape in a dialog program, Exit);
    // a crash is not.
    if (!killed && program_.ExitCode() != 0)
      Fail("the program ended with exit code " + std::to_string(program_.ExitCode()));
    // The files are checked at rest before the next start; event.c picks its argument.
    CheckAtRest();
    Start(PickArgument(event.c));
  }
}

void SoakRun::MeasureObjects(bool baseline) {
  const int gdi = wintest::CountGdiObjects(program_.Process());
  const int user = wintest::CountUserObjects(program_.Process());
  // A negative count means the objects could not be counted, and nothing changes then.
  if (gdi < 0 || user < 0) return;
  std::fprintf(stderr, "objects: GDI %d, USER %d\n", gdi, user);
  // The first and last counts are kept for the summary Run prints.
  if (gdiFirst_ < 0) gdiFirst_ = gdi, userFirst_ = user;
  gdiLast_ = gdi;
  userLast_ = user;
  // A baseline, or the first count after a failed one, sets the base without a check.
  if (baseline || gdiBase_ < 0) {
    gdiBase_ = gdi;
    userBase_ = user;
    return;
  }
  if (gdi > gdiBase_ + limits_.gdiHeadroom) {
    Fail("the program holds " + std::to_string(gdi) + " GDI objects, " + std::to_string(gdiBase_) + " after its start");
    // Raising the base reports the same growth only once; example: with base 40 and a headroom of
    // 50, a count of 91 fails and becomes the base, so only a count above 141 fails again.
    gdiBase_ = gdi;
  }
  if (user > userBase_ + limits_.userHeadroom) {
    Fail("the program holds " + std::to_string(user) + " USER objects, " + std::to_string(userBase_) +
         " after its start");
    userBase_ = user;
  }
}

void SoakRun::CheckBatch() {
  if (!program_.Running()) return;
  // A program that waits by design may miss the round trip without fault; Running is asked again
  // because the program may have ended during the wait.
  if (!program_.Answers(limits_.answerMs) && program_.Running() && profile_.waitsByDesignMs == 0) {
    Fail("the program did not answer a message within " + std::to_string(limits_.answerMs / 1000) + " s");
    program_.Kill();
    return;
  }
  MeasureObjects(false);
}

void SoakRun::CheckSourceFiles() {
  if (profile_.sourceFolder.empty()) return;
  // Hashed, so a file rewritten with the same size and time still shows as changed.
  const FolderSnapshot now = FolderSnapshot::Take(profile_.sourceFolder, true);
  for (const std::wstring& name : now.ChangedSince(source_)) Fail("the lesson set file \"" + Narrow(name) + "\" changed");
  for (const std::wstring& name : now.GoneSince(source_)) Fail("the lesson set file \"" + Narrow(name) + "\" is gone");
  // The new state becomes the reference, so each change is reported once.
  source_ = now;
}

void SoakRun::CheckProgramFiles(const FolderSnapshot& now) {
  // Compared with the reference of the last rest, which CheckAtRest moves on after each check.
  for (const std::wstring& name : now.GoneSince(original_)) {
    Fail("\"" + Narrow(name) + "\" is gone");
  }
  for (const std::wstring& name : now.ChangedSince(original_)) {
    const bool isNew = !original_.Has(name);
    if (profile_.keepsStateFiles && EndsWith(name, kSpacedStateSuffix)) {
      // The lesson is the name without the schedule's ending.
      const std::wstring lesson = name.substr(0, name.size() - std::wstring_view(kSpacedStateSuffix).size());
      if (!now.Has(lesson)) {
        Fail("the schedule \"" + Narrow(name) + "\" has no lesson");
      } else if (!lastRest_.Has(name) || !(lastRest_.Files().at(name) == now.Files().at(name))) {
        const std::string problem =
            CheckSpacedStateFile(profile_.folder + L"\\" + name, profile_.folder + L"\\" + lesson);
        if (!problem.empty()) Fail("the schedule \"" + Narrow(name) + "\" " + problem);
      }
    } else if (profile_.keepsStateFiles && EndsWith(name, kStateFileSuffix)) {
      const std::wstring lesson = name.substr(0, name.size() - std::wstring_view(kStateFileSuffix).size());
      if (!now.Has(lesson)) {
        Fail("the state file \"" + Narrow(name) + "\" has no lesson");
      } else if (!lastRest_.Has(name) || !(lastRest_.Files().at(name) == now.Files().at(name))) {
        const std::string problem = CheckStateFile(profile_.folder + L"\\" + name, profile_.folder + L"\\" + lesson);
        if (!problem.empty()) Fail("the state file \"" + Narrow(name) + "\" " + problem);
      }
    } else if (profile_.writesOnlyWhenSaving) {
      const bool savedType = std::any_of(profile_.savedFileTypes.begin(), profile_.savedFileTypes.end(),
                                         [&](const std::wstring& type) { return EndsWith(name, type); });
      // A changed file that was never saved fails, and a saved file that is new must also end in
      // one of the saved types.
      if (!saved_.count(name)) Fail("\"" + Narrow(name) + "\" changed though it was never saved");
      else if (isNew && !savedType) Fail("\"" + Narrow(name) + "\" was left behind");
    } else if (!profile_.sourceFolder.empty()) {
      // Only the lesson sets' own files reach the device, byte for byte.
      const size_t slash = name.rfind(L'\\');
      // Files are matched to the lesson sets by base name alone, wherever they lie on the device,
      // and must have the same hash.
      const std::wstring base = slash == std::wstring::npos ? name : name.substr(slash + 1);
      auto set = source_.Files().find(base);
      if (set == source_.Files().end() || set->second.hash != now.Files().at(name).hash)
        Fail("\"" + Narrow(name) + "\" on the device is no lesson set's file");
    } else if (isNew) {
      Fail("\"" + Narrow(name) + "\" was left behind");
    } else {
      Fail("the lesson \"" + Narrow(name) + "\" changed");
    }
  }
}

void SoakRun::CheckAtRest() {
  // Hashed, so contents are compared, not only sizes and times.
  const FolderSnapshot now = FolderSnapshot::Take(profile_.folder, true);
  CheckProgramFiles(now);
  CheckSourceFiles();
  // Each fault is told once: what was reported becomes the new reference.
  original_ = now;
  lastRest_ = now;
  if (!profile_.writesOnlyWhenSaving) return;
  // Only profiles that check writes after each event need the unhashed snapshot for the next
  // event.
  beforeEvent_ = FolderSnapshot::Take(profile_.folder, false);
}

int SoakRun::Run() {
  // The references are the folder, hashed for CheckAtRest; the folder without hashes, for the
  // per-event write check; and the lesson sets, hashed.
  original_ = FolderSnapshot::Take(profile_.folder, true);
  lastRest_ = original_;
  beforeEvent_ = FolderSnapshot::Take(profile_.folder, false);
  if (!profile_.sourceFolder.empty()) source_ = FolderSnapshot::Take(profile_.sourceFolder, true);
  SoakEventSource events(limits_.seed, profile_.weights);
  const ULONGLONG started = GetTickCount64();
  // The first argument comes from the seed: seed 1234 gives a choice of 0.234.
  Start(PickArgument(static_cast<double>(limits_.seed % 1000) / 1000.0));
  auto timeLeft = [&] { return (GetTickCount64() - started) < static_cast<ULONGLONG>(limits_.seconds * 1000); };
  // A nonzero event count overrides the time limit, which is how a replay stops at the same event.
  while (limits_.events ? eventNumber_ < limits_.events : timeLeft()) {
    const SoakEvent event = events.Next();
    // Numbered from 1 before Note, so the logged line and any Fail both name this event.
    ++eventNumber_;
    Note(event);
    // Covers a program that is still not running when the event comes, such as after a failed
    // start.
    if (!program_.Running()) Start(PickArgument(event.d));
    // Taken before Apply can change the dialogs.
    const bool savingAsked = profile_.writesOnlyWhenSaving && SavingAsked(event);
    Apply(event);
    AfterEvent(event, savingAsked);
    // Every limits_.batch events, the program must answer a plain round trip, and its objects are
    // counted.
    if (eventNumber_ % limits_.batch == 0) CheckBatch();
  }
  CheckBatch();
  // The end: the program closes as a person closes it, and its files are checked.
  if (program_.Running()) CloseProgram(0.5, 0.0);
  CheckAtRest();
  const double seconds = static_cast<double>(GetTickCount64() - started) / 1000.0;
  std::printf("soak: %s seed %u: %llu events in %.0f s, %d failures, GDI %d->%d, USER %d->%d\n",
              profile_.name.c_str(), limits_.seed, static_cast<unsigned long long>(eventNumber_), seconds, failures_,
              gdiFirst_, gdiLast_, userFirst_, userLast_);
  std::fflush(stdout);
  // main turns any failure count above 0 into exit code 1.
  return failures_;
}
