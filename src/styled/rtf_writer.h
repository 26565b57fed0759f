// The RTF writer: paragraph styles "Index 1" and "Index 2" (the names word processors give the
// levels of an index, so that a template restyles them), "Index Heading" for the letters and
// "Title" for the titles; every character beyond ASCII as a Unicode escape. Each paragraph
// repeats the properties of its style, as RTF readers want (a paragraph that names its style alone
// is set with no indent), and adds its keeping; the index stands in a section of its columns.
#pragma once

#include <memory>

#include "styled/styled_writer.h"

namespace vx {

std::unique_ptr<StyledWriter> MakeRtfWriter(ByteSink& out, const FormatSettings& settings,
                                            const StyledOptions& options, LetterHeadings* headings);

}  // namespace vx
