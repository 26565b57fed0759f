#include "styled/docx_writer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstring>

#include "files/cp437.h"
#include "styled/byte_escapes.h"

namespace vx {
namespace {

// A character of XML text: the markup characters as entities, everything else in UTF-8.
void AppendXmlCharacter(std::string& out, char32_t c) {
  if (c == '&')
    out += "&amp;";
  else if (c == '<')
    out += "&lt;";
  else if (c == '>')
    out += "&gt;";
  else
    AppendUtf8(out, c);
}

// Whether a text holds two blanks together (looked for sixteen pairs of bytes at a time where the
// machine allows it, then eight: most runs are short, a run or two an entry).
bool TwoBlanksTogether(std::string_view text) {
  if (text.size() < 2) return false;
  const char* p = text.data();
  const char* const last = p + text.size() - 1;  // the last byte that can start a pair
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  for (; last - p >= 16; p += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    if (_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(here, blank), _mm_cmpeq_epi8(next, blank))) != 0)
      return true;
  }
#endif
  // Eight pairs at a time: a byte of `both` is 0 where a blank is followed by another.
  constexpr std::uint64_t kBlanks = 0x2020202020202020u, kOnes = 0x0101010101010101u;
  for (; last - p >= 8; p += 8) {
    std::uint64_t here, next;
    std::memcpy(&here, p, 8);
    std::memcpy(&next, p + 1, 8);
    const std::uint64_t both = (here ^ kBlanks) | (next ^ kBlanks);
    if (((both - kOnes) & ~both & (kOnes << 7)) != 0) return true;
  }
  for (; p < last; ++p)
    if (p[0] == ' ' && p[1] == ' ') return true;
  return false;
}

// The start of a paragraph of each style, up to its style's tag: each written at once.
constexpr std::string_view kTitle = "<w:p><w:pPr><w:pStyle w:val=\"Title\"/>";
constexpr std::string_view kIndexHeading = "<w:p><w:pPr><w:pStyle w:val=\"IndexHeading\"/>";
constexpr std::string_view kIndex1 = "<w:p><w:pPr><w:pStyle w:val=\"Index1\"/>";
constexpr std::string_view kIndex2 = "<w:p><w:pPr><w:pStyle w:val=\"Index2\"/>";

class DocxWriter final : public StyledWriter {
 public:
  using StyledWriter::StyledWriter;

  // The spans: each run of text with the styles of the spans open around it; the printable bytes
  // it escapes, and text with none of them.
  static constexpr std::string_view kSpecials = "&<>";
  void Text(std::string_view cp437) { Run(cp437); }
  void PlainText(std::string_view ascii) { Run(ascii, false); }
  void Open(SpanStyle style) {
    CloseRun();
    open_.push_back(style);
  }
  void Close(SpanStyle) {
    CloseRun();
    if (!open_.empty()) open_.pop_back();
  }
  // The dash of a range: an en dash, or the print file's hyphen.
  void RangeDash() {
    if (!EnDash()) return Run("-", false);
    RunFor("\xE2\x80\x93");
    Doc() += "\xE2\x80\x93";  // U+2013 EN DASH
  }

 private:
  void WriteStart() override {
    DocumentText& out = Doc();
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>\n";
    // The title spans the page: it ends a section of one column when the index has more.
    Start(kTitle);
    if (Columns() > 1) out += "<w:sectPr><w:cols w:space=\"720\"/></w:sectPr>";
    out += "</w:pPr><w:r><w:t>Index</w:t></w:r></w:p>\n";
  }

  // The start of a paragraph up to its properties' end tag (not written): its style (one of the
  // starts above), its keeping, and a page break before it when the subject break stands there.
  // The entries' styles keep their lines together: a long entry says that it may break.
  void Start(std::string_view style_start,
             EntryKeeping keeping = {.WithNext = false, .Whole = true}) {
    DocumentText& out = Doc();
    out += style_start;
    if (keeping.WithNext) out += "<w:keepNext/>";
    if (!keeping.Whole) out += "<w:keepLines w:val=\"0\"/>";
    if (page_break_before_) out += "<w:pageBreakBefore/>";
    page_break_before_ = false;
  }

  // Text in a run: `escaped` false when it holds no byte to escape. Text of the same spans goes on
  // in one run, up to a change of span or the end of the entry.
  void Run(std::string_view cp437, bool escaped = true) {
    RunFor(cp437);
    if (escaped)
      escapes_.Append(Doc(), cp437);
    else
      Doc().Append(cp437);
  }

  // The run that `text` goes on in: the open one when it may take it, else a new one. A run's
  // blanks are kept (xml:space) when its text has a blank at an end or two together. A run whose
  // blanks are kept takes any text; one whose blanks are not, only text that keeps them so (no
  // blank at its end, no two together: its text so far ends with another byte).
  void RunFor(std::string_view text) {
    // Two blanks together in a part of the entry's text stand in the whole text too.
    const bool pairs = entry_pairs_ && TwoBlanksTogether(text);
    if (run_open_) {
      if (run_keeps_blanks_ || text.empty() || (text.back() != ' ' && !pairs)) return;
      CloseRun();
    }
    run_keeps_blanks_ = !text.empty() && (text.front() == ' ' || text.back() == ' ' || pairs);
    OpenRun(run_keeps_blanks_);
    run_open_ = true;
  }
  void CloseRun() {
    if (!run_open_) return;
    Doc() += "</w:t></w:r>";
    run_open_ = false;
  }

  // The start of a run with the styles of the spans open, up to its text.
  void OpenRun(bool keeps_blanks) {
    DocumentText& out = Doc();
    if (open_.empty()) {
      out += keeps_blanks ? "<w:r><w:t xml:space=\"preserve\">" : "<w:r><w:t>";
    } else {
      bool italic = false, bold = false, underline = false, small_caps = false;
      for (const SpanStyle s : open_) {
        italic |= s == SpanStyle::kItalic;
        bold |= s == SpanStyle::kBold;
        underline |= s == SpanStyle::kUnderline;
        small_caps |= s == SpanStyle::kSmallCaps;
      }
      out += "<w:r><w:rPr>";
      if (bold) out += "<w:b/>";
      if (italic) out += "<w:i/>";
      if (small_caps) out += "<w:smallCaps/>";
      if (underline) out += "<w:u w:val=\"single\"/>";
      out += "</w:rPr>";
      out += keeps_blanks ? "<w:t xml:space=\"preserve\">" : "<w:t>";
    }
  }

  void WriteHeading(char letter) override {
    Start(kIndexHeading);
    Doc() += "</w:pPr><w:r><w:t>";
    Doc() += letter;
    Doc() += "</w:t></w:r></w:p>\n";
  }

  void WriteSectionTitle(std::string_view title) override {
    DocumentText& out = Doc();
    Start(kTitle);
    out += "</w:pPr><w:r><w:t xml:space=\"preserve\">";
    out += XmlHostText(title);
    out += "</w:t></w:r></w:p>\n";
  }

  void WriteEntry(ParagraphLevel level, std::string_view prefix, std::string_view text,
                  EntryKeeping keeping) override {
    const std::string_view style = level == ParagraphLevel::kSubject ? kIndex1 : kIndex2;
    if (page_break_before_) {
      Start(style, keeping);
      Doc() += "</w:pPr>";
    } else {
      Doc() += EntryStart(level, keeping);
    }
    open_.clear();
    entry_pairs_ = TwoBlanksTogether(prefix) || TwoBlanksTogether(text);
    if (!prefix.empty()) Run(prefix);
    WalkSpans(text, *this);
    CloseRun();
    Doc() += "</w:p>\n";
  }

  void WriteBreak(SubjectSeparation separation) override {
    if (separation == SubjectSeparation::kNewPage) {
      page_break_before_ = true;
      return;
    }
    // Four lines of space: an empty entry of four lines.
    Start(kIndex1);
    Doc() += "</w:pPr><w:r><w:br/><w:br/><w:br/></w:r></w:p>\n";
  }

  void WriteEnd() override {
    Doc() += "<w:sectPr>";
    if (Columns() > 1)
      Doc() += "<w:type w:val=\"continuous\"/><w:cols w:num=\"" + std::to_string(Columns()) +
               "\" w:space=\"720\"/>";
    Doc() += "</w:sectPr></w:body></w:document>\n";
  }

  // An entry's paragraph up to its text, with no page break before it: made once for each
  // level and keeping.
  std::string_view EntryStart(ParagraphLevel level, EntryKeeping keeping) const {
    return entry_starts_[level == ParagraphLevel::kSubject ? 0 : 1][keeping.WithNext ? 1 : 0]
                        [keeping.Whole ? 1 : 0];
  }
  static std::string MadeEntryStart(std::string_view style, bool with_next, bool whole) {
    std::string start(style);
    if (with_next) start += "<w:keepNext/>";
    if (!whole) start += "<w:keepLines w:val=\"0\"/>";
    return start + "</w:pPr>";
  }
  const std::string entry_starts_[2][2][2] = {
      {{MadeEntryStart(kIndex1, false, false), MadeEntryStart(kIndex1, false, true)},
       {MadeEntryStart(kIndex1, true, false), MadeEntryStart(kIndex1, true, true)}},
      {{MadeEntryStart(kIndex2, false, false), MadeEntryStart(kIndex2, false, true)},
       {MadeEntryStart(kIndex2, true, false), MadeEntryStart(kIndex2, true, true)}}};

  std::vector<SpanStyle> open_;  // the styles of the open spans
  bool run_open_ = false;        // a run's text is being written
  bool run_keeps_blanks_ = false;
  bool entry_pairs_ = true;  // the entry's text holds two blanks together somewhere
  bool page_break_before_ = false;
  // Code page 437 text as XML (the PC glyphs for its control bytes, none of which XML refuses).
  const ByteEscapes escapes_{kSpecials, AppendXmlCharacter};
};

}  // namespace

std::string XmlHostText(std::string_view host) {
  std::string out;
  for (const char32_t c : DecodeHostText(host))
    AppendXmlCharacter(out, c < 0x20 || c == 0xFFFE || c == 0xFFFF ? U'\uFFFD' : c);
  return out;
}

std::unique_ptr<StyledWriter> MakeDocxWriter(ByteSink& out, const FormatSettings& settings,
                                             const StyledOptions& options,
                                             LetterHeadings* headings) {
  return std::make_unique<DocxWriter>(out, settings, options, headings);
}

}  // namespace vx
