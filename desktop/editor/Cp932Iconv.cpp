// Code page 932 through glibc's iconv ("CP932"), for the native build.
#include <errno.h>
#include <iconv.h>

#include <cstring>

#include "desktop/editor/Cp932.h"

namespace {

constexpr char16_t kDefaultWide = 0x30FB;  // what Windows gives for undecodable bytes
constexpr char kDefaultByte = '?';

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

class CIconvCp932 : public CCp932 {
 public:
  CIconvCp932() : toWide_(iconv_open("UTF-16LE", "CP932")), fromWide_(iconv_open("CP932", "UTF-16LE")) {}
  ~CIconvCp932() override {
    if (toWide_ != Invalid()) iconv_close(toWide_);
    if (fromWide_ != Invalid()) iconv_close(fromWide_);
  }

  size_t ToUtf16(const char* bytes, size_t size, char16_t* out, size_t outSize) const override {
    if (outSize == 0) return 0;
    char* in = const_cast<char*>(bytes);
    size_t inLeft = size;
    char* dst = reinterpret_cast<char*>(out);
    size_t dstLeft = (outSize - 1) * sizeof(char16_t);
    iconv(toWide_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && dstLeft >= sizeof(char16_t)) {
      if (iconv(toWide_, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) break;
      // Undecodable: one default character for a lead byte with its trail, or for one byte.
      bool pair =
          inLeft >= 2 && IsLeadByte(static_cast<unsigned char>(in[0])) && static_cast<unsigned char>(in[1]) >= 0x40;
      size_t skip = pair ? 2 : 1;
      std::memcpy(dst, &kDefaultWide, sizeof(char16_t));
      dst += sizeof(char16_t);
      dstLeft -= sizeof(char16_t);
      in += skip;
      inLeft -= skip;
    }
    size_t count = static_cast<size_t>(dst - reinterpret_cast<char*>(out)) / sizeof(char16_t);
    out[count] = 0;
    return count;
  }

  size_t FromUtf16(const char16_t* text, size_t length, char* out, size_t outSize) const override {
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text));
    size_t inLeft = length * sizeof(char16_t);
    char* dst = out;
    size_t dstLeft = outSize;
    iconv(fromWide_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && dstLeft > 0) {
      if (iconv(fromWide_, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) break;
      *dst++ = kDefaultByte;
      --dstLeft;
      size_t skip = inLeft < sizeof(char16_t) ? inLeft : sizeof(char16_t);
      in += skip;
      inLeft -= skip;
    }
    return static_cast<size_t>(dst - out);
  }

 private:
  static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

  iconv_t toWide_;
  iconv_t fromWide_;
};

}  // namespace

const CCp932& PlatformCp932() {
  static const CIconvCp932 converter;
  return converter;
}
