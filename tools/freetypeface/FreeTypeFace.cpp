#include "tools/freetypeface/FreeTypeFace.h"

namespace freetypeface {

FreeTypeFace::~FreeTypeFace() { Close(); }

void FreeTypeFace::Close() {
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
  face_ = nullptr;
  library_ = nullptr;
}

bool FreeTypeFace::Open(const std::string& path, std::string& error) {
  // A second Open gives back the first file's FreeType rather than leaking it.
  Close();
  if (FT_Init_FreeType(&library_) != 0) {
    error = "FreeType cannot start";
    return false;
  }
  if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
    error = "FreeType cannot read " + path;
    return false;
  }
  return true;
}

}  // namespace freetypeface
