// What a writer of an output is told of each part of a citation list written back: plain text,
// the dash of a range, the words of a cross reference (which a styled file sets in italics) and
// its targets (which a web page may link).
#pragma once

#include <string>
#include <string_view>

namespace vx {

// What a writer of an output does with each part of a citation list. Text is code page 437 and
// may hold markup pairs; the dash of a range is never part of it (code page 437 has no en dash).
class LocatorHooks {
 public:
  virtual ~LocatorHooks() = default;
  virtual void Text(std::string_view cp437) = 0;
  // The dash between the two numbers of a range.
  virtual void RangeDash() = 0;
  // Around the words "See" or "See also" of a reference.
  virtual void BeginReferenceWord() {}
  virtual void EndReferenceWord() {}
  // Around the name of a target (Target::Name: without the blanks at its ends and one final "."
  // or ","), which is told again as text in between.
  virtual void BeginTarget(std::string_view name) { (void)name; }
  virtual void EndTarget() {}
};

// The print file's hooks: the text appended as it is, a hyphen for the dash.
class PlainLocatorHooks final : public LocatorHooks {
 public:
  explicit PlainLocatorHooks(std::string& out) : out_(out) {}
  void Text(std::string_view cp437) override { out_.append(cp437); }
  void RangeDash() override { out_.push_back('-'); }

 private:
  std::string& out_;
};

}  // namespace vx
