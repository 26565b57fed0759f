// The layout of one record: which subject is printed, the subject and subheading paragraphs
// with their citations, run-in subheadings, and the lines written to the print file.
//
// A record's fields are read as they stand; a field is first searched for the few bytes that the
// rare steps (hidden text, initials, "$", See also) need, and only when one applies is it copied
// and changed. The lines of a record gather in one buffer that goes to the sink
// when the record is laid out. For a styled file the same steps run and each paragraph, never
// broken, goes to the paragraph sink where a line would be written.
#include "format/layout_engine.h"

#include "files/byte_scan.h"
#include "files/failure.h"
#include "format/entry_marks.h"
#include "format/entry_text.h"
#include "format/line_break.h"
#include "format/subject_break.h"
#include "indexfile/hidden_text.h"
#include "locators/citation_list.h"
#include "locators/cross_reference.h"

namespace vx {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// What a citations field holds, for the steps that apply only to some.
enum : unsigned {
  kHasDollar = 4,  // "$": a comma inside a citation
  kHasE = 8,       // "e": perhaps "See also"
};

bool Holds(std::string_view text, char c) {
  const char* const end = text.data() + text.size();
  return FindFirstOf(text.data(), end, c, c) != end;
}

// The classes among `wanted` that the text holds.
unsigned Classes(std::string_view text, unsigned wanted) {
  unsigned classes = 0;
  if ((wanted & kHasDollar) && Holds(text, '$')) classes |= kHasDollar;
  if ((wanted & kHasE) && Holds(text, 'e')) classes |= kHasE;
  return classes;
}

// Steps 2 and 3 for a subject or subheading: hidden text stripped, initials spaced.
std::string_view PrintedText(const LayoutState& state, std::string_view field, std::string& room) {
  return PrintedHeading(field, state.separate_initials, room);
}

void Flush(LayoutState& state) {
  if (state.out_buffer.empty()) return;
  state.out->Write(state.out_buffer);
  state.out_buffer.clear();
}

void AppendEmptyLines(LayoutState& state, int count) {
  for (int i = 0; i < count; ++i) state.out_buffer.append(kLineEnd);
}

// Hands a paragraph, which is one line, to the paragraph sink: the part of its lead that the
// first line of a subject kept (`trimmed` blanks were taken off its front), then its text.
void HandParagraph(LayoutState& state, std::string_view line, std::size_t trimmed) {
  std::size_t lead = state.lead_size > trimmed ? state.lead_size - trimmed : 0;
  if (lead > line.size()) lead = line.size();
  state.paragraphs->Paragraph(state.level, line.substr(0, lead), line.substr(lead));
}

void WriteLine(LayoutState& state, std::string_view text) {
  std::size_t trimmed = 0;
  if (state.FirstLineOfSubject) {
    const auto first = text.find_first_not_of(' ');
    trimmed = first == std::string_view::npos ? text.size() : first;
    text.remove_prefix(trimmed);
  }
  state.FirstLineOfSubject = false;
  if (state.paragraphs != nullptr) {
    HandParagraph(state, text, trimmed);
    return;
  }
  std::string& buf = state.out_buffer;
  buf.append(kPrintMargin);
  buf.append(text);
  buf.append(kLineEnd);
  AppendEmptyLines(state, state.empty_lines_after);
}

void WriteSubjectBreak(LayoutState& state) {
  state.BreakState = kSubjectBreakWritten;
  if (state.paragraphs != nullptr)
    state.paragraphs->SubjectBreak(state.settings.SubjectSeparation);
  else if (state.break_by_page)
    state.out_buffer.append("\f\r\n");
  else
    AppendEmptyLines(state, 4);
}

// `paragraph` must not be a view of state.work, state.rest, state.line or state.PendingLine.
// `level` is what it stands for in the aligned style; in the run-in style every paragraph belongs
// to the subject's one, and none has a lead.
void EmitParagraph(LayoutState& state, std::string_view paragraph, ParagraphLevel level) {
  if (!state.run_in) {
    state.level = level;
    state.lead_size = level == ParagraphLevel::kSubheading ? state.SubheadingLead.size() : 0;
  }
  if (paragraph.empty()) {
    state.PendingLine.clear();
    return;
  }
  if (paragraph.size() > kMaxParagraphLength && PrintedLength(paragraph) > kMaxParagraphLength) {
    Flush(state);  // the lines before it are written; nothing of the paragraph is
    throw Failure(kParagraphTooLong);
  }
  const auto width = static_cast<std::size_t>(state.Width);
  if (paragraph.size() > width) {
    std::string& work = state.work;
    work.assign(paragraph);
    while (work.size() > width) {
      if (!BreakLineInto(work, state.line, state.rest, state.Width, state.TurnoverText,
                         state.FlaggedLineCount, state.open_spans))
        break;
      WriteLine(state, state.line);
      work.swap(state.rest);
    }
    paragraph = work;
  }
  if (state.run_in) {
    state.PendingLine.assign(paragraph);
  } else {
    state.PendingLine.clear();
    WriteLine(state, paragraph);
  }
}

// Step 9 of the run-in style: the held-back line goes in front of the subheading paragraph.
std::string_view RunInAfterPendingLine(LayoutState& state, std::string_view paragraph) {
  if (!state.run_in || state.PendingLine.empty()) return paragraph;
  std::string& joined = state.joined;
  if (paragraph.empty()) {
    joined.swap(state.PendingLine);
  } else {
    joined.assign(state.PendingLine);
    joined.append("; ");
    joined.append(paragraph);
  }
  return joined;
}

// Appends citations as printed (step 6) to `paragraph`: hidden text stripped, "$" as ",",
// nothing for "000", else `divider` first; then the period before a See also, and for a
// paragraph sink the marks of the citations' parts.
void AppendPrinted(LayoutState& state, std::string& paragraph, std::string_view field,
                   std::string_view divider) {
  std::string_view c = field;
  unsigned classes = 0;
  const char* const end = field.data() + field.size();
  if (FindFirstOf(field.data(), end, '{', '$', 'e') != end) {
    if (Holds(field, '{')) {
      state.citations_text = StripHiddenText(std::string(field));
      c = state.citations_text;
    }
    classes = Classes(c, kHasDollar | kHasE);
  }
  if (IsNoCitationsMark(c)) return;
  const std::size_t from = paragraph.size();
  paragraph.append(divider);
  const std::size_t cited = paragraph.size();
  paragraph.append(c);
  if (classes & kHasDollar) {
    for (std::size_t i = cited; i < paragraph.size(); ++i)
      if (paragraph[i] == '$') paragraph[i] = ',';
  }
  if (classes & kHasE) MarkCrossReference(paragraph, from);
  if (state.paragraphs != nullptr) state.citation_text.Mark(paragraph, cited);
}

bool ChicagoReferences(const LayoutState& state) {
  return state.Locators.CrossReferences == CrossReferenceStyle::kChicago;
}

// What stands between a heading and the citations last restyled: the divider, or under the
// Chicago cross references a period before a reference that opens them.
std::string_view DividerBefore(const LayoutState& state) {
  if (ChicagoReferences(state) && state.citation_text.OpensWithReference()) return ". ";
  return state.DividerText;
}

// Appends the record's citations, written under the locator style, as printed.
void AppendCitations(LayoutState& state, std::string& paragraph, std::string_view field) {
  const std::string_view c = state.citation_text.Restyled(field, state.Locators);
  AppendPrinted(state, paragraph, c, DividerBefore(state));
}

// The citations of a subject without subheading under the Chicago cross references, when they
// hold a See also: the paragraph with them goes to held_inline, without their See also to
// held_pages, and the See also to see_also_line. False when they hold none.
bool CutSeeAlsoLine(LayoutState& state, std::string_view subject, std::string_view field) {
  const std::string_view c = state.citation_text.Restyled(field, state.Locators);
  std::string_view pages, also;
  if (!state.citation_text.CutSeeAlso(pages, also)) return false;
  const std::string_view divider = DividerBefore(state);
  state.held_inline.assign(subject);
  AppendPrinted(state, state.held_inline, c, divider);
  state.held_pages.assign(subject);
  if (pages.find_first_not_of(' ') != std::string_view::npos)
    AppendPrinted(state, state.held_pages, pages, divider);
  state.see_also_line.clear();
  AppendPrinted(state, state.see_also_line, also, {});
  return true;
}

// The subject before a new one (or the end) is complete: a held subject goes with its See also,
// or a See also cut off ends it, on a line of its own or at the end of the run-in paragraph.
void EndSubject(LayoutState& state) {
  if (state.held) {
    state.held = false;
    state.see_also_line.clear();
    EmitParagraph(state, state.held_inline, ParagraphLevel::kSubject);
    return;
  }
  if (state.see_also_line.empty()) return;
  std::string& text = state.held_inline;
  if (state.run_in) {
    // The See also ends the paragraph as a sentence of its own.
    text.assign(state.PendingLine);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text.append(!text.empty() && text.back() == '.' ? " " : ". ");
  } else {
    text.assign(state.SubheadingLead.size(), ' ');
  }
  text.append(state.see_also_line);
  state.see_also_line.clear();
  EmitParagraph(state, text, state.run_in ? ParagraphLevel::kSubject : ParagraphLevel::kSubheading);
}

// What both kinds of run start from: the texts the settings give, the running state cleared.
void StartLayout(LayoutState& state, const FormatSettings& settings, SubjectBreakState breaks,
                 const FoldTable& fold, RunProgress& progress) {
  state = LayoutState{};
  state.settings = settings;
  state.Width = settings.CharsPerLine;
  state.DividerText = settings.DividerStyle == DividerStyle::kComma ? ", " : " ";
  state.run_in = settings.SubheadingStyle == SubheadingStyle::kRunIn;
  state.separate_initials = settings.InitialsStyle == InitialsStyle::kSeparate;
  state.empty_lines_after = static_cast<int>(settings.VerticalSpacing) - 1;
  state.break_by_page = settings.SubjectSeparation != SubjectSeparation::kFourLines;
  if (settings.SubheadingStyle != SubheadingStyle::kRunIn && settings.SubheadingIndent > 0) {
    state.SubheadingLead.assign(static_cast<std::size_t>(settings.SubheadingIndent), ' ');
    if (settings.SubheadingPrefix == SubheadingPrefix::kYes) state.SubheadingLead[0] = '-';
  }
  if (settings.CharsPerLine != kUnlimitedWidth && settings.LineTurnover > 0)
    state.TurnoverText.assign(static_cast<std::size_t>(settings.LineTurnover), ' ');
  state.fold = &fold;
  state.progress = &progress;
  state.BreakState = breaks;
}

}  // namespace

void BeginLayout(LayoutState& state, const FormatSettings& settings, SubjectBreakState breaks,
                 const FoldTable& fold, ByteSink& out, RunProgress& progress) {
  StartLayout(state, settings, breaks, fold, progress);
  state.out = &out;
}

void BeginLayout(LayoutState& state, const FormatSettings& settings, SubjectBreakState breaks,
                 const FoldTable& fold, ParagraphSink& paragraphs, RunProgress& progress) {
  StartLayout(state, settings, breaks, fold, progress);
  state.paragraphs = &paragraphs;
  // Nothing is broken: every paragraph is one line, as at the unlimited width.
  state.Width = kUnlimitedWidth;
  state.TurnoverText.clear();
  state.empty_lines_after = 0;
}

void LayOutRecord(LayoutState& state, std::string_view subject, std::string_view subheading,
                  std::string_view citations) {
  // After every record PreviousSubject is the printed subject of that record, so a record whose
  // subject is the same text as the last one's repeats it, and asks the same of StartsSubjects.
  const bool same_as_last = state.last_subject_known && subject == state.last_subject;
  if (!same_as_last) {
    if (state.BreakState == kSubjectBreakPending && StartsSubjects(subject, *state.fold))
      state.SubjectBreakDue = true;
    state.last_subject.assign(subject);
    state.last_subject_known = true;
  }

  std::string_view s =
      same_as_last ? state.PreviousSubject : PrintedText(state, subject, state.subject_text);
  std::string_view h = PrintedText(state, subheading, state.subheading_text);

  if (same_as_last || s == state.PreviousSubject) {
    if (state.held) {
      // Subheadings follow the held subject: its See also waits for the end of the subject.
      state.held = false;
      EmitParagraph(state, state.held_pages, ParagraphLevel::kSubject);
    }
    s = {};
    if (state.run_in && !state.PendingLine.empty()) {
      std::string& joined = state.joined;
      joined.assign(state.PendingLine);
      joined.append("; ");
      joined.append(h);
      h = joined;
    }
  } else {
    if (state.continues_part) {
      state.continues_part = false;
    } else {
      EndSubject(state);
      if (state.run_in) WriteLine(state, state.PendingLine);
    }
    if (state.SubjectBreakDue) {
      WriteSubjectBreak(state);
      state.SubjectBreakDue = false;
    }
    if (state.paragraphs != nullptr) state.paragraphs->BeginSubject(subject);
    state.PreviousSubject.assign(s);
    state.FirstLineOfSubject = true;
  }
  state.PendingLine.clear();

  // The citations go on the subject when it is printed without a subheading, else on the
  // subheading after its lead.
  std::string& paragraph = state.paragraph;
  if (!s.empty() && h.empty()) {
    if (ChicagoReferences(state) && CutSeeAlsoLine(state, s, citations)) {
      if (!state.run_in) {
        state.held = true;
        if (!state.gather_records || state.out_buffer.size() >= (1u << 14)) Flush(state);
        return;
      }
      paragraph.assign(state.held_pages);
    } else {
      paragraph.assign(s);
      AppendCitations(state, paragraph, citations);
    }
    EmitParagraph(state, paragraph, ParagraphLevel::kSubject);
    const std::string_view rest = RunInAfterPendingLine(state, {});
    state.PendingLine.clear();
    if (!rest.empty()) EmitParagraph(state, rest, ParagraphLevel::kSubject);
  } else {
    paragraph.assign(state.SubheadingLead);
    paragraph.append(h);
    AppendCitations(state, paragraph, citations);
    EmitParagraph(state, s, ParagraphLevel::kSubject);
    const std::string_view rest = RunInAfterPendingLine(state, paragraph);
    state.PendingLine.clear();
    EmitParagraph(state, rest, ParagraphLevel::kSubheading);
  }
  if (!state.gather_records || state.out_buffer.size() >= (1u << 14)) Flush(state);
}

bool StartsNewSubject(LayoutState& state, std::string_view subject) {
  if (state.last_subject_known && subject == state.last_subject) return false;
  return PrintedText(state, subject, state.subject_text) != state.PreviousSubject;
}

void NoteSubjectBefore(LayoutState& state, std::string_view subject) {
  state.PreviousSubject.assign(PrintedText(state, subject, state.subject_text));
  state.last_subject.assign(subject);
  state.last_subject_known = true;
  state.continues_part = true;
}

void EndLayoutPart(LayoutState& state) {
  EndSubject(state);
  if (state.run_in) WriteLine(state, state.PendingLine);
  state.PendingLine.clear();
  if (state.SubjectBreakDue) {
    WriteSubjectBreak(state);
    state.SubjectBreakDue = false;
  }
  Flush(state);
}

void FlushLaidOutLines(LayoutState& state) {
  Flush(state);
}

void FlushPendingLine(LayoutState& state) {
  EndSubject(state);
  if (!state.PendingLine.empty()) {
    WriteLine(state, state.PendingLine);
    state.PendingLine.clear();
  }
  Flush(state);
}

void WriteEmptyLines(LayoutState& state, int count) {
  if (state.paragraphs != nullptr) return;  // spacing is the paragraph sink's own
  AppendEmptyLines(state, count);
  Flush(state);
}

void ShowRecordProgress(const LayoutState& state, const RunCounts& counts) {
  state.progress->Counted(counts);
}

std::string RecordProgressText(std::int64_t record_number) {
  std::string text = std::to_string(record_number);
  if (text.size() < 16) text.append(16 - text.size(), ' ');
  return text;
}

}  // namespace vx
