// picturemake: draws the program's pictures (bitmaps 111, 117, 124, 139,
// 209-212 and 1064) into a folder, from free outline fonts and our own
// drawing code.
//
//   picturemake OUTDIR --brush BRUSHFONT.ttf --latin LATINFONT.ttf
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/picturemake/BmpWriter.h"
#include "tools/picturemake/GlyphPen.h"
#include "tools/picturemake/Pictures.h"

namespace {

// Exit code 2 marks bad arguments, and 1 marks a failure while working.
int Usage() {
  std::fprintf(stderr, "usage: picturemake OUTDIR --brush BRUSHFONT --latin LATINFONT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, brushPath, latinPath;
  // Each flag takes the next argument, and the first bare argument is the folder. A second bare
  // argument, an unknown flag or a flag with no value leads to the usage message.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--brush") == 0 && i + 1 < argc) {
      brushPath = argv[++i];
    } else if (std::strcmp(argv[i], "--latin") == 0 && i + 1 < argc) {
      latinPath = argv[++i];
    } else if (argv[i][0] != '-' && outDir.empty()) {
      outDir = argv[i];
    } else {
      return Usage();
    }
  }
  if (outDir.empty() || brushPath.empty() || latinPath.empty()) return Usage();

  std::string error;
  picturemake::GlyphPen brush, latin;
  // The second font is opened only if the first succeeds, so error names the one that failed.
  if (!brush.Open(brushPath, error) || !latin.Open(latinPath, error)) {
    std::fprintf(stderr, "picturemake: %s\n", error.c_str());
    return 1;
  }
  std::error_code ec;
  // The error_code overload does not throw, and its result is not checked here.
  std::filesystem::create_directories(outDir, ec);
  const picturemake::Pens pens{brush, latin};
  for (const picturemake::Picture& picture : picturemake::AllPictures()) {
    // Each picture starts as white before its recipe paints it.
    picturemake::Image image(picture.width, picture.height, {1, 1, 1});
    picture.paint(image, pens);
    const std::string path = outDir + "/bitmap" + std::to_string(picture.number) + ".bmp";
    // The first failed write stops the run; files written before it remain.
    if (!picturemake::WriteBmp(image, picture.bitsPerPixel, path, error)) {
      std::fprintf(stderr, "picturemake: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
