#include "styled/rtf_writer.h"

#include "styled/byte_escapes.h"

namespace vx {
namespace {

// Half an inch between the columns of a page.
constexpr int kColumnGapTwips = 720;

// A code point as a Unicode escape, with the byte an old reader shows instead: the Windows-1252
// one where it is the same character, else "?".
void AppendEscape(std::string& out, char32_t c) {
  out += "\\u";
  out += std::to_string(c > 32767 ? static_cast<int>(c) - 65536 : static_cast<int>(c));
  const bool latin1 = c >= 0xA0 && c <= 0xFF;
  const unsigned fallback = latin1 ? static_cast<unsigned>(c) : 0x3F;
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\'";
  out += kHex[fallback >> 4];
  out += kHex[fallback & 15];
}

void AppendCodePoint(std::string& out, char32_t c) {
  if (c == '\\' || c == '{' || c == '}') {
    out += '\\';
    out += static_cast<char>(c);
  } else if (c >= 32 && c < 127) {
    out += static_cast<char>(c);
  } else {
    AppendEscape(out, c);
  }
}

// A host text (a title) in RTF.
std::string HostText(std::string_view host) {
  std::string out;
  for (const char32_t c : DecodeHostText(host)) AppendCodePoint(out, c);
  return out;
}

class RtfWriter final : public StyledWriter {
 public:
  RtfWriter(ByteSink& out, const FormatSettings& settings, const StyledOptions& options,
            LetterHeadings* headings)
      : StyledWriter(out, settings, options, headings) {
    const std::string hang = std::to_string(Turnover() * kColumnTwips);
    // Set ragged right, never hyphenated.
    const std::string after =
        "\\sa" + std::to_string(LinesAfter() * kLineTwips) + "\\ql\\hyphpar0\\f0\\fs24";
    subject_ = "\\s1\\li" + hang + "\\fi-" + hang + after;
    subheading_ =
        "\\s2\\li" + hang + "\\fi" + std::to_string((Indent() - Turnover()) * kColumnTwips) + after;
    for (int keeping = 0; keeping < 4; ++keeping) {
      const std::string_view keep = Keeping({.WithNext = (keeping & 1) != 0, .Whole = keeping > 1});
      entry_starts_[0][keeping] = "\\pard\\plain" + subject_ + std::string(keep);
      entry_starts_[1][keeping] = "\\pard\\plain" + subheading_ + std::string(keep);
    }
  }

  // The writer's Text, Open and Close for the spans: the printable bytes it escapes, and text
  // with none of them.
  static constexpr std::string_view kSpecials = "\\{}";
  void Text(std::string_view cp437) { escapes_.Append(Doc(), cp437); }
  void PlainText(std::string_view ascii) { Doc().Append(ascii); }
  void Open(SpanStyle style) {
    DocumentText& out = Doc();
    switch (style) {
      case SpanStyle::kItalic:
        out += "{\\i ";
        break;
      case SpanStyle::kBold:
        out += "{\\b ";
        break;
      case SpanStyle::kUnderline:
        out += "{\\ul ";
        break;
      case SpanStyle::kSmallCaps:
        out += "{\\scaps ";
        break;
      case SpanStyle::kPlain:
        break;
    }
  }
  void Close(SpanStyle) { Doc() += '}'; }
  void RangeDash() { Doc() += EnDash() ? "\\u8211\\'96" : "-"; }

 private:
  // The style number is part of the string, so the paragraph refers to the same style that
  // WriteStart defines with it. \keepn keeps the letter on the page of the entry after it.
  static constexpr std::string_view kHeading =
      "\\s3\\keepn\\sb240\\sa60\\b\\f0\\fs24\\outlinelevel1";
  static constexpr std::string_view kTitle = "\\s4\\qc\\sa240\\b\\f0\\fs32\\outlinelevel0";

  void WriteStart() override {
    DocumentText& out = Doc();
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\hyphauto0\n";
    out += "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\n";
    out += "{\\stylesheet\n{\\s0\\f0\\fs24 Normal;}\n";
    Style(1, subject_, "Index 1");
    Style(2, subheading_, "Index 2");
    Style(1, kHeading, "Index Heading");
    Style(1, kTitle, "Title");
    out += "}\n{\\info{\\title ";
    out += HostText(Title());
    out += "}}\n";
    Start(kTitle);
    out += "Index\\par\n";
    // The title spans the page; the index below it stands in its columns.
    if (Columns() > 1)
      out += "\\sect\\sectd\\sbknone\\cols" + std::to_string(Columns()) + "\\colsx" +
             std::to_string(kColumnGapTwips) + '\n';
  }

  void Style(int next, std::string_view properties, std::string_view name) {
    DocumentText& out = Doc();
    out += '{';
    out += properties;
    out += "\\sbasedon0\\snext" + std::to_string(next) + ' ';
    out += name;
    out += ";}\n";
  }

  // The start of a paragraph: its style's properties, its keeping, and a page break or a gap
  // before it when the subject break stands there.
  void Start(std::string_view properties, std::string_view keeping = {}) {
    DocumentText& out = Doc();
    out += "\\pard\\plain";
    out += properties;
    out += keeping;
    Before();
  }

  // What stands before a paragraph's text, after its properties: a page break or a gap when the
  // subject break stands there.
  void Before() {
    DocumentText& out = Doc();
    if (!before_.empty()) {
      out += before_;
      before_.clear();
    }
    out += ' ';
  }

  static std::string_view Keeping(EntryKeeping keeping) {
    return keeping.WithNext ? (keeping.Whole ? "\\keepn\\keep" : "\\keepn")
                            : (keeping.Whole ? "\\keep" : "");
  }

  void WriteHeading(char letter) override {
    Start(kHeading);
    Doc() += letter;
    Doc() += "\\par\n";
  }

  void WriteSectionTitle(std::string_view title) override {
    Start(kTitle, "\\keepn");
    Doc() += HostText(title);
    Doc() += "\\par\n";
  }

  void WriteEntry(ParagraphLevel level, std::string_view prefix, std::string_view text,
                  EntryKeeping keeping) override {
    Doc() += entry_starts_[level == ParagraphLevel::kSubject ? 0 : 1]
                          [(keeping.WithNext ? 1 : 0) + (keeping.Whole ? 2 : 0)];
    Before();
    escapes_.Append(Doc(), prefix);
    WalkSpans(text, *this);
    Doc() += "\\par\n";
  }

  // Nothing is written yet, since RTF keeps such space as a property of the paragraph that
  // follows. The next Start, for a heading or an entry, uses it once and clears it.
  void WriteBreak(SubjectSeparation separation) override {
    // Four lines of space before the first subject, or a new page for it.
    before_ = separation == SubjectSeparation::kNewPage ? std::string("\\pagebb")
                                                        : "\\sb" + std::to_string(4 * kLineTwips);
  }

  void WriteEnd() override { Doc() += "}\n"; }

  std::string subject_, subheading_;  // the paragraph properties of the two levels
  // The start of an entry's paragraph up to its text, by level (subject, subheading) and keeping
  // (bit 0 with the next, bit 1 whole).
  std::string entry_starts_[2][4];
  std::string before_;
  const ByteEscapes escapes_{kSpecials, AppendCodePoint};
};

}  // namespace

std::unique_ptr<StyledWriter> MakeRtfWriter(ByteSink& out, const FormatSettings& settings,
                                            const StyledOptions& options,
                                            LetterHeadings* headings) {
  return std::make_unique<RtfWriter>(out, settings, options, headings);
}

}  // namespace vx
