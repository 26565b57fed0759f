// Telling the first subject of a Names/Subjects index from the names before it.
#include "format/subject_break.h"

#include "indexfile/sort_key.h"

namespace vx {

bool StartsSubjects(std::string_view subject, const FoldTable& fold) {
  SortPortion portion;
  std::string_view k = subject;
  if (k.find('{') != std::string_view::npos) {
    portion = TakeSortPortion(subject);
    k = portion.Text;
  }
  for (std::size_t i = 0; i < k.size(); ++i) {
    const auto c = static_cast<unsigned char>(k[i]);
    if (c == 145) return true;   // æ
    if (c == 146) return false;  // Æ
    const unsigned char f = fold[c];
    if (f >= 65 && f <= 90) return false;
    if (f >= 97 && f <= 122) {
      if (i + 1 < k.size() && k[i + 1] == '<') continue;  // the letter of a markup pair
      return true;
    }
    if (f >= 41 && f <= 54) return false;
    if (f >= 20 && f <= 29) return false;
  }
  return false;
}

}  // namespace vx
