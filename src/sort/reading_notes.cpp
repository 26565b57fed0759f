/*
 * Keeps one record for each kind of note in a map keyed by its text; a Count still at zero marks
 * the first sighting, whose place is kept.
 */
#include "sort/reading_notes.h"

#include <algorithm>

namespace vx {

ReadingNote& ReadingNotes::Note(const std::string& what) {
  ReadingNote& note = notes_[what];
  if (note.What.empty()) note.What = what;
  return note;
}

void ReadingNotes::AtLine(const std::string& what, std::uint64_t line) {
  ReadingNote& note = Note(what);
  if (note.Count++ == 0) note.FirstLine = line;
}

void ReadingNotes::OnEntry(const std::string& what, const std::string& entry) {
  ReadingNote& note = Note(what);
  if (note.Count++ == 0) {
    note.FirstEntry = entry;
    on_entries_.push_back(what);
  }
}

void ReadingNotes::Add(const ReadingNotes& block, std::uint64_t lines_before) {
  for (const auto& [what, seen] : block.notes_) {
    ReadingNote& note = Note(what);
    if (note.Count == 0) note.FirstLine = seen.FirstLine + lines_before;
    note.Count += seen.Count;
  }
}

std::vector<ReadingNote> ReadingNotes::All() const {
  std::vector<ReadingNote> all;
  for (const auto& [what, note] : notes_)
    if (note.FirstLine != 0) all.push_back(note);
  // The map yields the notes by text, and a stable sort keeps that order among those first seen on
  // the same line.
  std::stable_sort(all.begin(), all.end(), [](const ReadingNote& a, const ReadingNote& b) {
    return a.FirstLine < b.FirstLine;
  });
  for (const std::string& what : on_entries_) all.push_back(notes_.at(what));
  return all;
}

}  // namespace vx
