// bmtool state FILE.st: the header and the weights of a state file as JSON.
#include <cstdio>
#include <string>

#include "handheld/app/StateFile.h"
#include "platform/fileio/WideText.h"
#include "tools/bmtool/JsonText.h"
#include "tools/bmtool/LessonCommand.h"

namespace bmtool {

// Returns 2 for a wrong argument count, 1 when the file cannot be opened or read as a state file,
// and 0 after printing.
int StateCommand(const Args& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: bmtool state FILE.st\n");
    return 2;
  }
  const std::string& name = args[0];
  fileio::CoreFile file;
  if (!file.OpenRead(fileio::Utf8ToWide(name))) {
    std::fprintf(stderr, "bmtool state: cannot open state file \"%s\"\n", name.c_str());
    return 1;
  }
  StateFileImage image;
  StateFileError error = ReadStateFile(file, image, nullptr);
  if (error != StateFileError::kNone) {
    // The count is whatever the reader had stored in the image before it stopped, printed beside
    // the file's size.
    std::fprintf(stderr, "bmtool state: \"%s\" is not a usable state file: %s (count %d, file size %lld)\n",
                 name.c_str(), DescribeStateFileError(error), static_cast<int>(image.count),
                 static_cast<long long>(file.Size()));
    return 1;
  }
  std::string weights;
  // Each weight goes through JsonNumber, so a NaN or infinite weight prints as null and the line
  // stays valid JSON.
  for (size_t i = 0; i < image.weights.size(); ++i) weights += (i ? "," : "") + JsonNumber(image.weights[i]);
  std::printf("{\"initial\":%s,\"sum\":%s,\"minimum\":%s,\"count\":%d,\"weights\":[%s]}\n",
              JsonNumber(image.initial).c_str(), JsonNumber(image.sum).c_str(), JsonNumber(image.minimum).c_str(),
              static_cast<int>(image.count), weights.c_str());
  return 0;
}

}  // namespace bmtool
