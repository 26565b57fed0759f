// Makes COAST.IND, the sample index of an invented book ("The Lighthouse Coast: a natural and
// social history"), sorted exactly as the program sorts: by the sort key of each record under
// the header's sort parameters and ignored words, records of equal keys by their own text.
// Not part of the program; examples/make_sample.sh builds and runs it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "files/byte_writer.h"
#include "files/clock.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "indexfile/sort_key.h"

namespace {

using vx::IndexRecord;

// A fixed sequence, so that the sample comes out the same every time.
class Pages {
 public:
  // Returns a number from 0 to below - 1; below must not be zero. The state wraps at 32 bits,
  // which unsigned arithmetic allows. The lowest 8 bits are shifted away because in a generator of
  // this form the low bits repeat after very few steps: the lowest one merely alternates.
  std::uint32_t Next(std::uint32_t below) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 8) % below;
  }
  // `count` distinct pages in ascending order, as the author keys them.
  std::string Citations(int count) {
    // The set gives both promises at once: a page drawn twice is not added, so the loop draws
    // again, and iteration runs in ascending order. Pages lie between 3 and 414, which makes 412
    // different ones; a larger count would never be reached and the loop would not end.
    std::set<std::uint32_t> pages;
    while (static_cast<int>(pages.size()) < count) pages.insert(3 + Next(412));
    std::string text;
    for (std::uint32_t p : pages) {
      if (!text.empty()) text += ", ";
      text += std::to_string(p);
      // About one page in nine becomes a range. The draw is made for every page, so the test takes
      // its place in the sequence even when no range follows.
      if (Next(9) == 0) {  // a page range, keyed short when it stays within its ten
        const std::uint32_t end = p + 1 + Next(5);
        // Page 127 with end 129 gives "127-9", since both have 12 tens; with end 130 it gives
        // "127-130". The end is 1 to 5 pages after the start.
        text += "-" + std::to_string(end / 10 == p / 10 ? end % 10 : end);
      }
    }
    return text;
  }

 private:
  // Every made-up citation follows from this starting value; another value gives a different
  // sample.
  std::uint32_t state_ = 20240917u;
};

// One line of the tables below, which SampleRecords turns into one or more records. Without
// subheadings it gives a single record. With subheadings it gives one for each, and a main record
// as well only when citations is filled in.
struct Entry {
  std::string subject;
  std::vector<std::string> subheadings;  // none: a main entry with its own citations
  std::string citations;                 // for a main entry; empty = made up
};

// People of the coast, written surname first; ships in italics; places with sort-only text.
const Entry kNames[] = {
    {"Abernethy, Clara", {"diaries of", "on the great gale", "schooling"}, ""},
    {"Aird, Walter", {}, ""},
    {"Anstruther, Lady Mary", {}, ""},
    {"Baird, Isobel", {"as assistant keeper", "marriage"}, ""},
    {"Balfour, T.G.", {}, ""},
    {"Beaumont, J.R.", {"survey of 1868", "charts"}, ""},
    {"Bell, Andrew", {}, ""},
    {"Bremner, Jessie", {}, ""},
    {"Brodie, Hector", {"dismissal", "petition to the Board"}, ""},
    {"Cairns, Elspeth", {}, ""},
    {"Calder, W.F.", {}, ""},
    {"Cormack, Peter", {"and the lifeboat", "medals"}, ""},
    {"Crichton, Agnes", {}, ""},
    {"Dalgleish, Robert", {}, ""},
    {"Donaldson, E.M.", {"photographs by", "letters"}, ""},
    {"Drummond, Captain James", {}, ""},
    {"Duncan, Margaret", {}, ""},
    {"Elphinstone, Sir George", {"as Commissioner", "visits of inspection"}, ""},
    {"Erskine, Janet", {}, ""},
    {"Farquhar, Donald", {}, ""},
    {"Ferguson, Alice", {"school at the station", "herbarium"}, ""},
    {"Forbes, J.D.", {}, ""},
    {"Fraser, Angus", {}, ""},
    {"Gillies, Morag", {"songs collected by"}, ""},
    {"Gordon, C.P.E.", {}, ""},
    {"Grant, William", {"boatbuilding", "emigration"}, ""},
    {"Gunn, Hamish", {}, ""},
    {"Hay, Euphemia", {}, ""},
    {"Henderson, Thomas", {"and the fog signal", "salary"}, ""},
    {"Hunter, R.L.", {}, ""},
    {"Innes, Flora", {}, ""},
    {"Jamieson, Neil", {"drowned", "memorial to"}, ""},
    {"Johnstone, Ada", {}, ""},
    {"Keith, Alexander", {}, ""},
    {"Kerr, Bessie", {"as postmistress"}, ""},
    {"Kinnear, David", {}, ""},
    {"Laing, Catherine", {}, ""},
    {"Leslie, J.A.", {"engineer's reports", "lens trials"}, ""},
    {"Lindsay, Harriet", {}, ""},
    {"MacAlister, Fiona", {"ballads", "Gaelic names of rocks"}, ""},
    {"MacArthur, Douglas", {}, ""},
    {"Macaulay, T.B.", {}, ""},
    {"MacDonald, Iain", {"keeper at the Mull", "retirement"}, ""},
    {"Mackay, Rhoda", {}, ""},
    {"MacLeod, Norman", {}, ""},
    {"McAllister, Hugh", {"wreck of the i<Northern Star>i", "evidence to the inquiry"}, ""},
    {"McIntyre, Ellen", {}, ""},
    {"Malcolm, Grace", {}, ""},
    {"Mitchell, Sir Arthur", {"antiquities", "on brochs"}, ""},
    {"Munro, Kirsty", {}, ""},
    {"Murray, John", {"oceanography", "soundings"}, ""},
    {"Nairn, Christina", {}, ""},
    {"Ogilvie, Robert", {}, ""},
    {"O'Neill, Bridget", {"and the cholera", "nursing"}, ""},
    {"Paterson, Ian", {}, ""},
    {"Ramsay, Louisa", {}, ""},
    {"Rennie, John", {"harbour works", "estimates"}, ""},
    {"Ross, Murdo", {}, ""},
    {"Scott, Jean", {}, ""},
    {"Sinclair, Marion", {"shop at the pier"}, ""},
    {"Smith, Thomas", {"reflectors", "first lights"}, ""},
    {"Stevenson, Robert", {"Bell Rock", "designs", "journals", "tours of inspection"}, ""},
    {"Stevenson, Thomas", {"optics", "storm-wave dynamometer"}, ""},
    {"Sutherland, Effie", {}, ""},
    {"Tait, Andrew", {}, ""},
    {"Urquhart, Mary", {"weather records"}, ""},
    {"Wallace, George", {}, ""},
    {"Watt, Annie", {}, ""},
    {"Wilson, James", {"as Board secretary", "correspondence"}, ""},
    {"Young, Elizabeth", {}, ""},
    {"Allan, Robina", {"school log", "pupils"}, ""},
    {"Bain, Hugh", {}, ""},
    {"Buchan, Alexander", {"meteorology", "cold spells"}, ""},
    {"Chisholm, Flora", {}, ""},
    {"Craig, W.M.", {"boatyard", "apprentices"}, ""},
    {"Douglas, Annabel", {}, ""},
    {"Fairweather, John", {"relief voyages"}, ""},
    {"Geddes, Patrick", {"visit of 1897"}, ""},
    {"Hutton, James", {"on the rocks of the coast", "unconformity"}, ""},
    {"Lamont, Janet", {}, ""},
    {"Mackenzie, Roderick", {"survey", "pilotage"}, ""},
    {"Matheson, Kate", {}, ""},
    {"McGregor, Alasdair", {"keeper's log", "the storm of 1881"}, ""},
    {"Miller, Hugh", {"geology", "fossils", "The Old Red Sandstone"}, ""},
    {"Morrison, Lachlan", {}, ""},
    {"Pringle, Ann", {}, ""},
    {"Reid, Thomas", {"library", "lectures"}, ""},
    {"Robertson, Ewan", {}, ""},
    {"Shearer, Mina", {"photographs"}, ""},
    {"Stewart, A.B.C.", {}, ""},
    {"Thomson, Wyville", {"dredging", "Challenger voyage"}, ""},
    {"Walker, James", {"harbour engineer"}, ""},
    {"i<Lady of the Isles>i (paddle steamer)", {}, ""},
    {"i<Northern Star>i (brig)", {"wreck of", "salvage"}, ""},
    {"i<Pharos>i (tender)", {"voyages", "crew"}, ""},
    {"St.{Saint} Abb's Head", {"light", "fog signal"}, ""},
    {"St.{Saint} Kilda", {"evacuation", "mail boat"}, ""},
    {"Bell Rock{Bell Rock lighthouse}", {"building of", "keepers", "storms"}, ""},
    {"Donaudampfschifffahrtselektrizit\x84tenhauptbetriebswerkbauunterbeamtengesellschaft", {}, ""},
};

// The subjects, with their subheadings.
const Entry kSubjects[] = {
    {"apprentices", {"indentures", "training"}, ""},
    {"beacons", {}, "See also fog signals; lights"},
    {"birds", {"at the lantern", "eggs collected", "gannets", "puffins"}, ""},
    {"b<commissioners>b", {"minutes", "finances", "visits"}, ""},
    {"boats", {"cobles", "lifeboats", "yawls"}, ""},
    {"chart-making", {"errors", "soundings"}, ""},
    {"children", {"games", "schooling", "at the station"}, ""},
    {"cholera", {}, ""},
    {"coal", {"deliveries", "for the fog engine"}, ""},
    {"diet", {"fish", "oatmeal", "potatoes"}, ""},
    {"dioptric apparatus", {}, "See also lenses"},
    {"emigration", {"to Canada", "to New Zealand"}, ""},
    {"fishing", {"herring", "lobster", "line fishing"}, ""},
    {"fog", {"frequency", "records of"}, ""},
    {"fog signals", {"guns", "horns", "sirens", "trials"}, ""},
    {"gales", {"of 1881", "damage by"}, ""},
    {"gardens", {}, ""},
    {"harbours", {"Anstruther", "Stromness", "Wick"}, ""},
    {"keepers", {"duties", "pensions", "salaries", "uniforms"}, ""},
    {"lamps", {"Argand", "paraffin", "colza oil"}, ""},
    {"lenses", {"catadioptric", "Fresnel", "polishing"}, ""},
    {"libraries", {"travelling"}, ""},
    {"lifeboats", {"launching", "medals", "stations"}, ""},
    {"lights", {"fixed", "flashing", "occulting", "sectors"}, "000"},
    {"logbooks", {}, ""},
    {"mail", {}, ""},
    {"medicine", {"remedies", "the doctor's visit"}, ""},
    {"music", {"fiddle", "psalms"}, ""},
    {"nineteenth-century keepers", {}, "See also keepers"},
    {"oil stores", {}, ""},
    {"pay", {}, "### 45, 45"},
    {"peat", {"cutting", "stacks"}, ""},
    {"reflectors", {"parabolic", "silvering"}, ""},
    {"religion", {"Free Church", "services at the station"}, ""},
    {"rocks", {"names of", "charted"}, ""},
    {"salvage", {}, ""},
    {"seals", {}, ""},
    {"shipwrecks", {"i<Lady of the Isles>i", "inquiries", "losses by year"}, ""},
    {"signals", {"flags", "rockets"}, ""},
    {"smuggling", {}, ""},
    {"storm-wave dynamometer", {}, ""},
    {"storms", {"great gale of 1881", "damage to towers"}, ""},
    {"telegraph", {}, ""},
    {"tides", {"tables", "springs and neaps"}, ""},
    {"towers", {"granite", "cast iron", "painting"}, ""},
    {"visitors", {"artists", "tourists"}, ""},
    {"water supply", {}, ""},
    {"weather", {"diaries", "instruments"}, ""},
    {"whaling", {}, ""},
    {"wildlife", {"otters", "seabirds"}, "See also birds; seals"},
    {"wireless", {}, ""},
    {"wrecks", {}, "See also shipwrecks"},
    {"boatbuilding", {"larch", "yards"}, ""},
    {"ceilidhs", {}, ""},
    {"clothing", {"oilskins", "uniforms"}, ""},
    {"cod", {}, ""},
    {"education", {"Board schools", "Gaelic"}, "See also children"},
    {"ferries", {"fares", "timetables"}, ""},
    {"geology", {"sandstone", "raised beaches"}, ""},
    {"kelp", {"burning", "prices"}, ""},
    {"lanterns", {"glazing", "ventilation", "cleaning"}, ""},
    {"ministers", {}, ""},
    {"pilots", {"licences", "fees"}, ""},
    {"railways", {}, ""},
    {"roads", {"to the station"}, ""},
    {"shops", {}, ""},
    {"sundials", {}, ""},
};

// Turns both tables into records in table order; main does the sorting. One Pages object serves
// all of them, so adding, removing or moving an entry changes the made-up citations of every entry
// after it. The order of lines in the tables therefore matters for the page numbers, though not
// for the order of the finished index.
std::vector<IndexRecord> SampleRecords() {
  Pages pages;
  std::vector<IndexRecord> records;
  // Three cases from the tables: "Aird, Walter" has no subheadings and gives one record with
  // made-up pages; "Abernethy, Clara" has three and no citations, and gives three records without
  // a main one; "lights" has four and its own "000", and gives five.
  auto add = [&](const Entry& e) {
    std::string own = e.citations;
    // One to four pages. They are drawn even for an entry with subheadings, whose main record is
    // then not written. Moving the draw under the test below would look harmless, but it would
    // shift the sequence and change the later citations.
    if (own.empty()) own = pages.Citations(1 + static_cast<int>(pages.Next(4)));
    // A "See also" of a main entry with subheadings stands on the main entry.
    if (e.subheadings.empty() || !e.citations.empty()) records.push_back({e.subject, "", own});
    // Each subheading gets its own one to six pages, never the citations of the entry, which
    // belong to the main record alone.
    for (const std::string& sub : e.subheadings)
      records.push_back({e.subject, sub, pages.Citations(1 + static_cast<int>(pages.Next(6)))});
  };
  // Names are drawn first, so a change to their table also alters the pages of the subjects, while
  // a change to the subjects leaves the names as they were.
  for (const Entry& e : kNames) add(e);
  for (const Entry& e : kSubjects) add(e);
  // A run-in subject with many citations, so that turnover lines show.
  records.push_back({"lighthouses", "", pages.Citations(24)});
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample OUT.IND\n");
    return 2;
  }
  // The header is filled in two stages: the sort parameters and ignored words before any key is
  // made, because the keys depend on them, and the last item only after sorting, when it is known.
  vx::FileHeader header;
  header.FileStatus = vx::kStatusSortedNamesSubjects;
  header.SortParameters = {2, 0, 1, 1};  // Names/Subjects, word-by-word, Mac floats, Greek
  vx::LoadDefaultIgnoredWords(header.IgnoredWords);
  vx::FoldTable table = vx::BuildFoldTable();
  // Adjusts the table to the parameters set above, so it has to come after them and before the
  // first MakeSortKey.
  vx::SetFoldTableBlank(table, header.SortParameters);

  std::vector<IndexRecord> records = SampleRecords();
  // Sort key, subject, subheading, and the record's index in records. The records themselves stay
  // where they are; only these tuples are sorted, and the index leads back to the citations.
  std::vector<std::tuple<std::string, std::string, std::string, std::size_t>> order;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const IndexRecord& r = records[i];
    order.emplace_back(
        vx::MakeSortKey(r.Subject, r.Subheading, header.SortParameters, header.IgnoredWords, table),
        r.Subject, r.Subheading, i);
  }
  // Keys decide first. Where they are equal, the subject and then the subheading are compared as
  // plain strings, so records whose texts differ only in ways the key ignores still have a fixed
  // order. The index and the citations play no part.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (int c = vx::CompareSortKeys(std::get<0>(a), std::get<0>(b)); c != 0) return c < 0;
    return std::tie(std::get<1>(a), std::get<2>(a)) < std::tie(std::get<1>(b), std::get<2>(b));
  });
  // The last record in sorted order, not the last one added. There is always one, since
  // SampleRecords adds "lighthouses" whatever the tables hold.
  const IndexRecord& last = records[std::get<3>(order.back())];
  header.LastSubject = last.Subject;
  header.LastSubheading = last.Subheading;
  header.LastCitations = last.Citations;

  const vx::DateTime written{1994, 3, 7, 14, 5, 9};
  // Has to come before WriteFileHeader, so that a date and time taken from the clock are the same
  // on every run. The clock is given a pointer, and written lives until main returns, so it
  // outlasts the writing.
  vx::SetClockForTests(&written);
  // The header and all records are gathered in memory and go to the file in one piece.
  vx::StringSink out;
  vx::WriteFileHeader(out, header);
  for (const auto& o : order) vx::WriteIndexRecord(out, records[std::get<3>(o)]);
  // Binary mode keeps the line ends exactly as the writers made them, on platforms that would
  // otherwise translate them. The stream is a temporary, so the file is closed at the end of this
  // statement, before the message is printed.
  std::ofstream(argv[1], std::ios::binary) << out.text;
  std::printf("%zu records written to %s\n", records.size(), argv[1]);
  return 0;
}
