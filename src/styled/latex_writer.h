// The LaTeX writer: a theindex environment of \item, \subitem and \indexspace, for \input into a
// LaTeX document, in UTF-8.
#pragma once

#include <memory>

#include "styled/styled_writer.h"

namespace vx {

std::unique_ptr<StyledWriter> MakeLatexWriter(ByteSink& out, const FormatSettings& settings,
                                              const StyledOptions& options,
                                              LetterHeadings* headings);

}  // namespace vx
