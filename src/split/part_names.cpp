/*
 * Reduces an input path to a short upper-case stem and adds two digits or two question marks, so a
 * PartStem stem gives at most eight characters before .IND.
 */
#include "split/part_names.h"

namespace vx {

std::string PartStem(std::string_view file_name) {
  const std::size_t slash = file_name.find_last_of("/\\:");
  std::string_view name = slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
  // Without a period, find gives npos and the whole name is kept.
  name = name.substr(0, name.find('.'));
  std::string stem(name.substr(0, kPartStemLength));
  for (char& c : stem)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return stem;
}

std::string PartFileName(std::string_view stem, int number) {
  std::string name(stem);
  name.push_back(static_cast<char>('0' + number / 10 % 10));
  name.push_back(static_cast<char>('0' + number % 10));
  return name + ".IND";
}

std::string PartNamePattern(std::string_view stem) {
  return std::string(stem) + "??.IND";
}

}  // namespace vx
