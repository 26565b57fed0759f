/*
 * Turns command words and file names into the choices a styled file is made with: a format from a
 * word or an extension, a title from the input's name, and the two section titles from one text.
 * The functions keep no state and do not depend on each other. The two format lookups answer
 * nullopt for what they do not know and leave the fallback to the caller.
 */
#include "styled/styled_options.h"

namespace vx {
namespace {

// Changes ASCII letters only: the bytes of a multibyte UTF-8 character are all 128 or more and
// pass through.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower;
}

}  // namespace

std::optional<StyledFormat> StyledFormatNamed(std::string_view word) {
  if (word == "rtf") return StyledFormat::kRtf;
  if (word == "html") return StyledFormat::kHtml;
  if (word == "latex") return StyledFormat::kLatex;
  if (word == "docx") return StyledFormat::kDocx;
  return std::nullopt;
}

std::optional<StyledFormat> StyledFormatForFileName(std::string_view name) {
  const auto slash = name.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const auto dot = base.rfind('.');
  // A period at the start of the base name begins no extension: ".html" gives nullopt, and so does
  // "a.tex/index", whose only period is in a directory.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string extension = Lower(base.substr(dot + 1));
  if (extension == "rtf") return StyledFormat::kRtf;
  if (extension == "html" || extension == "htm") return StyledFormat::kHtml;
  if (extension == "tex") return StyledFormat::kLatex;
  if (extension == "docx") return StyledFormat::kDocx;
  return std::nullopt;
}

bool SetSectionTitles(StyledOptions& options, std::string_view titles) {
  if (titles.empty()) {
    options.NamesTitle.clear();
    options.SubjectsTitle.clear();
    return true;
  }
  const auto comma = titles.find(',');
  // Tested before either title is assigned, so that a refused text leaves both as they were.
  if (comma == std::string_view::npos || titles.find(',', comma + 1) != std::string_view::npos)
    return false;
  options.NamesTitle = std::string(titles.substr(0, comma));
  options.SubjectsTitle = std::string(titles.substr(comma + 1));
  return true;
}

std::string TitleFromInputName(std::string_view name) {
  if (name == "-") return {};
  const auto slash = name.rfind('/');
  std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const auto dot = base.rfind('.');
  if (dot != std::string_view::npos && dot > 0) base = base.substr(0, dot);
  return std::string(base);
}

}  // namespace vx
