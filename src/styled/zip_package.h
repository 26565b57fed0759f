// A zip archive (the package of a DOCX) written through libzip to a sink that can write again
// where it has written (libzip completes each member's header once the member's data is out):
// members given whole as texts, and one member whose bytes are asked for as the archive is
// written, so that it is never held whole in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/byte_writer.h"

namespace vx {

class ZipPackage {
 public:
  // Appends the next bytes of the streamed member to `more`; false once there are no more
  // (`more` may then hold the last ones).
  using Source = std::function<bool(std::string& more)>;
  // The streamed member is deflated in chunks of this many bytes, or a little more: large enough
  // that starting each afresh costs the archive little (0.5 % more than chunks of twice the size),
  // small enough that the chunks under way hold little memory. A source that appends a chunk's
  // worth to an empty `more` at a time may hand its own string over.
  static constexpr std::size_t kDeflateChunk = 1u << 18;

  // `out` must be able to overwrite (ByteSink::CanOverwrite).
  explicit ZipPackage(ByteSink& out) : out_(out) {}

  // The members in their order in the archive; each is deflated and dated 1 January 1980, as
  // word processors date theirs.
  void Add(std::string name, std::string text) {
    members_.push_back({std::move(name), std::move(text), nullptr});
  }
  void AddStreamed(std::string name, Source source) {
    members_.push_back({std::move(name), {}, std::move(source)});
  }

  // Writes the archive. A failure of the sink or of the source is thrown again as it was; one of
  // the zip library's own throws a Failure.
  void Write();

 private:
  struct Member {
    std::string name;
    std::string text;
    Source source;
  };
  ByteSink& out_;
  std::vector<Member> members_;
};

}  // namespace vx
