// Loading libcups by name at run time.
#include "printer/cups_library.h"

#include <dlfcn.h>

#include "printer/printer.h"

namespace vx {
namespace {

struct Loaded {
  std::string name;  // the name last tried
  bool ok = false;
  std::string error;
  CupsLibrary functions{};
};

Loaded& State() {
  static Loaded state;
  return state;
}

// Sets `function` to the library's `symbol`; false when the library has none.
template <typename F>
bool Find(void* handle, const char* symbol, F& function) {
  function = reinterpret_cast<F>(::dlsym(handle, symbol));
  return function != nullptr;
}

// The first function the library lacks, or nullptr when it has all of them.
const char* FindAll(void* handle, CupsLibrary& f) {
  if (!Find(handle, "cupsGetNamedDest", f.GetNamedDest)) return "cupsGetNamedDest";
  if (!Find(handle, "cupsFreeDests", f.FreeDests)) return "cupsFreeDests";
  if (!Find(handle, "cupsGetOption", f.GetOption)) return "cupsGetOption";
  if (!Find(handle, "cupsConnectDest", f.ConnectDest)) return "cupsConnectDest";
  if (!Find(handle, "cupsCopyDestInfo", f.CopyDestInfo)) return "cupsCopyDestInfo";
  if (!Find(handle, "cupsFreeDestInfo", f.FreeDestInfo)) return "cupsFreeDestInfo";
  if (!Find(handle, "cupsCreateDestJob", f.CreateDestJob)) return "cupsCreateDestJob";
  if (!Find(handle, "cupsStartDestDocument", f.StartDestDocument)) return "cupsStartDestDocument";
  if (!Find(handle, "cupsWriteRequestData", f.WriteRequestData)) return "cupsWriteRequestData";
  if (!Find(handle, "cupsFinishDestDocument", f.FinishDestDocument))
    return "cupsFinishDestDocument";
  if (!Find(handle, "cupsCancelDestJob", f.CancelDestJob)) return "cupsCancelDestJob";
  if (!Find(handle, "cupsLastError", f.LastError)) return "cupsLastError";
  if (!Find(handle, "cupsLastErrorString", f.LastErrorString)) return "cupsLastErrorString";
  if (!Find(handle, "httpClose", f.Close)) return "httpClose";
  return nullptr;
}

// Loads the library `s.name`. It is never unloaded: printers keep copies of its functions.
void Load(Loaded& s) {
  s.ok = false;
  s.error.clear();
  if (s.name.empty()) {
    s.error = "no library named";
    return;
  }
  ::dlerror();
  void* handle = ::dlopen(s.name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    s.error = why != nullptr ? why : s.name + ": cannot be loaded";
    return;
  }
  if (const char* missing = FindAll(handle, s.functions)) {
    s.error = s.name + ": no function " + missing;
    return;
  }
  s.ok = true;
}

}  // namespace

const CupsLibrary* LoadCups() {
  Loaded& s = State();
  const char* asked = PrinterCalls().cups_library;
  const std::string name = asked != nullptr ? asked : "";
  if (!s.ok || s.name != name) {  // a library that was missing may have been installed since
    s.name = name;
    Load(s);
  }
  return s.ok ? &s.functions : nullptr;
}

std::string CupsLoadError() {
  return State().error;
}

}  // namespace vx
