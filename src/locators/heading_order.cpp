#include "locators/heading_order.h"

namespace vx {

HeadingOrder::HeadingOrder() : HeadingOrder(FileHeader{}) {}

HeadingOrder::HeadingOrder(const FileHeader& header)
    : parameters_(header.SortParameters),
      words_(PrepareSortKeyWords(header.IgnoredWords)),
      table_(BuildFoldTable()) {
  parameters_.SortKind = 1;
  SetFoldTableBlank(table_, header.SortParameters);
}

std::string HeadingOrder::KeyOf(std::string_view heading) const {
  std::string key;
  KeyOf(heading, key);
  return key;
}

void HeadingOrder::KeyOf(std::string_view heading, std::string& key) const {
  MakeSortKeyInto(key, heading, "", parameters_, words_, table_);
}

}  // namespace vx
