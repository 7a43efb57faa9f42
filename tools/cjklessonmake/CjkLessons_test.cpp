// The Chinese and Korean lessons made from small Unihan and CC-CEDICT
// fixtures, read back by the study program's own deck.
#include "tools/cjklessonmake/CjkLessons.h"

#include <gtest/gtest.h>

#include "handheld/app/LessonDeck.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "tools/cjklessonmake/Charset.h"

namespace cjklessons {
namespace {

// Builds the lesson makers' inputs in memory. Get hands out references to these members, so a
// Fixture has to outlive every maker call that reads from it.
struct Fixture {
  Unihan unihan{UnihanFields()};
  std::vector<CedictEntry> cedict;
  UnicodeData unicode;
  Sources Get() const { return {unihan, cedict, unicode}; }

  // Each pair sets one Unihan field of the character. Calling it again for the same character
  // changes fields already set, as the hanja test does to reorder frequencies.
  void Char(wchar_t c, std::initializer_list<std::pair<const char*, const char*>> fields) {
    for (const auto& [field, value] : fields) unihan.Set(static_cast<char32_t>(c), field, value);
  }
  // Appends one CC-CEDICT entry in call order. The same written form may appear several times,
  // each with its own reading and senses.
  void Word(const wchar_t* traditional, const wchar_t* simplified, const char* pinyin,
            std::vector<std::wstring> senses) {
    cedict.push_back({traditional, simplified, pinyin, std::move(senses)});
  }
};

// Holds the written form and reading as the deck's two-byte codes, so cards are compared code by
// code. The meaning is held as UTF-8.
struct Card {
  GlyphRow written, reading;
  std::string meaning;
};

// Pairs the bytes into two-byte codes. A trailing odd byte is dropped, and empty input gives an
// empty row.
GlyphRow Codes(const std::string& bytes) {
  GlyphRow row;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    row.push_back({static_cast<uint8_t>(bytes[i]), static_cast<uint8_t>(bytes[i + 1])});
  return row;
}

// A lesson file's cards as the study program reads them.
std::vector<Card> Load(const LessonSet& set, const std::string& name) {
  // The deck reads from a file, so the made contents are first written into a temporary directory.
  // contents.at throws if the maker produced no file by that name.
  testsupport::TempDir dir;
  CRandomGenerator random;
  CLessonDeck deck(dir.Write(name, set.files.contents.at(name)), 0, random);
  std::vector<Card> cards;
  for (int i = 0; i < deck.GetCount(); ++i) {
    const CLessonEntry& e = *deck.GetEntry(i);
    cards.push_back({GlyphRow(e.Written().begin(), e.Written().end()),
                     GlyphRow(e.Reading().begin(), e.Reading().end()), fileio::WideToUtf8(e.Meaning())});
  }
  return cards;
}

// What a card should read as, its text encoded by the set.
Card Expected(const Charset& set, const std::wstring& written, const std::wstring& reading, const char* meaning) {
  // A text the set cannot encode gives an empty row, which matches no real card.
  return {Codes(set.Encode(written).value_or("")), Codes(set.Encode(reading).value_or("")), meaning};
}

void ExpectCards(const std::vector<Card>& got, const std::vector<Card>& want, const std::string& file) {
  // ASSERT stops the test on a count mismatch, before the loop could index past the shorter list.
  ASSERT_EQ(got.size(), want.size()) << file;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(got[i].written == want[i].written) << file << " card " << i;
    EXPECT_TRUE(got[i].reading == want[i].reading) << file << " card " << i;
    EXPECT_EQ(got[i].meaning, want[i].meaning) << file << " card " << i;
  }
}

// Checks which characters reach a lesson and why the others are counted as left out, how readings
// and meanings are put together, and that each word lands in the lesson of its last character.
TEST(SimplifiedLessons, CharactersFollowTheTableAndWordsTheirLastCharacter) {
  Fixture f;
  f.Char(L'中', {{"kTGH", "2013:1"},
                 {"kTGHZ2013", "481.040:zhòng 480.020:zhōng"},
                 {"kMandarin", "zhōng"},
                 {"kHanyuPinlu", "zhōng(4875) zhòng(66)"},
                 {"kDefinition", "central; center, middle; in the midst of; hit (target); attain"}});
  f.Char(L'心', {{"kTGH", "2013:2"}, {"kTGHZ2013", "411.010:xīn"}, {"kHanyuPinlu", "xīn(100)"},
                 {"kDefinition", "heart; mind"}});
  f.Char(L'瞭', {{"kTGH", "2013:3"}, {"kTGHZ2013", "1.1:liǎo"}, {"kDefinition", "bright"}});  // not in GB 2312
  f.Char(L'嗯', {{"kTGH", "2013:4"}, {"kTGHZ2013", "264.050:ńg 264.060:ňg"}, {"kDefinition", "final particle"}});
  f.Char(L'乒', {{"kTGH", "2013:5"}, {"kTGHZ2013", "1.1:pīng"}, {"kDefinition", "(乓)"}});
  f.Char(L'铝', {{"kTGH", "2013:6"}, {"kTGHZ2013", "1.1:lǚ"}});  // meaning from CC-CEDICT
  f.Char(L'了', {{"kTGH", "2013:501"}, {"kTGHZ2013", "212.080:le 223.010,223.020:liǎo"}, {"kMandarin", "le"},
                 {"kDefinition", "to finish"}});
  f.Char(L'龙', {{"kTGH", "2013:3501"}, {"kTGHZ2013", "1.1:lóng"}, {"kDefinition", "dragon"}});
  f.Word(L"鋁", L"铝", "lu:3", {L"aluminum (chemistry)"});
  f.Word(L"心中", L"心中", "xin1 zhong1", {L"central point", L"in (one's) heart"});
  f.Word(L"中心", L"中心", "Zhong1 xin1", {L"Zhongxin (a name)"});
  f.Word(L"中心", L"中心", "zhong1 xin1", {L"center", L"heart"});
  f.Word(L"中中", L"中中", "Zhong1 zhong1", {L"Zhongzhong county"});
  f.Word(L"中了", L"中了", "zhong4 le5", {L"hit"});
  f.Word(L"中瞭", L"中瞭", "zhong1 liao3", {L"clear"});       // a character GB 2312 has not got
  f.Word(L"中龍", L"中龙", "zhong1 long2", {L"dragon"});      // a character beyond the 3,500
  f.Word(L"心心", L"心心", "xx5 xx5", {L"hearts"});           // no reading
  f.Word(L"中心", L"中心", "zhong4 xin1", {L"variant of 忠心[zhong1 xin1]"});  // adds nothing
  f.Word(L"心心中", L"心心中", "xin1 xin1 zhong1", {L"see 心中[xin1 zhong1]"});  // no meaning
  // Entries that hold 中心 (twice) and 心中 (once, above), which come first in that order.
  f.Word(L"中心區", L"中心区", "zhong1 xin1 qu1", {L"central area"});
  f.Word(L"大中心", L"大中心", "da4 zhong1 xin1", {L"big center"});

  LessonSet set = MakeSimplifiedLessons(f.Get());
  Charset gb("GB2312");
  ASSERT_EQ(set.groups.size(), 2u);
  EXPECT_EQ(set.groups[0].files.size(), 7u);
  // 龙 ranks past the 3,500, so it is simply not listed and is not counted as left out. Each
  // counted character fails a different check.
  EXPECT_EQ(set.groups[0].leftOut, (LeftOut{1, 1, 1, 0})) << "瞭: no code, 嗯: no reading, 乒: no meaning";
  EXPECT_EQ(set.groups[1].leftOut, (LeftOut{1, 1, 1, 0})) << "中瞭, 心心, 心心中";
  // The first line of the file holds the character, then its reading in brackets, then its senses
  // between slashes, ending in CR LF. The reading is spelled in full-width letters with an
  // ideographic comma, so every character of it is two bytes in GB 2312. Only four of 中's five
  // senses fit: joined by "; " they run 7, 23, 40 and 54 characters, and "attain" would make 62.
  EXPECT_EQ(set.files.contents.at("hans-chars1.gb").substr(0, set.files.contents.at("hans-chars1.gb").find('\n') + 1),
            *gb.Encode(L"中") + " [" + *gb.Encode(L"ｚｈōｎｇ，ｚｈòｎｇ") +
                "] /central/center, middle/in the midst of/hit (target)/\r\n")
      << "kMandarin's reading first; senses up to 60 characters";

  // Cards follow the kTGH order. 瞭, 嗯 and 乒 leave gaps rather than cards.
  ExpectCards(Load(set, "hans-chars1.gb"),
              {Expected(gb, L"中", L"ｚｈōｎｇ，ｚｈòｎｇ", "central; center, middle; in the midst of; hit (target)"),
               Expected(gb, L"心", L"ｘīｎ", "heart; mind"), Expected(gb, L"铝", L"ｌǚ", "aluminum (chemistry)")},
              "hans-chars1.gb");
  // 了 is 501st in kTGH, so it opens the second lesson. Its two kTGHZ2013 readings appear with
  // kMandarin's le first.
  ExpectCards(Load(set, "hans-chars2.gb"), {Expected(gb, L"了", L"ｌｅ，ｌｉǎｏ", "to finish")}, "hans-chars2.gb");
  // 中心 takes its reading and senses from its lowercase entry alone; the capitalized name entry and
  // the zhong4 variant entry add nothing. 中中 has only a capitalized entry and is still kept. 中心区
  // and 大中心 make no card, because their other characters are in no lesson.
  ExpectCards(Load(set, "hans-words1.gb"),
              {Expected(gb, L"中心", L"ｚｈōｎｇｘīｎ", "center; heart"),
               Expected(gb, L"心中", L"ｘīｎｚｈōｎｇ", "central point; in (one's) heart"),
               Expected(gb, L"中中", L"ｚｈōｎｇｚｈōｎｇ", "Zhongzhong county")},
              "hans-words1.gb");
  // 中了 ends in a second-lesson character, so it goes to the second word lesson. Its neutral-tone
  // le carries no mark.
  ExpectCards(Load(set, "hans-words2.gb"), {Expected(gb, L"中了", L"ｚｈòｎｇｌｅ", "hit")}, "hans-words2.gb");
  // Every one of the seven files is made, even one that no character falls into.
  EXPECT_EQ(set.files.entries.at("hans-chars7.gb"), 0);
}

TEST(SimplifiedLessons, AWordLessonStopsAtItsLimit) {
  Fixture f;
  Charset gb("GB2312");
  std::vector<wchar_t> chars;
  // Takes 30 GB 2312 characters at consecutive trail bytes from 0xA1 and ranks them 1 to 30 in
  // kTGH, so they all belong to the first lesson.
  for (uint8_t cell = 0xA1; chars.size() < 30; ++cell) chars.push_back(*gb.Decode(0xB0, cell));
  for (size_t i = 0; i < chars.size(); ++i)
    f.Char(chars[i], {{"kTGH", ("2013:" + std::to_string(i + 1)).c_str()}, {"kTGHZ2013", "1.1:ā"},
                      {"kDefinition", "a"}});
  // Every ordered pair makes a word, 30 × 30 = 900 in all. Each ends in a first-lesson character
  // and is bound for hans-words1.
  for (wchar_t a : chars)
    for (wchar_t b : chars) f.Word(std::wstring{a, b}.c_str(), std::wstring{a, b}.c_str(), "a1 a1", {L"w"});

  LessonSet set = MakeSimplifiedLessons(f.Get());
  EXPECT_EQ(set.files.entries.at("hans-chars1.gb"), 30);
  EXPECT_EQ(set.files.entries.at("hans-words1.gb"), int(kWordsPerLesson));
  // The 500 words past the 400-word limit are counted on their own. leftOut stays empty because
  // every pair is a distinct written form.
  EXPECT_EQ(set.groups[1].beyondLimit, 900 - int(kWordsPerLesson));
  EXPECT_EQ(set.groups[1].leftOut, LeftOut{});
  EXPECT_EQ(Load(set, "hans-words1.gb").size(), kWordsPerLesson);
}

// Checks the grade and common lessons, characters replaced by a variant that Big5 holds, and
// zhuyin readings that take in CC-CEDICT's single-character entries.
TEST(TraditionalLessons, GradesCommonCharactersAndWordsReadInZhuyin) {
  Fixture f;
  f.Char(L'中', {{"kGradeLevel", "1"}, {"kFrequency", "1"}, {"kTotalStrokes", "4"}, {"kMandarin", "zhōng"},
                 {"kDefinition", "central"}});
  f.Char(L'誰', {{"kGradeLevel", "1"}, {"kFrequency", "1"}, {"kTotalStrokes", "15"}, {"kMandarin", "shuí shéi"},
                 {"kDefinition", "who"}});
  // Hong Kong's form of the door character; Big5 has Taiwan's.
  f.Char(L'户', {{"kGradeLevel", "2"}, {"kMandarin", "hù"}, {"kDefinition", "door"}, {"kZVariant", "U+6236 U+6238"}});
  // Only a variant that Hong Kong's glyph list vouches for stands in.
  f.Char(L'枱', {{"kGradeLevel", "2"}, {"kMandarin", "tái"}, {"kDefinition", "table"},
                 {"kSemanticVariant", "U+5113<kLau U+6AAF<kHKGlyph,kLau"}});
  f.Char(L'躭', {{"kGradeLevel", "2"}, {"kMandarin", "dān"}, {"kDefinition", "delay"},
                 {"kSemanticVariant", "U+7708<kMatthews"}});
  f.Char(L'的', {{"kFrequency", "1"}, {"kMandarin", "de"}, {"kDefinition", "possessive"}});
  f.Char(L'们', {{"kFrequency", "1"}, {"kMandarin", "men"}, {"kDefinition", "plural"}});  // not in Big5
  f.Char(L'龍', {{"kFrequency", "5"}, {"kMandarin", "lóng"}, {"kDefinition", "dragon"}});  // too rare
  // Single-character entries are not words here; they add readings to the character's card, such
  // as 中's zhong4 and 的's di4. The capitalized Zhong1 adds nothing, and neither does di2, whose
  // only sense cleans away.
  f.Word(L"中", L"中", "Zhong1", {L"surname Zhong"});
  f.Word(L"中", L"中", "zhong4", {L"to hit"});
  f.Word(L"的", L"的", "di4", {L"target"});
  f.Word(L"的", L"的", "di2", {L"variant of 嫡[di2]"});
  f.Word(L"中戶", L"中户", "zhong1 hu4", {L"middle household"});
  // The bracketed Taiwan reading wins over shui2, so the word reads shéi. The parenthesis holding
  // the brackets is dropped from the meaning.
  f.Word(L"誰中", L"谁中", "shui2 zhong1", {L"who hits (Taiwan pr. [shei2 zhong1])"});
  f.Word(L"的中", L"的中", "di2 zhong1", {L"hit the target"});  // 的 is in no grade

  LessonSet set = MakeTraditionalLessons(f.Get());
  Charset big5("BIG5");
  ASSERT_EQ(set.groups.size(), 2u);
  // 龍 is not counted, since it is outside both the grades and kFrequency 1 to 4. 躭's only variant
  // lacks kHKGlyph, so like 们 it has no code.
  EXPECT_EQ(set.groups[0].leftOut, (LeftOut{2, 0, 0, 0})) << "躭, 们";
  EXPECT_EQ(set.groups[0].variants, (std::vector<std::pair<char32_t, char32_t>>{{0x6237, 0x6236}, {0x67B1, 0x6AAF}}));
  // kMandarin lists shuí before shéi, yet the card puts shéi first, the same reading its word
  // takes.
  ExpectCards(Load(set, "hant-grade1.b5"),
              {Expected(big5, L"中", L"ㄓㄨㄥ，ㄓㄨㄥˋ", "central"), Expected(big5, L"誰", L"ㄕㄟˊ，ㄕㄨㄟˊ", "who")},
              "hant-grade1.b5");
  // Both grade-2 cards show the variant forms that Big5 holds, and 躭 leaves no card.
  ExpectCards(Load(set, "hant-grade2.b5"),
              {Expected(big5, L"戶", L"ㄏㄨˋ", "door"), Expected(big5, L"檯", L"ㄊㄞˊ", "table")}, "hant-grade2.b5");
  ExpectCards(Load(set, "hant-common.b5"), {Expected(big5, L"的", L"˙ㄉㄜ，ㄉㄧˋ", "possessive")},
              "hant-common.b5");
  // Word readings separate syllables with an ideographic space, while character readings separate
  // alternatives with an ideographic comma.
  ExpectCards(Load(set, "hant-words1.b5"), {Expected(big5, L"誰中", L"ㄕㄟˊ　ㄓㄨㄥ", "who hits")},
              "hant-words1.b5");
  // 中戶 goes to the second word lesson because 戶 is grade 2, its higher grade. 的中 makes no card,
  // since 的 has no grade.
  ExpectCards(Load(set, "hant-words2.b5"), {Expected(big5, L"中戶", L"ㄓㄨㄥ　ㄏㄨˋ", "middle household")},
              "hant-words2.b5");
}

// Checks the hanja order (kFrequency ascending, then kTotalStrokes, with no frequency last), the
// 200-card split, the hangul readings and a KS X 1001 variant.
TEST(HanjaLessons, FrequentAndSimpleFirstTwoHundredALesson) {
  Fixture f;
  Charset ks("EUC-KR");
  std::vector<wchar_t> chars;
  // 201 filler hanja, all of frequency 3, which is one more than a lesson holds.
  for (int i = 0; chars.size() < 201; ++i) {
    // Index i maps to lead byte 0xCA + i / 94 and trail byte 0xA1 + i % 94, walking 94 cells a
    // row. For example, i = 94 gives 0xCB 0xA1.
    const wchar_t c = *ks.Decode(uint8_t(0xCA + i / 94), uint8_t(0xA1 + i % 94));
    chars.push_back(c);
    f.Char(c, {{"kKoreanEducationHanja", "2007"}, {"kHangul", "가:0E"}, {"kDefinition", "a"}, {"kFrequency", "3"}});
  }
  f.Char(chars[0], {{"kFrequency", ""}});                        // no frequency: last
  f.Char(chars[1], {{"kFrequency", "1"}, {"kTotalStrokes", "10"}});
  f.Char(chars[2], {{"kFrequency", "1"}, {"kTotalStrokes", "3"}});  // first
  f.Char(L'了', {{"kKoreanEducationHanja", "2007"}, {"kHangul", "료:0E 요:0"}, {"kFrequency", "2"},
                 {"kDefinition", "to finish; particle of completed action"}});
  // KS X 1001 has this one in another form only.
  f.Char(L'晚', {{"kKoreanEducationHanja", "2007"}, {"kHangul", "만:0E"}, {"kFrequency", "2"},
                 {"kDefinition", "evening"}, {"kZVariant", "U+6669"}});
  f.Char(L'豐', {{"kKoreanEducationHanja", "2007"}, {"kHangul", "풍:0E"}, {"kDefinition", "abundant"}});

  // That makes 204 characters in all. Only 豐 has no KS X 1001 code, which leaves 203.
  LessonSet set = MakeHanjaLessons(f.Get());
  ASSERT_EQ(set.groups.size(), 1u);
  EXPECT_EQ(set.groups[0].files.size(), 9u);
  EXPECT_EQ(set.groups[0].leftOut, (LeftOut{1, 0, 0, 0})) << "豐";
  EXPECT_EQ(set.groups[0].variants, (std::vector<std::pair<char32_t, char32_t>>{{0x665A, 0x6669}}));
  std::vector<Card> first = Load(set, "hanja1.euk");
  ASSERT_EQ(first.size(), size_t(kHanjaPerLesson));
  const std::wstring ga = L"가";
  // Frequency 1 comes first, and between those two the 3-stroke chars[2] precedes the 10-stroke
  // chars[1]. The frequency-2 了 and 晚 follow at indices 2 and 3.
  EXPECT_TRUE(first[0].written == Expected(ks, std::wstring(1, chars[2]), ga, "").written);
  EXPECT_TRUE(first[1].written == Expected(ks, std::wstring(1, chars[1]), ga, "").written);
  // 了's two kHangul readings become 료 and 요, joined by an ideographic comma.
  EXPECT_TRUE(first[2].reading == Expected(ks, L"了", L"료，요", "").reading);
  EXPECT_EQ(first[2].meaning, "to finish; particle of completed action");
  EXPECT_TRUE(first[3].written == Expected(ks, L"晩", ga, "").written);
  std::vector<Card> second = Load(set, "hanja2.euk");
  // Lesson one holds 2 + 2 + 196 of the frequency-3 hanja. Lesson two holds the other 2 plus
  // chars[0], which has no frequency.
  ASSERT_EQ(second.size(), 3u) << "204 hanja, one left out";
  EXPECT_TRUE(second.back().written == Expected(ks, std::wstring(1, chars[0]), ga, "").written);
  // The ninth file is still written, with no cards in it.
  EXPECT_EQ(set.files.entries.at("hanja9.euk"), 0);
}

}  // namespace
}  // namespace cjklessons
