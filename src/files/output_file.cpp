#include "files/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/failure.h"
#include "files/followed_name.h"
#include "files/host_io.h"
#include "files/signals_held.h"

namespace vx {
namespace {

constexpr int kNameTries = 100;
constexpr std::size_t kSuffixLength = 6;
constexpr std::size_t kDefaultNameMax = 255;
// The temporary file is synced before it is renamed: its bytes are synced behind the writing in
// steps of this size, so that the sync at the end has only the last of them to wait for.
constexpr unsigned long long kSyncBehindStep = 8u << 20;

// The named temporary files a signal handler removes. A slot is written only while the signals
// are held back, so the handler never sees half a name.
struct PendingName {
  volatile sig_atomic_t used;
  char path[PATH_MAX];
};
PendingName g_pending[128];

int Remember(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(g_pending)); ++i) {
    if (g_pending[i].used) continue;
    std::memcpy(g_pending[i].path, path.c_str(), path.size() + 1);
    g_pending[i].used = 1;
    return i;
  }
  return -1;
}

void Forget(int& slot) {
  if (slot >= 0) g_pending[slot].used = 0;
  slot = -1;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Fail(int err, const std::string& target) {
  // A directory that is not there is "Path not found", not a missing file.
  throw Failure(err == ENOENT ? 76 : ErrorNumberForErrno(err), target);
}

std::string RandomSuffix() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long state = 0;
  if (state == 0) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    state = (static_cast<unsigned long long>(now.tv_nsec) << 20) ^
            static_cast<unsigned long long>(now.tv_sec) ^
            (static_cast<unsigned long long>(getpid()) << 40) ^ 0x9E3779B97F4A7C15ull;
  }
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    suffix += kLetters[state % (sizeof kLetters - 1)];
  }
  return suffix;
}

std::size_t NameMax(const std::string& directory) {
  const long n = pathconf(directory.c_str(), _PC_NAME_MAX);
  return n > 0 ? static_cast<std::size_t>(n) : kDefaultNameMax;
}

// The mode a new file gets: 0666 less the umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The temporary file takes the mode of the file it replaces, and its owner and group where the
// program may give them (as root); a new file gets the usual mode. Set-id bits stay only with the
// owner they belong to.
void KeepOwnerAndMode(int fd, const std::optional<struct stat>& replaced,
                      const std::string& target) {
  mode_t mode = NewFileMode();
  if (replaced) {
    mode = replaced->st_mode & 07777;
    if (replaced->st_uid != geteuid() || replaced->st_gid != getegid()) {
      if (Host().fchown(fd, replaced->st_uid, replaced->st_gid) != 0) mode &= ~(S_ISUID | S_ISGID);
    }
  }
  if (Host().fchmod(fd, mode) != 0) Fail(errno, target);
}

// The name of the temporary file beside `base` (a file name without its directory): "." + base +
// ".part" + `suffix`, with `base` cut so that the name has at most `name_max` bytes.
std::string TemporaryName(const std::string& base, const std::string& suffix,
                          std::size_t name_max) {
  const std::size_t fixed = 1 + std::strlen(".part") + suffix.size();
  const std::size_t room = name_max > fixed ? name_max - fixed : 1;
  return "." + base.substr(0, room) + ".part" + suffix;
}

}  // namespace

AtomicOutput::AtomicOutput(std::string target) : target_(std::move(target)) {
  if (target_ == "-") {
    OpenDescriptor(STDOUT_FILENO);
    return;
  }
  const FollowedName name = FollowName(target_);
  if (name.error != 0) Fail(name.error, target_);
  if (name.descriptor) {
    OpenDescriptor(*name.descriptor);
    return;
  }
  const std::optional<struct stat>& info = name.info;
  real_ = name.path;
  directory_ = DirectoryOf(real_);
  if (info && S_ISDIR(info->st_mode)) throw Failure(75, target_);
  if (info && !S_ISREG(info->st_mode) && OpenDirect(real_)) return;
  OpenTemporary();
}

void AtomicOutput::OpenDescriptor(int fd) {
  // Written through as it is, at its offset or appended where it was opened to append.
  const int own = DuplicateDescriptor(fd);
  if (own < 0) Fail(errno, target_);
  struct stat st;
  if (Host().fstat(own, &st) == 0 && S_ISDIR(st.st_mode)) {
    Host().close(own);
    throw Failure(75, target_);
  }
  writer_.emplace(own, target_);
  direct_ = true;
}

bool AtomicOutput::OpenDirect(const std::string& path) {
  // No O_CREAT, no O_TRUNC: a device or a pipe is only written to. A pipe's open waits for its
  // reader, as a shell's redirection does.
  const int fd = Host().open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) Fail(errno, target_);
  struct stat st;
  if (Host().fstat(fd, &st) != 0 || S_ISREG(st.st_mode)) {
    // Made a regular file in the meantime: it is replaced like any other.
    Host().close(fd);
    return false;
  }
  writer_.emplace(fd, target_);
  direct_ = true;
  return true;
}

void AtomicOutput::OpenTemporary() {
  // An unnamed file first. It can be given a name at the end only through /proc (or as root).
  int fd = Host().open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    struct stat st;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (Host().stat(self.c_str(), &st) == 0 || geteuid() == 0) {
      unnamed_ = true;
      writer_.emplace(fd, target_);
      writer_->SyncBehindEvery(kSyncBehindStep);
      return;
    }
    Host().close(fd);
  }
  const std::size_t name_max = NameMax(directory_);
  const std::string base = BaseOf(real_);
  for (int tries = 0; tries < kNameTries; ++tries) {
    const std::string name = directory_ + "/" + TemporaryName(base, RandomSuffix(), name_max);
    SignalsHeld held;
    fd = Host().open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      Fail(errno, target_);
    }
    temp_ = name;
    slot_ = Remember(temp_);
    writer_.emplace(fd, target_);
    writer_->SyncBehindEvery(kSyncBehindStep);
    return;
  }
  Fail(EEXIST, target_);
}

void AtomicOutput::NameUnnamedFile(int fd) {
  const std::size_t name_max = NameMax(directory_);
  const std::string base = BaseOf(real_);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int tries = 0; tries < kNameTries; ++tries) {
    const std::string name = directory_ + "/" + TemporaryName(base, RandomSuffix(), name_max);
    SignalsHeld held;
    int done = Host().linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    if (done != 0 && errno != EEXIST)
      done = Host().linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    if (done != 0) {
      if (errno == EEXIST) continue;
      Fail(errno, target_);
    }
    temp_ = name;
    slot_ = Remember(temp_);
    return;
  }
  Fail(EEXIST, target_);
}

AtomicOutput::~AtomicOutput() {
  if (held_ >= 0) Host().close(held_);
  if (committed_) return;
  if (writer_) writer_->Discard();
  if (!temp_.empty()) {
    SignalsHeld held;
    Host().unlink(temp_.c_str());
    Forget(slot_);
  }
}

std::optional<struct stat> AtomicOutput::TargetNow() const {
  // A name given to a device, a pipe or a directory since the start is never renamed over.
  struct stat st;
  if (Host().lstat(real_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw Failure(75, target_);
    return st;
  }
  if (errno != ENOENT) Fail(errno, target_);
  return std::nullopt;
}

void AtomicOutput::Seal() {
  if (sealed_) return;
  if (direct_) {
    writer_->Close();
    sealed_ = true;
    return;
  }
  writer_->Flush();
  const int fd = writer_->Descriptor();
  KeepOwnerAndMode(fd, TargetNow(), target_);
  // A failure of a sync behind the writing may not be told again to the last sync.
  if (const int err = writer_->FinishSyncBehind()) Fail(err, target_);
  if (Host().fsync(fd) != 0) Fail(errno, target_);
  if (unnamed_) {
    // The file lives on in this descriptor until it is named; without one to spare it is named
    // now.
    held_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (held_ < 0) {
      NameUnnamedFile(fd);
      unnamed_ = false;
    }
  }
  writer_->Close();
  writer_.reset();  // its buffer goes: a set of sealed outputs takes no memory
  sealed_ = true;
}

void AtomicOutput::NameHeldFile() {
  if (!unnamed_) return;
  NameUnnamedFile(held_);
  Host().close(held_);
  held_ = -1;
  unnamed_ = false;
}

void AtomicOutput::Rename() {
  if (Host().rename(temp_.c_str(), real_.c_str()) != 0) Fail(errno, target_);
  Forget(slot_);
  temp_.clear();
  committed_ = true;
}

void AtomicOutput::SyncDirectory() const {
  // The rename itself reaches the disk with the directory. A file system that cannot sync a
  // directory says so with EINVAL; only a media error is a failure.
  const int dir = Host().open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir >= 0) {
    const bool failed = Host().fsync(dir) != 0 && errno == EIO;
    Host().close(dir);
    if (failed) throw Failure(72, target_);
  }
}

void AtomicOutput::Commit() {
  Seal();
  if (direct_) {
    committed_ = true;
    return;
  }
  TargetNow();
  NameHeldFile();
  {
    SignalsHeld held;
    Rename();
  }
  SyncDirectory();
}

void AtomicOutput::CommitTogether(const std::vector<AtomicOutput*>& outputs) {
  for (AtomicOutput* o : outputs) o->Seal();
  for (AtomicOutput* o : outputs)
    if (!o->direct_) o->TargetNow();
  // Each output is named only just before its own rename, so that at most one has a temporary
  // name at any moment: a kill or a power cut here leaves those before it replaced, those after
  // it as they were, and at most one temporary file.
  std::vector<AtomicOutput*> renamed;
  {
    SignalsHeld held;
    try {
      for (AtomicOutput* o : outputs) {
        if (o->direct_) {
          o->committed_ = true;
          continue;
        }
        o->NameHeldFile();
        o->Rename();
        renamed.push_back(o);
      }
    } catch (const Failure&) {
      for (AtomicOutput* o : renamed) Host().unlink(o->real_.c_str());
      throw;
    }
  }
  std::vector<std::string> synced;
  for (AtomicOutput* o : renamed) {
    if (std::find(synced.begin(), synced.end(), o->directory_) != synced.end()) continue;
    synced.push_back(o->directory_);
    o->SyncDirectory();
  }
}

void RemoveTemporaryOutputs() noexcept {
  for (PendingName& p : g_pending) {
    if (!p.used) continue;
    ::unlink(p.path);
    p.used = 0;
  }
}

}  // namespace vx
