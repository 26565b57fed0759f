// The digits of a number, as the fields and the settings screen show them.
#include "fields/short_fields.h"

namespace vx {

std::string NumberText(int n) {
  std::string digits = std::to_string(n);
  if (digits[0] == '-') digits.erase(0, 1);
  return digits;
}

}  // namespace vx
