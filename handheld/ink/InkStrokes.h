#pragma once
// The strokes on the handwriting canvas: each a list of client points in
// capture order with its own ink colour (0x00BBGGRR), so that the stroke
// feedback can recolour it later. No limit beyond memory.

#include <cstdint>
#include <vector>

#include "handheld/ink/StrokePath.h"

class CInkStrokes {
 public:
  using Stroke = std::vector<StrokePoint>;

  CInkStrokes();

  // A new stroke holding one point.
  void BeginStroke(StrokePoint first, uint32_t color);
  // Adds a point to the newest stroke; false when there is none.
  bool AddPoint(StrokePoint point);
  // Removes the newest stroke and its colour; false when there is none.
  bool RemoveLast();
  void Clear();

  size_t Count() const { return strokes_.size(); }
  const Stroke& At(size_t index) const { return strokes_[index]; }
  uint32_t ColorAt(size_t index) const { return colors_[index]; }
  // False (and nothing changes) when index is not below the stroke count.
  bool SetColor(size_t index, uint32_t color);

 private:
  std::vector<Stroke> strokes_;
  std::vector<uint32_t> colors_;
  std::vector<Stroke> spare_;  // point buffers of removed strokes, reused
};
