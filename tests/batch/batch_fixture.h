// What the tests of the commands share: a header and records to make index files from, a command
// run in the test's process with its stderr caught, and the built program run as a process with
// its standard streams given and caught.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_command.h"
#include "support/temp_dir.h"

namespace vx::test {

// A twelve-line header; `status` is the status word, `kind` the first sort word.
inline std::string Header(const std::string& status = "Sorted", const std::string& kind = "Merged",
                          const std::string& words = "\"a\",\"the\"",
                          const std::string& order = "Letter-by-letter") {
  std::string h;
  for (const std::string& line :
       {std::string("*** FILE HEADER [DO NOT MODIFY] ***"), std::string("SCRIVO version:"),
        std::string("     \"8.02\""), std::string("Last item entered:"),
        std::string("     \"x\",\"\",\"1\""), std::string("Date, time, status:"),
        "     \"01-02-2026\",\"10:00:00\",\"" + status + "\"", std::string("Sort parameters:"),
        "     \"" + kind + "\",\"" + order + "\",\"Float\",\"Greek\"",
        std::string("Words to be ignored in sorting:"), "     " + words,
        std::string("*** USER'S DATA FOLLOWS BELOW ***")})
    h += line + "\r\n";
  return h;
}

inline const std::string kRecords = "\"apple\",\"\",\"12\"\r\n\"pear\",\"\",\"7\"\r\n";

struct Outcome {
  int status;
  std::string err;
};

// Runs a command in this process; its stderr is caught.
inline Outcome RunCommand(const std::vector<std::string>& args) {
  testing::internal::CaptureStderr();
  int status = RunBatchCommand(args);
  return {status, testing::internal::GetCapturedStderr()};
}

struct ProcessOutcome {
  int wait_status = -1;  // as waitpid gives it
  std::string out, err;
  int ExitCode() const { return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1; }
};

// The standard streams of a run of the program: input read from the file `in`; output and error
// caught, unless a descriptor of the test is given for them (a file opened to append, a pipe).
struct Streams {
  std::string in = "/dev/null";
  int out = -1;
  int err = -1;
};

// Runs the built program with `args` on `streams`. A run that has not ended within `limit` is
// killed, so that a program that hangs fails the test instead of holding it.
inline ProcessOutcome RunProgramOn(const std::vector<std::string>& args, const Streams& streams,
                                   std::chrono::seconds limit = std::chrono::seconds(20)) {
  const TempDir caught;
  const std::string out_path = caught.At("stdout"), err_path = caught.At("stderr");
  std::vector<std::string> words = {VX_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(streams.in.c_str(), O_RDONLY);
    const int out =
        streams.out >= 0 ? streams.out : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err =
        streams.err >= 0 ? streams.err : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProcessOutcome o;
  const auto until = std::chrono::steady_clock::now() + limit;
  while (waitpid(pid, &o.wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      ADD_FAILURE() << "the program did not end within " << limit.count() << " s";
      kill(pid, SIGKILL);
      waitpid(pid, &o.wait_status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  auto slurp = [](const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  o.out = slurp(out_path);
  o.err = slurp(err_path);
  return o;
}

// Runs the built program with `args`, its standard input read from the file `stdin_path` (or
// /dev/null), its standard output and error caught.
inline ProcessOutcome RunProgram(const std::vector<std::string>& args,
                                 const std::string& stdin_path = "/dev/null",
                                 std::chrono::seconds limit = std::chrono::seconds(20)) {
  return RunProgramOn(args, Streams{stdin_path}, limit);
}

}  // namespace vx::test
