/*
 * Holds an in-memory file table, a map from path to a shared byte buffer and a hidden flag, plus a
 * static pointer to the newest mounted volume. Each volume remembers the one it replaced, so
 * mounts form a stack that destructors unwind. Put and Create give a name a fresh buffer instead
 * of changing the old one, so a holder of the old buffer keeps its bytes.
 */
#include "platform/fileio/MemoryVolume.h"

namespace fileio {

MemoryVolume* MemoryVolume::mounted_ = nullptr;

// Mounting needs no call: constructing a volume pushes it, and it answers until its destructor
// runs.
MemoryVolume::MemoryVolume() : previous_(mounted_) { mounted_ = this; }

// Restores the volume mounted before this one. That works as a stack only when volumes are
// destroyed in the reverse order of their creation.
MemoryVolume::~MemoryVolume() { mounted_ = previous_; }

void MemoryVolume::Put(const std::wstring& path, std::string_view bytes) {
  // Put always clears the hidden flag, even when the file it replaces was hidden.
  files_[path] = Entry{std::make_shared<std::string>(bytes), false};
}

std::optional<std::string> MemoryVolume::Get(const std::wstring& path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  // Returns a copy, so the caller's string is unaffected by later writes.
  return *it->second.bytes;
}

std::shared_ptr<std::string> MemoryVolume::Find(const std::wstring& path) const {
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : it->second.bytes;
}

// A new buffer, so that a reader of the old file keeps what it had, as it
// would keep its handle to a replaced file.
std::shared_ptr<std::string> MemoryVolume::Create(const std::wstring& path) {
  // operator[] adds the entry when it is missing. An existing entry gets a new buffer but keeps
  // its hidden flag, so creating over a hidden file leaves it hidden.
  Entry& entry = files_[path];
  entry.bytes = std::make_shared<std::string>();
  return entry.bytes;
}

bool MemoryVolume::Rename(const std::wstring& source, const std::wstring& target) {
  auto it = files_.find(source);
  if (it == files_.end()) return false;
  // Renaming a file onto itself succeeds and leaves the entry as it is.
  if (source == target) return true;
  Entry moved = std::move(it->second);
  files_.erase(it);
  // Any entry already under the target is dropped, and the moved entry brings its own buffer and
  // hidden flag.
  files_[target] = std::move(moved);
  return true;
}

bool MemoryVolume::SetHidden(const std::wstring& path) {
  auto it = files_.find(path);
  if (it == files_.end()) return false;
  it->second.hidden = true;
  return true;
}

bool MemoryVolume::IsHidden(const std::wstring& path) const {
  auto it = files_.find(path);
  return it != files_.end() && it->second.hidden;
}

}  // namespace fileio
