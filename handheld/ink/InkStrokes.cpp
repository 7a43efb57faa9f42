/*
 * Keeps strokes and their colours in two parallel vectors that grow and shrink together, so index
 * i names the same stroke in both. The point buffers of removed strokes are parked in a spare
 * list, and BeginStroke takes them back with their capacity.
 */
#include "handheld/ink/InkStrokes.h"

#include <utility>

CInkStrokes::CInkStrokes() {
  strokes_.reserve(64);
  colors_.reserve(64);
}

void CInkStrokes::BeginStroke(StrokePoint first, uint32_t color) {
  Stroke stroke;
  if (!spare_.empty()) {
    stroke = std::move(spare_.back());
    spare_.pop_back();
    // A reused buffer still holds the removed stroke's points, so clearing it is what makes the
    // new stroke start with only `first`.
    stroke.clear();
  } else {
    stroke.reserve(64);
  }
  stroke.push_back(first);
  strokes_.push_back(std::move(stroke));
  colors_.push_back(color);
}

bool CInkStrokes::AddPoint(StrokePoint point) {
  if (strokes_.empty()) return false;
  strokes_.back().push_back(point);
  return true;
}

bool CInkStrokes::RemoveLast() {
  if (strokes_.empty()) return false;
  spare_.push_back(std::move(strokes_.back()));
  strokes_.pop_back();
  colors_.pop_back();
  return true;
}

void CInkStrokes::Clear() {
  // Each removal parks its buffer in spare_, so buffers freed by Clear are reused too.
  while (RemoveLast()) {
  }
}

bool CInkStrokes::SetColor(size_t index, uint32_t color) {
  if (index >= colors_.size()) return false;
  colors_[index] = color;
  return true;
}
