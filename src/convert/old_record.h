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

// Writes the record line that ConvertOldRecord and WriteIndexRecord make of an old record read
// with ReadRecordView, building it in `line` (reused) without copying the fields first; a record
// that the conversion leaves as it is goes out as the bytes of its line.
void WriteConvertedRecord(ByteSink& out, const RecordView& record, std::string& line,
                          IndexRecord& scratch);

}  // namespace vx
