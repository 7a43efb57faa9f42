#pragma once
// Where the study screen's children go: the three card rows, the canvas, the
// status line, the picture and (button devices) the four push buttons, for
// portrait and landscape screens with the canvas on or off. Pure geometry,
// so that the main window and its tests share one computation.

namespace brushmark {

struct LayoutBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const LayoutBox& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

struct MainLayoutInput {
  int left = 0, top = 0, right = 0, bottom = 0;  // the window's rectangle as OnSize stores it
  int baseUnitY = 0;                             // vertical dialog base unit
  int frameX = 0, frameY = 0;                    // dialog-frame width and height (system metrics 7, 8)
  bool draw = true;                              // the canvas is on
  bool buttonDevice = false;
};

enum class LayoutShow { Keep, Show, Hide };

struct MainLayout {
  enum Shape { Portrait, Landscape, NoCanvas } shape = Portrait;
  LayoutBox meaning, reading, kanji, canvas, status;
  LayoutShow canvasShown = LayoutShow::Keep;
  bool movePicture = false;  // the picture covers the window (the status line and buttons stay above it)
  LayoutBox picture;
  int kanjiAlign = 0;        // TextAlign for the written-form row; 0 leaves it as it is
  int markHeight = 0;        // the written-form row's mark strip
  bool hasButtons = false;   // button devices: the four push buttons
  LayoutBox show, restart, right, wrong;
};

// Sizes that come out negative on a tiny window are raised to 0.
MainLayout ComputeMainLayout(const MainLayoutInput& in);

}  // namespace brushmark
