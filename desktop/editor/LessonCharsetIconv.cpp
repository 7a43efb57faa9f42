/*
 * Converts single characters between UTF-32LE and a lesson's set with iconv, using one descriptor
 * per direction opened when the Converter is made. Each call resets its descriptor, converts one
 * character and accepts only the expected output size.
 */
#include <iconv.h>

#include <cstring>

#include "desktop/editor/LessonCharsetConverter.h"

namespace {

const char* IconvName(LessonEncoding encoding) {
  switch (encoding) {
    case LessonEncoding::kGb: return "GB2312";
    case LessonEncoding::kBig5: return "BIG5";
    case LessonEncoding::kEucKr: return "EUC-KR";
    default: return "EUC-JP";
  }
}

// One conversion; false unless it took every input byte.
bool Convert(iconv_t cd, const char* in, size_t inSize, char* out, size_t* outSize) {
  // Resetting the shift state first keeps one call's state from reaching the next.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* input = const_cast<char*>(in);
  char* output = out;
  size_t inLeft = inSize, outLeft = *outSize;
  // Fails on any conversion error or input left unconverted. On success, *outSize becomes the
  // number of bytes written.
  if (iconv(cd, &input, &inLeft, &output, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return false;
  *outSize -= outLeft;
  return true;
}

}  // namespace

struct CLessonCharset::Converter::State {
  // (iconv_t)-1 is what iconv_open returns on failure. Encode and Decode then answer false or 0,
  // and the destructor closes only the descriptors that opened.
  iconv_t toSet = reinterpret_cast<iconv_t>(-1);
  iconv_t fromSet = reinterpret_cast<iconv_t>(-1);
};

CLessonCharset::Converter::Converter(LessonEncoding encoding) : state_(std::make_unique<State>()) {
  state_->toSet = iconv_open(IconvName(encoding), "UTF-32LE");
  state_->fromSet = iconv_open("UTF-32LE", IconvName(encoding));
}

CLessonCharset::Converter::~Converter() {
  if (state_->toSet != reinterpret_cast<iconv_t>(-1)) iconv_close(state_->toSet);
  if (state_->fromSet != reinterpret_cast<iconv_t>(-1)) iconv_close(state_->fromSet);
}

bool CLessonCharset::Converter::Encode(char32_t c, unsigned char bytes[2]) {
  if (state_->toSet == reinterpret_cast<iconv_t>(-1)) return false;
  // The code point is packed low byte first to match UTF-32LE, so U+98DF becomes DF 98 00 00.
  const unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                               static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
  char out[8];
  size_t size = sizeof out;
  // Only a two-byte result counts; any other length is refused.
  if (!Convert(state_->toSet, reinterpret_cast<const char*>(in), 4, out, &size) || size != 2) return false;
  std::memcpy(bytes, out, 2);
  return true;
}

char32_t CLessonCharset::Converter::Decode(const unsigned char* bytes, size_t count) {
  if (state_->fromSet == reinterpret_cast<iconv_t>(-1)) return 0;
  unsigned char out[8];
  size_t size = sizeof out;
  // Exactly four output bytes are one UTF-32 character; anything else gives 0.
  if (!Convert(state_->fromSet, reinterpret_cast<const char*>(bytes), count, reinterpret_cast<char*>(out), &size) ||
      size != 4)
    return 0;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24);
}
