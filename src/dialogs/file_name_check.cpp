// The check of a typed file name: periods, extension, base, and for an input file its existence.
#include <algorithm>

#include "dialogs/error_trap.h"
#include "dialogs/file_name_entry.h"
#include "files/drives.h"

namespace vx {
namespace {

// Slot 3, and slot 2 under option 11, are files to be written.
bool IsOutputSlot(const ProgramState& st, int slot) {
  return slot == 3 || (slot == 2 && st.CurrentOption == 11);
}

bool Refuse(ProgramState& st, int code, std::string& name) {
  st.ErrorCode = code;
  ReportError(st);
  name.clear();
  return false;
}

}  // namespace

bool CheckFileName(ProgramState& st, int slot, std::string& name) {
  slot = std::clamp(slot, 1, 3);
  const std::string expected = st.PrintFileMode ? ".PRT" : ".IND";
  if (std::count(name.begin(), name.end(), '.') >= 2) return Refuse(st, 205, name);

  const std::size_t period = name.find('.');
  const std::string extension = period == std::string::npos ? "" : name.substr(period);
  const std::string base = name.substr(0, period);
  if (!extension.empty() && extension != expected)
    return Refuse(st, st.PrintFileMode ? 206 : 207, name);
  // The name is the file's own, without any part of a directory.
  if (base.empty() || base.size() > 8 || base.find_first_of("\\:") != std::string::npos)
    return Refuse(st, 208, name);
  if (IsOutputSlot(st, slot)) return true;

  const std::string path = st.RememberedDirectory[RememberedOptionRow(st)][slot] + base +
                           (extension.empty() ? expected : extension);
  if (!ProbeFile(st.drives, path)) return Refuse(st, 203, name);
  return true;
}

}  // namespace vx
