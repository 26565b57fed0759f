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
#include "format/entry_text.h"
#include "format/line_break.h"
#include "format/subject_break.h"
#include "indexfile/hidden_text.h"
#include "locators/cross_reference.h"

namespace vx {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// What a field holds, for the steps that apply only to some fields.
enum : unsigned {
  kHasBrace = 1,   // "{": hidden text
  kHasDot = 2,     // ".": initials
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
  if ((wanted & kHasBrace) && Holds(text, '{')) classes |= kHasBrace;
  if ((wanted & kHasDot) && Holds(text, '.')) classes |= kHasDot;
  if ((wanted & kHasDollar) && Holds(text, '$')) classes |= kHasDollar;
  if ((wanted & kHasE) && Holds(text, 'e')) classes |= kHasE;
  return classes;
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether SeparateInitials would change the text: a period between two letters, a run of
// blanks, or a text that is one blank.
bool InitialsChange(std::string_view t, unsigned classes) {
  if (t == " " || t.find("  ") != std::string_view::npos) return true;
  if ((classes & kHasDot) == 0) return false;
  for (std::size_t i = 1; i + 1 < t.size(); ++i)
    if (t[i] == '.' && IsAsciiLetter(t[i - 1]) && IsAsciiLetter(t[i + 1])) return true;
  return false;
}

// Steps 2 and 3 for a subject or subheading: hidden text stripped, initials spaced. The text
// stays a view of the field when neither applies.
std::string_view PrintedText(const LayoutState& state, std::string_view field, std::string& room) {
  std::string_view text = field;
  if (Holds(field, '{')) {
    room = StripHiddenText(std::string(field));
    text = room;
  }
  if (state.separate_initials && InitialsChange(text, Classes(text, kHasDot))) {
    room = SeparateInitials(std::string(text));
    text = room;
  }
  return text;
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
  if (paragraph.size() > kMaxParagraphLength) {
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

// Appends the citations as printed (step 6) to `paragraph`: hidden text stripped, "$" as ",",
// nothing for "000", else the divider first; then the period before a See also.
void AppendCitations(LayoutState& state, std::string& paragraph, std::string_view field) {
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
  if (c == "000") return;
  const std::size_t from = paragraph.size();
  paragraph.append(state.DividerText);
  const std::size_t cited = paragraph.size();
  paragraph.append(c);
  if (classes & kHasDollar) {
    for (std::size_t i = cited; i < paragraph.size(); ++i)
      if (paragraph[i] == '$') paragraph[i] = ',';
  }
  if (classes & kHasE) MarkCrossReference(paragraph, from);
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
    s = {};
    if (state.run_in && !state.PendingLine.empty()) {
      std::string& joined = state.joined;
      joined.assign(state.PendingLine);
      joined.append("; ");
      joined.append(h);
      h = joined;
    }
  } else {
    if (state.run_in) WriteLine(state, state.PendingLine);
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
    paragraph.assign(s);
    AppendCitations(state, paragraph, citations);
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

void FlushLaidOutLines(LayoutState& state) {
  Flush(state);
}

void FlushPendingLine(LayoutState& state) {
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
