// The package of a DOCX: its document (docx_writer.h), streamed into the zip archive as it is
// made, and the parts around it that a word processor needs to open it cleanly: the content
// types, the relationships, the styles, the settings, the fonts and the document's properties.
#pragma once

#include <string>

#include "format/format_settings.h"
#include "styled/styled_options.h"
#include "styled/zip_package.h"

namespace vx {

// word/styles.xml: Times New Roman in 12 points; "Index 1" and "Index 2" with the settings'
// indents (the turnover the hanging indent of both, the subheading indent where an Index 2
// starts) and spacing after, set ragged right, never hyphenated and kept whole on a page;
// "Index Heading" and "Title".
std::string DocxStyles(const FormatSettings& settings);

// Writes the package to `out` (which can overwrite), with word/document.xml from `document`.
void WriteDocxPackage(ByteSink& out, const FormatSettings& settings, const StyledOptions& options,
                      ZipPackage::Source document);

}  // namespace vx
