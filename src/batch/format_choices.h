// The choices of `vellumax format` beside the settings of the screen: how the citations are
// written (--ranges, --join-consecutive, --front-matter, --cross-refs, or all of Chicago's at once
// with --house), the dash of a range in a styled file, and the encoding of the print file.
#pragma once

#include <string>
#include <vector>

#include "batch/batch_support.h"
#include "locators/locator_style.h"
#include "styled/styled_options.h"

namespace vx {

// The options that take a value.
inline const std::vector<std::string> kFormatChoiceOptions = {"ranges", "front-matter",
                                                              "cross-refs", "house", "encoding"};

struct FormatChoices {
  LocatorStyle Locators;
  // A styled file's dash: an en dash unless --house keyed asks for the print file's text.
  RangeDash Dash = RangeDash::kEnDash;
  // The print file in UTF-8 (--encoding utf-8) instead of code page 437.
  bool Utf8 = false;
};

// The choices the options give: --house first (keyed: every choice as keyed and the hyphen of the
// print file; chicago: every choice Chicago's), then each single option over it. `join` tells
// whether --join-consecutive was given. Refused as a UsageError: a value not offered, and
// --encoding for a styled file.
FormatChoices FormatChoicesFromOptions(const BatchArgs& args, bool join, bool styled);

}  // namespace vx
