/*
 * Tells the hooks a list already read, part by part in print order: the flag, the page citations,
 * then the references. For the pages it first settles their order, then what is joined or left out
 * in that order; the outcome decides between telling them with their keyed separators and laying
 * them out afresh. The members are working room overwritten from list to list, so one writer must
 * not serve two lists at once.
 */
#include "locators/locator_writer.h"

#include "indexfile/text_ops.h"
#include "locators/page_numbers.h"
#include "locators/view_parts.h"

namespace vx {
namespace {

// An empty or unreadable citation counts as not roman whatever its Numbering, so "passim" goes
// behind the roman pages with the arabic ones.
bool IsRoman(const Locator& loc) {
  return loc.Numbering == PageNumbering::kRoman &&
         (loc.Kind == LocatorKind::kPage || loc.Kind == LocatorKind::kRange ||
          loc.Kind == LocatorKind::kNote);
}

// The end of a range of arabic pages from `start` to `whole` (written whole) in the style.
void AppendEnd(std::string& out, std::string_view start, std::string_view whole,
               RangeStyle ranges) {
  // Under kKeyed the end comes out whole as well: a joined run has no keyed end to fall back on,
  // so 23, 24, 25 becomes 23-25.
  if (ranges == RangeStyle::kChicago)
    AppendChicagoRangeEnd(out, start, whole);
  else
    out.append(whole);
}

void WriteTarget(const Target& target, LocatorHooks& hooks) {
  if (target.Name.empty()) {
    hooks.Text(target.Keyed);
    return;
  }
  hooks.Text(TextBefore(target.Keyed, target.Name));
  hooks.BeginTarget(target.Name);
  hooks.Text(target.Name);
  hooks.EndTarget();
  hooks.Text(TextAfter(target.Keyed, target.Name));
}

}  // namespace

void CitationWriter::Write(const CitationList& list, const LocatorStyle& style,
                           LocatorHooks& hooks) {
  if (!list.Flag.empty()) hooks.Text(list.Flag);
  WritePages(list, style, hooks);
  for (std::size_t i = 0; i < list.References.size(); ++i) {
    // Any reference but an opening one gets a period before it under the Chicago style.
    const bool opens = i == 0 && list.Flag.empty() && list.Pages.empty();
    WriteReference(list, list.References[i], opens, style, hooks);
  }
}

void CitationWriter::WritePages(const CitationList& list, const LocatorStyle& style,
                                LocatorHooks& hooks) {
  const std::vector<Locator>& locs = list.Locators;
  if (locs.empty()) {
    hooks.Text(list.Pages);
    return;
  }
  const auto n = static_cast<std::uint32_t>(locs.size());
  // Pages that run on into the words of a reference are neither moved nor joined.
  const bool may_move = !list.PagesRunOn();
  bool moved = false;
  if (may_move && style.FrontMatter == FrontMatterStyle::kFirst) {
    // Moved when a roman page follows another citation.
    bool other = false;
    // "ix, x, 3" needs no move; in "3, ix" the 3 sets `other`, and ix then sets `moved`.
    for (std::uint32_t i = 0; i < n && !moved; ++i) {
      moved = other && IsRoman(locs[i]);
      other = other || !IsRoman(locs[i]);
    }
    if (moved) {
      written_.clear();
      // Two passes keep each kind in its keyed order: "3, ix, 21, x" gives the indices 1, 3, 0, 2.
      for (std::uint32_t i = 0; i < n; ++i)
        if (IsRoman(locs[i])) written_.push_back(i);
      for (std::uint32_t i = 0; i < n; ++i)
        if (!IsRoman(locs[i])) written_.push_back(i);
    }
  }
  bool joined = false;
  if (may_move && style.JoinConsecutive) {
    ReviewRules rules;
    rules.Repeats = false;
    rules.RangesInside = false;
    // Order is a view of written_, which must not change until the review returns. Without a move
    // written_ may still hold an earlier list's indices, so it is not passed.
    if (moved) rules.Order = written_;
    ReviewLocators(locs, rules, review_);
    // A review that finds nothing can return before it refills Kept, so Kept is read below only
    // when this is true.
    joined = review_.Changes();
  }

  if (!moved && !joined) {
    for (std::uint32_t i = 0; i < n; ++i) {
      if (i > 0) hooks.Text(",");
      WriteLocator(locs[i], false, style.Ranges, hooks);
    }
    return;
  }
  // The outer blanks belong to the list and not to the citations that stood there: " 3,ix " with
  // the roman page first becomes " ix, 3 ".
  const std::string_view first = locs.front().Keyed, last = locs.back().Keyed;
  hooks.Text(first.substr(0, first.find_first_not_of(' ')));
  const std::size_t count = joined ? review_.Kept.size() : written_.size();
  for (std::size_t k = 0; k < count; ++k) {
    const PageRun item = joined ? review_.Kept[k] : PageRun{written_[k], written_[k]};
    // An empty citation keeps its comma, without a blank before nothing.
    if (k > 0) hooks.Text(locs[item.First].Kind == LocatorKind::kEmpty ? "," : ", ");
    if (item.Last != item.First)
      WriteJoined(locs[item.First], locs[item.Last], style.Ranges, hooks);
    else
      WriteLocator(locs[item.First], true, style.Ranges, hooks);
  }
  const std::size_t kept = last.find_last_not_of(' ');
  if (kept != std::string_view::npos) hooks.Text(last.substr(kept + 1));
}

void CitationWriter::WriteLocator(const Locator& loc, bool trimmed, RangeStyle ranges,
                                  LocatorHooks& hooks) {
  const std::string_view keyed = trimmed ? TrimBlanksView(loc.Keyed) : loc.Keyed;
  if (!HasRangeDash(loc)) {
    hooks.Text(keyed);
    return;
  }
  hooks.Text(TextBefore(keyed, loc.Start));
  hooks.Text(loc.Start);
  // The blanks on either side of the hyphen are told as text, so "23 - 25" keeps them around its
  // dash.
  const std::size_t hyphen = loc.Dash.find('-');
  hooks.Text(loc.Dash.substr(0, hyphen));
  hooks.RangeDash();
  hooks.Text(loc.Dash.substr(hyphen + 1));
  if (ranges == RangeStyle::kKeyed || loc.Numbering == PageNumbering::kRoman) {
    hooks.Text(loc.End);
  } else {
    std::string whole;
    // The end is made whole before it is styled: "321-8" gives 328, which kFull writes as it is
    // and kChicago as 28.
    AppendWholeRangeEnd(whole, loc.Start, loc.End);
    end_.clear();
    AppendEnd(end_, loc.Start, whole, ranges);
    hooks.Text(end_);
  }
  hooks.Text(TextAfter(keyed, loc.End));
}

void CitationWriter::WriteJoined(const Locator& first, const Locator& last, RangeStyle ranges,
                                 LocatorHooks& hooks) {
  // Pages of a run are dressed alike, so the first one's markup serves for all: b<23>b, b<24>b,
  // b<25>b becomes b<23-25>b.
  hooks.Text(first.Before);
  hooks.Text(first.Start);
  hooks.RangeDash();
  end_.clear();
  if (first.Numbering == PageNumbering::kRoman)
    end_.append(last.Start);
  else
    AppendEnd(end_, first.Start, last.Start, ranges);
  hooks.Text(end_);
  hooks.Text(first.After);
}

void CitationWriter::WriteReference(const CitationList& list, const CrossReference& r, bool opens,
                                    const LocatorStyle& style, LocatorHooks& hooks) {
  const std::span<const Target> targets = list.TargetsOf(r);
  if (!r.Proper()) {
    hooks.Text(r.Keyed);
    return;
  }
  const bool chicago = style.CrossReferences == CrossReferenceStyle::kChicago;
  if (!chicago) {
    hooks.Text(r.Before);
    hooks.Text(r.Lead);
  } else if (!opens) {
    // Stands in place of r.Before, so the keyed separator is not written as well.
    hooks.Text(". ");
    hooks.Text(r.Lead);
  } else {
    hooks.Text(r.Lead);
  }
  hooks.BeginReferenceWord();
  if (chicago && r.Word[0] == 's') {
    hooks.Text("S");
    hooks.Text(r.Word.substr(1));
  } else {
    hooks.Text(r.Word);
  }
  hooks.EndReferenceWord();
  hooks.Text(r.Trail);

  bool named = false;
  bool also_first = false;  // a target of a plain See that would read as the "also" of a See also
  for (const Target& t : targets) {
    if (t.Name.empty()) continue;
    named = true;
    also_first = also_first || (!r.Also && t.Name.substr(0, 4) == "also");
  }
  // One such target anywhere keeps the whole reference in keyed order, since sorting could bring
  // it right behind "See".
  if (!chicago || !named || also_first) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      // No blank is added here, as each target's keyed text brings its own.
      if (i > 0) hooks.Text(";");
      WriteTarget(targets[i], hooks);
    }
    return;
  }
  // Chicago: the named targets in alphabetical order, a semicolon and a blank between them.
  static const HeadingOrder kBuiltInOrder;
  targets_.Sort(list, r, style.Order ? *style.Order : kBuiltInOrder);
  WriteTargetsInOrder(targets, targets_.Sorted(), TargetSpacing::kSpaced, hooks);
}

std::string WriteCitationsText(std::string_view field, const LocatorStyle& style,
                               ReferenceWords words) {
  CitationList list;
  ReadCitations(field, list, words);
  std::string out;
  PlainLocatorHooks hooks(out);
  CitationWriter writer;
  writer.Write(list, style, hooks);
  return out;
}

}  // namespace vx
