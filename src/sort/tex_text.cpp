#include "sort/tex_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "files/cp437.h"

namespace vx {
namespace {

constexpr const char* kBracketsNote = "A literal {, }, < or > written as [ or ]";

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The letter with the accent that `mark` stands for (the character of \', \`, \^, \", \~, or c
// for the cedilla, r for the ring), 0 when Latin-1 has no such letter.
char32_t Accented(char mark, char base) {
  struct Row {
    char mark;
    std::string_view bases;
    std::array<char32_t, 12> letters;
  };
  static constexpr Row kRows[] = {
      {'\'',
       "AEIOUYaeiouy",
       {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xFD}},
      {'`', "AEIOUaeiou", {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9}},
      {'^', "AEIOUaeiou", {0xC2, 0xCA, 0xCE, 0xD4, 0xDB, 0xE2, 0xEA, 0xEE, 0xF4, 0xFB}},
      {'"', "AEIOUaeiouy", {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xFF}},
      {'~', "ANOano", {0xC3, 0xD1, 0xD5, 0xE3, 0xF1, 0xF5}},
      {'c', "Cc", {0xC7, 0xE7}},
      {'r', "Aa", {0xC5, 0xE5}},
  };
  for (const Row& row : kRows) {
    if (row.mark != mark) continue;
    const std::size_t at = row.bases.find(base);
    return at == std::string_view::npos ? 0 : row.letters[at];
  }
  return 0;
}

// The letters that a command of their own stands for.
char32_t LetterCommand(std::string_view name) {
  if (name == "ss") return 0xDF;
  if (name == "ae") return 0xE6;
  if (name == "AE") return 0xC6;
  if (name == "aa") return 0xE5;
  if (name == "AA") return 0xC5;
  return 0;
}

// The letter of an accent's argument at `arg`: a letter, \i (the dotless i), or either in braces
// with blanks around it; 0 when the argument is none of these. `end` is set after it.
char AccentBase(std::string_view t, std::size_t arg, std::size_t& end) {
  auto letter_at = [&](std::size_t i, std::size_t& after) -> char {
    if (i < t.size() && IsLetter(t[i])) {
      after = i + 1;
      return t[i];
    }
    if (t.substr(i, 2) == "\\i" && (i + 2 == t.size() || !IsLetter(t[i + 2]))) {
      after = i + 2;
      return 'i';
    }
    return 0;
  };
  if (arg >= t.size() || t[arg] != '{') return letter_at(arg, end);
  std::size_t i = arg + 1;
  while (i < t.size() && t[i] == ' ') ++i;
  std::size_t after = 0;
  const char base = letter_at(i, after);
  if (base == 0) return 0;
  while (after < t.size() && t[after] == ' ') ++after;
  if (after >= t.size() || t[after] != '}') return 0;
  end = after + 1;
  return base;
}

// One pass over the text, with the groups open at each point: a group's braces go, a span's
// group closes its span, the group after a command kept as written closes with a bracket.
class TexConverter {
 public:
  TexConverter(std::string& out, ReadingNotes& notes, std::uint64_t line)
      : out_(out), notes_(notes), line_(line) {}

  void Convert(std::string_view t) {
    t_ = t;
    std::size_t i = 0;
    while (i < t.size()) {
      const char c = t[i];
      switch (c) {
        case '\\':
          i = Command(i);
          break;
        case '{':
          open_.push_back({Group::kPlain, 0, 0});
          ++i;
          break;
        case '}':
          i = Close(i);
          break;
        case '<':
          Bracket('[');
          ++i;
          break;
        case '>':
          Bracket(']');
          ++i;
          break;
        case '~':
          out_ += ' ';
          ++i;
          break;
        default: {
          // The run of plain characters from here.
          const std::size_t end = std::min(t.find_first_of("\\{}<>~", i), t.size());
          out_.append(t, i, end - i);
          i = end;
        }
      }
    }
    while (!open_.empty()) Close(t.size());
  }

 private:
  struct Group {
    enum Kind : char { kPlain, kSpan, kKept } kind;
    char letter;         // of a span
    std::size_t inside;  // where a span's text begins in the output
  };

  void Bracket(char b) {
    out_ += b;
    notes_.AtLine(kBracketsNote, line_);
  }

  void Letter(char32_t c) { out_ += static_cast<char>(UnicodeToCp437(c)); }

  // Closes the innermost group at `at` (its "}", or the end of the text); gives where the text
  // after it begins.
  std::size_t Close(std::size_t at) {
    if (open_.empty()) {
      Bracket(']');  // a "}" that closes nothing
      return at + 1;
    }
    const Group g = open_.back();
    open_.pop_back();
    if (g.kind == Group::kSpan) {
      if (out_.size() == g.inside) {
        out_.resize(g.inside - 2);  // an empty span shows nothing
      } else {
        out_ += '>';
        out_ += g.letter;
      }
    } else if (g.kind == Group::kKept) {
      out_ += ']';
      return KeptGroups(at + 1);
    }
    return at + 1;
  }

  // The command at `at` (a backslash); gives where the text after it begins.
  std::size_t Command(std::size_t at) {
    std::size_t name_end = at + 1;
    while (name_end < t_.size() && IsLetter(t_[name_end])) ++name_end;
    if (name_end == at + 1) return Symbol(at);
    const std::string_view name = t_.substr(at + 1, name_end - at - 1);
    std::size_t next = name_end;  // TeX skips the blanks after a command's name
    while (next < t_.size() && t_[next] == ' ') ++next;
    if (const char letter = TexSpanLetter(name);
        letter != 0 && next < t_.size() && t_[next] == '{') {
      out_ += letter;
      out_ += '<';
      open_.push_back({Group::kSpan, letter, out_.size()});
      return next + 1;
    }
    if (const char32_t c = LetterCommand(name); c != 0 && UnicodeToCp437(c) >= 0) {
      Letter(c);
      return next;
    }
    if (name == "c" || name == "r") return Accent(at, name[0], next);
    return Kept(at, name_end);
  }

  // A backslash and the character after it (or nothing).
  std::size_t Symbol(std::size_t at) {
    if (at + 1 == t_.size()) return Kept(at, at + 1);
    const char s = t_[at + 1];
    switch (s) {
      case '\'':
      case '`':
      case '^':
      case '"':
      case '~':
        return Accent(at, s, at + 2);
      case '&':
      case '%':
      case '#':
      case '_':
      case '$':
        out_ += s;
        return at + 2;
      case ' ':
        out_ += ' ';
        return at + 2;
      case '{':
      case '}':
        Bracket(s == '{' ? '[' : ']');
        return at + 2;
      default:
        return Kept(at, at + 2);
    }
  }

  // The accent `mark` of the command at `at` on its argument at `arg`.
  std::size_t Accent(std::size_t at, char mark, std::size_t arg) {
    std::size_t end = arg;
    if (const char base = AccentBase(t_, arg, end); base != 0) {
      if (const char32_t c = Accented(mark, base); c != 0 && UnicodeToCp437(c) >= 0) {
        Letter(c);
        return end;
      }
    }
    return Kept(at, arg);
  }

  // The command from `at` to `end` kept as written, and noted; the braces of the groups right
  // after it become brackets.
  std::size_t Kept(std::size_t at, std::size_t end) {
    const std::string_view command = t_.substr(at, end - at);
    notes_.AtLine(std::string(command) + " kept as written", line_);
    out_ += command;
    return KeptGroups(end);
  }

  // Opens the group at `at` as one of a command kept as written, when one begins there.
  std::size_t KeptGroups(std::size_t at) {
    if (at >= t_.size() || t_[at] != '{') return at;
    out_ += '[';
    open_.push_back({Group::kKept, 0, 0});
    return at + 1;
  }

  std::string& out_;
  ReadingNotes& notes_;
  std::uint64_t line_;
  std::string_view t_;
  std::vector<Group> open_;
};

}  // namespace

char TexSpanLetter(std::string_view command) {
  if (command == "textit" || command == "emph") return 'i';
  if (command == "textbf") return 'b';
  if (command == "underline") return 'u';
  if (command == "textsc") return 's';
  return 0;
}

void AppendTexText(std::string_view tex, std::string& out, ReadingNotes& notes,
                   std::uint64_t line) {
  TexConverter(out, notes, line).Convert(tex);
}

}  // namespace vx
