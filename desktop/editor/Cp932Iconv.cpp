// Code page 932 through glibc's iconv ("CP932"), for the native build.
#include <errno.h>
#include <iconv.h>

#include "desktop/editor/Cp932.h"

namespace {

constexpr char16_t kDefaultWide = 0x30FB;  // what Windows gives for undecodable bytes

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

class CIconvCp932 : public CCp932 {
 public:
  CIconvCp932() : toWide_(iconv_open("UTF-16LE", "CP932")), fromWide_(iconv_open("CP932", "UTF-16LE")) {}
  ~CIconvCp932() override {
    if (toWide_ != Invalid()) iconv_close(toWide_);
    if (fromWide_ != Invalid()) iconv_close(fromWide_);
  }

  void ToUtf16(std::string_view bytes, std::u16string& out) const override {
    out.resize(bytes.size());  // every byte gives at most one unit
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = reinterpret_cast<char*>(out.data());
    size_t dstLeft = out.size() * sizeof(char16_t);
    iconv(toWide_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
      if (iconv(toWide_, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) break;
      // Undecodable: one default character for a lead byte with its trail, or for one byte.
      bool pair =
          inLeft >= 2 && IsLeadByte(static_cast<unsigned char>(in[0])) && static_cast<unsigned char>(in[1]) >= 0x40;
      size_t skip = pair ? 2 : 1;
      std::char_traits<char>::copy(dst, reinterpret_cast<const char*>(&kDefaultWide), sizeof(char16_t));
      dst += sizeof(char16_t);
      dstLeft -= sizeof(char16_t);
      in += skip;
      inLeft -= skip;
    }
    out.resize(static_cast<size_t>(dst - reinterpret_cast<char*>(out.data())) / sizeof(char16_t));
  }

  size_t FromUtf16(std::u16string_view text, std::string_view defaultChar, std::string& out) const override {
    out.resize(2 * text.size() + defaultChar.size());  // every character gives at most two bytes
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
    size_t inLeft = text.size() * sizeof(char16_t);
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t replaced = 0;
    iconv(fromWide_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
      if (iconv(fromWide_, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) break;
      // No form, or a lone surrogate: the whole character becomes the default.
      size_t at = text.size() - inLeft / sizeof(char16_t);
      size_t skip = CharacterUnits(text, at) * sizeof(char16_t);
      defaultChar.copy(dst, defaultChar.size());
      dst += defaultChar.size();
      dstLeft -= defaultChar.size();
      in += skip;
      inLeft -= skip;
      ++replaced;
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return replaced;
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
