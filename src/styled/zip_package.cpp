#include "styled/zip_package.h"

#include <zip.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <memory>

#include "files/failure.h"
#include "styled/chunked_deflate.h"

namespace vx {
namespace {

// The date of every member: 1 January 1980, 00:00, the first a zip archive can hold.
std::time_t MemberTime() {
  std::tm tm{};
  tm.tm_year = 80;
  tm.tm_mday = 1;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// The archive's bytes go to the sink; libzip goes back to complete each member's header.
struct ArchiveOutput {
  ByteSink* out = nullptr;
  zip_uint64_t at = 0;   // where the next write goes
  zip_uint64_t end = 0;  // the bytes written
  zip_error_t error{};
  std::exception_ptr failure;

  zip_int64_t Fail(int code) {
    zip_error_set(&error, code, 0);
    return -1;
  }

  zip_int64_t Write(const void* data, zip_uint64_t n) {
    const std::string_view bytes(static_cast<const char*>(data), static_cast<std::size_t>(n));
    const std::size_t again = at < end ? static_cast<std::size_t>(std::min(end - at, n)) : 0;
    if (again > 0) out->Overwrite(at, bytes.substr(0, again));
    out->Write(bytes.substr(again));
    at += n;
    if (at > end) end = at;
    return static_cast<zip_int64_t>(n);
  }
};

zip_int64_t ArchiveCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto& o = *static_cast<ArchiveOutput*>(state);
  switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_STAT:
      // A new archive: there is none to read.
      zip_error_set(&o.error, ZIP_ER_READ, ENOENT);
      return -1;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&o.error, data, len);
    case ZIP_SOURCE_BEGIN_WRITE:
      o.at = o.end = 0;
      return 0;
    case ZIP_SOURCE_WRITE:
      try {
        return o.Write(data, len);
      } catch (...) {
        o.failure = std::current_exception();
        return o.Fail(ZIP_ER_WRITE);
      }
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_int64_t to = zip_source_seek_compute_offset(o.at, o.end, data, len, &o.error);
      if (to < 0) return -1;
      o.at = static_cast<zip_uint64_t>(to);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(o.at);
    case ZIP_SOURCE_COMMIT_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
    case ZIP_SOURCE_FREE:
      return 0;
    default:
      return o.Fail(ZIP_ER_OPNOTSUPP);
  }
}

// The streamed member, deflated by the program (libzip writes it as it comes): its bytes asked
// for from the source a chunk at a time as libzip reads the deflated ones, the chunks deflated on
// threads of their own while the source makes the next.
struct StreamedMember {
  ZipPackage::Source* source = nullptr;
  ChunkedDeflate deflated;
  std::string bytes;  // deflated bytes being given
  std::size_t taken = 0;
  bool ended = false;  // the source has given its last bytes
  bool given = false;  // and every chunk's deflated bytes are given
  zip_error_t error{};
  std::exception_ptr failure;

  zip_uint64_t total = 0;  // the bytes the source gave

  zip_int64_t Read(void* data, zip_uint64_t len) {
    while (taken == bytes.size() && !given) {
      bytes.clear();
      taken = 0;
      // The deflated bytes that are ready first; else another chunk made while there is room for
      // it; else the oldest chunk's bytes, once they are ready.
      if (deflated.Take(bytes, false)) continue;
      if (!ended && deflated.HasRoom()) {
        FillChunk();
        continue;
      }
      given = !deflated.Take(bytes, true);
    }
    const std::size_t n =
        static_cast<std::size_t>(std::min<zip_uint64_t>(len, bytes.size() - taken));
    bytes.copy(static_cast<char*>(data), n, taken);
    taken += n;
    return static_cast<zip_int64_t>(n);
  }

  // Asks the source for bytes until a chunk is full or there are no more, and hands it over.
  void FillChunk() {
    std::string& chunk = deflated.Filling();
    while (!ended && chunk.size() < ZipPackage::kDeflateChunk) {
      const std::size_t before = chunk.size();
      ended = !(*source)(chunk);
      // Without the Zip64 form a member holds less than 4 GiB.
      total += chunk.size() - before;
      if (total > 0xFFFFFFFFull) throw Failure(ErrorNumberForErrno(EFBIG));
    }
    deflated.Hand(ended);
  }
};

zip_int64_t StreamedCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto& m = *static_cast<StreamedMember*>(state);
  switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_READABLE |
             ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_GET_FILE_ATTRIBUTES);
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_STAT: {
      // Deflated data, which libzip takes as it is; its size and CRC are known only at its end,
      // when libzip asks again and writes them. Told no size before, libzip would write the
      // member in the Zip64 form, which many readers refuse.
      zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &m.error);
      if (st == nullptr) return -1;
      zip_stat_init(st);
      st->mtime = MemberTime();
      st->comp_method = ZIP_CM_DEFLATE;
      st->size = 1;
      st->valid |= ZIP_STAT_MTIME | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD;
      if (m.given) {
        st->size = m.deflated.Size();
        st->crc = m.deflated.Crc();
        st->valid |= ZIP_STAT_CRC;
      }
      return sizeof(*st);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
      // Deflated fast, as the headers say of the members libzip deflates at level 1.
      auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, len, &m.error);
      if (attributes == nullptr) return -1;
      attributes->general_purpose_bit_flags = 2 << 1;
      attributes->general_purpose_bit_mask = 3 << 1;
      attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
      return 0;
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&m.error, data, len);
    case ZIP_SOURCE_READ:
      try {
        return m.Read(data, len);
      } catch (...) {
        m.failure = std::current_exception();
        zip_error_set(&m.error, ZIP_ER_READ, 0);
        return -1;
      }
    default:
      zip_error_set(&m.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// A failure of the zip library itself, as the error number of its cause where it has one.
[[noreturn]] void ThrowZipError(const zip_error_t* error) {
  const int system = zip_error_code_system(error);
  const bool from_system = zip_error_system_type(error) == ZIP_ET_SYS && system != 0;
  throw Failure(ErrorNumberForErrno(from_system ? system : EIO));
}

struct ArchiveCloser {
  void operator()(zip_t* za) const { zip_discard(za); }
};

}  // namespace

void ZipPackage::Write() {
  ArchiveOutput output;
  output.out = &out_;
  zip_error_init(&output.error);
  std::vector<std::unique_ptr<StreamedMember>> streamed;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_function_create(ArchiveCallback, &output, &error);
  if (src == nullptr) ThrowZipError(&error);
  std::unique_ptr<zip_t, ArchiveCloser> za(
      zip_open_from_source(src, ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!za) {
    zip_source_free(src);
    ThrowZipError(&error);
  }
  const std::time_t when = MemberTime();
  for (Member& member : members_) {
    zip_source_t* data = nullptr;
    if (member.source) {
      streamed.push_back(std::make_unique<StreamedMember>());
      streamed.back()->source = &member.source;
      zip_error_init(&streamed.back()->error);
      data = zip_source_function(za.get(), StreamedCallback, streamed.back().get());
    } else {
      data = zip_source_buffer(za.get(), member.text.data(), member.text.size(), 0);
    }
    if (data == nullptr) ThrowZipError(zip_get_error(za.get()));
    const zip_int64_t index =
        zip_file_add(za.get(), member.name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(data);
      ThrowZipError(zip_get_error(za.get()));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(za.get(), at, ZIP_CM_DEFLATE, 1) < 0 ||
        zip_file_set_mtime(za.get(), at, when, 0) < 0)
      ThrowZipError(zip_get_error(za.get()));
  }
  if (zip_close(za.get()) == 0) {
    za.release();  // closed and freed
    return;
  }
  for (const auto& member : streamed)
    if (member->failure) std::rethrow_exception(member->failure);
  if (output.failure) std::rethrow_exception(output.failure);
  ThrowZipError(zip_get_error(za.get()));
}

}  // namespace vx
