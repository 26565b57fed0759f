// The drive-and-directory question: the remembered default, the field, the syntax check and the
// test that the directory exists.
#include <algorithm>

#include "dialogs/error_trap.h"
#include "dialogs/file_name_entry.h"
#include "fields/field_editor.h"
#include "files/drives.h"
#include "files/failure.h"

namespace vx {
namespace {

constexpr int kDirectoryLength = 65;

// The slot's last directory under this option, else the previous slot's, else the first slot's
// directory of the first option, in the order 8-11, that has one.
std::string DefaultDirectory(const ProgramState& st, int slot) {
  const auto& remembered = st.RememberedDirectory;
  std::string directory = remembered[RememberedOptionRow(st)][slot];
  if (directory.empty() && slot > 1) directory = remembered[RememberedOptionRow(st)][slot - 1];
  for (int option = 8; directory.empty() && option <= 11; ++option)
    directory = remembered[option][1];
  return directory;
}

}  // namespace

std::string CollapseBackslashes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != '\\' || out.empty() || out.back() != '\\') out += ch;
  return out;
}

bool IsValidDirectorySyntax(std::string_view directory) {
  if (directory.size() < 3) return false;
  if (directory[0] < 'A' || directory[0] > 'Z' || directory[1] != ':' || directory[2] != '\\')
    return false;
  int length = 0;  // of the component so far
  int period = 0;  // where its period is, 0 for none
  for (std::size_t i = 3; i < directory.size(); ++i) {
    const char ch = directory[i];
    if (ch == '\\') {
      length = 0;
      period = 0;
      continue;
    }
    ++length;
    if (ch == '.') {
      if (period != 0 || length == 1) return false;
      period = length;
    }
    if (length > (period != 0 ? period + 3 : 8)) return false;
  }
  return true;
}

bool CheckDirectoryExists(ProgramState& st, const std::string& directory) {
  // A file that is not expected to be there: a missing file in an existing directory is the
  // answer wanted, any other failure says what is wrong with the directory.
  const int row = CursorRow(st);
  const int col = CursorColumn(st);
  MoveCursor(st, 21, 1);
  try {
    ByteReader probe = OpenForReading(st.drives, directory + "XYZ.123");
    probe.Close();
  } catch (const Failure& failure) {
    MoveCursor(st, row, col);
    if (failure.code == 53) return true;
    st.ErrorCode = failure.code;
    ReportError(st);
    return false;
  }
  MoveCursor(st, row, col);
  return true;
}

std::string AskDirectory(ProgramState& st, int slot, int field_row) {
  slot = std::clamp(slot, 1, 3);
  std::string offered = DefaultDirectory(st, slot);
  bool backslash_added = false;
  while (true) {
    ClearMessageRows(st);
    MoveCursor(st, field_row, 1);
    // Offer again what was typed, without the backslash added to it last time.
    if (backslash_added && !offered.empty()) offered.pop_back();
    const EditResult edit = EditField(st, offered, kDirectoryLength, st.scheme.MonitorKind);
    if (edit.cancelled) AbortToMenu(st);

    std::string directory = CollapseBackslashes(edit.text);
    backslash_added = false;
    if (!directory.empty() && directory.back() != '\\') {
      directory += '\\';
      backslash_added = true;
    }
    // The field shows the directory as it will be used.
    MoveCursor(st, field_row, 2);
    PrintText(st, directory + '\x11');
    while (CursorRow(st) == field_row && CursorColumn(st) <= 78) PrintText(st, " ");

    offered = directory;
    if (!IsValidDirectorySyntax(directory)) {
      st.ErrorCode = 75;
      ReportError(st);
      continue;
    }
    if (!CheckDirectoryExists(st, directory)) continue;

    st.RememberedDirectory[RememberedOptionRow(st)][slot] = directory;
    st.SlotDirectory[slot] = directory;
    ClearMessageRows(st);
    return directory;
  }
}

}  // namespace vx
