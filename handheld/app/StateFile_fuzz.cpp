// A state file of any bytes: reading must never go past its end nor allocate
// beyond its size, and a table read from it must draw and adjust without
// undefined arithmetic.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "handheld/app/RandomGenerator.h"
#include "handheld/app/StateFile.h"
#include "handheld/app/WeightTable.h"
#include "platform/fileio/MemoryVolume.h"

namespace {

uint32_t FixedSeed() { return 1; }

// The state file lives in memory: no disk between the input and the reader.
const std::wstring kStatePath = L"\\fuzz\\lesson.kf.st";

fileio::MemoryVolume& Volume() {
  static fileio::MemoryVolume volume;
  return volume;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Volume().Put(kStatePath, std::string_view(reinterpret_cast<const char*>(data), size));
  fileio::CoreFile file;
  if (!file.OpenRead(kStatePath)) return 0;
  StateFileImage image;
  size_t transferred = 0;
  StateFileError error = ReadStateFile(file, image, &transferred);
  if (transferred > size || image.weights.size() > size / 4) __builtin_trap();
  if (error == StateFileError::kNone && static_cast<size_t>(image.count) != image.weights.size()) __builtin_trap();

  file.Seek(0);
  CWeightTable table(1.0f, 6.0f);
  table.Read(file);
  CRandomGenerator random(FixedSeed);
  random.SeedFromClock();
  for (int i = 0; i < 8 && table.GetCount() > 0; ++i) {
    int index = table.PickIndex(random);
    table.Adjust(index < 0 ? 0 : index, (i & 1) ? 6.0f : -1.0f);
  }
  CWeightTable copy(1.0f, 6.0f);
  copy.AppendAll(table);
  return 0;
}
