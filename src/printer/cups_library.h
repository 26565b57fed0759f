// libcups, loaded when a printout first goes to CUPS: the program starts, formats, merges,
// converts and prints to a device or a file on a machine that does not have it.
#pragma once

#include <cups/cups.h>

#include <string>

namespace vx {

// The functions of libcups the CUPS printer calls (their declarations come from its headers).
struct CupsLibrary {
  decltype(&::cupsGetNamedDest) GetNamedDest;
  decltype(&::cupsFreeDests) FreeDests;
  decltype(&::cupsGetOption) GetOption;
  decltype(&::cupsConnectDest) ConnectDest;
  decltype(&::cupsCopyDestInfo) CopyDestInfo;
  decltype(&::cupsFreeDestInfo) FreeDestInfo;
  decltype(&::cupsCreateDestJob) CreateDestJob;
  decltype(&::cupsStartDestDocument) StartDestDocument;
  decltype(&::cupsWriteRequestData) WriteRequestData;
  decltype(&::cupsFinishDestDocument) FinishDestDocument;
  decltype(&::cupsCancelDestJob) CancelDestJob;
  decltype(&::cupsLastError) LastError;
  decltype(&::cupsLastErrorString) LastErrorString;
  decltype(&::httpClose) Close;
};

// libcups under the name PrinterCalls().cups_library, loaded by the first call for that name and
// kept loaded; nullptr when it cannot be loaded (each call tries again), and CupsLoadError() then
// says why.
const CupsLibrary* LoadCups();
std::string CupsLoadError();

}  // namespace vx
