#pragma once
// The list of stroke listeners of a canvas, told in the order they were
// added. Listeners are not owned.

#include <cstddef>
#include <vector>

#include "handheld/ink/StrokeListener.h"

class CStrokeNotifier {
 public:
  CStrokeNotifier();
  virtual ~CStrokeNotifier() = default;

  virtual void AddListener(CStrokeListener* listener);
  // Removes the first equal entry; later ones move up.
  virtual void RemoveListener(CStrokeListener* listener);

  size_t ListenerCount() const { return listeners_.size(); }
  void NotifyStrokePoint(unsigned keys, int x, int y);
  void NotifyStrokeEnd(unsigned keys, int x, int y);

 private:
  std::vector<CStrokeListener*> listeners_;
};
