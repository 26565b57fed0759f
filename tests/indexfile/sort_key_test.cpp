// Sort keys: the fold table, the sort portion, the markup pairs, the key of a record step by step,
// and the order of keys.
#include "indexfile/sort_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// The four sort parameters: SortKind, LetterByLetter, MacFloat, GreekBeta.
constexpr SortParameters kLetters{1, 1, 1, 1};  // one alphabet, letter by letter
// LetterByLetter 0 makes the blank fold to 10, below the comma (12), the digits and the letters
// but above the joining backslash (8).
constexpr SortParameters kWords{1, 0, 1, 1};    // one alphabet, word by word
// With SortKind 2 a text whose first letter is a capital gets an upper-case key. "P" (80) is below
// "a" (97), so "PARIS" sorts before "apples".
constexpr SortParameters kNamesFirst{2, 1, 1, 1};

const IgnoredWords kNoWords{};
// Each word is padded with blanks to eight places. The last test compares the whole list, so the
// order counts too: "&" (38) stands before the letters.
const IgnoredWords kDefaultWords{"&       ", "a       ", "an      ", "and     ",
                                 "in      ", "of      ", "on      ", "the     "};

std::string Key(std::string_view subject, std::string_view subheading, const SortParameters& p,
                const IgnoredWords& words) {
  FoldTable table = BuildFoldTable();
  // The built table holds 0 for the blank, which drops it. The entry has to be set before the key
  // is made, or word by word keys would lose their word spaces.
  SetFoldTableBlank(table, p);
  return MakeSortKey(subject, subheading, p, words, table);
}

std::string Repeated(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// Writes a key for failure messages, where bytes such as 8 and 10 could not be read as characters.
// A blank follows the last byte too: "a\x08" gives "61 08 ".
std::string Hex(const std::string& s) {
  std::string out;
  char buf[4];
  // Taken as unsigned, byte 225 prints as e1; a negative char would be widened to int and print as
  // ffffffe1.
  for (const unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02x ", c);
    out += buf;
  }
  return out;
}

// An entry of 0 drops the byte from the key; another value is written in its place. Letters keep
// their case here, also when they lose a diacritic. Bytes 145 and 146 are 0 and still reach the
// key, because MakeSortKey spells these ligatures as two letters before it folds.
TEST(FoldTableTest, HoldsTheCollationOfEachKindOfByte) {
  const FoldTable t = BuildFoldTable();
  const std::pair<int, int> entries[] = {
      {0, 0},     {31, 0},    {' ', 0},   {'!', 0},   {'+', 0},   {',', 12},  {'-', 0},
      {'.', 14},  {'/', 0},   {'0', 20},  {'8', 28},  {'9', 30},  {':', 0},   {'@', 0},
      {'A', 'A'}, {'Z', 'Z'}, {'[', 0},   {'\\', 8},  {']', 0},   {'`', 0},   {'a', 'a'},
      {'z', 'z'}, {'{', 0},   {127, 0},   {128, 'C'}, {129, 'u'}, {130, 'e'}, {134, 'a'},
      {135, 'c'}, {141, 'i'}, {142, 'A'}, {143, 'A'}, {144, 'E'}, {145, 0},   {146, 0},
      {149, 'o'}, {152, 'y'}, {153, 'O'}, {154, 'U'}, {155, 0},   {159, 0},   {160, 'a'},
      {163, 'u'}, {164, 'n'}, {165, 'N'}, {166, 0},   {223, 0},   {224, 41},  {225, 42},
      {226, 43},  {235, 44},  {238, 45},  {233, 46},  {230, 47},  {227, 48},  {228, 49},
      {229, 50},  {231, 51},  {232, 52},  {237, 53},  {234, 54},  {236, 0},   {239, 0},
      {255, 0},
  };
  for (const auto& [byte, folded] : entries) EXPECT_EQ(t[byte], folded) << "byte " << byte;
  FoldTable words = t;
  SetFoldTableBlank(words, kWords);
  EXPECT_EQ(words[' '], 10);
  SetFoldTableBlank(words, {1, 2, 1, 1});
  EXPECT_EQ(words[' '], 10);
  // The setter has to write the 0 back over the 10, so that a table used word by word can serve
  // letter by letter.
  SetFoldTableBlank(words, kLetters);
  EXPECT_EQ(words[' '], 0);
}

// The portion starts after the first "{". From there each "}" is deleted and a further "{" stays,
// so "a{b{c}d}" gives "b{cd". Without a "{" the field is taken whole, a "}" included. Both ends
// get a blank, even on an empty field, because ignored words are matched with blanks around them.
TEST(TakeSortPortionTest, KeepsTheTextFromTheBraceAndPadsWithBlanks) {
  const struct {
    const char* field;
    const char* portion;
    bool brace;
  } cases[] = {
      {"abc", " abc ", false},
      {"St.{Saint} Louis", " Saint Louis ", true},
      {"a{b{c}d}", " b{cd ", true},
      {"x}", " x} ", false},
      {"{", "  ", true},
      {"", "  ", false},
  };
  for (const auto& c : cases) {
    const SortPortion p = TakeSortPortion(c.field);
    EXPECT_EQ(p.Text, c.portion) << c.field;
    EXPECT_EQ(p.HadBrace, c.brace) << c.field;
  }
}

// A "<" goes with the character before it and a ">" with the one after it. In "a>>bc<" the "c<"
// goes, and ">>" goes as one pair because the second mark stands where the letter would be, so
// "ab" is left. A ">" at the very end goes alone.
TEST(RemoveAttributeCodesTest, RemovesPairsWithTheirLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {" i<Hamlet>i ", " Hamlet "},
      {"x<y>", "y"},
      // The deletion joins the texts; a "<" left at the start stays.
      {"a<<b", "<b"},
      {"a>>bc<", "ab"},
      {">>x<y", "y"},
      // Without a "<" at the second place or later nothing changes.
      {"<a>b", "<a>b"},
      {" a>b ", " a>b "},
      {"", ""},
  };
  for (const auto& [key, after] : cases) {
    std::string k = key;
    RemoveAttributeCodes(k);
    EXPECT_EQ(k, after) << key;
  }
}

struct KeyCase {
  const char* what;
  std::string subject;
  std::string subheading;
  SortParameters parameters;
  IgnoredWords words;
  // A hex escape takes in all hex digits that follow, so an expected key such as "\x0c" before
  // "douglas" is split into two literals; in one piece the "d" would become part of the escape.
  std::string key;
};

// The order of the steps shows in the keys. Apostrophes go before ignored words are matched, so
// "'the" is found as "the". The first letter is judged before those words go, so "The Beatles"
// counts as a name by its "T". Last comes the test for an empty key: a word space alone counts as
// nothing and "- -" comes back raw, while the join byte alone is kept.
TEST(MakeSortKeyTest, MakesKeysByTheRules) {
  // An ignored word is replaced, with the blanks around it, by one blank, and the search goes on
  // behind that. The next word has then lost its leading blank and is passed over, so 35 of 70 "a"
  // words stay. "Mc" floats by itself, but "Mac" needs a comma in the joined text, which may come
  // from the subheading.
  const KeyCase cases[] = {
      // The blank: a word space (10) word by word, dropped letter by letter.
      {"word by word", "new york", "", kWords, kNoWords,
       "new\x0a"
       "york"},
      {"letter by letter", "new york", "", kLetters, kNoWords, "newyork"},
      {"blanks at the ends go", "  newark ", "", kWords, kNoWords, "newark"},
      // Subject and subheading joined by the backslash (8) between their padding blanks.
      {"join, word by word", "smith", "jones", kWords, kNoWords,
       "smith\x0a\x08\x0a"
       "jones"},
      {"join, letter by letter", "smith", "jones", kLetters, kNoWords, "smith\x08jones"},
      {"comma and period count", "smith, j.", "", kWords, kNoWords, "smith\x0c\x0aj\x0e"},
      {"digits fold low, 9 to 30", "1980", "", kLetters, kNoWords, "\x15\x1e\x1c\x14"},
      {"punctuation is dropped", "x-ray/(test)!", "", kLetters, kNoWords, "xraytest"},
      // Apostrophes and backticks go without a gap, before the ignored words are looked for.
      {"apostrophe", "o'brien", "", kWords, kNoWords, "obrien"},
      {"backtick", "`o'brien", "", kWords, kNoWords, "obrien"},
      {"apostrophe before an ignored word", "'the beatles", "", kWords, kDefaultWords, "beatles"},
      // Ignored words: matched between blanks, the padding blank makes a leading one match.
      {"leading ignored word", "The Beatles", "", kWords, kDefaultWords, "beatles"},
      {"ignored words inside", "war of the worlds", "", kWords, kDefaultWords,
       "war\x0a"
       "worlds"},
      {"only the first of a pair goes", "the the beatles", "", kLetters, kDefaultWords,
       "thebeatles"},
      {"not inside a word", "theatre", "", kLetters, kDefaultWords, "theatre"},
      {"ignored in the subheading", "war", "of the worlds", kLetters, kDefaultWords,
       "war\x08worlds"},
      {"an ignored word with a blank inside",
       "new york times",
       "",
       kLetters,
       {"new york"},
       "times"},
      {"every other one of a run of ignored words",
       Repeated("a ", 70) + "x",
       "",
       kLetters,
       {"a       "},
       std::string(35, 'a') + "x"},
      {"a word of the list cut to eight",
       "encyclopedia britannica",
       "",
       kLetters,
       {"encyclop"},
       "encyclopediabritannica"},
      // Text in braces: the part before "{" is left out; the field keeps its ignored words.
      {"hidden text",
       "St.{Saint} Louis",
       "",
       kWords,
       {"saint   "},
       "saint\x0a"
       "louis"},
      {"no braces",
       "St. Louis",
       "",
       kWords,
       {"st      "},
       "st\x0e\x0a"
       "louis"},
      {"braces in the subject only", "St.{Saint} of the Louis", "the river", kWords, kDefaultWords,
       "saint\x0a"
       "of\x0a"
       "the\x0a"
       "louis\x0a\x08\x0a"
       "river"},
      {"braces in the subheading only", "the war", "1st{first} of the", kLetters, kDefaultWords,
       "war\x08"
       "firstofthe"},
      {"braces in both", "a{b} the x", "c{d} the y", kLetters, kDefaultWords,
       "bthex\x08"
       "dthey"},
      // Mac and Mc float as M1 when MacFloat is 1.
      {"Mc", "McArthur", "", kLetters, kNoWords, "m1arthur"},
      {"Mac with a comma", "MacArthur, Douglas", "", kLetters, kNoWords,
       "m1arthur\x0c"
       "douglas"},
      {"Mac without a comma", "machine", "", kLetters, kNoWords, "machine"},
      {"Mac with a comma in the subheading", "Macbeth", "act 1, scene 2", kLetters, kNoWords,
       "m1beth\x08"
       "act\x15\x0cscene\x16"},
      {"Mc alone", "Mc", "", kLetters, kNoWords, "m1"},
      {"sink", "McArthur", "", {1, 1, 0, 1}, kNoWords, "mcarthur"},
      {"sink, flag 2",
       "MacArthur, Douglas",
       "",
       {1, 1, 2, 1},
       kNoWords,
       "macarthur\x0c"
       "douglas"},
      // Names/Subjects: a capital first letter upper-cases the key.
      {"name", "Paris", "", kNamesFirst, kNoWords, "PARIS"},
      {"subject", "apples", "", kNamesFirst, kNoWords, "apples"},
      {"first letter after digits", "19th century", "", kNamesFirst, kNoWords,
       "\x15\x1e"
       "thcentury"},
      {"no letter at all", "1984", "", kNamesFirst, kNoWords, "\x15\x1e\x1c\x18"},
      {"name with digits", "Louis 14", "", kNamesFirst, kNoWords, "LOUIS\x15\x18"},
      {"the first letter is taken before ignored words go", "The Beatles", "", kNamesFirst,
       kDefaultWords, "BEATLES"},
      {"the first letter of the sort text", "St.{saint} Louis", "", kNamesFirst, kNoWords,
       "saintlouis"},
      {"a floating name", "McArthur", "", kNamesFirst, kNoWords, "M1ARTHUR"},
      {"name and subheading", "Smith", "early life", kNamesFirst, kNoWords,
       "SMITH\x08"
       "EARLYLIFE"},
      // The ligatures are spelt aE and AE; only AE makes a name.
      {"small ligature", "\x91sthetics", "", kNamesFirst, kNoWords, "aesthetics"},
      {"capital ligature", "\x92sop", "", kNamesFirst, kNoWords, "AESOP"},
      {"capital ligature, one alphabet", "\x92sop", "", kLetters, kNoWords, "aesop"},
      {"ligature inside", "C\x91sar", "", kLetters, kNoWords, "caesar"},
      // Diacritics fold to their letters; capitals with diacritics stay capitals.
      {"small diacritics", "caf\x82 cr\x8Ame", "", kLetters, kNoWords, "cafecreme"},
      {"capital with diacritics", "\x8Erger", "", kLetters, kNoWords, "Arger"},
      {"capital with diacritics is no name", "\x8Erger", "", kNamesFirst, kNoWords, "Arger"},
      {"capital N tilde",
       "\xA5"
       "andu",
       "", kLetters, kNoWords, "Nandu"},
      // Byte 225: ss in the German reading, a Greek letter (42) otherwise.
      {"German",
       "Stra\xE1"
       "e",
       "",
       {1, 1, 1, 0},
       kNoWords,
       "strasse"},
      {"German, flag 2",
       "Stra\xE1"
       "e",
       "",
       {1, 1, 1, 2},
       kNoWords,
       "strasse"},
      {"Greek",
       "Stra\xE1"
       "e",
       "", kLetters, kNoWords,
       "stra\x2a"
       "e"},
      {"Greek letters", "\xE0\xE2\xEA", "", kLetters, kNoWords, "\x29\x2b\x36"},
      // Markup pairs go with their letters.
      {"markup", "i<Hamlet>i", "", kLetters, kNoWords, "hamlet"},
      {"markup in the subheading", "Shakespeare", "i<Hamlet>i", kWords, kNoWords,
       "shakespeare\x0a\x08\x0a"
       "hamlet"},
      {"a closing mark without an opening one", "x>yz", "", kLetters, kNoWords, "xyz"},
      {"a closing mark with an opening one", "b<bold>b x>yz", "", kLetters, kNoWords, "boldxz"},
      // Nothing left: the raw key without the padding blank at each end.
      {"only punctuation", "--", "", kLetters, kNoWords, "--"},
      {"only ignored words", "the", "", kLetters, kDefaultWords, "the"},
      {"only ignored words, two of them", "a the", "", kWords, kDefaultWords, "a the"},
      {"raw key of the sort portion", "-{!}", "", kLetters, kNoWords, "!"},
      {"the join byte alone is a key", "--", "?", kLetters, kNoWords, "\x08"},
      {"only a word space", "- -", "", kWords, kNoWords, "- -"},
      {"empty", "", "", kLetters, kNoWords, ""},
  };
  for (const KeyCase& c : cases) {
    const std::string key = Key(c.subject, c.subheading, c.parameters, c.words);
    EXPECT_EQ(key, c.key) << c.what << "\n  got      " << Hex(key) << "\n  expected " << Hex(c.key);
  }
}

// After "smith" the keys go on with 10, 8 for a subheading, 10, "j" for "smith jones" and 12 for
// "smith, john". A heading's subheadings therefore stay together, ahead of longer headings.
TEST(MakeSortKeyTest, PutsRecordsInTheCompanionsOrder) {
  // Each list is in ascending order of its keys.
  const struct {
    const char* what;
    SortParameters parameters;
    std::vector<std::pair<std::string, std::string>> records;
  } orders[] = {
      {"word by word", kWords, {{"new york", ""}, {"newark", ""}}},
      {"letter by letter", kLetters, {{"newark", ""}, {"new york", ""}}},
      {"subheadings first",
       kWords,
       {{"smith", ""}, {"smith", "a"}, {"smith", "z"}, {"smith jones", ""}, {"smith, john", ""}}},
      {"floating Mac",
       kLetters,
       {{"McArthur", ""}, {"MacArthur, Douglas", ""}, {"maas", ""}, {"machine", ""}}},
      {"names first", kNamesFirst, {{"Zola", ""}, {"\x91sthetics", ""}, {"apples", ""}}},
      {"beta after digits, before letters", kLetters, {{"9", ""}, {"\xE1", ""}, {"a", ""}}},
      {"capital with diacritics first",
       kLetters,
       {{"\x99"
         "dipus",
         ""},
        {"apples", ""}}},
  };
  for (const auto& o : orders) {
    // Comparing neighbours is enough, since the order is transitive. Strictly less is asked for,
    // so equal keys fail as well.
    for (std::size_t i = 1; i < o.records.size(); ++i) {
      const std::string a = Key(o.records[i - 1].first, o.records[i - 1].second, o.parameters, {});
      const std::string b = Key(o.records[i].first, o.records[i].second, o.parameters, {});
      EXPECT_LT(CompareSortKeys(a, b), 0)
          << o.what << ": " << o.records[i - 1].first << " / " << o.records[i].first;
    }
  }
  // The apostrophe leaves no trace in the key, so these records tie and a sort needs something
  // besides the key to order them.
  EXPECT_EQ(Key("o'brien", "", kWords, {}), Key("obrien", "", kWords, {}));
}

// Signed chars would put "\x80" before "z". A NUL is a byte like the others, so "a" with a NUL
// behind it is the longer text and comes second; the explicit length keeps that NUL in the string.
TEST(CompareSortKeysTest, ComparesUnsignedBytesShorterFirst) {
  const struct {
    std::string a, b;
    int sign;
  } cases[] = {
      {"abc", "abd", -1},
      {"abd", "abc", 1},
      {"ab", "abc", -1},
      {"abc", "ab", 1},
      {"abc", "abc", 0},
      {"", "", 0},
      {"", "a", -1},
      {"a\x08", "a\x0a", -1},
      {"z", "\x80", -1},
      {"\xff", "\x80", 1},
      {std::string("a\0", 2), "a", 1},
  };
  for (const auto& c : cases) {
    const int got = CompareSortKeys(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << Hex(c.a) << "vs " << Hex(c.b);
    // Equal keys must give false, as a sort needs a strict order.
    EXPECT_EQ(SortKeyLess(c.a, c.b), c.sign < 0);
  }
}

// The one pass that makes most keys against every step in order: tricky placements of ignored
// words, then many texts drawn from the bytes that each step looks at.
TEST(MakeSortKeyTest, OnePassGivesTheKeyOfEveryStep) {
  // In "the the the" neighbouring matches compete for one blank. "o'the" turns into "othe", which
  // is no ignored word, and "x ' the" has two blanks in a row once the apostrophe is gone.
  const std::vector<std::pair<std::string, std::string>> records = {
      {"the the the", ""},
      {"a the a", "the a the"},
      {"of  the  of", "a"},
      {"o'the", "the's"},
      {"war and peace", "in fiction"},
      {"  the beatles  ", ""},
      {"the", ""},
      {"a", "a"},
      {"The Beatles", "THE"},
      {"Mc the", "\\"},
      {"Mac, the", "of the poor"},
      {"x ' the", "` a `"},
      {"and and and and", "of of"},
      {"", ""},
      {" ", " "},
  };
  IgnoredWords defaults;
  LoadDefaultIgnoredWords(defaults);
  // Some words are also touched by other steps: the backslash joins the fields, the apostrophe is
  // deleted before the words are looked for, and "mc" is rewritten when it floats.
  const IgnoredWords lists[] = {
      defaults,
      {},
      {"the     ", "the     ", "a       "},  // a word twice: its second pass takes more
      {"\\       ", "x       ", "'       "},
      {"abcdefgh", "mc      "},
  };
  // The sets cover both sort kinds, the values 0, 1 and 2 of LetterByLetter and MacFloat, and both
  // readings of byte 225. With five lists, each record is tried in 20 combinations.
  const SortParameters parameters[] = {{1, 1, 1, 1}, {2, 0, 2, 0}, {1, 2, 1, 0}, {2, 1, 0, 1}};
  // One cache for each list and parameters, kept from record to record as the merge keeps it.
  SortKeyCache caches[std::size(lists)][std::size(parameters)];
  // A failed ASSERT leaves only this lambda; the loops that call it go on with the next record.
  auto check = [&](const std::string& subject, const std::string& subheading) {
    for (std::size_t l = 0; l < std::size(lists); ++l) {
      const SortKeyWords prepared = PrepareSortKeyWords(lists[l]);
      for (std::size_t n = 0; n < std::size(parameters); ++n) {
        const SortParameters& p = parameters[n];
        FoldTable table = BuildFoldTable();
        SetFoldTableBlank(table, p);
        // The old text is longer than many of the new keys, so a key that is appended, or written
        // without cutting off the rest, shows up.
        std::string fast = "a longer key left over from the record before";
        std::string cached = fast;
        std::string general;
        MakeSortKeyInto(fast, subject, subheading, p, prepared, table);
        // The cache still holds what the record before left there, under the same list and
        // parameters. The key must come out as if there were no cache.
        MakeSortKeyInto(cached, subject, subheading, p, prepared, table, &caches[l][n]);
        MakeSortKeyByEveryStep(general, subject, subheading, p, prepared, table);
        ASSERT_EQ(Hex(fast), Hex(general)) << "[" << subject << "][" << subheading << "]";
        ASSERT_EQ(Hex(cached), Hex(general)) << "[" << subject << "][" << subheading << "]";
      }
    }
  };
  for (const auto& [subject, subheading] : records) check(subject, subheading);
  const std::string pieces[] = {" ",  "the", "a", "of", "and",  "'",        "`", ",",    ".",
                                "Mc", "mac", "x", "Z",  "9",    "\\",       "-", "\x91", "\xe1",
                                "<",  ">",   "{", "}",  "\x80", "abcdefgh", "  "};
  std::uint32_t seed = 12345;
  // The product wraps at 32 bits, which is defined for unsigned numbers. The low bits of such a
  // generator repeat quickly, the lowest just alternates, so eight are shifted out before the
  // remainder is taken. The fixed seed gives the same texts in each run.
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  std::string subject;
  for (int i = 0; i < 3000; ++i) {
    std::string subheading;
    // Often the subject of the record before, as in a sorted file.
    if (next() % 3 != 0) subject.clear();
    // A kept subject gets no new pieces. An empty one, cleared or left empty by the round before,
    // gets 0 to 7, so empty subjects occur too.
    for (std::uint32_t n = subject.empty() ? next() % 8 : 0; n > 0; --n)
      subject += pieces[next() % std::size(pieces)];
    for (std::uint32_t n = next() % 6; n > 0; --n) subheading += pieces[next() % std::size(pieces)];
    check(subject, subheading);
  }
}

// The word put in beforehand has to disappear: loading replaces the list and does not add to it.
TEST(LoadDefaultIgnoredWordsTest, SetsTheBuiltInList) {
  IgnoredWords words = {"old     "};
  LoadDefaultIgnoredWords(words);
  EXPECT_EQ(words, kDefaultWords);
}

}  // namespace
}  // namespace vx
