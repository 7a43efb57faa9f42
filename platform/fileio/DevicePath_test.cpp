/*
 * Checks that MapDevicePath moves only single-backslash paths under an explicitly given root,
 * returning drive, network, relative and empty paths unchanged. It also checks that SetDeviceRoot
 * trims trailing separators in the process-wide root that the one-argument form uses.
 */
#include "platform/fileio/DevicePath.h"

#include <gtest/gtest.h>

namespace fileio {
namespace {

#ifdef _WIN32
// SEP lets each expected path use the separator that MapDevicePath writes on this platform.
#define SEP L"\\"
#else
#define SEP L"/"
#endif

TEST(DevicePath, MapsOnlyPathsFromTheDeviceRoot) {
  struct Case {
    const wchar_t* path;
    const wchar_t* expected;
  } cases[] = {
      {L"\\My Documents\\verbs.kf", L"/dev/root" SEP L"My Documents" SEP L"verbs.kf"},
      {L"\\Storage Card2\\a.kf", L"/dev/root" SEP L"Storage Card2" SEP L"a.kf"},
      {L"\\", L"/dev/root" SEP},
      {L"C:\\lessons\\a.kf", L"C:\\lessons\\a.kf"},
      {L"\\\\server\\share\\a.kf", L"\\\\server\\share\\a.kf"},
      {L"relative.kf", L"relative.kf"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(MapDevicePath(c.path, L"/dev/root"), c.expected) << c.path;
}

TEST(DevicePath, NoRootMeansNoMappingAndTrailingSeparatorsAreTrimmed) {
  EXPECT_EQ(MapDevicePath(L"\\Windows\\a.hbf", L""), L"\\Windows\\a.hbf");
  // The process-wide root is saved and restored so that later tests see the root they had.
  std::wstring saved = GetDeviceRoot();
  SetDeviceRoot(L"/data/device///");
  EXPECT_EQ(GetDeviceRoot(), L"/data/device");
  EXPECT_EQ(MapDevicePath(L"\\x"), L"/data/device" SEP L"x");
  SetDeviceRoot(saved);
}

}  // namespace
}  // namespace fileio
