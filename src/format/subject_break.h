// Where the names of a Names/Subjects index end: the first record whose subject begins, by its
// first deciding character, with a small letter.
#pragma once

#include <string_view>

#include "indexfile/sort_key.h"

namespace vx {

// Whether `subject` (as read from the record) starts the subjects: names begin with a capital,
// subjects with a small letter. Markup letters, blanks, punctuation and the digit 9 are passed
// over; the digits 0 to 8 and the Greek letters count as names; "æ" is a subject, "Æ" a name.
bool StartsSubjects(std::string_view subject, const FoldTable& fold);

}  // namespace vx
