// Generated sorted index files: names and subjects with subheadings and page citations, sorted
// by their sort keys under the file's parameters.
#include "index_generator.h"

#include <fcntl.h>

#include <cerrno>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/compared_heading.h"
#include "locators/heading_order.h"

#include "files/byte_writer.h"
#include "files/failure.h"
#include "indexfile/sort_key.h"

namespace vx::bench {
namespace {

// Each call moves the state on by a fixed step and returns a scrambled copy of it, so the draws
// depend only on the starting state and the number of calls before. Adding, removing or reordering
// a draw changes everything drawn later for the same entry.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Words are picked by position modulo the list's size, so any change to this or the other lists
// changes the entries a seed gives. A literal is split where the next letter could be read as part
// of the hex escape, as the e after \xA4 would be.
constexpr std::string_view kSurnames[] = {
    "Smith",
    "Jones",
    "Brown",
    "Taylor",
    "Wilson",
    "Evans",
    "Thomas",
    "Roberts",
    "Walker",
    "Wright",
    "Hughes",
    "Green",
    "Hall",
    "Wood",
    "Clarke",
    "Turner",
    "Hill",
    "Moore",
    "Cooper",
    "Ward",
    "Morris",
    "King",
    "Baker",
    "Harris",
    "Martin",
    "Jackson",
    "Lewis",
    "Lee",
    "Allen",
    "Young",
    "Scott",
    "Adams",
    "Mitchell",
    "Parker",
    "Bennett",
    "Carter",
    "Phillips",
    "Cook",
    "Bell",
    "Murphy",
    "Bailey",
    "Richardson",
    "Cox",
    "Howard",
    "Grant",
    "Fischer",
    "Schmidt",
    "Weber",
    "Dubois",
    "Laurent",
    "Rossi",
    "Russo",
    "Garcia",
    "Mart\xA1"
    "nez",
    "Nu\xA4"
    "ez",
    "M\x81ller",
    "B\x94hm",
    "Lef\x8A"
    "vre",
    "Stra\xE1"
    "mann",
    "Arthur",
    "Intosh",
    "Kenzie",
    "Donald",
    "Brien",
    "Neill",
    "Connor",
    "Hara",
    "Leary",
    "d'Arcy",
    "van Dijk",
    "de la Cruz",
};
constexpr std::string_view kGiven[] = {
    "John",     "Mary",   "James", "Anne",   "William", "Elizabeth", "Charles",
    "Margaret", "George", "Sarah", "Henry",  "Jane",    "Thomas",    "Emily",
    "Edward",   "Alice",  "J.",    "A. B.",  "R. L.",   "Douglas",   "Fran\x87ois",
    "\x90mile", "Zo\x89", "Hans",  "Ingrid", "Sean",
};
constexpr std::string_view kSyllables[] = {
    "ar", "ba", "cor", "del", "en", "fa",  "gar", "hi",  "in",   "jo",
    "ka", "lo", "mi",  "nor", "o",  "pa",  "que", "ri",  "sa",   "tor",
    "u",  "ve", "wa",  "xi",  "yo", "zen", "ton", "ley", "ster", "ine",
};
// These serve both as subjects and as the targets of the See also references that Citations adds.
constexpr std::string_view kSubjectWords[] = {
    "history",
    "art",
    "music",
    "war",
    "peace",
    "science",
    "trade",
    "law",
    "church",
    "railways",
    "shipping",
    "farming",
    "poetry",
    "drama",
    "medicine",
    "schools",
    "coal",
    "iron",
    "textiles",
    "banking",
    "printing",
    "maps",
    "gardens",
    "bridges",
    "castles",
    "canals",
    "rivers",
    "mountains",
    "weather",
    "birds",
    "insects",
    "fish",
    "\x91sthetics",
    "caf\x82s",
    "19th century",
    "1848 revolutions",
    "x-rays",
    "St.{Saint} Louis",
    "i<Hamlet>i",
    "New York",
    "Newark",
    "the arts",
    "Paris",
    "Rome",
    "\x8E"
    "gypten",
};
constexpr std::string_view kSubWords[] = {
    "early life", "education",   "marriage",     "death",      "letters",      "works",
    "travels",    "influence",   "and politics", "in fiction", "of the north", "costs",
    "reforms",    "origins",     "decline",      "revival",    "criticism",    "sources",
    "statistics", "of the poor", "in wartime",
};
constexpr std::string_view kIgnoredMiddle[] = {"of", "the", "and", "in", "on", "a", "an"};

// Uses exactly one draw. The view points into a string literal, so it stays valid after the call.
template <std::size_t N>
std::string_view Pick(const std::string_view (&list)[N], std::uint64_t& s) {
  return list[SplitMix(s) % N];
}

// Two to four syllables, at the cost of one draw for the count and one for each syllable.
std::string MadeUpWord(std::uint64_t& s) {
  std::string w;
  const int n = 2 + static_cast<int>(SplitMix(s) % 3);
  for (int i = 0; i < n; ++i) w += Pick(kSyllables, s);
  return w;
}

// Changes only an ASCII small letter; any other first byte is left as it is.
std::string Capitalised(std::string w) {
  if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

// The page citations of an entry, in rising order as an indexer keys them: pages and ranges
// written whole, never three consecutive pages in a row, never a page inside a range, and now
// and then a See also to a subject other than the entry's own.
std::string Citations(std::uint64_t& s, std::string_view subject) {
  std::string c;
  unsigned page = 1 + static_cast<unsigned>(SplitMix(s) % 400);
  const int n = 1 + static_cast<int>(SplitMix(s) % 6);
  // About one entry in a hundred has this instead of pages. PlantFault tests for the same text.
  if (SplitMix(s) % 100 == 0) return "000";
  int run = 0;  // the consecutive single pages written last
  unsigned last = 0;
  for (int i = 0; i < n; ++i) {
    if (i) c += ", ";
    const bool range = SplitMix(s) % 5 == 0;
    // After 5, 6 the run is 2 and last is 6, so a drawn 7 becomes 8 and starts a new run.
    if (!range && run == 2 && page == last + 1) ++page;  // a third would make a range
    c += std::to_string(page);
    unsigned end = page;
    if (range) {
      end = page + 1 + static_cast<unsigned>(SplitMix(s) % 4);
      c += '-';
      c += std::to_string(end);
      // After a range, last will hold its first page and not its end; the zero run keeps the tests
      // above and below from relying on it.
      run = 0;
    } else {
      run = run > 0 && page == last + 1 ? run + 1 : 1;
    }
    last = page;
    // Starting from the end of the range keeps the next page at least one past it, so no page is
    // repeated or falls inside a range.
    page = end + 1 + static_cast<unsigned>(SplitMix(s) % 60);
  }
  if (SplitMix(s) % 50 == 0) {
    std::size_t word = SplitMix(s) % std::size(kSubjectWords);
    // An entry must not refer to itself, so the next word is taken, wrapping round at the end of
    // the list.
    if (kSubjectWords[word] == subject) word = (word + 1) % std::size(kSubjectWords);
    c += "; see also ";
    c += kSubjectWords[word];
  }
  return c;
}

// One of the faults a copy editor marks, added to the citations `c` of an entry: consecutive
// pages, a page given twice, a page inside a range, a range shortened beside ranges written
// whole, or See also targets out of alphabetical order.
void PlantFault(std::string& c, std::uint64_t& s) {
  // The fault then stands alone instead of following the 000.
  if (c == "000") c.clear();
  const unsigned page = 500 + static_cast<unsigned>(SplitMix(s) % 400);
  const std::string p = std::to_string(page);
  std::string fault;
  switch (SplitMix(s) % 5) {
    case 0:
      fault = p + ", " + std::to_string(page + 1) + ", " + std::to_string(page + 2);
      break;
    case 1:
      fault = p + ", " + p;
      break;
    case 2:
      fault = p + "-" + std::to_string(page + 5) + ", " + std::to_string(page + 2);
      break;
    case 3:
      // The start is brought down to a page ending in 01 so that the short end lies above it: 734
      // gives 701-3.
      fault = std::to_string(page / 100 * 100 + 1) + "-3";
      break;
    default:
      // Weather before birds is the wrong order, whether the two follow existing targets or open a
      // reference of their own. Nothing is left to insert, so the case returns.
      c += c.find("; see also ") != std::string::npos ? "; weather; birds"
           : c.empty()                                ? "See also weather; birds"
                                                      : "; see also weather; birds";
      return;
  }
  // The pages go before a cross reference.
  const std::size_t see = c.find("; see also ");
  const std::size_t at = see == std::string::npos ? c.size() : see;
  // With 12, 40; see also art and the fault 734, 734 the result is 12, 40, 734, 734; see also art.
  // Position 0 means there are no citations, so no comma is put in front.
  c.insert(at, at == 0 ? fault : ", " + fault);
}

// The headings taken so far by their compared forms (vellumax check's): an entry whose subject,
// or whose subheading under its subject, differs from one taken only in case, accents, blanks,
// punctuation or markup is left out, so that the index has no likely duplicates.
class HeadingForms {
 public:
  // Returns true for an exact repeat of a heading already taken, and false only for a variant of
  // one. Exact repeats are therefore left for WriteSortedIndex to remove after sorting.
  bool Take(const IndexRecord& r) {
    headings_.Into(form_, r.Subject);
    if (!TakeOne(subjects_, KeyHash(form_), KeyHash(r.Subject))) return false;
    if (r.Subheading.empty()) return true;
    headings_.Into(form_, r.Subheading);
    // The subject is added so that the same subheading may stand in different forms under
    // different subjects. Its raw text will do, because the check above lets only one text through
    // for each compared form.
    form_ += '\\';
    form_ += r.Subject;
    return TakeOne(subheadings_, KeyHash(form_), KeyHash(r.Subheading));
  }

 private:
  static bool TakeOne(std::unordered_map<std::uint64_t, std::uint64_t>& taken, std::uint64_t form,
                      std::uint64_t text) {
    // The first text taken for a form stays in the map. If war came first, a later war matches it
    // and a later War, which has the same form, does not.
    return taken.try_emplace(form, text).first->second == text;
  }
  ComparedHeadings headings_;
  std::string form_;
  std::unordered_map<std::uint64_t, std::uint64_t> subjects_, subheadings_;
};

// What sorting needs of an entry. The citations are not kept: the record is made again from n when
// it is written.
struct Item {
  std::string key;
  std::string raw;  // Subject + backslash + Subheading: the order of records of equal keys
  std::uint64_t n;
};

}  // namespace

// The heading is drawn before the citations and never depends on pages or faults. WriteSortedIndex
// relies on this when it sorts by headings made without those two and writes records made with
// them.
IndexRecord GeneratedEntry(std::uint64_t seed, std::uint64_t n, std::uint64_t pages, bool faults) {
  std::uint64_t s = seed * 0xD1B54A32D192ED03ULL + n;
  SplitMix(s);
  IndexRecord r;
  const unsigned kind = SplitMix(s) % 100;
  if (kind < 45) {
    std::string surname =
        SplitMix(s) % 3 ? std::string(Pick(kSurnames, s)) : Capitalised(MadeUpWord(s));
    // Of a hundred names about four get Mac, three Mc and two O'.
    const unsigned prefix = SplitMix(s) % 100;
    if (prefix < 4)
      surname.insert(0, "Mac");
    else if (prefix < 7)
      surname.insert(0, "Mc");
    else if (prefix < 9)
      surname.insert(0, "O'");
    r.Subject = surname + ", " + std::string(Pick(kGiven, s));
  } else {
    r.Subject = SplitMix(s) % 2 ? std::string(Pick(kSubjectWords, s)) : MadeUpWord(s);
    if (SplitMix(s) % 3 == 0) {
      r.Subject += " ";
      if (SplitMix(s) % 3 == 0) r.Subject += std::string(Pick(kIgnoredMiddle, s)) + " ";
      r.Subject += SplitMix(s) % 2 ? std::string(Pick(kSubjectWords, s)) : MadeUpWord(s);
    }
  }
  if (SplitMix(s) % 100 < 65) {
    r.Subheading = SplitMix(s) % 2 ? std::string(Pick(kSubWords, s)) : MadeUpWord(s);
    if (SplitMix(s) % 4 == 0) {
      r.Subheading += ' ';
      r.Subheading += MadeUpWord(s);
    }
  }
  if (pages != 0) {
    // Only the state for the citations is replaced, after the heading is complete. Adding n gives
    // each entry its own citations under one pages seed.
    s = pages * 0x9E3779B97F4A7C15ULL + n;
    SplitMix(s);
  }
  r.Citations = Citations(s, r.Subject);
  // The draw for the fault comes after the citations, so turning faults on leaves the citations of
  // the other entries unchanged.
  if (faults && SplitMix(s) % 8 == 0) PlantFault(r.Citations, s);
  return r;
}

// Works in two passes: the first makes headings and sorts their keys, the second makes each record
// again from its number and writes it. The keys, the header and the records must all use the same
// parameters and ignored words, or the file would not be in the order its header states.
std::uint64_t WriteSortedIndex(const std::string& path, const GeneratorOptions& o) {
  FoldTable table = BuildFoldTable();
  SetFoldTableBlank(table, o.parameters);
  IgnoredWords words;
  LoadDefaultIgnoredWords(words);
  const SortKeyWords key_words = PrepareSortKeyWords(words);

  // A zero would otherwise divide by zero in the next remainder.
  const std::uint64_t every = o.every == 0 ? 1 : o.every;
  std::vector<Item> items;
  items.reserve(o.records);
  // With every 3 and offset 5 the entries used are 2, 5, 8 and so on.
  std::uint64_t next = o.offset % every;
  auto by_key = [](const Item& a, const Item& b) {
    const int c = CompareSortKeys(a.key, b.key);
    return c != 0 ? c < 0 : CompareSortKeys(a.raw, b.raw) < 0;
  };
  auto same = [](const Item& a, const Item& b) { return a.key == b.key && a.raw == b.raw; };
  HeadingForms forms;
  while (items.size() < o.records) {
    // Items before this position are in order from earlier rounds, so only the new ones are sorted
    // and then merged in. If 1,000 of the records wanted turn out to be repeats, the next round
    // makes 1,000 more, from numbers not used yet.
    const std::size_t sorted = items.size();
    while (items.size() < o.records) {
      const IndexRecord r = GeneratedEntry(o.seed, next);
      if (forms.Take(r))
        items.push_back({MakeSortKey(r.Subject, r.Subheading, o.parameters, key_words, table),
                         r.Subject + "\\" + r.Subheading, next});
      next += every;
    }
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(sorted), items.end(), by_key);
    std::inplace_merge(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(sorted),
                       items.end(), by_key);
    // Sorting has put repeats side by side, as unique needs. Removing them can leave too few
    // items, which is what the outer loop tests.
    items.erase(std::unique(items.begin(), items.end(), same), items.end());
  }

  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw Failure(ErrorNumberForErrno(errno), path);
  ByteWriter out(fd, path);
  FileHeader h;
  h.SortParameters = o.parameters;
  h.FileStatus = o.parameters.SortKind == 2 ? kStatusSortedNamesSubjects : kStatusSortedMerged;
  h.IgnoredWords = words;
  if (!items.empty()) {
    // The last entry in sort order, not the last one generated. It is made with the same pages and
    // faults as the records, so the header agrees with the final record. With no records these
    // fields stay empty.
    const IndexRecord last = GeneratedEntry(o.seed, items.back().n, o.pages, o.faults);
    h.LastSubject = last.Subject;
    h.LastSubheading = last.Subheading;
    h.LastCitations = last.Citations;
  }
  if (!o.old_layout) {
    WriteFileHeader(out, h);
    for (const Item& item : items)
      WriteIndexRecord(out, GeneratedEntry(o.seed, item.n, o.pages, o.faults));
    out.Close();
    return items.size();
  }
  // Names first and letter-by-letter gives SORT2L; merged and word-by-word gives SORT1W.
  const std::string code = std::string(o.parameters.SortKind == 2 ? "SORT2" : "SORT1") +
                           (o.parameters.LetterByLetter == 1 ? "L" : "W");
  for (const std::string& line :
       {std::string("*** OLD FILE HEADER ***"), std::string("Index data, version 7"),
        ValueLine({h.LastSubject, h.LastSubheading, h.LastCitations}), std::string("Sort order:"),
        ValueLine({"", "", code}), std::string(kHeaderLine12)})
    out.WriteLine(line);
  for (const Item& item : items) {
    IndexRecord r = GeneratedEntry(o.seed, item.n, o.pages, o.faults);
    if (!r.Subheading.empty()) {
      // The choice goes by entry number, not by position in the file. For history with the
      // subheading costs, entry 8 keeps history and gets \costs as its second field, while entry 9
      // becomes history\costs with an empty second field. The order was settled before, on the
      // separate fields.
      if (item.n % 4 == 0) {
        r.Subheading.insert(0, "\\");
      } else {
        r.Subject += "\\" + r.Subheading;
        r.Subheading.clear();
      }
    }
    WriteIndexRecord(out, r);
  }
  out.Close();
  return items.size();
}

}  // namespace vx::bench
