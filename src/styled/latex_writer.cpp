#include "styled/latex_writer.h"

#include "files/cp437.h"
#include "styled/byte_escapes.h"
#include "styled/tex_runs.h"

namespace vx {
namespace {

// TeX's special characters as commands, every character beyond ASCII in UTF-8.
void AppendCharacter(std::string& out, char32_t c) {
  switch (c) {
    case '\\':
      out += "\\textbackslash{}";
      return;
    case '{':
    case '}':
    case '#':
    case '$':
    case '%':
    case '&':
    case '_':
      out += '\\';
      out += static_cast<char>(c);
      return;
    case '~':
      out += "\\textasciitilde{}";
      return;
    case '^':
      out += "\\textasciicircum{}";
      return;
    case '|':
      out += "\\textbar{}";
      return;
    case '<':
      out += "\\textless{}";
      return;
    case '>':
      out += "\\textgreater{}";
      return;
    default:
      AppendUtf8(out, c);
  }
}

// The bytes that TeX's special characters are.
constexpr std::string_view kSpecials = "\\{}#$%&_~^|<>";

// Code page 437 text in TeX: the joining characters kept apart by "{}", the others as `escapes`
// writes them.
void AppendText(DocumentText& out, std::string_view cp437, const ByteEscapes& escapes) {
  std::size_t i = 0;
  while (i < cp437.size()) {
    const std::size_t j = TexPlainEnd(cp437, i);
    out.Append(cp437.substr(i, j - i));
    if (j == cp437.size()) break;
    const char b = cp437[j];
    i = j + 1;
    if (TexMayJoin(b)) {
      out += b;
      out += "{}";  // it joins the next one
    } else {
      out.Append(escapes.Of(static_cast<unsigned char>(b)));
    }
  }
}

std::string_view Command(SpanStyle style) {
  switch (style) {
    case SpanStyle::kItalic:
      return "\\textit{";
    case SpanStyle::kBold:
      return "\\textbf{";
    case SpanStyle::kUnderline:
      return "\\underline{";
    case SpanStyle::kSmallCaps:
      return "\\textsc{";
    case SpanStyle::kPlain:
      break;
  }
  return {};
}

class LatexWriter final : public StyledWriter {
 public:
  using StyledWriter::StyledWriter;

  void Text(std::string_view cp437) { AppendText(Doc(), cp437, escapes_); }
  void Open(SpanStyle style) { Doc() += Command(style); }
  void Close(SpanStyle) { Doc() += '}'; }
  void RangeDash() { Doc() += EnDash() ? "--" : "-"; }  // TeX's en dash is two hyphens

 private:
  void WriteStart() override {
    DocumentText& out = Doc();
    out += "% An index for \\input into a LaTeX document (UTF-8).\n";
    out += "\\begin{theindex}\n";
    // The settings' indents, for this index only: the hanging indent of every entry, the indent
    // of a subheading's first line. A document that defines \indexletter before the index gives
    // the letter headings its own look.
    out += "\\makeatletter\n";
    out += "\\renewcommand\\@idxitem{\\par\\setlength{\\hangindent}{" + ColumnsInEms(Turnover()) +
           "}}\n";
    out += "\\renewcommand\\subitem{\\@idxitem\\hspace*{" + ColumnsInEms(Indent()) + "}}\n";
    out += "\\let\\item\\@idxitem\n";
    out += "\\makeatother\n";
    out += "\\providecommand*\\indexletter[1]{\\par\\indexspace\\textbf{#1}\\par\\nopagebreak}\n";
    out +=
        "\\providecommand*\\indexsection[1]{\\par\\indexspace\\textbf{\\large "
        "#1}\\par\\nopagebreak}\n";
    // Ragged right and never hyphenated; no entry leaves a single line at the foot or the head of
    // a column, so that entries of up to three lines are kept whole.
    out += "\\raggedright\\hyphenpenalty=10000\\exhyphenpenalty=10000\n";
    out += "\\clubpenalty=10000\\widowpenalty=10000\n";
    if (LinesAfter() > 0)
      out += "\\setlength{\\parskip}{" + std::to_string(LinesAfter()) + "\\baselineskip}\n";
  }

  void WriteHeading(char letter) override {
    Doc() += "\\indexletter{";
    Doc() += letter;
    Doc() += "}\n";
  }

  void WriteSectionTitle(std::string_view title) override {
    DocumentText& out = Doc();
    out += "\\indexsection{";
    // Its ASCII runs as any text, the rest in UTF-8.
    std::string ascii;
    for (const char32_t c : DecodeHostText(title)) {
      if (c < 128) {
        ascii += static_cast<char>(c);
        continue;
      }
      AppendText(out, ascii, escapes_);
      ascii.clear();
      std::string utf8;
      AppendUtf8(utf8, c);
      out += utf8;
    }
    AppendText(out, ascii, escapes_);
    out += "}\n";
  }

  void WriteEntry(ParagraphLevel level, std::string_view prefix, std::string_view text,
                  EntryKeeping keeping) override {
    DocumentText& out = Doc();
    out += level == ParagraphLevel::kSubject ? "\\item " : "\\subitem ";
    AppendText(out, prefix, escapes_);
    WalkSpans(text, *this);
    // A subject is kept on the page of its first subheading.
    if (keeping.WithNext) out += "\\nopagebreak";
    out += '\n';
  }

  void WriteBreak(SubjectSeparation separation) override {
    Doc() += separation == SubjectSeparation::kNewPage ? "\\clearpage\n"
                                                       : "\\par\\vspace{4\\baselineskip}\n";
  }

  void WriteEnd() override { Doc() += "\\end{theindex}\n"; }

  const ByteEscapes escapes_{kSpecials, AppendCharacter};
};

}  // namespace

std::unique_ptr<StyledWriter> MakeLatexWriter(ByteSink& out, const FormatSettings& settings,
                                              const StyledOptions& options,
                                              LetterHeadings* headings) {
  return std::make_unique<LatexWriter>(out, settings, options, headings);
}

}  // namespace vx
