#pragma once
// One font file opened with FreeType: owns the library instance and the face
// read from the file, and gives both back when it goes.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace freetypeface {

class FreeTypeFace {
 public:
  FreeTypeFace() = default;
  ~FreeTypeFace();
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  // Starts FreeType and reads the first face of the file; false with a
  // message in `error` when FreeType refuses.
  bool Open(const std::string& path, std::string& error);

  // The open face, null before a successful Open.
  FT_Face Face() const { return face_; }

 private:
  void Close();

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace freetypeface
