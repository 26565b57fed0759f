// The layout of one record: which subject is printed, the subject and subheading paragraphs
// with their citations, run-in subheadings, and the lines written to the print file.
#include "format/layout_engine.h"

#include "files/failure.h"
#include "format/entry_text.h"
#include "format/line_break.h"
#include "format/subject_break.h"

namespace vx {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool RunIn(const LayoutState& state) {
  return state.settings.SubheadingStyle == SubheadingStyle::kRunIn;
}

void WriteLine(LayoutState& state, std::string_view text) {
  if (state.FirstLineOfSubject) {
    const auto first = text.find_first_not_of(' ');
    text.remove_prefix(first == std::string_view::npos ? text.size() : first);
  }
  std::string& buf = state.line_buffer;
  buf.assign(kPrintMargin);
  buf.append(text);
  buf.append(kLineEnd);
  state.out->Write(buf);
  state.FirstLineOfSubject = false;
  WriteEmptyLines(state, static_cast<int>(state.settings.VerticalSpacing) - 1);
}

void WriteSubjectBreak(LayoutState& state) {
  state.BreakState = kSubjectBreakWritten;
  if (state.settings.SubjectSeparation == SubjectSeparation::kFourLines) {
    WriteEmptyLines(state, 4);
  } else {
    state.out->Write("\f\r\n");
  }
}

void EmitParagraph(LayoutState& state, std::string paragraph) {
  if (paragraph.empty()) {
    state.PendingLine.clear();
    return;
  }
  if (paragraph.size() > kMaxParagraphLength) throw Failure(kParagraphTooLong);
  std::string line;
  while (paragraph.size() > static_cast<std::size_t>(state.Width)) {
    if (!BreakLine(paragraph, line, state.Width, state.TurnoverText, state.FlaggedLineCount)) break;
    WriteLine(state, line);
  }
  if (RunIn(state)) {
    state.PendingLine = std::move(paragraph);
  } else {
    state.PendingLine.clear();
    WriteLine(state, paragraph);
  }
}

void ReplaceDollars(std::string& citations) {
  for (char& c : citations)
    if (c == '$') c = ',';
}

}  // namespace

void BeginLayout(LayoutState& state, const FormatSettings& settings, SubjectBreakState breaks,
                 const FoldTable& fold, ByteSink& out, RunProgress& progress) {
  state = LayoutState{};
  state.settings = settings;
  state.Width = settings.CharsPerLine;
  state.DividerText = settings.DividerStyle == DividerStyle::kComma ? ", " : " ";
  if (settings.SubheadingStyle != SubheadingStyle::kRunIn && settings.SubheadingIndent > 0) {
    state.SubheadingLead.assign(static_cast<std::size_t>(settings.SubheadingIndent), ' ');
    if (settings.SubheadingPrefix == SubheadingPrefix::kYes) state.SubheadingLead[0] = '-';
  }
  if (settings.CharsPerLine != kUnlimitedWidth && settings.LineTurnover > 0)
    state.TurnoverText.assign(static_cast<std::size_t>(settings.LineTurnover), ' ');
  state.fold = &fold;
  state.out = &out;
  state.progress = &progress;
  state.BreakState = breaks;
}

void LayOutRecord(LayoutState& state, std::string subject, std::string subheading,
                  std::string citations) {
  if (state.BreakState == kSubjectBreakPending && StartsSubjects(subject, *state.fold))
    state.SubjectBreakDue = true;

  subject = StripHiddenText(std::move(subject));
  subheading = StripHiddenText(std::move(subheading));
  if (state.settings.InitialsStyle == InitialsStyle::kSeparate) {
    subject = SeparateInitials(std::move(subject));
    subheading = SeparateInitials(std::move(subheading));
  }

  if (subject == state.PreviousSubject) {
    subject.clear();
    if (RunIn(state) && !state.PendingLine.empty())
      subheading = state.PendingLine + "; " + subheading;
  } else {
    if (RunIn(state)) WriteLine(state, state.PendingLine);
    if (state.SubjectBreakDue) {
      WriteSubjectBreak(state);
      state.SubjectBreakDue = false;
    }
    state.PreviousSubject = subject;
    state.FirstLineOfSubject = true;
  }
  state.PendingLine.clear();

  citations = StripHiddenText(std::move(citations));
  ReplaceDollars(citations);
  if (citations == "000") {
    citations.clear();
  } else {
    citations.insert(0, state.DividerText);
  }
  MarkCrossReference(citations);

  if (!subject.empty() && subheading.empty()) {
    subject += citations;
  } else {
    subheading = state.SubheadingLead + subheading + citations;
  }

  EmitParagraph(state, std::move(subject));
  if (RunIn(state) && !state.PendingLine.empty()) {
    subheading = subheading.empty() ? state.PendingLine : state.PendingLine + "; " + subheading;
  }
  state.PendingLine.clear();
  EmitParagraph(state, std::move(subheading));
}

void FlushPendingLine(LayoutState& state) {
  if (state.PendingLine.empty()) return;
  WriteLine(state, state.PendingLine);
  state.PendingLine.clear();
}

void WriteEmptyLines(LayoutState& state, int count) {
  for (int i = 0; i < count; ++i) state.out->Write(kLineEnd);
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
