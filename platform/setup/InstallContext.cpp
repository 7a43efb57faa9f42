/*
 * Keeps the setup's parameters under lower-cased names, so setting and finding a parameter ignore
 * case, and splits "/name=value" arguments into their two parts.
 */
#include "platform/setup/InstallContext.h"

#include <cwctype>

namespace setup {

namespace {

// Applies towlower to each character on its own.
std::wstring Lower(const std::wstring& text) {
  std::wstring lower = text;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  return lower;
}

}  // namespace

void InstallContext::SetParameter(const std::wstring& name, const std::wstring& value) {
  // A later name that differs only in case replaces the earlier value.
  parameters_[Lower(name)] = value;
}

const std::wstring* InstallContext::FindParameter(const std::wstring& name) const {
  auto found = parameters_.find(Lower(name));
  return found == parameters_.end() ? nullptr : &found->second;
}

bool InstallContext::ParseArgument(const std::wstring& argument, std::wstring* name, std::wstring* value) {
  if (argument.size() < 2 || (argument[0] != L'/' && argument[0] != L'-')) return false;
  // The name runs up to the first '=', so "/a=b=c" gives name "a" and value "b=c".
  const size_t equals = argument.find(L'=');
  *name = argument.substr(1, equals == std::wstring::npos ? std::wstring::npos : equals - 1);
  *value = equals == std::wstring::npos ? std::wstring() : argument.substr(equals + 1);
  // "/=x" yields an empty name and is rejected.
  return !name->empty();
}

}  // namespace setup
