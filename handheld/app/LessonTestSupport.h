#pragma once
// Helpers for the deck tests: entries as short readable text, and a random
// generator whose seed clock always gives the same seed.

#include <cstdio>
#include <string>

#include "handheld/app/LessonDeck.h"
#include "platform/fileio/WideText.h"

namespace lessontest {

// Hands every call to a decoder of a known kind while hiding its class, so
// that the deck reads through the plain virtual calls instead of its inlined
// fast path; both must give the same entries.
class CHiddenDecoder : public CCharDecoder {
 public:
  CHiddenDecoder(fileio::CoreFile& file, std::unique_ptr<CCharDecoder> inner)
      : CCharDecoder(file), inner_(std::move(inner)) {}
  std::optional<GlyphCode> ReadChar() override {
    std::optional<GlyphCode> c = inner_->ReadChar();
    doubleByte_ = inner_->IsDoubleByte() ? 1 : 0;
    return c;
  }
  bool Unget(int count) override { return inner_->Unget(count); }

 private:
  std::unique_ptr<CCharDecoder> inner_;
};

class CHiddenDecoderDeck : public CLessonDeck {
 public:
  using CLessonDeck::CLessonDeck;
  std::unique_ptr<CCharDecoder> MakeDecoder(fileio::CoreFile& file, CharsetKind kind) override {
    return std::make_unique<CHiddenDecoder>(file, CreateDecoder(kind, file));
  }
};

inline uint32_t FixedSeed() { return 12345; }

inline std::string Codes(GlyphSpan row) {
  std::string out;
  char hex[8];
  for (GlyphCode c : row) {
    std::snprintf(hex, sizeof hex, "%s%04x", out.empty() ? "" : ",", c.Value());
    out += hex;
  }
  return out;
}

// "3021,3022 [2422,2128,2424] to eat; to drink"
inline std::string Describe(const CLessonEntry& e) {
  return Codes(e.Written()) + " [" + Codes(e.Reading()) + "] " + fileio::WideToUtf8(e.Meaning());
}

inline std::string DescribeAll(const CLessonDeck& deck) {
  std::string out;
  for (int i = 0; i < deck.GetCount(); ++i) out += Describe(*deck.GetEntry(i)) + "|";
  return out;
}

}  // namespace lessontest
