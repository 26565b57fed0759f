// The RTF writer: paragraph styles "Index 1" and "Index 2" (the names word processors give the
// levels of an index, so that a template restyles them), "Index Heading" for the letters and
// "Title" for the title; every character beyond ASCII as a Unicode escape.
#pragma once

#include <memory>

#include "styled/styled_writer.h"

namespace vx {

std::unique_ptr<StyledWriter> MakeRtfWriter(ByteSink& out, const FormatSettings& settings,
                                            const StyledOptions& options, LetterHeadings* headings);

}  // namespace vx
