#pragma once
// Canvas strokes made from a character's stored large paths, as a learner's
// stylus would leave them, for measuring the judges: drawn faithfully, by a
// hand (seeded jitter, scale, rotation and trimmed ends), backwards, the
// next stroke in place of the expected one, or moved aside; and whole
// characters written in a learner's own size, place, proportions and slant.

#include <cstdint>
#include <random>
#include <vector>

#include "handheld/ink/StrictStrokeJudge.h"

namespace bmtool {

using CanvasStroke = std::vector<StrokePoint>;

// How a learner writes a whole character: its size against the box (width
// and height apart), slant (x moves by -slant * height above the centre),
// rotation, the place of its centre in box units, and whether the stylus
// adds its noise (uneven sampling, jitter, ends over or short, small hooks).
struct CharacterForm {
  double width = 1;
  double height = 1;
  double slant = 0;
  double degrees = 0;
  double centreX = 0.5;
  double centreY = 0.5;
  bool noisy = false;
};

// Ranges a seeded form is drawn from: size, width for the height, slant and
// rotation either way; the character is placed anywhere it fits in the box.
struct FormRange {
  double minSize = 1;
  double maxSize = 1;
  double minAspect = 1;
  double maxAspect = 1;
  double slant = 0;
  double degrees = 0;
};

class CStrokeDrawer {
 public:
  // The character of `key` on a canvas of `pixels` x `pixels`, its grid
  // filling the canvas.
  CStrokeDrawer(const GridPaths& paths, int pixels, uint32_t key);

  size_t StrokeCount() const { return paths_.size(); }
  CanvasStroke Faithful(size_t stroke) const;
  // The same hand draws every stroke of the character (one scale and
  // rotation); each stroke gets its own trimmed ends and jittered samples.
  CanvasStroke Hand(size_t stroke) const;
  CanvasStroke Reversed(size_t stroke) const;
  // Moved by a quarter of the box in one of eight seeded directions.
  CanvasStroke Shifted(size_t stroke) const;

  // A form drawn from `range` for this character, seeded by `salt`; the
  // character's ink inside the box where it fits, else centred.
  CharacterForm SeededForm(const FormRange& range, uint32_t salt) const;
  // Stroke `stroke` written in `form`; `take` seeds its noise, so the same
  // stroke written again (a repeated stroke) differs from the first time.
  CanvasStroke Written(size_t stroke, const CharacterForm& form, uint32_t take = 0) const;
  // The same, moved by (dx, dy) canvas pixels or drawn backwards.
  CanvasStroke WrittenMoved(size_t stroke, const CharacterForm& form, double dx, double dy) const;
  CanvasStroke WrittenBackwards(size_t stroke, const CharacterForm& form) const;
  // The larger side of the character's ink in the form, in canvas pixels.
  double InkSize(const CharacterForm& form) const;
  // One of eight directions for stroke `stroke`, seeded: (cos, sin).
  ShapePoint SeededDirection(size_t stroke, uint32_t salt) const;

 private:
  ShapeLine OnCanvas(size_t stroke) const;
  struct InkBox {
    double left, right, top, bottom;
  };
  ShapeLine InForm(size_t stroke, const CharacterForm& form) const;
  // The bounds of the character's ink written in `form`, in canvas pixels.
  InkBox InkBounds(const CharacterForm& form) const;
  CanvasStroke WithNoise(ShapeLine line, bool noisy, std::mt19937& rng) const;
  std::mt19937 Seeded(size_t stroke, uint32_t salt) const;

  const GridPaths& paths_;
  double pixels_;
  uint32_t key_;
  double handScale_ = 1;
  double handAngle_ = 0;
};

// Stylus samples along a line at steady steps of a few pixels, rounded to
// canvas pixels.
CanvasStroke Stylus(const ShapeLine& line);

}  // namespace bmtool
