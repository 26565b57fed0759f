// The emphasis spans of an entry's text as styles of a styled file: which style each span letter
// stands for, and the walk through a paragraph that tells a writer where each span opens and
// closes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/entry_marks.h"
#include "styled/text_runs.h"

namespace vx {

enum class SpanStyle : std::uint8_t { kPlain, kItalic, kBold, kUnderline, kSmallCaps };

// The style of each span letter. A letter names the same span in either case, as the print file
// reopens a span cut by a line break with its letter made small.
class SpanStyles {
 public:
  // i italic, b bold, u underline, s small caps; every other letter plain.
  SpanStyles();
  SpanStyle Of(char letter) const { return styles_[Key(letter)]; }
  void Set(char letter, SpanStyle style) { styles_[Key(letter)] = style; }

 private:
  static unsigned char Key(char letter) {
    const auto c = static_cast<unsigned char>(letter);
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
  }
  std::array<SpanStyle, 256> styles_;
};

// The names of the styles as --span takes them: italic, bold, underline, smallcaps, plain.
std::string_view SpanStyleName(SpanStyle style);

// Applies one "LETTER=STYLE" (a letter or digit, then a style's name); false, changing nothing,
// when the text is not one.
bool SetSpanStyle(SpanStyles& styles, std::string_view assignment);

// Walks the text of a paragraph as the styled file shows it. A character followed by "<" opens
// the span it names; ">" and the character after it close the innermost open span, whatever the
// letter (as the print file's line breaks treat them), unless that character opens a span
// itself; a "<" without a character before it and a ">" with no span open show nothing. Spans still
// open at the end close there, innermost first. The writer is told Text(bytes) for each run of code
// page 437 text, and Open(style) and Close(style) for the spans that are not plain; and at the
// marks of the layout engine (entry_marks.h) RangeDash() for the dash of a range, and, where the
// writer has them, BeginTarget(name) and EndTarget() around a target, `name` its text with its
// markup. The words of a cross reference are in italics in every styled file: the writer is told
// Open and Close of SpanStyle::kItalic around them. A target holds the spans opened in it: one
// that a closing pair would leave ends there.
//
// A writer that names the printable bytes it escapes (Writer::kSpecials) and has
// PlainText(bytes) has its text looked through once: a run with nothing to escape is told as
// PlainText, one with a byte to escape as Text.
class SpanWalker {
 public:
  template <class Writer>
  void Walk(std::string_view text, const SpanStyles& styles, Writer& writer) {
    open_.clear();
    target_ = kNoTarget;
    const char* const end = text.data() + text.size();
    const char* run = text.data();  // where the text not yet told begins
    const char* p = run;
    bool escaped = false;  // the text not yet told may hold a byte to escape
    auto tell = [&](const char* to) {
      if (to <= run) return;
      const std::string_view bytes(run, static_cast<std::size_t>(to - run));
      if constexpr (requires { writer.PlainText(bytes); }) {
        if (!escaped) return writer.PlainText(bytes);
      }
      writer.Text(bytes);
    };
    StopFinder finder(text, kStops<Writer>);
    // The first markup byte from `p` on (a span's "<" or ">", a mark), or `end`; a byte the
    // writer escapes before it is noted.
    auto next_markup = [&] {
      for (;;) {
        p = text.data() + finder.Next(static_cast<std::size_t>(p - text.data()));
        if (p == end || *p == '<' || *p == '>' || *p == kEntryMark) return p;
        escaped = true;
        ++p;
      }
    };
    while (next_markup() != end) {
      if (*p == kEntryMark) {
        tell(p);
        p = Mark(p, end, writer);
      } else if (*p == '<') {
        // The character before it names the span, unless it is markup itself or there is none.
        if (p > run) {
          tell(p - 1);
          const SpanStyle style = styles.Of(p[-1]);
          open_.push_back(static_cast<char>(style));
          if (style != SpanStyle::kPlain) writer.Open(style);
        }
        p += 1;
      } else {
        tell(p);
        if (!open_.empty() && open_.size() == target_) EndTarget(writer);
        CloseInnermost(writer);
        // The character after it is the closing pair's, unless it opens a span itself.
        p += p + 2 < end && p[2] == '<' ? 1 : (p + 1 < end ? 2 : 1);
      }
      run = p;
      escaped = false;
    }
    tell(end);
    EndTarget(writer);
    while (!open_.empty()) CloseInnermost(writer);
  }

 private:
  static constexpr std::size_t kNoTarget = ~std::size_t{0};

  // The printable bytes a writer escapes: its kSpecials, if it names them.
  template <class Writer>
  static constexpr std::string_view SpecialsOf() {
    if constexpr (requires { Writer::kSpecials; })
      return Writer::kSpecials;
    else
      return {};
  }

  // The bytes that stop the look for markup in a writer's text: the markup's own and the
  // writer's specials, each once.
  template <class Writer>
  static constexpr auto Stops() {
    constexpr std::size_t others = [] {
      std::size_t n = 0;
      for (const char c : SpecialsOf<Writer>()) n += c != '<' && c != '>';
      return n;
    }();
    std::array<char, 2 + others> stops{'<', '>'};
    std::size_t k = 2;
    for (const char c : SpecialsOf<Writer>())
      if (c != '<' && c != '>') stops[k++] = c;
    return stops;
  }
  template <class Writer>
  static constexpr auto kStops = Stops<Writer>();

  // The mark at `p`; returns where the text goes on.
  template <class Writer>
  const char* Mark(const char* p, const char* end, Writer& writer) {
    if (end - p < 2) return end;
    const char mark = p[1];
    p += 2;
    switch (mark) {
      case kMarkRangeDash:
        writer.RangeDash();
        return p < end && *p == '-' ? p + 1 : p;
      case kMarkWordStart:
        writer.Open(SpanStyle::kItalic);
        return p;
      case kMarkWordEnd:
        writer.Close(SpanStyle::kItalic);
        return p;
      case kMarkTargetStart: {
        EndTarget(writer);
        static constexpr char kEnd[] = {kEntryMark, kMarkTargetEnd};
        const std::string_view rest(p, static_cast<std::size_t>(end - p));
        target_ = open_.size();
        if constexpr (requires { writer.BeginTarget(rest); })
          writer.BeginTarget(rest.substr(0, rest.find(std::string_view(kEnd, 2))));
        return p;
      }
      case kMarkTargetEnd:
        EndTarget(writer);
        return p;
      default:
        return p;
    }
  }

  // Ends the open target, closing the spans opened in it first.
  template <class Writer>
  void EndTarget(Writer& writer) {
    if (target_ == kNoTarget) return;
    while (open_.size() > target_) CloseInnermost(writer);
    target_ = kNoTarget;
    if constexpr (requires { writer.EndTarget(); }) writer.EndTarget();
  }

  template <class Writer>
  void CloseInnermost(Writer& writer) {
    if (open_.empty()) return;
    const auto style = static_cast<SpanStyle>(open_.back());
    open_.pop_back();
    if (style != SpanStyle::kPlain) writer.Close(style);
  }

  std::string open_;                // the styles of the open spans, outermost first
  std::size_t target_ = kNoTarget;  // the number of spans open where the open target began
};

}  // namespace vx
