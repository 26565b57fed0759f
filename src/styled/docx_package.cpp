/*
 * Makes a Word document as a zip package of XML parts. The small parts are built whole as strings,
 * most of them fixed text, while the styles depend on the format settings and the core properties
 * on the title; the document's own text is streamed in last from the caller's source. A part's
 * name stands in up to three places that must agree: the content types, a relationship that leads
 * to it, and the name it is added under in WriteDocxPackage.
 */
#include "styled/docx_package.h"

#include "styled/docx_writer.h"
#include "styled/styled_writer.h"

namespace vx {
namespace {

constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// The declaration has to be the very first bytes of a part, so every body passes through here
// rather than carrying its own.
std::string Part(std::string_view body) {
  std::string part(kXmlDeclaration);
  part += body;
  part += '\n';
  return part;
}

// The relationship parts get their type from the "rels" extension; each other part is overridden
// by name, as plain "application/xml" would not tell a reader what it holds. Names here begin with
// a slash, those in the zip do not.
std::string ContentTypes() {
  return Part(
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
      "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
      "<Override PartName=\"/word/settings.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
      "<Override PartName=\"/word/fontTable.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml\"/>"
      "<Override PartName=\"/docProps/core.xml\" "
      "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
      "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
      "</Types>");
}

// Where a reader starts: these targets are relative to the root of the package, and rId1 leads to
// the main document.
std::string PackageRelationships() {
  return Part(
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/officeDocument\" Target=\"word/document.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
      "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
      "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
      "</Relationships>");
}

// These targets are relative to the folder of document.xml, so "styles.xml" means word/styles.xml.
std::string DocumentRelationships() {
  return Part(
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/styles\" Target=\"styles.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/settings\" Target=\"settings.xml\"/>"
      "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/fontTable\" Target=\"fontTable.xml\"/>"
      "</Relationships>");
}

// Compatibility mode 15 keeps Word from opening the document in the mode for older formats. The
// tab stop is in twips: 720 is half an inch.
std::string Settings() {
  return Part(std::string("<w:settings ") + std::string(kMainNamespace) +
              "><w:defaultTabStop w:val=\"720\"/><w:autoHyphenation w:val=\"false\"/>"
              "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
              "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
              "</w:settings>");
}

// The family and pitch help a program choose a substitute where the font is not installed.
std::string Fonts() {
  return Part(std::string("<w:fonts ") + std::string(kMainNamespace) +
              "><w:font w:name=\"Times New Roman\"><w:family w:val=\"roman\"/>"
              "<w:pitch w:val=\"variable\"/></w:font></w:fonts>");
}

// The title is the one text here that comes from the user, so it goes through XmlHostText before
// it is set between tags. An empty title becomes "Index".
std::string CoreProperties(const StyledOptions& options) {
  const std::string title = options.Title.empty() ? std::string("Index") : options.Title;
  return Part(
      "<cp:coreProperties "
      "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
      XmlHostText(title) + "</dc:title></cp:coreProperties>");
}

std::string AppProperties() {
  return Part(
      "<Properties "
      "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
      "<Application>VELLUMAX Professional 8.02</Application></Properties>");
}

// A paragraph style of the index.
std::string Style(std::string_view id, std::string_view name, std::string_view next,
                  std::string_view paragraph, std::string_view run = {}) {
  // The arguments go in as they are, so they must already be valid XML. The schema fixes the order
  // of the elements: name, basedOn, next, then paragraph and run properties.
  std::string style = "<w:style w:type=\"paragraph\" w:styleId=\"";
  style += id;
  style += "\"><w:name w:val=\"";
  style += name;
  style += "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"";
  style += next;
  style += "\"/><w:pPr>";
  style += paragraph;
  style += "</w:pPr>";
  if (!run.empty()) {
    style += "<w:rPr>";
    style += run;
    style += "</w:rPr>";
  }
  style += "</w:style>";
  return style;
}

}  // namespace

// Both entry styles turn their lines over at the same left indent, and differ in how far the first
// line hangs back from it. With LineTurnover 5 and SubheadingIndent 2, the left indent is 5
// columns; Index1 hangs 5 and starts at column 0, Index2 hangs 3 and starts at column 2.
std::string DocxStyles(const FormatSettings& settings) {
  const int hang = settings.LineTurnover * kColumnTwips;
  const int first = (settings.LineTurnover - settings.SubheadingIndent) * kColumnTwips;
  // The spacing counts lines from one entry to the next, so 1 adds nothing after a paragraph and 2
  // adds one line's height.
  const std::string spacing =
      "<w:spacing w:after=\"" +
      std::to_string((static_cast<int>(settings.VerticalSpacing) - 1) * kLineTwips) + "\"/>";
  // Ragged right, never hyphenated, an entry kept whole on its page (a long one says otherwise).
  auto entry = [&](int hanging) {
    return "<w:keepLines/><w:suppressAutoHyphens/>" + spacing + "<w:ind w:left=\"" +
           std::to_string(hang) + "\" w:hanging=\"" + std::to_string(hanging) +
           "\"/><w:jc w:val=\"left\"/>";
  };
  std::string body = std::string("<w:styles ") + std::string(kMainNamespace) + ">";
  // Font sizes are in half-points, so 24 is 12 point; a line of 240 with the "auto" rule is single
  // spacing.
  body +=
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" "
      "w:hAnsi=\"Times New Roman\" w:eastAsia=\"Times New Roman\" w:cs=\"Times New Roman\"/>"
      "<w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/><w:lang w:val=\"en-US\"/></w:rPr></w:rPrDefault>"
      "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
      "</w:pPr></w:pPrDefault></w:docDefaults>";
  // Normal must be present, as Style bases every other style on it.
  body +=
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
      "w:val=\"Normal\"/>"
      "<w:qFormat/></w:style>";
  body += Style("Index1", "Index 1", "Index1", entry(hang));
  body += Style("Index2", "Index 2", "Index2", entry(first));
  // The heading stays on the page of the paragraph after it. Outline levels count from 0, so it
  // stands one level below the title.
  body +=
      Style("IndexHeading", "Index Heading", "Index1",
            "<w:keepNext/><w:spacing w:before=\"240\" w:after=\"60\"/><w:outlineLvl w:val=\"1\"/>",
            "<w:b/><w:bCs/>");
  body += Style("Title", "Title", "Index1",
                "<w:keepNext/><w:spacing w:after=\"240\"/><w:jc w:val=\"center\"/>"
                "<w:outlineLvl w:val=\"0\"/>",
                "<w:b/><w:bCs/><w:sz w:val=\"32\"/><w:szCs w:val=\"32\"/>");
  body += "</w:styles>";
  return Part(body);
}

// Adds the parts in turn and writes the package to `out`; a reader finds them by name, through the
// relationships.
void WriteDocxPackage(ByteSink& out, const FormatSettings& settings, const StyledOptions& options,
                      ZipPackage::Source document) {
  ZipPackage zip(out);
  zip.Add("[Content_Types].xml", ContentTypes());
  zip.Add("_rels/.rels", PackageRelationships());
  zip.Add("docProps/core.xml", CoreProperties(options));
  zip.Add("docProps/app.xml", AppProperties());
  zip.Add("word/_rels/document.xml.rels", DocumentRelationships());
  zip.Add("word/styles.xml", DocxStyles(settings));
  zip.Add("word/settings.xml", Settings());
  zip.Add("word/fontTable.xml", Fonts());
  // The source is moved from and cannot be used again here. Write follows once every part has been
  // added.
  zip.AddStreamed("word/document.xml", std::move(document));
  zip.Write();
}

}  // namespace vx
