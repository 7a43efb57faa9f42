#include "tools/cjklessonmake/CjkLessons.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "platform/fileio/WideText.h"
#include "tools/cjklessonmake/Charset.h"
#include "tools/cjklessonmake/Meaning.h"
#include "tools/cjklessonmake/Pinyin.h"
#include "tools/lessonmake/LessonLine.h"

namespace cjklessons {

namespace {

const std::string kDefinition = "kDefinition";
const std::string kMandarin = "kMandarin";
const std::string kTghReadings = "kTGHZ2013";
const std::string kHangul = "kHangul";
const std::string kPinlu = "kHanyuPinlu";
const std::string kTgh = "kTGH";
const std::string kGrade = "kGradeLevel";
const std::string kFrequency = "kFrequency";
const std::string kStrokes = "kTotalStrokes";
const std::string kEducationHanja = "kKoreanEducationHanja";
const std::string kZVariant = "kZVariant";
const std::string kSemanticVariant = "kSemanticVariant";
const std::string kTraditionalVariant = "kTraditionalVariant";

// Between a card's readings, and between the zhuyin syllables of a word.
constexpr wchar_t kReadingComma = L'\uFF0C';
constexpr wchar_t kSyllableSpace = L'\u3000';

std::wstring Wide(char32_t cp) { return std::wstring(1, static_cast<wchar_t>(cp)); }

std::wstring WideField(const Unihan& unihan, char32_t cp, const std::string& field) {
  return fileio::Utf8ToWide(unihan.Get(cp, field));
}

// A character as a set writes it: its bytes, and the character those bytes
// stand for (another form of it when the set has only that one).
struct Coded {
  std::string bytes;
  char32_t shown = 0;
};

// A variant field of Unihan, and the source that must vouch for a variant
// (none: any).
struct VariantRule {
  std::string field;
  std::string source;
};

std::optional<Coded> FindCode(char32_t cp, const Charset& set, const Sources& sources,
                              const std::vector<VariantRule>& variants) {
  if (auto bytes = set.Encode(Wide(cp))) return Coded{*bytes, cp};
  auto compatible = sources.unicode.compatibility.find(cp);
  if (compatible != sources.unicode.compatibility.end())
    for (char32_t c : compatible->second)
      if (auto bytes = set.Encode(Wide(c))) return Coded{*bytes, cp};
  for (const VariantRule& rule : variants)
    for (char32_t variant : ParseCodePoints(sources.unihan.Get(cp, rule.field), rule.source))
      if (variant != cp)
        if (auto bytes = set.Encode(Wide(variant))) return Coded{*bytes, variant};
  return std::nullopt;
}

// The readings the set can write, each once, joined by the full-width comma.
std::optional<std::string> EncodeReadings(const std::vector<std::wstring>& readings, const Charset& set) {
  std::vector<std::wstring> kept;
  for (const std::wstring& r : readings)
    if (set.Encode(r) && std::find(kept.begin(), kept.end(), r) == kept.end()) kept.push_back(r);
  std::wstring joined;
  for (const std::wstring& r : kept) joined += (joined.empty() ? L"" : std::wstring(1, kReadingComma)) + r;
  return joined.empty() ? std::nullopt : set.Encode(joined);
}

void AppendNew(std::vector<std::string>& to, const std::vector<std::string>& senses) {
  for (const std::string& s : senses)
    if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(s);
}

using EntriesByChar = std::unordered_map<wchar_t, std::vector<const CedictEntry*>>;

EntriesByChar SingleCharacterEntries(const std::vector<CedictEntry>& cedict, std::wstring CedictEntry::*form) {
  EntriesByChar byChar;
  for (const CedictEntry& e : cedict)
    if ((e.*form).size() == 1 && !e.ProperNoun()) byChar[(e.*form)[0]].push_back(&e);
  return byChar;
}

const std::vector<const CedictEntry*>& EntriesOf(const EntriesByChar& byChar, char32_t cp) {
  static const std::vector<const CedictEntry*> kNone;
  auto found = byChar.find(static_cast<wchar_t>(cp));
  return found == byChar.end() ? kNone : found->second;
}

// Unihan's definition, or CC-CEDICT's when Unihan has none left once cleaned.
std::vector<std::string> CharacterMeaning(char32_t cp, const std::vector<const CedictEntry*>& entries,
                                          const Sources& sources) {
  const AsciiFolding& folding = sources.unicode.folding;
  std::vector<std::string> senses = CleanSenses(SplitDefinition(WideField(sources.unihan, cp, kDefinition)), folding);
  if (senses.empty())
    for (const CedictEntry* e : entries) AppendNew(senses, CleanSenses(e->senses, folding));
  return FirstSenses(senses, kMeaningChars);
}

struct Card {
  std::optional<std::string> written;
  std::optional<std::string> reading;
  std::vector<std::string> senses;
};

// The counter a card that cannot be written goes to, or null when it can.
int* Fault(const Card& card, LeftOut& leftOut) {
  if (!card.written) return &leftOut.noCode;
  if (card.senses.empty()) return &leftOut.noMeaning;
  if (!card.reading) return &leftOut.noReading;
  return nullptr;
}

void Place(LessonSet& set, LessonGroup& group, const std::string& file, const Card& card) {
  if (int* fault = Fault(card, group.leftOut)) {
    ++*fault;
    return;
  }
  std::string line = lessonmake::FormatLessonLine(*card.written, {*card.reading}, card.senses);
  if (line.empty()) ++group.leftOut.noMeaning;
  else set.files.Add(file, line);
}

void AddGroup(LessonSet& set, const std::string& name, const std::vector<std::string>& files) {
  set.groups.push_back(LessonGroup{name, files, {}, 0, {}});
  for (const std::string& f : files) set.files.Add(f, "");
}

std::vector<std::string> Numbered(const std::string& stem, int count, const std::string& extension) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i) + extension);
  return names;
}

long PinluTotal(const std::string& value) {
  long total = 0;
  for (size_t open = value.find('('); open != std::string::npos; open = value.find('(', open + 1))
    total += ParseFirstNumber(std::string_view(value).substr(open + 1));
  return total;
}

// How commonly each character is used (1 the most), from the reading
// frequencies of kHanyuPinlu; characters without them follow in list order.
std::unordered_map<wchar_t, long> UsageRanks(const std::vector<char32_t>& chars, const Unihan& unihan) {
  std::vector<std::pair<long, size_t>> order;
  for (size_t i = 0; i < chars.size(); ++i) order.push_back({-PinluTotal(unihan.Get(chars[i], kPinlu)), i});
  std::sort(order.begin(), order.end());
  std::unordered_map<wchar_t, long> ranks;
  for (size_t r = 0; r < order.size(); ++r) ranks[static_cast<wchar_t>(chars[order[r].second])] = long(r) + 1;
  return ranks;
}

struct WordCard {
  std::wstring written;
  int lesson = 0;
  std::vector<const CedictEntry*> common;  // entries that are no proper noun
  std::vector<const CedictEntry*> proper;
  int containedIn = 0;  // common entries that hold the word inside a longer one
  long usage = 0;       // sum of the characters' usage ranks
  size_t first = 0;     // index of its first entry

  const std::vector<const CedictEntry*>& Entries() const { return common.empty() ? proper : common; }
};

// The CC-CEDICT words of two to four characters that all have a lesson, each
// in the lesson of its last, ordered within a lesson so that words found
// inside many other entries come first (the building blocks of the
// vocabulary), then words of more commonly used characters.
std::vector<WordCard> CollectWords(const std::vector<CedictEntry>& cedict, std::wstring CedictEntry::*form,
                                   const std::unordered_map<wchar_t, int>& lessonOf,
                                   const std::unordered_map<wchar_t, long>& usage) {
  std::vector<WordCard> cards;
  std::unordered_map<std::wstring, size_t> index;
  for (size_t i = 0; i < cedict.size(); ++i) {
    const std::wstring& written = cedict[i].*form;
    if (written.size() < 2 || written.size() > 4) continue;
    int lesson = 0;
    long ranks = 0;
    for (wchar_t c : written) {
      auto found = lessonOf.find(c);
      if (found == lessonOf.end()) {
        lesson = 0;
        break;
      }
      lesson = std::max(lesson, found->second);
      auto rank = usage.find(c);
      ranks += rank == usage.end() ? long(usage.size()) : rank->second;
    }
    if (lesson == 0) continue;
    auto [at, added] = index.emplace(written, cards.size());
    if (added) cards.push_back(WordCard{written, lesson, {}, {}, 0, ranks, i});
    WordCard& card = cards[at->second];
    (cedict[i].ProperNoun() ? card.proper : card.common).push_back(&cedict[i]);
  }

  std::unordered_set<std::wstring> seen;
  for (const CedictEntry& e : cedict) {
    const std::wstring& longer = e.*form;
    if (e.ProperNoun() || longer.size() < 3 || !seen.insert(longer).second) continue;
    std::unordered_set<std::wstring> inside;
    for (size_t length = 2; length <= 4 && length < longer.size(); ++length)
      for (size_t at = 0; at + length <= longer.size(); ++at) inside.insert(longer.substr(at, length));
    for (const std::wstring& w : inside) {
      auto found = index.find(w);
      if (found != index.end()) ++cards[found->second].containedIn;
    }
  }

  std::sort(cards.begin(), cards.end(), [](const WordCard& a, const WordCard& b) {
    return std::tuple(a.lesson, -a.containedIn, a.usage, a.first) <
           std::tuple(b.lesson, -b.containedIn, b.usage, b.first);
  });
  return cards;
}

// Writes the words, at most kWordsPerLesson to a lesson; `spell` gives an
// entry's reading as the set writes it, or an empty string.
void PlaceWords(LessonSet& set, LessonGroup& group, const std::vector<WordCard>& cards, const Charset& charset,
                const AsciiFolding& folding, const std::function<std::wstring(const CedictEntry&)>& spell) {
  for (const WordCard& word : cards) {
    Card card;
    card.written = charset.Encode(word.written);
    std::vector<std::wstring> readings;
    for (const CedictEntry* e : word.Entries()) {
      // An entry that only points at another word ("variant of ...") lends the card no reading either.
      std::vector<std::string> senses = CleanSenses(e->senses, folding);
      if (senses.empty()) continue;
      std::wstring reading = spell(*e);
      if (!reading.empty()) readings.push_back(reading);
      AppendNew(card.senses, senses);
    }
    card.reading = EncodeReadings(readings, charset);
    card.senses = FirstSenses(card.senses, kMeaningChars);
    const std::string& file = group.files[size_t(word.lesson - 1)];
    if (int* fault = Fault(card, group.leftOut)) ++*fault;
    else if (size_t(set.files.entries[file]) >= kWordsPerLesson) ++group.beyondLimit;
    else Place(set, group, file, card);
  }
}

std::tuple<int, int, char32_t> FrequencyStrokesOrder(char32_t cp, const Unihan& unihan) {
  int frequency = ParseFirstNumber(unihan.Get(cp, kFrequency));
  int strokes = ParseFirstNumber(unihan.Get(cp, kStrokes));
  return {frequency ? frequency : 6, strokes ? strokes : 99, cp};
}

void SortByFrequencyThenStrokes(std::vector<char32_t>& chars, const Unihan& unihan) {
  std::sort(chars.begin(), chars.end(), [&](char32_t a, char32_t b) {
    return FrequencyStrokesOrder(a, unihan) < FrequencyStrokesOrder(b, unihan);
  });
}

// A Mandarin reading spelled in tone-marked pinyin (Unihan's form) or
// numbered (CC-CEDICT's); nothing for other text.
std::optional<Syllable> MarkedSyllable(const std::wstring& reading) {
  auto s = ParseMarkedSyllable(reading);
  if (!s || !IsMandarinSyllable(*s)) return std::nullopt;
  return s;
}

}  // namespace

const std::vector<std::string>& UnihanFields() {
  static const std::vector<std::string> fields = {
      kDefinition, kMandarin,  kTghReadings, kHangul,         kPinlu,    kTgh,
      kGrade,      kFrequency, kStrokes,     kEducationHanja, kZVariant, kSemanticVariant,
      kTraditionalVariant};
  return fields;
}

LessonSet MakeSimplifiedLessons(const Sources& sources) {
  const Unihan& unihan = sources.unihan;
  Charset gb("GB2312");
  LessonSet set;
  const int lessons = kHansCommonCharacters / kHansCharsPerLesson;
  AddGroup(set, "hans-chars", Numbered("hans-chars", lessons, ".gb"));
  AddGroup(set, "hans-words", Numbered("hans-words", lessons, ".gb"));
  LessonGroup& chars = set.groups[0];
  LessonGroup& words = set.groups[1];

  std::map<int, char32_t> byIndex;
  for (const auto& [cp, value] : unihan.All(kTgh)) {
    int index = ParseIndex(value);
    if (index >= 1 && index <= kHansCommonCharacters) byIndex[index] = cp;
  }
  const EntriesByChar single = SingleCharacterEntries(sources.cedict, &CedictEntry::simplified);
  std::unordered_map<wchar_t, int> lessonOf;
  std::vector<char32_t> list;
  for (const auto& [index, cp] : byIndex) {
    const int lesson = (index - 1) / kHansCharsPerLesson + 1;
    lessonOf[static_cast<wchar_t>(cp)] = lesson;
    list.push_back(cp);

    // The mainland dictionary's readings, the commonest (kMandarin) first.
    std::vector<Syllable> syllables;
    for (const std::wstring& r : ParseIndexedReadings(unihan.Get(cp, kTghReadings)))
      if (auto s = MarkedSyllable(r)) syllables.push_back(*s);
    std::wstring mandarin = WideField(unihan, cp, kMandarin);
    if (auto first = MarkedSyllable(mandarin.substr(0, mandarin.find(L' ')))) {
      auto at = std::find(syllables.begin(), syllables.end(), *first);
      if (at != syllables.end()) std::rotate(syllables.begin(), at, at + 1);
    }
    std::vector<std::wstring> readings;
    for (const Syllable& s : syllables) readings.push_back(FullWidthPinyin(MarkedPinyin(s)));

    Card card{gb.Encode(Wide(cp)), EncodeReadings(readings, gb), CharacterMeaning(cp, EntriesOf(single, cp), sources)};
    Place(set, chars, chars.files[size_t(lesson - 1)], card);
  }

  std::vector<WordCard> cards =
      CollectWords(sources.cedict, &CedictEntry::simplified, lessonOf, UsageRanks(list, unihan));
  PlaceWords(set, words, cards, gb, sources.unicode.folding, [](const CedictEntry& e) {
    auto syllables = ParseNumberedPinyin(e.pinyin);
    return syllables ? FullWidthPinyin(MarkedPinyinWord(*syllables)) : std::wstring();
  });
  return set;
}

LessonSet MakeTraditionalLessons(const Sources& sources) {
  const Unihan& unihan = sources.unihan;
  Charset big5("BIG5");
  LessonSet set;
  const int grades = 6;
  std::vector<std::string> charFiles = Numbered("hant-grade", grades, ".b5");
  charFiles.push_back("hant-common.b5");
  AddGroup(set, "hant-chars", charFiles);
  AddGroup(set, "hant-words", Numbered("hant-words", grades, ".b5"));
  LessonGroup& chars = set.groups[0];
  LessonGroup& words = set.groups[1];

  // Lesson g - 1 holds grade g; the last one the common characters of no grade.
  std::vector<std::vector<char32_t>> lists(grades + 1);
  for (const auto& [cp, value] : unihan.All(kGrade)) {
    int grade = ParseFirstNumber(value);
    if (grade >= 1 && grade <= grades) lists[size_t(grade - 1)].push_back(cp);
  }
  for (const auto& [cp, value] : unihan.All(kFrequency)) {
    int frequency = ParseFirstNumber(value);
    if (frequency >= 1 && frequency <= 4 && unihan.Get(cp, kGrade).empty()) lists[grades].push_back(cp);
  }
  for (auto& list : lists) SortByFrequencyThenStrokes(list, unihan);

  const EntriesByChar single = SingleCharacterEntries(sources.cedict, &CedictEntry::traditional);
  const AsciiFolding& folding = sources.unicode.folding;
  std::unordered_set<char32_t> written;
  std::unordered_map<wchar_t, int> gradeOf;
  std::vector<char32_t> gradeChars;
  for (size_t lesson = 0; lesson < lists.size(); ++lesson) {
    const bool graded = lesson < size_t(grades);
    for (char32_t cp : lists[lesson]) {
      // A school grade's character in Hong Kong's form is written in Taiwan's,
      // which Big5 holds: a variant of the same shape, one that Hong Kong's
      // glyph list counts as the same character, or the traditional form.
      std::optional<Coded> code =
          FindCode(cp, big5, sources,
                   graded ? std::vector<VariantRule>{{kZVariant, ""}, {kSemanticVariant, "kHKGlyph"},
                                                     {kTraditionalVariant, ""}}
                          : std::vector<VariantRule>{});
      const char32_t shown = code ? code->shown : cp;
      if (code && !written.insert(shown).second) {
        ++chars.leftOut.repeated;
        continue;
      }
      if (shown != cp) chars.variants.push_back({cp, shown});

      // The reading preferred in Taiwan (kMandarin's second, when it has two)
      // first, then CC-CEDICT's readings that have a meaning of their own.
      std::vector<Syllable> syllables;
      std::wstring mandarin = WideField(unihan, cp, kMandarin);
      for (size_t space; (space = mandarin.rfind(L' ')) != std::wstring::npos; mandarin.resize(space))
        if (auto s = MarkedSyllable(mandarin.substr(space + 1))) syllables.push_back(*s);
      if (auto s = MarkedSyllable(mandarin)) syllables.push_back(*s);
      const std::vector<const CedictEntry*>& entries = EntriesOf(single, shown);
      for (const CedictEntry* e : entries) {
        auto s = ParseNumberedPinyin(e->pinyin);
        if (s && s->size() == 1 && !CleanSenses(e->senses, folding).empty()) syllables.push_back((*s)[0]);
      }
      std::vector<std::wstring> readings;
      for (const Syllable& s : syllables) readings.push_back(Zhuyin(s));

      Card card{code ? std::optional(code->bytes) : std::nullopt, EncodeReadings(readings, big5),
                CharacterMeaning(cp, entries, sources)};
      const int before = set.files.entries[chars.files[lesson]];
      Place(set, chars, chars.files[lesson], card);
      if (graded && set.files.entries[chars.files[lesson]] > before) {
        gradeOf[static_cast<wchar_t>(shown)] = int(lesson) + 1;
        gradeChars.push_back(shown);
      }
    }
  }

  std::vector<WordCard> cards =
      CollectWords(sources.cedict, &CedictEntry::traditional, gradeOf, UsageRanks(gradeChars, unihan));
  PlaceWords(set, words, cards, big5, folding, [](const CedictEntry& e) {
    // Taiwan's reading where CC-CEDICT notes one for the whole word.
    std::optional<std::vector<Syllable>> syllables = ParseNumberedPinyin(e.pinyin);
    const std::wstring note = L"Taiwan pr. [";
    for (const std::wstring& sense : e.senses) {
      size_t at = sense.find(note);
      if (at == std::wstring::npos) continue;
      size_t end = sense.find(L']', at);
      auto taiwan = ParseNumberedPinyin(fileio::WideToUtf8(sense.substr(at + note.size(), end - at - note.size())));
      if (taiwan && syllables && taiwan->size() == syllables->size()) syllables = taiwan;
    }
    std::wstring zhuyin;
    for (const Syllable& s : syllables ? *syllables : std::vector<Syllable>{}) {
      std::wstring one = Zhuyin(s);
      if (one.empty()) return std::wstring();
      zhuyin += (zhuyin.empty() ? L"" : std::wstring(1, kSyllableSpace)) + one;
    }
    return zhuyin;
  });
  return set;
}

LessonSet MakeHanjaLessons(const Sources& sources) {
  const Unihan& unihan = sources.unihan;
  Charset ks("EUC-KR");
  LessonSet set;
  std::vector<char32_t> list;
  for (const auto& [cp, value] : unihan.All(kEducationHanja)) list.push_back(cp);
  SortByFrequencyThenStrokes(list, unihan);
  const int lessons = std::max<int>(9, int((list.size() + kHanjaPerLesson - 1) / kHanjaPerLesson));
  AddGroup(set, "hanja", Numbered("hanja", lessons, ".euk"));
  LessonGroup& hanja = set.groups[0];

  std::unordered_set<char32_t> written;
  for (size_t i = 0; i < list.size(); ++i) {
    const char32_t cp = list[i];
    // KS X 1001 holds some hanja in another form of the same character only ("晚" as "晩").
    std::optional<Coded> code = FindCode(cp, ks, sources, {{kZVariant, ""}, {kSemanticVariant, ""}});
    if (code && !written.insert(code->shown).second) {
      ++hanja.leftOut.repeated;
      continue;
    }
    if (code && code->shown != cp) hanja.variants.push_back({cp, code->shown});
    Card card{code ? std::optional(code->bytes) : std::nullopt,
              EncodeReadings(ParseHangulReadings(unihan.Get(cp, kHangul)), ks),
              CharacterMeaning(cp, {}, sources)};
    Place(set, hanja, hanja.files[i / kHanjaPerLesson], card);
  }
  return set;
}

}  // namespace cjklessons
