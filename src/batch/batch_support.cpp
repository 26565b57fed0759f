#include "batch/batch_support.h"

#include <algorithm>

#include "files/byte_reader.h"
#include "messages/error_messages.h"
#include "messages/shown_text.h"
#include "sort/idx_reading.h"
#include "sort/tsv_reading.h"

namespace vx {

const std::string& OptionValue(const std::string& name, const std::string& value) {
  // "--name --quiet" has lost its value: the option that follows is no name of a part, no list
  // of words, no file.
  if (value.rfind("--", 0) == 0)
    throw UsageError("--" + name + " needs a value, not '" + value + "'");
  return value;
}

std::string NextOptionValue(const std::vector<std::string>& args, std::size_t& i,
                            const std::string& name) {
  if (i + 1 >= args.size()) throw UsageError("--" + name + " needs a value");
  return OptionValue(name, args[++i]);
}

BatchArgs ParseBatchArgs(const std::vector<std::string>& args,
                         const std::vector<std::string>& valued) {
  BatchArgs out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--quiet" || a == "-q") {
      out.quiet = true;
      continue;
    }
    if (a.size() > 2 && a.rfind("--", 0) == 0) {
      std::string name = a.substr(2);
      std::string value;
      bool has_value = false;  // given as --name=VALUE
      if (std::size_t eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
        has_value = true;
      }
      if (std::find(valued.begin(), valued.end(), name) == valued.end())
        throw UsageError("unknown option --" + name);
      value = has_value ? OptionValue(name, value) : NextOptionValue(args, i, name);
      if (out.options.count(name)) throw UsageError("--" + name + " given twice");
      out.options[name] = value;
      continue;
    }
    out.positional.push_back(a);
  }
  return out;
}

namespace {

// What the numbers without a message of their own (the screen shows "Error code: N") stand for.
const char* Explanation(int code) {
  switch (code) {
    case 62:
      return "a record was expected where the file ends";
    case 222:
      return "a paragraph is longer than 32767 bytes";
    case 230:
      return "a field is longer than 32767 bytes";
    case 231:
      return "a record holds a byte 0";
    case 232:
      return "a line ends inside a quoted item";
    case 233:
      return "a field to be written holds a double quote or a line end";
    case kErrorLineTooLong:
      return "a line is longer than 1048576 bytes";
    // Entries in plain text (vellumax sort --from tsv).
    case kErrorTooManyFields:
      return "a line has more than three fields (subject, subheading, citations)";
    case kErrorNotInCp437:
      return "a character that code page 437 cannot hold";
    case kErrorNotUtf8:
      return "a line is not UTF-8 text";
    // The entries of a LaTeX document (vellumax sort --from idx).
    case kErrorNotAnIndexEntry:
      return "a line is not \\indexentry{KEY}{PAGE}";
    case kErrorUnbalancedBraces:
      return "the braces of a line are not balanced";
    case kErrorMissingPage:
      return "an entry has no page";
    case kErrorEmptyLevel:
      return "an entry has an empty level, or nothing before or after its @";
    case kErrorTwoSortTexts:
      return "a level has a second @ (\"@ is a plain one)";
    default:
      return nullptr;
  }
}

}  // namespace

std::string FailureText(const Failure& failure, bool output_incomplete) {
  const std::string path = ShownText(failure.path);
  auto [line1, line2] = ErrorMessage(failure.code, path);
  if (failure.code == 219) {
    // The error box says the output is incomplete; a command's output is written only when
    // complete, unless it goes straight to a device or a pipe.
    line1 = "Excess number of page citations on input record.  Cannot continue.";
    line2 =
        output_incomplete ? "The output written so far is incomplete." : "No output was written.";
  }
  std::string text = line1;
  if (const char* why = Explanation(failure.code)) text += std::string(": ") + why;
  if (!line2.empty()) text += "\n  " + line2;
  // The messages of the error box name no file for most numbers; on the command line it helps.
  const bool named = failure.code == 53 || failure.code == 61 || failure.code == kErrorCannotRead;
  if (!failure.path.empty() && !named) text += "\n  (" + path + ")";
  return text;
}

std::string ShownName(const std::string& name, const char* stream) {
  return name == "-" ? std::string(stream) : ShownText(name);
}

void PrintError(const std::string& text) {
  std::fprintf(stderr, "vellumax: %s\n", text.c_str());
}

}  // namespace vx
