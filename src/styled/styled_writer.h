// What the writers of styled files share. The layout engine hands them its paragraphs, never
// broken into lines; they make each an entry of its level (a subject, or a subheading with the
// prefix of its lead) and write it in their format, with the letter headings and the subject
// break. Lines are the word processor's: the settings' columns become indents (one column is half
// an em), the turnover the hanging indent of every entry, the subheading indent the indent of a
// subheading's first line, the vertical spacing empty lines' worth of space after each entry.
// Pages are the reader's too: each entry is told how it keeps with what follows, so that a
// subject is never left at the foot of a page without its first subheading, and a short entry is
// never split across two pages.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/byte_writer.h"
#include "format/format_settings.h"
#include "format/layout_engine.h"
#include "styled/document_text.h"
#include "styled/letter_headings.h"
#include "styled/span_styles.h"
#include "styled/styled_options.h"

namespace vx {

// How an entry's paragraph keeps on the page: with the paragraph after it (a subject followed
// by its first subheading), and whole (a short one, of at most kShortEntry bytes).
struct EntryKeeping {
  bool WithNext = false;
  bool Whole = false;
};

// Twelve-point text in the word processors' units: a line is 240 twips, a column of the
// settings (half an em) 120.
constexpr int kLineTwips = 240;
constexpr int kColumnTwips = 120;

// An entry of up to this many bytes (about four lines of a column) is kept whole on its page.
constexpr std::size_t kShortEntry = 160;

class StyledWriter : public ParagraphSink {
 public:
  // `headings`, when not null, gives the letter headings.
  StyledWriter(ByteSink& out, const FormatSettings& settings, const StyledOptions& options,
               LetterHeadings* headings);

  // The start of the document, before the first paragraph; its end, after the last.
  void Begin();
  void End();
  // The document's text stays with the writer, for TakeText, instead of going to its output a
  // few kilobytes at a time (a DOCX's document, taken by its zip archive).
  void KeepText() { keep_text_ = true; }
  std::size_t TextSize() const { return text_.Size(); }
  // The text made since it was last taken, appended to `out` (without a copy when `out` is
  // empty).
  void TakeText(std::string& out);

  void BeginSubject(std::string_view subject) final;
  // A paragraph that is blank shows nothing and is left out; blanks at the ends of the text go.
  void Paragraph(ParagraphLevel level, std::string_view lead, std::string_view text) final;
  void SubjectBreak(SubjectSeparation separation) final;

 protected:
  virtual void WriteStart() = 0;
  // A new subject starts (its field as read), before its heading letter if it has one.
  virtual void NoteSubject(std::string_view subject) { (void)subject; }
  virtual void WriteHeading(char letter) = 0;
  // The title over the names or over the subjects of a Names/Subjects index (host text, never
  // empty), after the subject break for the subjects.
  virtual void WriteSectionTitle(std::string_view title) = 0;
  // `prefix` is the subheading's prefix ("-" and the blanks after it), empty when there is none.
  // A subject is written once the paragraph after it is known, for its keeping; a subheading at
  // once.
  virtual void WriteEntry(ParagraphLevel level, std::string_view prefix, std::string_view text,
                          EntryKeeping keeping) = 0;
  virtual void WriteBreak(SubjectSeparation separation) = 0;
  virtual void WriteEnd() = 0;

  // The text of the document being made; it goes to the output some kilobytes at a time.
  DocumentText& Doc() { return text_; }
  // The entry's text with its spans, through the writer's Text, Open and Close.
  template <class Writer>
  void WalkSpans(std::string_view text, Writer& writer) {
    walker_.Walk(text, options_.Spans, writer);
  }

  // The columns of the settings: the hanging indent of every entry, the indent of a subheading's
  // first line, the empty lines after an entry.
  int Turnover() const { return settings_.LineTurnover; }
  int Indent() const { return settings_.SubheadingIndent; }
  int LinesAfter() const { return static_cast<int>(settings_.VerticalSpacing) - 1; }
  // The title: the options' one, "Index" when it is empty.
  const std::string& Title() const { return title_; }
  // The columns of the index on a page.
  int Columns() const { return options_.Columns; }
  // Whether a range's dash is an en dash (else the print file's hyphen).
  bool EnDash() const { return options_.Dash == RangeDash::kEnDash; }
  const StyledOptions& Options() const { return options_; }

 private:
  // Gives the output the text made, once it is some kilobytes.
  void Hand();
  // Writes the subject held back, if any, followed by a paragraph of `next_level` (nullopt: by
  // anything else, a heading, a break or the end). The text is handed over there, also after a
  // subheading written at once: the output gets it in the same pieces whatever the entries'
  // levels (a DOCX's document is deflated in chunks cut where its text is handed over).
  void WriteHeldEntry(std::optional<ParagraphLevel> next_level);
  static bool IsShort(std::string_view prefix, std::string_view text) {
    return prefix.size() + text.size() <= kShortEntry;
  }

  ByteSink& out_;
  FormatSettings settings_;
  StyledOptions options_;
  LetterHeadings* headings_;
  std::string title_;
  DocumentText text_;
  bool keep_text_ = false;
  std::string prefix_;  // a subheading's prefix with the blanks after it
  SpanWalker walker_;
  // The subject not yet written: whether there is one, its prefix and text.
  bool held_ = false;
  std::string held_prefix_, held_text_;
  bool hand_due_ = false;      // a subheading is written, its text not yet offered to the output
  bool names_titled_ = false;  // the names' title is written, or no longer due
};

// A number of columns in ems, half an em a column: "4em", "3.5em", "-2em".
std::string ColumnsInEms(int columns);

// The code points of a host text in UTF-8, each malformed byte as U+FFFD.
std::u32string DecodeHostText(std::string_view utf8);

// The writer of each format.
std::unique_ptr<StyledWriter> MakeStyledWriter(ByteSink& out, const FormatSettings& settings,
                                               const StyledOptions& options,
                                               LetterHeadings* headings);

}  // namespace vx
