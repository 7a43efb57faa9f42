// The soak presses the programs' own commands: every command a profile posts
// is one that a menu or a soft-key bar of the built program offers, so a
// command renumbered in a program, or dropped from its menus, fails here
// instead of being pressed in vain for the length of a soak.
#include "tools/soak/SoakProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "handheld/res/resource.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/testsupport/TempDir.h"

namespace {

// The commands of a menu and of its pop-ups.
void AddMenuCommands(HMENU menu, std::set<UINT>* commands) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) continue;
    if (item.hSubMenu) AddMenuCommands(item.hSubMenu, commands);
    else commands->insert(item.wID);
  }
}

struct ResourceSearch {
  HMODULE module;
  std::set<UINT> commands;
};

BOOL CALLBACK AddMenu(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR search) {
  if (HMENU menu = LoadMenuW(module, name)) {
    AddMenuCommands(menu, &reinterpret_cast<ResourceSearch*>(search)->commands);
    DestroyMenu(menu);
  }
  return TRUE;
}

// A soft-key bar's keys send their commands as a menu does.
BOOL CALLBACK AddBar(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR search) {
  HRSRC found = FindResourceW(module, name, type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  std::vector<pocketpc::SoftKey> keys;
  if (loaded && pocketpc::ParseMenuBarDefinition(LockResource(loaded), SizeofResource(module, found), &keys))
    for (const pocketpc::SoftKey& key : keys) reinterpret_cast<ResourceSearch*>(search)->commands.insert(key.command);
  return TRUE;
}

// Every command the program's menus and soft-key bars offer, read from its file.
std::set<UINT> OfferedCommands(const std::wstring& exe) {
  ResourceSearch search{LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE),
                        {}};
  if (!search.module) return {};
  EnumResourceNamesW(search.module, RT_MENU, AddMenu, reinterpret_cast<LONG_PTR>(&search));
  EnumResourceNamesW(search.module, RT_RCDATA, AddBar, reinterpret_cast<LONG_PTR>(&search));
  FreeLibrary(search.module);
  return search.commands;
}

TEST(SoakProfileTest, EveryCommandIsOneTheProgramOffers) {
  const struct {
    const char* program;
    const wchar_t* exe;
    std::set<UINT> withoutMenu;  // commands the program takes that no menu holds
  } cases[] = {{"Brushmark", BM_BRUSHMARK_EXE, {IDM_COPY_WRITTEN, IDM_COPY_READING, IDM_COPY_MEANING}},
               {"Deckwright", BM_DECKWRIGHT_EXE, {}}};
  testsupport::TempDir folder;
  for (const auto& c : cases) {
    SoakProfile profile;
    ASSERT_TRUE(MakeSoakProfile(c.program, c.exe, folder.Root().wstring(), L"", &profile)) << c.program;
    std::set<UINT> offered = OfferedCommands(c.exe);
    ASSERT_FALSE(offered.empty()) << c.program << ": its menus could not be read";
    offered.insert(c.withoutMenu.begin(), c.withoutMenu.end());
    EXPECT_FALSE(profile.commands.empty()) << c.program;
    for (UINT command : profile.commands) EXPECT_TRUE(offered.count(command)) << c.program << " offers no " << command;
    for (UINT command : profile.saveCommands)
      EXPECT_NE(std::find(profile.commands.begin(), profile.commands.end(), command), profile.commands.end())
          << c.program << ": save command " << command << " is never chosen";
  }
}

// The handheld program's commands go to its frame, which is named by the
// program's title; a program file that cannot be read gives no profile.
TEST(SoakProfileTest, HandheldCommandsGoToTheFrameNamedInTheProgram) {
  testsupport::TempDir folder;
  SoakProfile profile;
  ASSERT_TRUE(MakeSoakProfile("Brushmark", BM_BRUSHMARK_EXE, folder.Root().wstring(), L"", &profile));
  EXPECT_EQ(profile.commandWindowClass, L"Brushmark");
  EXPECT_FALSE(MakeSoakProfile("Brushmark", folder.Path("none.exe"), folder.Root().wstring(), L"", &profile));
  EXPECT_FALSE(MakeSoakProfile("Notepad", BM_BRUSHMARK_EXE, folder.Root().wstring(), L"", &profile));
}

}  // namespace
