// The DOCX writer's document (word/document.xml): each paragraph names its style, "Index 1",
// "Index 2", "Index Heading" or "Title", and carries no indent or spacing of its own (only its
// keeping and a page break), so that a template's styles restyle every entry; the spans are runs
// in italics, bold, underline or small caps; every character of code page 437 as Unicode. The
// title stands over the index, which stands in a section of its columns. The package around it is
// docx_package.h's.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "styled/styled_writer.h"

namespace vx {

std::unique_ptr<StyledWriter> MakeDocxWriter(ByteSink& out, const FormatSettings& settings,
                                             const StyledOptions& options,
                                             LetterHeadings* headings);

// Host text (UTF-8) as the text of an XML element: the markup characters as entities, and what
// XML cannot hold (the control characters) as U+FFFD.
std::string XmlHostText(std::string_view host);

}  // namespace vx
