#include "styled/latex_writer.h"

#include "files/cp437.h"

namespace vx {
namespace {

// TeX's special characters as commands, and the characters that TeX would join with the next one
// into another (a dash, quotation marks, inverted marks) kept apart.
void AppendText(std::string& out, std::string_view cp437) {
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const char b = cp437[i];
    const auto c = static_cast<unsigned char>(b);
    const char next = i + 1 < cp437.size() ? cp437[i + 1] : '\0';
    switch (b) {
      case '\\':
        out += "\\textbackslash{}";
        continue;
      case '{':
      case '}':
      case '#':
      case '$':
      case '%':
      case '&':
      case '_':
        out += '\\';
        out += b;
        continue;
      case '~':
        out += "\\textasciitilde{}";
        continue;
      case '^':
        out += "\\textasciicircum{}";
        continue;
      case '|':
        out += "\\textbar{}";
        continue;
      case '<':
        out += "\\textless{}";
        continue;
      case '>':
        out += "\\textgreater{}";
        continue;
      default:
        break;
    }
    if (c >= 32 && c < 127) {
      out += b;
      const bool joins = (b == '-' && next == '-') ||
                         ((b == '`' || b == '\'') && (next == '`' || next == '\'')) ||
                         (b == ',' && next == ',') || ((b == '!' || b == '?') && next == '`');
      if (joins) out += "{}";
    } else {
      AppendUtf8(out, Cp437ToUnicode(c));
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

  void Text(std::string_view cp437) { AppendText(Doc(), cp437); }
  void Open(SpanStyle style) { Doc() += Command(style); }
  void Close(SpanStyle) { Doc() += '}'; }

 private:
  void WriteStart() override {
    std::string& out = Doc();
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
    if (LinesAfter() > 0)
      out += "\\setlength{\\parskip}{" + std::to_string(LinesAfter()) + "\\baselineskip}\n";
  }

  void WriteHeading(char letter) override {
    Doc() += "\\indexletter{";
    Doc() += letter;
    Doc() += "}\n";
  }

  void WriteEntry(ParagraphLevel level, std::string_view prefix, std::string_view text) override {
    std::string& out = Doc();
    out += level == ParagraphLevel::kSubject ? "\\item " : "\\subitem ";
    AppendText(out, prefix);
    WalkSpans(text, *this);
    out += '\n';
  }

  void WriteBreak(SubjectSeparation separation) override {
    Doc() += separation == SubjectSeparation::kNewPage ? "\\clearpage\n"
                                                       : "\\par\\vspace{4\\baselineskip}\n";
  }

  void WriteEnd() override { Doc() += "\\end{theindex}\n"; }
};

}  // namespace

std::unique_ptr<StyledWriter> MakeLatexWriter(ByteSink& out, const FormatSettings& settings,
                                              const StyledOptions& options,
                                              LetterHeadings* headings) {
  return std::make_unique<LatexWriter>(out, settings, options, headings);
}

}  // namespace vx
