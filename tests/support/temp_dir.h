// A fresh host directory under /tmp for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vx::test {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/vx-test-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The host path of `relative` inside the directory.
  std::string At(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes a file (its directories are made as needed).
  void Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path p = At(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  void MakeDir(const std::string& relative) const {
    std::filesystem::create_directories(At(relative));
  }
  // The bytes of a file, or "<missing>" when there is none.
  std::string Read(const std::string& relative) const {
    std::ifstream in(At(relative), std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

}  // namespace vx::test
