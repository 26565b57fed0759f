#include "styled/chunked_deflate.h"

#include <zlib.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "files/failure.h"
#include "files/signals_held.h"
#include "styled/processors.h"

namespace vx {

// A raw deflate compressor (no zlib header: a zip member's data is the bare stream), made once
// and reset for every chunk.
struct ChunkedDeflate::Compressor {
  Compressor() {
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw Failure(ErrorNumberForErrno(ENOMEM));
  }
  ~Compressor() { deflateEnd(&stream); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
  z_stream stream{};
};

unsigned DeflateThreads() {
  const unsigned processors = ProcessorsToRunOn();
  if (processors <= 3) return 1;
  return processors - 2 < kMostDeflateThreads ? processors - 2 : kMostDeflateThreads;
}

ChunkedDeflate::ChunkedDeflate(unsigned threads) : slots_(threads + 2) {
  for (unsigned i = 0; i <= threads; ++i) compressors_.push_back(std::make_unique<Compressor>());
  const SignalsHeld held;  // a thread keeps the signal mask it starts with
  for (unsigned i = 1; i <= threads; ++i) {
    try {
      threads_.emplace_back([this, i] { Run(*compressors_[i]); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the chunks wait for those there are, or for this one
    }
  }
}

ChunkedDeflate::~ChunkedDeflate() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ChunkedDeflate::Hand(bool last) {
  if (!HasRoom()) throw std::logic_error("a chunk handed over with every slot in use");
  Slot& slot = SlotOf(handed_);
  slot.input.swap(filling_);
  filling_.clear();
  // Room for what deflate makes of text, made here so that the threads allocate nothing (they
  // grow it only for bytes that deflate cannot shrink so much).
  slot.output.reserve(slot.input.size() / 4 + 4096);
  slot.last = last;
  slot.done = false;
  slot.failure = nullptr;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++handed_;
  }
  wake_.notify_one();
}

bool ChunkedDeflate::Take(std::string& out, bool wait) {
  if (taken_ == handed_) return false;
  Slot& slot = SlotOf(taken_);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!slot.done) {
      if (!wait) return false;
      if (begun_ < handed_) {
        // Rather than wait, deflate the next chunk that no thread has begun (the oldest itself
        // when there is no thread).
        Slot& next = SlotOf(begun_++);
        lock.unlock();
        Deflate(*compressors_[0], next);
        lock.lock();
        next.done = true;
      } else {
        done_.wait(lock);
      }
    }
  }
  ++taken_;
  if (slot.failure) std::rethrow_exception(slot.failure);
  crc_ = static_cast<std::uint32_t>(
      crc32_combine(crc_, slot.crc, static_cast<z_off_t>(slot.input.size())));
  size_ += slot.input.size();
  out.swap(slot.output);
  return true;
}

void ChunkedDeflate::Run(Compressor& compressor) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || begun_ < handed_; });
    if (stop_) return;
    Slot& slot = SlotOf(begun_++);
    lock.unlock();
    Deflate(compressor, slot);
    lock.lock();
    slot.done = true;
    done_.notify_all();
  }
}

void ChunkedDeflate::Deflate(Compressor& compressor, Slot& slot) noexcept {
  try {
    z_stream& z = compressor.stream;
    const auto* in = reinterpret_cast<const Bytef*>(slot.input.data());
    slot.crc = static_cast<std::uint32_t>(crc32_z(0, in, slot.input.size()));
    if (deflateReset(&z) != Z_OK) throw Failure(ErrorNumberForErrno(EIO));
    // The room Hand made, more as it is needed.
    slot.output.resize(slot.output.capacity());
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(slot.input.size());
    std::size_t made = 0;
    for (;;) {
      if (made == slot.output.size()) slot.output.resize(2 * made + 4096);
      z.next_out = reinterpret_cast<Bytef*>(slot.output.data() + made);
      z.avail_out = static_cast<uInt>(slot.output.size() - made);
      const int result = deflate(&z, slot.last ? Z_FINISH : Z_SYNC_FLUSH);
      made = slot.output.size() - z.avail_out;
      if (result == Z_STREAM_ERROR) throw Failure(ErrorNumberForErrno(EIO));
      if (slot.last ? result == Z_STREAM_END : z.avail_out > 0) break;
    }
    slot.output.resize(made);
  } catch (...) {
    slot.failure = std::current_exception();
  }
}

}  // namespace vx
