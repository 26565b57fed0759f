// A heading as likely duplicates are compared: two subjects, or two subheadings of one subject,
// that give the same compared form differ only in case, accents, blanks, punctuation or markup.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vx {

class ComparedHeadings {
 public:
  ComparedHeadings();
  // The compared form of a heading, into `out`: markup pairs left out as the sort key leaves
  // them out, the ligatures spelt out, then each byte through the fold table (its blank entry 0)
  // with what it drops, blanks, commas and periods left out and capitals made small, so that
  // letters with accents compare as the sort key compares them. Hidden text in braces stays (it
  // decides the order).
  void Into(std::string& out, std::string_view heading) const;
  std::string Of(std::string_view heading) const;

 private:
  void Append(std::string& out, std::string_view text) const;
  std::array<unsigned char, 256> byte_{};  // what each byte becomes; 0: left out
};

}  // namespace vx
