// The entry layout engine: turns the records of a sorted index, one at a time and in file order,
// into the lines of a print file written to a byte sink, or into whole paragraphs handed to a
// paragraph sink (the styled files).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/byte_writer.h"
#include "files/run_progress.h"
#include "format/citation_text.h"
#include "format/format_settings.h"
#include "indexfile/sort_key.h"
#include "locators/locator_style.h"

namespace vx {

// Error number raised (as a vx::Failure) when one paragraph grows beyond kMaxParagraphLength
// bytes; the format run's error trap reports it and returns to the menu. Nothing of the
// refused paragraph is written.
constexpr int kParagraphTooLong = 222;
constexpr std::size_t kMaxParagraphLength = 32767;

// The seven blanks of left margin in front of every text line.
inline constexpr std::string_view kPrintMargin = "       ";

// What a finished paragraph stands for: a subject with its citations (in the run-in style the
// whole subject with its subheadings run in), or an aligned subheading with its citations.
enum class ParagraphLevel { kSubject, kSubheading };

// Where the engine's paragraphs go when no print file is written. Every decision about the text
// is the engine's, as for the print file; only the lines are not broken (every paragraph is one,
// as at the unlimited width), and no margin, turnover or empty line is written.
class ParagraphSink {
 public:
  virtual ~ParagraphSink() = default;
  // A new subject starts, after the paragraph before it and after the subject break if one was
  // due; `subject` is its field as read from the record.
  virtual void BeginSubject(std::string_view subject) = 0;
  // A finished paragraph as the print file would show it on one line: `lead` is what remains of
  // the subheading's lead (its blanks and prefix; empty for a subject), `text` the rest, with its
  // markup pairs and the marks of its citations' parts (entry_marks.h). A paragraph may be empty
  // or blank (the line before a run-in index's first entry, a repeated subject's lead alone).
  virtual void Paragraph(ParagraphLevel level, std::string_view lead, std::string_view text) = 0;
  // The break between the names and the subjects of a Names/Subjects index.
  virtual void SubjectBreak(SubjectSeparation separation) = 0;
};

struct LayoutState {
  // Settings of the run and the texts derived from them once.
  FormatSettings settings;
  int Width = 65;              // W: CharsPerLine
  std::string DividerText;     // between a heading and its first citation
  std::string SubheadingLead;  // in front of an aligned subheading
  std::string TurnoverText;    // in front of every turnover line
  const FoldTable* fold = nullptr;
  ByteSink* out = nullptr;
  // Set for a styled file: the paragraphs go here instead of lines to `out`.
  ParagraphSink* paragraphs = nullptr;
  // Told the counts of the run once each record is laid out (the format run shows them).
  RunProgress* progress = &NoRunProgress();
  // How the citations are written: as keyed unless set between BeginLayout and the first
  // record. Under the Chicago cross references the See also of a subject with subheadings is the
  // subject's last line, indented as a subheading (in the run-in style the end of its
  // paragraph): an aligned subject with a See also is held until the next record tells whether
  // subheadings follow.
  LocatorStyle Locators;

  // Running state.
  std::string PreviousSubject;
  std::string PendingLine;  // run-in: the held-back last line of the current subject
  bool FirstLineOfSubject = false;
  SubjectBreakState BreakState = kNoSubjectBreak;
  bool SubjectBreakDue = false;
  // Paragraphs flagged " ###" because they had to be cut inside a word.
  std::int64_t FlaggedLineCount = 0;

  // What the settings decide, worked out once by BeginLayout.
  bool run_in = false;
  bool separate_initials = false;
  int empty_lines_after = 0;  // after every text line: VerticalSpacing - 1
  bool break_by_page = false;
  // The level of the paragraph being emitted and the length of its lead (paragraph sinks only).
  ParagraphLevel level = ParagraphLevel::kSubject;
  std::size_t lead_size = 0;

  // Buffers reused from record to record, so that laying out a record allocates nothing once
  // they have grown: the bytes of the record being laid out (written at its end), the fields the
  // rare steps change, the paragraphs and the line being cut off.
  std::string out_buffer;
  // Records whose lines may gather in out_buffer before they go to the sink, up to a few
  // kilobytes (a run that flushes at its end and when it fails, WritePrintFileBody); otherwise
  // each record's lines go to the sink when it is laid out.
  bool gather_records = false;
  // The citations of the record under the locator style. A held subject: its paragraph with its
  // See also and without; the See also, printed, that ends the subject.
  CitationText citation_text;
  bool held = false;
  std::string held_inline, held_pages, see_also_line;
  std::string last_subject;  // the subject of the last record as it was read
  bool last_subject_known = false;
  // The first record of a part that goes on from another's (NoteSubjectBefore): what comes
  // before its subject was written by the part before.
  bool continues_part = false;
  std::string subject_text, subheading_text, citations_text;
  std::string paragraph, joined, work, rest, line, open_spans;
};

// Prepares `state` for a run: derived texts from `settings`, empty running state, the break
// state as the settings screen set it, `FlaggedLineCount` 0. Lines go to `out`; `fold` is the
// collation table that tells names from subjects.
void BeginLayout(LayoutState& state, const FormatSettings& settings, SubjectBreakState breaks,
                 const FoldTable& fold, ByteSink& out, RunProgress& progress = NoRunProgress());

// Prepares `state` for a run whose paragraphs go to `paragraphs` unbroken: the same texts and
// decisions as the print file at the unlimited width.
void BeginLayout(LayoutState& state, const FormatSettings& settings, SubjectBreakState breaks,
                 const FoldTable& fold, ParagraphSink& paragraphs,
                 RunProgress& progress = NoRunProgress());

// Lays out one record and writes its lines.
void LayOutRecord(LayoutState& state, std::string_view subject, std::string_view subheading,
                  std::string_view citations);

// A layout done in parts, each on a state of its own, whose paragraphs are then taken in order:
// a part ends before a record that starts a new subject, and the next part starts with that
// record, so that nothing of one subject is laid out by two states. A subject break is written by
// the part in which it falls, and perhaps again by a later one, which assumes it is still to come:
// only the first counts.
//
// Whether a record with `subject` starts a new subject after the record laid out (or noted) last:
// its printed subject is not that record's.
bool StartsNewSubject(LayoutState& state, std::string_view subject);
// Takes `subject` for the subject of the record before the part's first, as if it had been laid
// out (in a state BeginLayout prepared, before the part's first record, which starts a new
// subject): the part goes on from the part before it.
void NoteSubjectBefore(LayoutState& state, std::string_view subject);
// Ends a part before a record that starts a new subject: writes what that record would write
// before its subject: the end of the subject before it, the held-back run-in line (empty or
// not), and the subject break if one is due.
void EndLayoutPart(LayoutState& state);

// After the last record: writes the held-back run-in line, if any.
void FlushPendingLine(LayoutState& state);

// Writes the lines laid out so far that still wait in the state (with gather_records).
void FlushLaidOutLines(LayoutState& state);

// Writes `count` empty lines.
void WriteEmptyLines(LayoutState& state, int count);

// Tells the progress the counts of the run after a record is laid out: in Read1 the number of
// that record.
void ShowRecordProgress(const LayoutState& state, const RunCounts& counts);

// The progress text: the number in decimal, padded with blanks on the right to 16 characters.
std::string RecordProgressText(std::int64_t record_number);

}  // namespace vx
