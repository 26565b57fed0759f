#include "locators/citation_list.h"

#include "indexfile/index_record.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

constexpr std::string_view kSeeAlsoMark = "ee also";

bool IsMark(char c) {
  return c == '.' || c == ',' || c == ';';
}

bool IsBlank(std::string_view t) {
  return t.find_first_not_of(' ') == std::string_view::npos;
}

// Where a reference whose lead begins at `lead` begins with what stands before it: the blanks,
// one mark and the blanks before those, not reaching below `low`.
std::size_t BeforeStart(std::string_view t, std::size_t low, std::size_t lead) {
  std::size_t k = lead;
  while (k > low && t[k - 1] == ' ') --k;
  if (k > low && IsMark(t[k - 1])) --k;
  while (k > low && t[k - 1] == ' ') --k;
  return k;
}

// Whether a reference may begin at `at`: at the start of the citations (`low`), or after ".",
// "," or ";" and blanks.
bool BeginsReference(std::string_view t, std::size_t low, std::size_t at) {
  std::size_t i = at;
  while (i > low && t[i - 1] == ' ') --i;
  return i == low || IsMark(t[i - 1]);
}

// Whether a character names the span of a markup pair around the words of a reference: a letter
// or a digit, as the spans of a styled file are named.
bool NamesSpan(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The start of the opening markup pairs that stand just before `at`, not reaching below `low`.
std::size_t LeadStart(std::string_view t, std::size_t low, std::size_t at) {
  while (at >= low + 2 && t[at - 1] == '<' && NamesSpan(t[at - 2])) at -= 2;
  return at;
}

// The end of the closing markup pairs that stand from `at` on, not reaching `high`.
std::size_t TrailEnd(std::string_view t, std::size_t high, std::size_t at) {
  while (at + 1 < high && t[at] == '>' && NamesSpan(t[at + 1])) at += 2;
  return at;
}

struct Place {
  std::size_t lead, word, word_end, after;  // after: the end of the trail
};

void AddReference(CitationList& list, bool also, std::size_t before, const Place& p,
                  std::size_t end) {
  const std::string_view f = list.Field;
  CrossReference r;
  r.Also = also;
  r.Keyed = f.substr(before, end - before);
  r.Before = f.substr(before, p.lead - before);
  r.Lead = f.substr(p.lead, p.word - p.lead);
  r.Word = f.substr(p.word, p.word_end - p.word);
  r.Trail = f.substr(p.word_end, p.after - p.word_end);
  r.TargetText = f.substr(p.after, end - p.after);
  r.FirstTarget = list.Targets.size();
  for (std::string_view rest = r.TargetText; !rest.empty();) {
    const std::size_t semicolon = rest.find(';');
    const std::string_view keyed = rest.substr(0, semicolon);
    list.Targets.push_back(Target{keyed, TargetName(keyed)});
    if (semicolon == std::string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
    if (rest.empty()) list.Targets.push_back(Target{rest, rest});  // after a final ";"
  }
  r.TargetCount = list.Targets.size() - r.FirstTarget;
  list.References.push_back(r);
}

}  // namespace

const CrossReference* CitationList::See() const {
  for (const CrossReference& r : References)
    if (!r.Also) return &r;
  return nullptr;
}

const CrossReference* CitationList::SeeAlso() const {
  for (const CrossReference& r : References)
    if (r.Also) return &r;
  return nullptr;
}

bool CitationList::NoPages() const {
  return IsNoCitationsMark(TrimBlanksView(Pages));
}

void ReadLocators(std::string_view pages, std::vector<Locator>& locators, std::string& room) {
  locators.clear();
  if (IsBlank(pages)) return;
  for (;;) {
    const std::size_t comma = pages.find(',');
    locators.emplace_back();
    ReadLocator(pages.substr(0, comma), locators.back(), room);
    if (comma == std::string_view::npos) break;
    pages.remove_prefix(comma + 1);
  }
}

void ReadCitations(std::string_view field, CitationList& list, ReferenceWords words) {
  ReadCrossReferences(field, list, words);
  ReadLocators(list.Pages, list.Locators, list.room);
}

void ReadCrossReferences(std::string_view field, CitationList& list, ReferenceWords words) {
  list.Field = field;
  list.Locators.clear();
  list.References.clear();
  list.Targets.clear();
  const std::size_t flag = IsProblemCase(field) ? 4 : 0;
  list.Flag = field.substr(0, flag);
  const bool spans = words == ReferenceWords::kInSpans;

  // The citations without the flag and the blanks at their ends.
  std::size_t low = flag;
  while (low < field.size() && field[low] == ' ') ++low;
  std::size_t high = field.size();
  while (high > low && field[high - 1] == ' ') --high;

  list.Pages = field.substr(flag);
  // Both words hold "ee": most fields hold neither.
  if (field.find("ee", low) == std::string_view::npos) return;

  bool has_also = false;
  Place also{};
  const std::size_t found = FindCrossReference(field.substr(low));
  if (found != std::string_view::npos) {
    has_also = true;
    also.word_end = low + found + kSeeAlsoMark.size();
    also.word = low + found;
    if (also.word > low && (field[also.word - 1] == 'S' || field[also.word - 1] == 's'))
      --also.word;
    also.lead = spans ? LeadStart(field, low, also.word) : also.word;
    also.after = spans ? TrailEnd(field, field.size(), also.word_end) : also.word_end;
  }

  // The plain See: its words end before the See also's begin.
  bool has_see = false;
  Place see{};
  const std::size_t end = has_also ? also.lead : high;
  for (std::size_t at = low; at + 4 <= end; ++at) {
    const std::string_view word = field.substr(at, 3);
    if ((word != "See" && word != "see") || (has_also && at == also.word)) continue;
    std::size_t after = at + 3;
    if (spans) after = TrailEnd(field, end, after);
    if (after >= end || field[after] != ' ') continue;
    const std::size_t lead = spans ? LeadStart(field, low, at) : at;
    if (!BeginsReference(field, low, lead)) continue;
    has_see = true;
    see = Place{lead, at, at + 3, after};
    break;
  }

  std::size_t pages_end = field.size();
  if (has_see) {
    const std::size_t before = BeforeStart(field, flag, see.lead);
    pages_end = before;
    std::size_t targets_end = field.size();
    std::size_t also_before = 0;
    if (has_also) {
      also_before = BeforeStart(field, see.after, also.lead);
      targets_end = also_before;
    }
    AddReference(list, false, before, see, targets_end);
    if (has_also) AddReference(list, true, also_before, also, field.size());
  } else if (has_also) {
    const std::size_t before = BeforeStart(field, flag, also.lead);
    pages_end = before;
    AddReference(list, true, before, also, field.size());
  }
  list.Pages = field.substr(flag, pages_end - flag);
}

bool IsNoCitationsMark(std::string_view text) {
  return text == "000";
}

}  // namespace vx
