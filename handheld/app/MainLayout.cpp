/*
 * Computes where the study screen's children go, from the window rectangle, the vertical dialog
 * base unit and the frame metrics. ComputeMainLayout picks SoftKeyLayout or ButtonLayout by
 * buttonDevice, and each fills a default MainLayout in place. With the canvas on, a usable width
 * below the height plus two base units gives Portrait, with rows, written form and canvas stacked
 * top to bottom. Otherwise the layout is Landscape, with the canvas beside the rows, or NoCanvas.
 * Box clamps sizes at 0 so a tiny window gets no negative width or height.
 */
#include "handheld/app/MainLayout.h"

#include <algorithm>

namespace brushmark {

namespace {

// Only width and height are clamped; x and y pass through unchanged.
LayoutBox Box(int x, int y, int width, int height) { return LayoutBox{x, y, std::max(width, 0), std::max(height, 0)}; }

void SoftKeyLayout(const MainLayoutInput& in, MainLayout& out) {
  // The margin is half the frame height: a frame of 3 gives m = 1.
  const int m = in.frameY / 2;
  const int by = in.baseUnitY;
  const int rowH = 7 * by / 4;
  // With a base unit of 16: rowH = 28, and kanjiH = 12 + 49 = 61. The first term is also
  // markHeight.
  const int kanjiH = 7 * rowH / 16 + 7 * rowH / 4;
  const int statusH = by + 2 * m;
  const int W = in.right;
  const int H = std::max(in.bottom - 2 * m, 0);
  out.markHeight = 7 * rowH / 16;
  out.movePicture = true;
  out.picture = Box(0, 0, in.right, in.bottom);
  out.status = Box(0, in.bottom - m - statusH, W, statusH);
  // Example: 240 wide and H = 266 gives 240 < 298, so Portrait. A width of 300 and H = 268 gives
  // 300 < 300, which is false, so Landscape.
  if (in.draw && W < H + 2 * by) {
    out.shape = MainLayout::Portrait;
    out.meaning = Box(0, m, W, rowH);
    out.reading = Box(0, rowH + 2 * m, W, rowH);
    out.kanji = Box(0, 2 * rowH + 3 * m, W, kanjiH);
    out.kanjiAlign = 1;
    // The canvas fills the space between the written-form row and a band of by + 3m above the
    // bottom. For 240x268, that is 266 − 58 − 61 − 1 − 19 = 127. canvasShown stays Keep here.
    out.canvas = Box(0, 2 * rowH + 4 * m + kanjiH, W, H - 2 * (rowH + m) - kanjiH - m - (by + 3 * m));
    return;
  }
  // Two halves with a one-pixel gap: 320 wide gives rows of 159 and a canvas at 160, 160 wide.
  const int width = in.draw ? (W - 1) / 2 : W;
  out.shape = in.draw ? MainLayout::Landscape : MainLayout::NoCanvas;
  out.meaning = Box(0, m, width, rowH);
  out.reading = Box(0, rowH + 2 * m, width, rowH);
  out.kanji = Box(0, 2 * rowH + 3 * m, width, H - 2 * (rowH + m) - statusH - m);
  out.kanjiAlign = 2;
  if (in.draw) {
    out.canvasShown = LayoutShow::Show;
    out.canvas = Box(width + 1, m, W - width - 1, H - statusH - m);
  } else {
    out.canvasShown = LayoutShow::Hide;
  }
}

void ButtonLayout(const MainLayoutInput& in, MainLayout& out) {
  // For 240x268 with frame 3: W1 = 237, H1 = 265, wa = 234, ha = 262, bh = 24, and k = 65 is the
  // written-form row's top.
  const int mx = in.frameX, my = in.frameY;
  const int by = in.baseUnitY;
  const int bh = 3 * by / 2;
  const int rowH = 7 * by / 4;
  const int W1 = in.right - mx - in.left;
  const int H1 = in.bottom - my - in.top;
  const int wa = std::max(W1 - mx, 0);
  const int ha = std::max(H1 - my, 0);
  const int k = 2 * (rowH + my) + my;
  out.markHeight = 7 * rowH / 16;
  out.hasButtons = true;
  out.movePicture = true;
  out.picture = Box(in.left, in.top, in.right - in.left, in.bottom - in.top);
  // This status box holds for Portrait and Landscape; only NoCanvas replaces it below.
  out.status = Box(mx, ha - bh + my, wa, bh);
  auto rows = [&](int width, int kanjiHeight) {
    out.meaning = Box(mx, my, width, rowH);
    out.reading = Box(mx, rowH + 2 * my, width, rowH);
    out.kanji = Box(mx, k, width, kanjiHeight);
  };
  auto buttons = [&](int yb, int wide, int q) {
    // Show and Restart share one box. Right and Wrong split the same row into two boxes of width
    // q.
    out.show = out.restart = Box(mx, yb, wide, bh);
    out.right = Box(mx, yb, q, bh);
    out.wrong = Box(q + 2 * mx, yb, q, bh);
  };
  if (in.draw && wa < ha + 2 * by) {
    out.shape = MainLayout::Portrait;
    const int half = (wa - mx) / 2;
    const int kanjiB = 7 * rowH / 16 + 7 * rowH / 4;
    rows(wa, kanjiB);
    out.kanjiAlign = 1;
    // The buttons sit just under the written-form row: 65 + 61 + 3 = 129. The canvas then starts
    // at 156 with height 262 − 24 − 156 = 82.
    const int yb = k + kanjiB + my;
    buttons(yb, wa, half);
    out.canvas = Box(mx, yb + bh + my, wa, ha - bh - (yb + bh + my));
  } else if (in.draw) {
    out.shape = MainLayout::Landscape;
    out.canvasShown = LayoutShow::Show;
    const int half = (wa - mx) / 2;
    // Landscape with 320x188: half = 155 and q = (317 − 9 − 155) / 2 = 76.
    const int q = (W1 - 3 * mx - half) / 2;
    rows(half, ha - 2 * (rowH + my) - 2 * bh - 2 * my);
    out.kanjiAlign = 2;
    buttons(ha - 2 * bh, half, q);
    out.canvas = Box(half + 2 * mx, my, half, ha - bh - my);
  } else {
    out.shape = MainLayout::NoCanvas;
    out.canvasShown = LayoutShow::Hide;
    const int q = (W1 - 2 * mx) / 2;
    // kanjiAlign stays 0 here. For 240x268, the written-form row gets 262 − 116 − 3 = 143, the
    // buttons sit at 211, and the status line at 238.
    rows(wa, ha - 2 * (rowH + bh + 2 * my) - my);
    buttons(H1 - 2 * (bh + my), wa, q);
    out.status = Box(mx, H1 - bh - my, wa, bh);
  }
}

}  // namespace

// Fields the chosen routine leaves alone keep their defaults: soft-key devices get hasButtons
// false and empty button boxes.
MainLayout ComputeMainLayout(const MainLayoutInput& in) {
  MainLayout out;
  if (in.buttonDevice)
    ButtonLayout(in, out);
  else
    SoftKeyLayout(in, out);
  return out;
}

}  // namespace brushmark
