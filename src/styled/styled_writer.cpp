/*
 * Turns the layout engine's calls into the writes of one format, gathering the document's text and
 * passing it to the output in pieces. A subject's paragraph is held back until the next call shows
 * what follows it, while a subheading is written at once. Whatever comes next therefore writes the
 * held subject first, and End must be the last call, or the last subject would be lost.
 */
#include "styled/styled_writer.h"

#include "styled/docx_writer.h"
#include "styled/html_writer.h"
#include "styled/latex_writer.h"
#include "styled/rtf_writer.h"

namespace vx {
namespace {

// The output gets the document's text once this much of it has gathered.
constexpr std::size_t kHandOver = 1u << 14;

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

// The settings and options are copied, but the output and the headings are only referred to and
// must outlive the writer.
StyledWriter::StyledWriter(ByteSink& out, const FormatSettings& settings,
                           const StyledOptions& options, LetterHeadings* headings)
    : out_(out),
      settings_(settings),
      options_(options),
      headings_(headings),
      title_(options.Title.empty() ? std::string("Index") : options.Title) {}

void StyledWriter::Begin() {
  WriteStart();
  Hand();
}

void StyledWriter::End() {
  WriteHeldEntry(std::nullopt);
  WriteEnd();
  // Kept text waits for TakeText; otherwise the rest goes out whatever its size, since Hand would
  // hold back less than kHandOver.
  if (keep_text_) return;
  out_.Write(text_.View());
  text_.Clear();
}

void StyledWriter::TakeText(std::string& out) {
  if (out.empty()) {
    text_.SwapInto(out);
    return;
  }
  out.append(text_.View());
  text_.Clear();
}

void StyledWriter::BeginSubject(std::string_view subject) {
  // The entry before belongs to the subject before: it is written before anything of this one.
  WriteHeldEntry(std::nullopt);
  NoteSubject(subject);
  const char letter = headings_ == nullptr ? '\0' : headings_->HeadingBefore(subject);
  const bool title = !names_titled_ && !options_.NamesTitle.empty();
  // Set even when no title is written, so that only the first subject can bring one. SubjectBreak
  // sets it too, which keeps the names' title off the subjects of an index without names.
  names_titled_ = true;
  if (title) WriteSectionTitle(options_.NamesTitle);
  if (letter != '\0') WriteHeading(letter);
}

void StyledWriter::Paragraph(ParagraphLevel level, std::string_view lead, std::string_view text) {
  const auto prefix_at = lead.find_first_not_of(' ');
  std::string_view prefix =
      prefix_at == std::string_view::npos ? std::string_view() : lead.substr(prefix_at);
  if (!prefix.empty()) {
    // The blanks between the prefix and the subheading belong to the prefix, as in the print
    // file ("-  pad" at indent 1, whose lead is the "-" alone).
    const auto words = text.find_first_not_of(' ');
    // With the lead "  -" and the text "  pad", two blanks move: the prefix becomes "-  " and the
    // text "pad". A text of blanks only gives them all to the prefix, and the paragraph is still
    // written.
    const std::size_t blanks = words == std::string_view::npos ? text.size() : words;
    prefix_.assign(prefix);
    prefix_.append(blanks, ' ');
    prefix = prefix_;
    text.remove_prefix(blanks);
  }
  text = TrimBlanks(text);
  // Returns before the held subject is touched, so a blank paragraph does not count as what
  // follows it.
  if (prefix.empty() && text.empty()) return;
  WriteHeldEntry(level);
  if (level == ParagraphLevel::kSubheading) {
    // Nothing after a subheading changes how it keeps: it is written at once, from the layout's
    // own text.
    WriteEntry(level, prefix, text, {.WithNext = false, .Whole = IsShort(prefix, text)});
    hand_due_ = true;
    return;
  }
  // Copied, because the next Paragraph may refill prefix_ before it writes this subject.
  held_ = true;
  held_prefix_.assign(prefix);
  held_text_.assign(text);
}

void StyledWriter::SubjectBreak(SubjectSeparation separation) {
  WriteHeldEntry(std::nullopt);
  if (headings_ != nullptr) headings_->StartAlphabet();
  WriteBreak(separation);
  names_titled_ = true;
  if (!options_.SubjectsTitle.empty()) WriteSectionTitle(options_.SubjectsTitle);
}

void StyledWriter::WriteHeldEntry(std::optional<ParagraphLevel> next_level) {
  // Comes before the test of held_: after a subheading nothing is held, and its text would
  // otherwise not be offered.
  if (hand_due_) {
    hand_due_ = false;
    Hand();
  }
  if (!held_) return;
  held_ = false;
  EntryKeeping keeping;
  // An empty optional equals no level, so nullopt gives false, as another subject does.
  keeping.WithNext = next_level == ParagraphLevel::kSubheading;
  keeping.Whole = IsShort(held_prefix_, held_text_);
  WriteEntry(ParagraphLevel::kSubject, held_prefix_, held_text_, keeping);
  Hand();
}

void StyledWriter::Hand() {
  if (keep_text_ || text_.Size() < kHandOver) return;
  out_.Write(text_.View());
  text_.Clear();
}

std::string ColumnsInEms(int columns) {
  std::string text = std::to_string(columns / 2);
  // Division drops the sign of -1 (-1 / 2 is 0), so it is put back: -1 gives "-0.5em". For -3 the
  // quotient -1 keeps it: "-1.5em".
  if (columns < 0 && columns / 2 == 0) text = "-0";
  if (columns % 2 != 0) text += ".5";
  return text + "em";
}

std::u32string DecodeHostText(std::string_view s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int more = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
      c = b & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    // Stops early at the text's end or at a byte that is no continuation; j then falls short and
    // the sequence is not whole.
    for (; j <= i + more && j < s.size(); ++j) {
      const auto t = static_cast<unsigned char>(s[j]);
      if ((t & 0xC0) != 0x80) break;
      c = (c << 6) | (t & 0x3F);
    }
    const bool whole = j == i + 1 + static_cast<std::size_t>(more);
    // Refuses a longer form than the value needs: E0 80 80 decodes to 0, below 0x800.
    const bool shortest = more == 0 || (more == 1 && c >= 0x80) || (more == 2 && c >= 0x800) ||
                          (more == 3 && c >= 0x10000);
    if (!whole || !shortest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      // Steps over the first byte only, so that the rest is read anew: E2 82 41 gives U+FFFD
      // twice, then "A".
      ++i;
      continue;
    }
    out.push_back(c);
    i = j;
  }
  return out;
}

std::unique_ptr<StyledWriter> MakeStyledWriter(ByteSink& out, const FormatSettings& settings,
                                               const StyledOptions& options,
                                               LetterHeadings* headings) {
  switch (options.Format) {
    case StyledFormat::kRtf:
      return MakeRtfWriter(out, settings, options, headings);
    case StyledFormat::kLatex:
      return MakeLatexWriter(out, settings, options, headings);
    case StyledFormat::kDocx:
      return MakeDocxWriter(out, settings, options, headings);
    case StyledFormat::kHtml:
      // HTML leaves the switch for the return below, so that every path returns a writer.
      break;
  }
  return MakeHtmlWriter(out, settings, options, headings);
}

}  // namespace vx
