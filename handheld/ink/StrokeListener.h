#pragma once
// What the handwriting canvas tells interested objects about the stylus.
// Each call gets the list that notifies, the stylus message's key flags and
// the point in canvas client coordinates.

class CStrokeNotifier;

class CStrokeListener {
 public:
  virtual ~CStrokeListener() = default;
  // After stylus down (once the new stroke exists) and after every move.
  virtual void OnStrokePoint(CStrokeNotifier* source, unsigned keys, int x, int y) = 0;
  // On stylus up.
  virtual void OnStrokeEnd(CStrokeNotifier* source, unsigned keys, int x, int y) = 0;
  // Kept for listeners that want it; the canvas never raises it.
  virtual void OnStrokeReserved(CStrokeNotifier* /*source*/, unsigned /*keys*/, int /*x*/, int /*y*/) {}
};
