// One raw deflate stream (the data of a zip member) made on threads of their own while the
// program's thread goes on making the bytes. The bytes are handed over in chunks; each chunk is
// deflated by itself from a fresh start and ended on a byte boundary by a sync flush, the last one
// finished, so that the chunks' outputs joined in order are one stream that any inflater reads,
// and their CRC-32s combine into the whole's. The program's thread deflates a waiting chunk
// itself when it would otherwise wait; with no thread to be had, every chunk is deflated so.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "styled/batches_on_threads.h"

namespace vx {

// The threads to deflate on: the processors the program may use but two (the program's thread
// and the one that lays out the records ahead make the bytes), at least one, at most
// kMostDeflateThreads.
inline constexpr unsigned kMostDeflateThreads = 6;
unsigned DeflateThreads();

class ChunkedDeflate {
 public:
  // Starts `threads` threads (fewer where no more can be had; none is fine), each with the
  // cleanup signals held back; their compressors at zlib's level 1. A failure to get a
  // compressor's memory throws a Failure.
  explicit ChunkedDeflate(unsigned threads = DeflateThreads());
  ChunkedDeflate(const ChunkedDeflate&) = delete;
  ChunkedDeflate& operator=(const ChunkedDeflate&) = delete;
  // Ends the threads once the chunks they are deflating are done; what was not taken is dropped.
  ~ChunkedDeflate();

  // The chunk being filled: its bytes are appended to it, then it is handed over.
  std::string& Filling() { return filling_; }
  // Whether a chunk can be handed over: fewer than the slots are handed and not yet taken.
  bool HasRoom() const { return chunks_.HasRoom(); }
  // Hands over the chunk being filled (only when HasRoom); `last`: the stream ends with it.
  void Hand(bool last);
  // Puts in `out` the deflated bytes of the oldest chunk handed over and not yet taken, and
  // counts its bytes into Crc and Size. With `wait` false, only when they are ready. False when
  // there are none: none under way, or (without `wait`) not ready. A failure to deflate the
  // chunk is thrown here.
  bool Take(std::string& out, bool wait);

  // The CRC-32 and the number of the bytes of the chunks taken.
  std::uint32_t Crc() const { return crc_; }
  std::uint64_t Size() const { return size_; }

 private:
  struct Compressor;
  struct Chunk {
    std::string input;
    std::string output;
    std::uint32_t crc = 0;
    bool last = false;
    std::exception_ptr failure;
  };

  static std::vector<std::unique_ptr<Compressor>> MakeCompressors(unsigned threads);
  // Deflates `chunk` with the worker's compressor; its failure is kept in it.
  void Deflate(Chunk& chunk, unsigned worker) noexcept;

  std::string filling_;
  // One compressor for each worker: the program thread's first. Made before the chunks' threads,
  // which use them.
  std::vector<std::unique_ptr<Compressor>> compressors_;
  BatchesOnThreads<Chunk> chunks_;
  std::uint32_t crc_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace vx
