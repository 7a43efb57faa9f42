// lessonsetmake DATADIR OUTDIR: makes the installation folder of the lesson
// sets: the .ini file of every set of the catalogue and, beside them, the
// lesson files they name, copied from the data folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "desktop/installer/LessonSetCatalogue.h"

namespace fs = std::filesystem;

namespace {

bool WriteIni(const fs::path& folder, const installer::LessonSetRow& row) {
  fs::path path = folder / row.iniFile;
  std::string text = installer::MakeSetIni(row);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) std::fprintf(stderr, "lessonsetmake: cannot write \"%s\"\n", path.string().c_str());
  return bool(out);
}

bool CopyLesson(const fs::path& data, const fs::path& folder, const char* lesson) {
  std::error_code error;
  fs::copy_file(data / lesson, folder / lesson, fs::copy_options::overwrite_existing, error);
  if (error)
    std::fprintf(stderr, "lessonsetmake: cannot copy \"%s\" to \"%s\": %s\n", (data / lesson).string().c_str(),
                 folder.string().c_str(), error.message().c_str());
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lessonsetmake DATADIR OUTDIR\n");
    return 2;
  }
  const fs::path data = argv[1], folder = argv[2];
  std::error_code error;
  fs::create_directories(folder, error);
  bool ok = true;
  for (int row = 0; row < installer::kLessonSetCount; ++row) {
    const installer::LessonSetRow& set = installer::LessonSetAt(row);
    ok = WriteIni(folder, set) && ok;
    for (const char* lesson : set.lessons) ok = CopyLesson(data, folder, lesson) && ok;
    if (ok) std::printf("%-18s %s\n", set.iniFile, set.title);
  }
  return ok ? 0 : 1;
}
