// One raw deflate stream (the data of a zip member) made on threads of their own while the
// program's thread goes on making the bytes. The bytes are handed over in chunks; each chunk is
// deflated by itself from a fresh start and ended on a byte boundary by a sync flush, the last one
// finished, so that the chunks' outputs joined in order are one stream that any inflater reads,
// and their CRC-32s combine into the whole's. The program's thread deflates a waiting chunk
// itself when it would otherwise wait; with no thread to be had, every chunk is deflated so.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
  bool HasRoom() const { return handed_ - taken_ < slots_.size(); }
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
  struct Slot {
    std::string input;
    std::string output;
    std::uint32_t crc = 0;
    bool last = false;
    bool done = false;
    std::exception_ptr failure;
  };

  Slot& SlotOf(std::uint64_t chunk) { return slots_[chunk % slots_.size()]; }
  void Run(Compressor& compressor);
  // Deflates the chunk `slot` holds, on the calling thread; its failure is kept in it.
  static void Deflate(Compressor& compressor, Slot& slot) noexcept;

  std::string filling_;
  std::vector<Slot> slots_;
  std::vector<std::unique_ptr<Compressor>> compressors_;  // the program thread's first
  // Chunks counted from the first: handed over, begun by a thread, taken. The slots of those
  // handed and not begun and the counts below are the mutex's; a slot begun is its thread's until
  // it is done, then the program thread's.
  std::uint64_t handed_ = 0;
  std::uint64_t begun_ = 0;
  std::uint64_t taken_ = 0;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;  // a chunk is handed over, or the threads are to end
  std::condition_variable done_;  // a chunk is done
  std::vector<std::thread> threads_;
  std::uint32_t crc_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace vx
