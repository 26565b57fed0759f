// One old record turned into the current record form.
#pragma once

#include "indexfile/index_record.h"

namespace vx {

// Converts a record read from an old file, in place:
//  - a backslash in the subject: the text after the first one, trimmed, is the subheading, and
//    the subject keeps the text before it, trimmed;
//  - a backslash in the subheading: the text after its first one, trimmed, is the subheading
//    (unless the subject gave one, which wins); otherwise a non-empty subheading is more subject
//    text, joined to it with ", ";
//  - "<" and "{" become "[", ">" and "}" become "]" in all three fields, as they are markup now;
//  - citations holding "###" anywhere lose every "###" (ClearProblemFlag) and get "### " in front.
void ConvertOldRecord(IndexRecord& record);

}  // namespace vx
