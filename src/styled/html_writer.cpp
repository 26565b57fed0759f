#include "styled/html_writer.h"

#include "files/cp437.h"
#include "styled/byte_escapes.h"
#include "styled/html_links.h"

namespace vx {
namespace {

void AppendCodePoint(std::string& out, char32_t c) {
  switch (c) {
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    case '"':
      out += "&quot;";
      return;
    default:
      AppendUtf8(out, c);
  }
}

// A host text (a title) in HTML.
std::string HostText(std::string_view host) {
  std::string out;
  for (const char32_t c : DecodeHostText(host)) AppendCodePoint(out, c);
  return out;
}

std::string_view OpeningTag(SpanStyle style) {
  switch (style) {
    case SpanStyle::kItalic:
      return "<i>";
    case SpanStyle::kBold:
      return "<b>";
    case SpanStyle::kUnderline:
      return "<u>";
    case SpanStyle::kSmallCaps:
      return "<span class=\"smallcaps\">";
    case SpanStyle::kPlain:
      break;
  }
  return {};
}

std::string_view ClosingTag(SpanStyle style) {
  switch (style) {
    case SpanStyle::kItalic:
      return "</i>";
    case SpanStyle::kBold:
      return "</b>";
    case SpanStyle::kUnderline:
      return "</u>";
    case SpanStyle::kSmallCaps:
      return "</span>";
    case SpanStyle::kPlain:
      break;
  }
  return {};
}

class HtmlWriter final : public StyledWriter {
 public:
  using StyledWriter::StyledWriter;

  // The printable bytes it escapes, and text with none of them.
  static constexpr std::string_view kSpecials = "&<>\"";
  void Text(std::string_view cp437) { escapes_.Append(Doc(), cp437); }
  void PlainText(std::string_view ascii) { Doc().Append(ascii); }
  void Open(SpanStyle style) { Doc() += OpeningTag(style); }
  void Close(SpanStyle style) { Doc() += ClosingTag(style); }
  void RangeDash() { Doc() += EnDash() ? "\xE2\x80\x93" : "-"; }  // U+2013 in UTF-8
  // A target that is a subject links to its entry.
  void BeginTarget(std::string_view name) {
    if (Options().Links == nullptr) return;
    const std::string anchor = Options().Links->TargetAnchor(name);
    if (anchor.empty()) return;
    Doc() += "<a href=\"#" + anchor + "\">";
    linked_ = true;
  }
  void EndTarget() {
    if (linked_) Doc() += "</a>";
    linked_ = false;
  }

 private:
  // A line is 1.4 em high.
  static std::string Lines(int lines) {
    // Counting in whole tenths avoids floating-point output: 4 lines make 56, written 5.6em, and 5
    // lines make 70, written 7em with no decimal.
    const int tenths = lines * 14;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") +
           "em";
  }

  void WriteStart() override {
    DocumentText& out = Doc();
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    out += HostText(Title());
    out += "</title>\n<style>\n";
    out +=
        "body { font-family: Georgia, \"Times New Roman\", serif; font-size: 12pt; "
        "line-height: 1.4; max-width: 42em; margin: 2em auto; padding: 0 1em; }\n";
    out += "h1 { font-size: 1.6em; text-align: center; margin: 0 0 1em; }\n";
    out += "h1.part { font-size: 1.3em; margin: 1em 0 0.5em; }\n";
    out += "h2 { font-size: 1.15em; margin: 1.2em 0 0.3em; }\n";
    out += "ul.index, ul.index ul { list-style: none; margin: 0; padding: 0; }\n";
    // Set ragged right, never hyphenated.
    out += "ul.index { text-align: left; hyphens: manual; overflow-wrap: break-word; }\n";
    // The hanging indent of every entry; a subheading's list starts back at the subject's left
    // edge, and its first line at the indent.
    const std::string hang = ColumnsInEms(Turnover());
    out += "ul.index li { padding-left: " + hang + "; text-indent: -" + hang + "; }\n";
    out += "ul.index ul { margin-left: -" + hang + "; }\n";
    out += "ul.index li li { text-indent: " + ColumnsInEms(Indent() - Turnover()) + "; }\n";
    if (LinesAfter() > 0) {
      const std::string after = Lines(LinesAfter());
      out += "ul.index li { margin-bottom: " + after + "; }\n";
      out += "ul.index ul { margin-top: " + after + "; }\n";
    }
    out += ".smallcaps { font-variant: small-caps; }\n";
    out += "div.gap { height: " + Lines(4) + "; }\n";
    out += "div.page-break { break-after: page; }\n";
    // On paper: a heading stays with what follows it, a subject with its first subheading, and a
    // short entry whole on its page; the index in its columns under the title.
    out += "h1, h2 { break-after: avoid; }\n";
    out += "ul.index li > ul, ul.index li > ul > li:first-child { break-before: avoid; }\n";
    out += "ul.index li.whole { break-inside: avoid; }\n";
    if (Columns() > 1) {
      out += "@media print {\n";
      out +=
          "  body { max-width: none; margin: 0; padding: 0; columns: " + std::to_string(Columns()) +
          "; column-gap: 2em; }\n";
      out += "  h1 { column-span: all; }\n";
      out += "}\n";
    }
    if (LetterLine()) out += "p.letters { text-align: center; word-spacing: 0.4em; }\n";
    out += "</style>\n</head>\n<body>\n<h1>Index</h1>\n";
    letters_due_ = true;
  }

  // Whether the letter headings have a line of links to them above the entries of each alphabet.
  bool LetterLine() const { return Options().LetterHeadings && Options().Links != nullptr; }

  // The id of a letter heading of the alphabet being written.
  std::string LetterId(char letter) const {
    return std::string("letter-") + letter + (alphabet_ > 0 ? "-2" : "");
  }

  // The line of letter links of the alphabet that begins: under its title, if it has one, and
  // above its first heading or entry.
  void WriteLetterLine() {
    if (!letters_due_) return;
    letters_due_ = false;
    if (!LetterLine()) return;
    const std::uint32_t letters = Options().Links->Letters(alphabet_);
    if (letters == 0) return;
    DocumentText& out = Doc();
    out += "<p class=\"letters\">";
    bool first = true;
    for (int i = 0; i < 26; ++i) {
      if ((letters & (1u << i)) == 0) continue;
      const char letter = static_cast<char>('A' + i);
      if (!first) out += ' ';
      first = false;
      out += "<a href=\"#" + LetterId(letter) + "\">" + letter + "</a>";
    }
    out += "</p>\n";
  }

  void NoteSubject(std::string_view subject) override {
    if (Options().Links != nullptr) anchor_ = Options().Links->SubjectAnchor(subject);
  }

  // The opening of a subject's item, of the class that keeps it whole on its page or of none: with
  // the anchor of the subject it begins, if it has one.
  void OpenItem(bool whole = false) {
    DocumentText& out = Doc();
    out += whole ? "<li class=\"whole\"" : "<li";
    if (!anchor_.empty()) {
      out += " id=\"" + anchor_ + "\"";
      anchor_.clear();
    }
    out += '>';
  }

  void CloseLists() {
    DocumentText& out = Doc();
    if (sub_open_) out += "</ul>";
    if (item_open_) out += "</li>\n";
    if (list_open_) out += "</ul>\n";
    list_open_ = item_open_ = sub_open_ = false;
  }

  void WriteHeading(char letter) override {
    CloseLists();
    WriteLetterLine();
    Doc() += LetterLine() ? "<h2 id=\"" + LetterId(letter) + "\">" : std::string("<h2>");
    Doc() += letter;
    Doc() += "</h2>\n";
  }

  void WriteSectionTitle(std::string_view title) override {
    CloseLists();
    DocumentText& out = Doc();
    out += "<h1 class=\"part\">";
    out += HostText(title);
    out += "</h1>\n";
    WriteLetterLine();
  }

  void WriteEntry(ParagraphLevel level, std::string_view prefix, std::string_view text,
                  EntryKeeping keeping) override {
    WriteLetterLine();
    DocumentText& out = Doc();
    // A subject followed by its subheadings holds their list, and is not kept whole with them.
    const bool whole = keeping.Whole && !keeping.WithNext;
    if (!list_open_) out += "<ul class=\"index\">\n";
    list_open_ = true;
    if (level == ParagraphLevel::kSubject) {
      if (sub_open_) out += "</ul>";
      if (item_open_) out += "</li>\n";
      sub_open_ = false;
      OpenItem(whole);
      item_open_ = true;
    } else {
      if (!item_open_) OpenItem();  // a subheading under no printed subject
      item_open_ = true;
      if (!sub_open_) out += "\n<ul>\n";
      sub_open_ = true;
      out += whole ? "<li class=\"whole\">" : "<li>";
    }
    escapes_.Append(out, prefix);
    WalkSpans(text, *this);
    if (level == ParagraphLevel::kSubheading) out += "</li>\n";
  }

  void WriteBreak(SubjectSeparation separation) override {
    CloseLists();
    Doc() += separation == SubjectSeparation::kNewPage ? "<div class=\"page-break\"></div>\n"
                                                       : "<div class=\"gap\"></div>\n";
    ++alphabet_;
    letters_due_ = true;
  }

  void WriteEnd() override {
    CloseLists();
    Doc() += "</body>\n</html>\n";
  }

  bool list_open_ = false;    // a list of entries
  bool item_open_ = false;    // a subject's item, which its subheadings' list goes in
  bool sub_open_ = false;     // the list of the subheadings of the open subject
  bool linked_ = false;       // a target's link is open
  std::string anchor_;        // the anchor of the subject begun, until its item is written
  int alphabet_ = 0;          // 1 after the break between names and subjects
  bool letters_due_ = false;  // the alphabet's line of letter links is still to be written
  const ByteEscapes escapes_{kSpecials, AppendCodePoint};
};

}  // namespace

std::unique_ptr<StyledWriter> MakeHtmlWriter(ByteSink& out, const FormatSettings& settings,
                                             const StyledOptions& options,
                                             LetterHeadings* headings) {
  return std::make_unique<HtmlWriter>(out, settings, options, headings);
}

}  // namespace vx
