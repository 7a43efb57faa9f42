#include "handheld/ink/StrokeNotifier.h"

#include <algorithm>

CStrokeNotifier::CStrokeNotifier() { listeners_.reserve(64); }

void CStrokeNotifier::AddListener(CStrokeListener* listener) { listeners_.push_back(listener); }

void CStrokeNotifier::RemoveListener(CStrokeListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

// A listener may add or remove listeners while it is told: the ones present
// when the notification started are told, unless removed meanwhile.
template <typename Call>
static void NotifyEach(const std::vector<CStrokeListener*>& live, Call&& call) {
  const std::vector<CStrokeListener*> snapshot = live;
  for (CStrokeListener* l : snapshot) {
    if (std::find(live.begin(), live.end(), l) != live.end()) call(l);
  }
}

void CStrokeNotifier::NotifyStrokePoint(unsigned keys, int x, int y) {
  NotifyEach(listeners_, [&](CStrokeListener* l) { l->OnStrokePoint(this, keys, x, y); });
}

void CStrokeNotifier::NotifyStrokeEnd(unsigned keys, int x, int y) {
  NotifyEach(listeners_, [&](CStrokeListener* l) { l->OnStrokeEnd(this, keys, x, y); });
}
