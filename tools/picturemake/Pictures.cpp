#include "tools/picturemake/Pictures.h"

#include "tools/picturemake/Washi.h"

namespace picturemake {

namespace {

const Rgb kInk{0.07f, 0.06f, 0.06f};
const Rgb kVermilion{0.80f, 0.16f, 0.10f};
// Light paper behind text and glyphs: black ink must stay easy to read on it.
const PaperTone kLightPaper{{0.965f, 0.945f, 0.895f}, 0.035f, 40};
const PaperTone kWarmPaper{{0.95f, 0.915f, 0.84f}, 0.05f, 60};

// The pen that has every character of text, the brush when it can.
const GlyphPen& PenFor(const Pens& pens, const std::u32string& text) {
  return pens.brush.Covers(text) ? pens.brush : pens.latin;
}

// Writes text fitted into the box (x, y, w, h), centred in it.
void WriteCentred(Image& image, const GlyphPen& pen, const std::u32string& text, int x, int y, int w, int h, Rgb ink,
                  uint32_t seed) {
  const Mask mask = pen.WriteToFit(text, w, h);
  PaintInk(image, mask, x + (w - mask.width) / 2, y + (h - mask.height) / 2, ink, seed);
}

void Seal(Image& image, const Pens& pens, const std::u32string& mark, int cx, int cy, int size, uint32_t seed) {
  const int inner = size * 70 / 100;
  PaintSeal(image, cx, cy, size, pens.brush.WriteToFit(mark, inner, inner), seed);
}

void PaintTexture(Image& image, const PaperTone& tone, uint32_t seed) { PaintWashi(image, tone, seed); }

// The welcome picture: the brush character for "brush", the program's name
// under it and the program's seal.
void PaintWelcome(Image& image, const Pens& pens) {
  PaintWashi(image, kWarmPaper, 124);
  PaintBrushCircle(image, 88, 72, 62, 9, Mix(kInk, kWarmPaper.base, 0.55f), 7);
  WriteCentred(image, pens.brush, U"筆", 38, 14, 100, 112, kInk, 1);
  const std::u32string name = U"Brushmark";
  WriteCentred(image, PenFor(pens, name), name, 12, 140, 152, 30, kInk, 2);
  Seal(image, pens, U"印", 146, 110, 24, 3);
}

// A picture that no window shows; it carries the brush character for "ink".
void PaintInkPicture(Image& image, const Pens& pens) {
  PaintWashi(image, kWarmPaper, 209);
  WriteCentred(image, pens.brush, U"墨", 16, 20, 110, 120, kInk, 4);
  Seal(image, pens, U"筆", 118, 156, 26, 5);
}

// A score picture: the top quarter stays plain for the score line written
// over it; the grade in brush, its English word under it and a red seal.
void PaintScore(Image& image, const Pens& pens, const std::u32string& grade, const std::u32string& word, bool circle,
                uint32_t seed) {
  PaintWashi(image, kLightPaper, seed);
  if (circle) PaintBrushCircle(image, 83, 92, 54, 8, kVermilion, seed + 1);
  WriteCentred(image, pens.brush, grade, 28, 44, 110, 100, kInk, seed + 2);
  WriteCentred(image, PenFor(pens, word), word, 8, 150, 150, 22, kInk, seed + 3);
  Seal(image, pens, grade, 148, 126, 26, seed + 4);
}

// The program's emblem: its seal on paper.
void PaintEmblem(Image& image, const Pens& pens) {
  PaintWashi(image, kLightPaper, 1064);
  Seal(image, pens, U"筆", 25, 25, 44, 6);
}

// The installer's banner. The dialog stretches it over its top 335 x 43
// dialog units and writes the subtitle in a white box over x 15-330 and
// y 20-49 of it, so the brush circle, the name and the seal stand to the
// right of that box, at any screen resolution.
void PaintBanner(Image& image, const Pens& pens) {
  PaintWashi(image, kWarmPaper, 111);
  PaintBrushCircle(image, 368, 35, 27, 5, Mix(kInk, kWarmPaper.base, 0.55f), 8);
  WriteCentred(image, pens.brush, U"筆", 344, 10, 48, 50, kInk, 9);
  const std::u32string name = U"Brushmark";
  WriteCentred(image, PenFor(pens, name), name, 402, 8, 90, 26, kInk, 10);
  Seal(image, pens, U"印", 448, 51, 26, 11);
}

}  // namespace

const std::vector<Picture>& AllPictures() {
  static const std::vector<Picture> pictures = {
      {117, 640, 10, 16, [](Image& image, const Pens&) { PaintTexture(image, kLightPaper, 117); }},
      {124, 176, 180, 24, PaintWelcome},
      {139, 93, 70, 8, [](Image& image, const Pens&) { PaintTexture(image, kWarmPaper, 139); }},
      {209, 142, 178, 24, PaintInkPicture},
      {210, 166, 178, 24, [](Image& image, const Pens& pens) { PaintScore(image, pens, U"優", U"Excellent", true, 210); }},
      {211, 166, 178, 24, [](Image& image, const Pens& pens) { PaintScore(image, pens, U"良", U"Good", false, 211); }},
      {212, 166, 178, 24,
       [](Image& image, const Pens& pens) { PaintScore(image, pens, U"可", U"Keep practising", false, 212); }},
      {1064, 50, 50, 24, PaintEmblem},
      {111, 500, 70, 24, PaintBanner},
  };
  return pictures;
}

}  // namespace picturemake
