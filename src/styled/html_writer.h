// The HTML writer: one UTF-8 page with a small style sheet, the entries as nested lists.
#pragma once

#include <memory>

#include "styled/styled_writer.h"

namespace vx {

std::unique_ptr<StyledWriter> MakeHtmlWriter(ByteSink& out, const FormatSettings& settings,
                                             const StyledOptions& options,
                                             LetterHeadings* headings);

}  // namespace vx
