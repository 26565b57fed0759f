/*
 * Parses, checks and compares DOS names as plain text, without touching the host. ParseDosPath
 * only splits; FitsDosName judges a single component, so callers must run it on each one.
 * Comparisons go through DosUpper, and patterns are matched on fixed 11-character forms built by
 * Spread.
 */
#include "files/dos_path.h"

#include <array>

namespace vx {
namespace {

bool IsRefused(unsigned char c) {
  // Drops controls, the blank, DEL and every byte above ASCII.
  if (c <= 32 || c >= 127) return true;
  for (char r : std::string_view("\"*+,/:;<=>?[\\]|"))
    if (c == static_cast<unsigned char>(r)) return true;
  return false;
}

// The name spread over 11 positions (base padded to 8, extension to 3); "*" becomes "?"s.
std::array<char, 11> Spread(std::string_view name) {
  std::array<char, 11> out;
  out.fill(' ');
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  auto fill = [&out](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        for (std::size_t j = i; j < width; ++j) out[at + j] = '?';
        return;
      }
      out[at + i] = part[i];
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return out;
}

}  // namespace

std::optional<DosPath> ParseDosPath(std::string_view text) {
  if (text.size() < 3 || text[1] != ':' || text[2] != '\\') return std::nullopt;
  const char letter = DosUpper(text.substr(0, 1))[0];
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  DosPath path;
  path.drive = letter;
  std::size_t start = 3;
  // For "C:\A\\B" the pieces are "A", an empty one that is skipped, and "B". "C:\" alone gives no
  // components, which stands for the root.
  while (start <= text.size()) {
    std::size_t end = text.find('\\', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) path.components.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return path;
}

bool FitsDosName(std::string_view name, bool wildcards) {
  const std::size_t dot = name.find('.');
  const std::size_t base = dot == std::string_view::npos ? name.size() : dot;
  if (base < 1 || base > 8) return false;
  // A period with nothing after it passes, so "A." fits.
  if (dot != std::string_view::npos && name.size() - dot - 1 > 3) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (i == dot) continue;
    if (wildcards && (c == '*' || c == '?')) continue;
    // The first period was skipped above, so one found here is a second: "A.B.C" is refused.
    if (c == '.' || IsRefused(c)) return false;
  }
  return true;
}

std::string DosUpper(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  const std::array<char, 11> p = Spread(DosUpper(pattern));
  const std::array<char, 11> n = Spread(DosUpper(name));
  // Only the pattern's "?" is a wildcard. It also accepts the blank padding, so "A?.TXT" matches
  // "A.TXT".
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

std::string NormalDosPath(std::string_view text) {
  const std::optional<DosPath> path = ParseDosPath(text);
  if (!path) return DosUpper(text);
  std::string out{path->drive, ':', '\\'};
  for (std::size_t i = 0; i < path->components.size(); ++i) {
    if (i > 0) out.push_back('\\');
    out += DosUpper(path->components[i]);
  }
  return out;
}

}  // namespace vx
