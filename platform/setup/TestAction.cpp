// A custom-action library for the host's tests: its installers write each
// phase they run to the file named by parameter "record" and throw in the
// phase named by parameter "fail".
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/setup/RunInstaller.h"

namespace {

class RecordingInstaller : public setup::Installer {
 public:
  explicit RecordingInstaller(const wchar_t* name) : name_(name) {}

  void Install(setup::SavedState& state) override {
    state[L"installed"] = name_;
    Record(L"install");
    setup::Installer::Install(state);
  }
  void Commit(setup::SavedState& state) override { Record(L"commit:" + state[L"installed"]); }
  void Rollback(setup::SavedState& state) override { Record(L"rollback:" + state[L"installed"]); }

 private:
  void Record(const std::wstring& phase) {
    const std::wstring* record = Context()->FindParameter(L"record");
    const std::wstring* assembly = Context()->FindParameter(L"assemblyPath");
    std::wofstream(record->c_str(), std::ios::app)
        << name_ << L" " << phase << L" " << (assembly ? *assembly : L"-") << L"\n";
    const std::wstring* fail = Context()->FindParameter(L"fail");
    if (fail && *fail == name_ + L":" + phase) throw std::runtime_error("asked to fail");
  }

  std::wstring name_;
};

class First : public RecordingInstaller {
 public:
  First() : RecordingInstaller(L"first") {}
};
class Second : public RecordingInstaller {
 public:
  Second() : RecordingInstaller(L"second") {}
};
class NeverRun : public RecordingInstaller {
 public:
  NeverRun() : RecordingInstaller(L"never") {}
};

}  // namespace

SETUP_RUN_INSTALLER(First, true);
SETUP_RUN_INSTALLER(NeverRun, false);
SETUP_RUN_INSTALLER(Second, true);
