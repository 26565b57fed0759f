#include "locators/locator_writer.h"

#include <algorithm>

#include "indexfile/text_ops.h"
#include "locators/page_numbers.h"

namespace vx {
namespace {

// The part of `whole` from its start to where `part` (a view into it) begins, and from where it
// ends.
std::string_view Up(std::string_view whole, std::string_view part) {
  return whole.substr(0, static_cast<std::size_t>(part.data() - whole.data()));
}
std::string_view From(std::string_view whole, std::string_view part) {
  return whole.substr(static_cast<std::size_t>(part.data() - whole.data()) + part.size());
}

bool IsRoman(const Locator& loc) {
  return loc.Numbering == PageNumbering::kRoman &&
         (loc.Kind == LocatorKind::kPage || loc.Kind == LocatorKind::kRange ||
          loc.Kind == LocatorKind::kNote);
}

// The end of a range of arabic pages from `start` to `whole` (written whole) in the style.
void AppendEnd(std::string& out, std::string_view start, std::string_view whole,
               RangeStyle ranges) {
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
  hooks.Text(Up(target.Keyed, target.Name));
  hooks.BeginTarget(target.Name);
  hooks.Text(target.Name);
  hooks.EndTarget();
  hooks.Text(From(target.Keyed, target.Name));
}

// Whether a text ends with the period of an initial: a capital alone before it (" H.", "U.S.").
bool EndsWithInitial(std::string_view text) {
  text = TrimBlanksView(text);
  const std::size_t n = text.size();
  if (n < 2 || text[n - 1] != '.' || text[n - 2] < 'A' || text[n - 2] > 'Z') return false;
  return n == 2 || text[n - 3] == ' ' || text[n - 3] == '.';
}

}  // namespace

void CitationWriter::Write(const CitationList& list, const LocatorStyle& style,
                           LocatorHooks& hooks) {
  if (!list.Flag.empty()) hooks.Text(list.Flag);
  // Pages that run on into an "ee also" that is no See also ("12, coffee also") stay in their
  // order: another last page could make it one.
  const bool runs_on =
      !list.References.empty() && !list.References[0].Proper() && list.References[0].Before.empty();
  if (runs_on && (style.JoinConsecutive || style.FrontMatter != FrontMatterStyle::kKeyed)) {
    LocatorStyle ranges_only;
    ranges_only.Ranges = style.Ranges;
    WritePages(list, ranges_only, hooks);
  } else {
    WritePages(list, style, hooks);
  }
  for (std::size_t i = 0; i < list.References.size(); ++i) {
    const bool opens = i == 0 && list.Flag.empty() && list.Pages.empty();
    // So do the targets of a See that run on into one.
    const bool next_runs_on = i + 1 < list.References.size() && !list.References[i + 1].Proper() &&
                              list.References[i + 1].Before.empty();
    WriteReference(list, list.References[i], opens, next_runs_on, style, hooks);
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
  bool changed = false;
  items_.clear();
  for (std::uint32_t i = 0; i < n; ++i) items_.push_back({i, i});
  if (style.FrontMatter == FrontMatterStyle::kFirst) {
    auto roman = [&](const Item& item) { return IsRoman(locs[item.first]); };
    const auto first_other = std::find_if_not(items_.begin(), items_.end(), roman);
    if (std::find_if(first_other, items_.end(), roman) != items_.end()) {
      std::stable_partition(items_.begin(), items_.end(), roman);
      changed = true;
    }
  }
  if (style.JoinConsecutive) {
    // In the order written: pages inside a range, and runs of pages joined into ranges, until no
    // more go (a page may lie inside a run just joined, and the pages on either side of one
    // dropped may make a run).
    while (DropPagesInsideRanges(locs) | JoinRuns(locs)) changed = true;
  }

  if (!changed) {
    for (std::uint32_t i = 0; i < n; ++i) {
      if (i > 0) hooks.Text(",");
      WriteLocator(locs[i], false, style.Ranges, hooks);
    }
    return;
  }
  const std::string_view first = locs.front().Keyed, last = locs.back().Keyed;
  hooks.Text(first.substr(0, first.find_first_not_of(' ')));
  for (std::size_t k = 0; k < items_.size(); ++k) {
    const Item& item = items_[k];
    // An empty citation keeps its comma, without a blank before nothing.
    if (k > 0) hooks.Text(locs[item.first].Kind == LocatorKind::kEmpty ? "," : ", ");
    if (item.last != item.first)
      WriteJoined(locs[item.first], locs[item.last], style.Ranges, hooks);
    else
      WriteLocator(locs[item.first], true, style.Ranges, hooks);
  }
  const std::size_t kept = last.find_last_not_of(' ');
  if (kept != std::string_view::npos) hooks.Text(last.substr(kept + 1));
}

bool CitationWriter::DropPagesInsideRanges(const std::vector<Locator>& locs) {
  // The ranges among the items: ranges keyed, and runs joined.
  ranges_.clear();
  for (std::uint32_t k = 0; k < items_.size(); ++k) {
    const Item& item = items_[k];
    const Locator& loc = locs[item.first];
    if (item.last != item.first || (loc.Kind == LocatorKind::kRange && loc.Rises))
      ranges_.push_back(k);
  }
  if (ranges_.empty()) return false;
  auto inside = [&](const Locator& page, const Item& range) {
    const Locator& first = locs[range.first];
    if (!DressedAlike(page, first)) return false;
    if (range.last == range.first) return WithinRange(page, first);
    return page.Numbering == first.Numbering && page.First >= first.First &&
           page.First <= locs[range.last].First;
  };
  bool dropped = false;
  scratch_.clear();
  for (const Item& item : items_) {
    const Locator& page = locs[item.first];
    bool drop = false;
    if (item.last == item.first && page.Kind == LocatorKind::kPage) {
      for (const std::uint32_t j : ranges_)
        if (inside(page, items_[j])) {
          drop = true;
          break;
        }
    }
    if (drop)
      dropped = true;
    else
      scratch_.push_back(item);
  }
  items_.swap(scratch_);
  scratch_.clear();
  return dropped;
}

bool CitationWriter::JoinRuns(const std::vector<Locator>& locs) {
  bool joined = false;
  scratch_.clear();
  for (std::size_t k = 0; k < items_.size();) {
    const Item item = items_[k];
    std::size_t end = k + 1;
    if (item.last == item.first) {
      while (end < items_.size() && items_[end].last == items_[end].first &&
             ContinuesRun(locs[items_[end - 1].first], locs[items_[end].first]))
        ++end;
    }
    if (end - k >= 3) {
      scratch_.push_back({item.first, items_[end - 1].first});
      joined = true;
    } else {
      scratch_.insert(scratch_.end(), items_.begin() + static_cast<std::ptrdiff_t>(k),
                      items_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    k = end;
  }
  items_.swap(scratch_);
  scratch_.clear();
  return joined;
}

void CitationWriter::WriteLocator(const Locator& loc, bool trimmed, RangeStyle ranges,
                                  LocatorHooks& hooks) {
  const std::string_view keyed = trimmed ? TrimBlanksView(loc.Keyed) : loc.Keyed;
  if (!HasRangeDash(loc)) {
    hooks.Text(keyed);
    return;
  }
  hooks.Text(Up(keyed, loc.Start));
  hooks.Text(loc.Start);
  const std::size_t hyphen = loc.Dash.find('-');
  hooks.Text(loc.Dash.substr(0, hyphen));
  hooks.RangeDash();
  hooks.Text(loc.Dash.substr(hyphen + 1));
  if (ranges == RangeStyle::kKeyed || loc.Numbering == PageNumbering::kRoman) {
    hooks.Text(loc.End);
  } else {
    std::string whole;
    AppendWholeRangeEnd(whole, loc.Start, loc.End);
    end_.clear();
    AppendEnd(end_, loc.Start, whole, ranges);
    hooks.Text(end_);
  }
  hooks.Text(From(keyed, loc.End));
}

void CitationWriter::WriteJoined(const Locator& first, const Locator& last, RangeStyle ranges,
                                 LocatorHooks& hooks) {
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
                                    bool keep_order, const LocatorStyle& style,
                                    LocatorHooks& hooks) {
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

  order_.clear();
  bool also_first = false;  // a target of a plain See that would read as the "also" of a See also
  for (std::uint32_t i = 0; i < targets.size(); ++i) {
    if (targets[i].Name.empty()) continue;
    order_.push_back(i);
    also_first = also_first || (!r.Also && targets[i].Name.substr(0, 4) == "also");
  }
  if (!chicago || order_.empty() || also_first) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (i > 0) hooks.Text(";");
      WriteTarget(targets[i], hooks);
    }
    return;
  }
  // Chicago: the named targets in alphabetical order, a semicolon and a blank between them.
  static const HeadingOrder kBuiltInOrder;
  const HeadingOrder& heading_order = style.Order ? *style.Order : kBuiltInOrder;
  keys_.resize(targets.size());
  // A target sorts without the marks at its end, which may move to the end of the reference.
  for (const std::uint32_t i : order_) {
    std::string_view name = targets[i].Name;
    while (!name.empty() && (name.back() == '.' || name.back() == ',' || name.back() == ' '))
      name.remove_suffix(1);
    heading_order.KeyOf(name, keys_[i]);
  }
  const std::uint32_t last_keyed = order_.back();
  // A name that itself ends in a mark ("a," of "a,,") would lose it when read again: such
  // targets keep their order.
  const bool stable = std::none_of(order_.begin(), order_.end(), [&](std::uint32_t i) {
    return TargetName(targets[i].Name) != targets[i].Name;
  });
  if (stable && !keep_order)
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
      return CompareSortKeys(keys_[a], keys_[b]) < 0;
    });
  // What ends the last target as keyed (its period, say) ends the reference wherever that
  // target goes, unless it is the period of an initial ("Ashley, William H.").
  const bool moved = order_.back() != last_keyed && !EndsWithInitial(targets[last_keyed].Keyed);
  auto tail = [&](std::uint32_t i) {
    return From(TrimBlanksView(targets[i].Keyed), targets[i].Name);
  };
  hooks.Text(" ");
  for (std::size_t k = 0; k < order_.size(); ++k) {
    if (k > 0) hooks.Text("; ");
    const Target& t = targets[order_[k]];
    hooks.BeginTarget(t.Name);
    hooks.Text(t.Name);
    hooks.EndTarget();
    if (!moved || order_[k] != last_keyed) hooks.Text(tail(order_[k]));
  }
  if (moved) {
    const std::string_view end = TrimBlanksView(tail(last_keyed));
    const std::string_view now = TrimBlanksView(targets[order_.back()].Keyed);
    if (!end.empty() && now.back() != end.back()) hooks.Text(end);
  }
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
