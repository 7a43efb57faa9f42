#pragma once
// The named parameters a setup passes to its installers ("/name=value" on
// the host's command line). Names are matched without regard to case, as
// setups write them in either.

#include <map>
#include <string>

namespace setup {

class InstallContext {
 public:
  InstallContext() = default;

  // Sets (or replaces) a parameter.
  void SetParameter(const std::wstring& name, const std::wstring& value);
  // The parameter's value, or null when the setup did not pass it.
  const std::wstring* FindParameter(const std::wstring& name) const;
  bool HasParameter(const std::wstring& name) const { return FindParameter(name) != nullptr; }
  // Every parameter, keyed by its lower-case name.
  const std::map<std::wstring, std::wstring>& Parameters() const { return parameters_; }

  // "/name=value" or "-name=value" (a bare "/name" has the value "");
  // false for any other text.
  static bool ParseArgument(const std::wstring& argument, std::wstring* name, std::wstring* value);

 private:
  std::map<std::wstring, std::wstring> parameters_;
};

}  // namespace setup
