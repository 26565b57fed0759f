/*
 * Turns the arguments after the program name into a CommandLine and supplies the first half of the
 * --help text. ParseCommandLine walks the arguments once; TakeValue fetches an option's value and
 * CheckDrive tests a drive mapping. What they refuse comes back as text in the error field, which
 * the caller has to look at before it uses the other fields.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include "printer/printer.h"

namespace vx {
namespace {

// Takes the value of an option given as "--name=VALUE" or as "--name VALUE".
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               std::string& value, std::string& error) {
  const std::string& a = args[i];
  // Only a match at the start counts and the cut falls after the first '=', so --drive=D=/books
  // yields D=/books. An empty value, as in --printer=, is handed on as it is.
  if (a.rfind(name + "=", 0) == 0) {
    value = a.substr(name.size() + 1);
    return true;
  }
  if (a != name) return false;
  if (i + 1 >= args.size()) {
    // True together with an error means the option was recognised but has no value, so callers
    // test the error first.
    error = name + " needs a value";
    return true;
  }
  // Moves the caller's index onto the value, so that the loop does not read it again as a word.
  // The next argument is taken even when it starts with a dash.
  value = args[++i];
  return true;
}

std::string CheckDrive(const std::string& value, std::pair<char, std::string>& out) {
  if (value.size() < 3 || value[1] != '=' ||
      !((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z'))) {
    return "--drive wants a letter, '=' and a directory, for example --drive D=/home/me/books";
  }
  std::string dir = value.substr(2);
  struct stat sb {};
  if (::stat(dir.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) {
    return "--drive " + value + ": " + dir + " is not a directory";
  }
  char letter = value[0];
  // Drives are kept under capital letters: 'd' (100) becomes 'D' (68).
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  out = {letter, dir};
  return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& a = args[i];
    std::string value;
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (TakeValue(args, i, "--drive", value, cl.error)) {
      // Without this exit CheckDrive would run on an empty value and replace the message about the
      // missing one.
      if (!cl.error.empty()) break;
      std::pair<char, std::string> d;
      cl.error = CheckDrive(value, d);
      if (cl.error.empty()) cl.drives.push_back(d);
    } else if (TakeValue(args, i, "--printer", value, cl.error)) {
      if (!cl.error.empty()) break;
      std::string why = PrinterSpecError(value);
      if (!why.empty()) {
        cl.error = "--printer " + value + ": " + why;
      } else {
        cl.printer = value;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      // Options are the ones above; the colour words are the words without a dash.
      cl.error = "unknown option " + a;
    } else {
      // A lone dash and an empty argument also end up here, because the test above wants more than
      // one character.
      cl.words.push_back(a);
    }
  }
  return cl;
}

std::string JoinWords(const std::vector<std::string>& words) {
  std::string tail;
  for (const auto& w : words) {
    if (!tail.empty()) tail += ' ';
    tail += w;
  }
  return tail;
}

std::string UsageText() {
  return "Usage: vellumax [--drive X=DIR]... [--printer WHERE] [WORDS...]\n"
         "\n"
         "Merges, formats, prints, splits and converts book index files (*.IND) on an 80 x 25\n"
         "screen; the commands below do the same without it, and sort and check them.\n"
         "\n"
         "  --drive X=DIR     maps drive letter X: to the directory DIR (C: is the start\n"
         "                    directory unless mapped)\n"
         "  --printer WHERE   the printer: cups (the default destination), cups:NAME, a device\n"
         "                    such as /dev/usb/lp0, or file:PATH (appends to PATH)\n"
         "  --help            prints this text\n"
         "  --version         prints the version\n"
         "\n"
         "Words: WHITE (white on black), BLACK (black on white), RGB or COLOR (colour).\n"
         "Without one, a colour terminal asks which kind of monitor it is.\n"
         "\n"
         "Keys: F10 leaves an operation (also Alt+0), F8 shows the editing keys (also Alt+8).\n";
}

}  // namespace vx
