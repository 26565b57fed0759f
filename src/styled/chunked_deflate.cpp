/*
 * Turns the bytes put in Filling into one raw deflate stream, a chunk at a time. Hand moves the
 * bytes into a slot, a worker runs Deflate on it, and Take gives back the outputs in the order
 * handed, adding up CRC and size as it goes. The strings are swapped rather than copied, so their
 * memory goes round between the caller and the slots.
 */
#include "styled/chunked_deflate.h"

#include <zlib.h>

#include <cerrno>
#include <stdexcept>

#include "files/failure.h"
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
  // This also keeps the unsigned subtraction below from wrapping with one processor. Four
  // processors give 2 threads, eight or more give 6.
  if (processors <= 3) return 1;
  return processors - 2 < kMostDeflateThreads ? processors - 2 : kMostDeflateThreads;
}

std::vector<std::unique_ptr<ChunkedDeflate::Compressor>> ChunkedDeflate::MakeCompressors(
    unsigned threads) {
  std::vector<std::unique_ptr<Compressor>> compressors;
  // One more than the threads, since worker 0 is the program's thread.
  for (unsigned i = 0; i <= threads; ++i) compressors.push_back(std::make_unique<Compressor>());
  return compressors;
}

ChunkedDeflate::ChunkedDeflate(unsigned threads)
    : compressors_(MakeCompressors(threads)),
      chunks_(threads, [this](Chunk& chunk, unsigned worker) { Deflate(chunk, worker); }) {}

ChunkedDeflate::~ChunkedDeflate() = default;

void ChunkedDeflate::Hand(bool last) {
  if (!HasRoom()) throw std::logic_error("a chunk handed over with every slot in use");
  Chunk& chunk = chunks_.Filling();
  chunk.input.swap(filling_);
  filling_.clear();
  // Room for what deflate makes of text, made here so that the threads allocate nothing (they
  // grow it only for bytes that deflate cannot shrink so much).
  chunk.output.reserve(chunk.input.size() / 4 + 4096);
  chunk.last = last;
  chunk.failure = nullptr;
  chunks_.Hand();
}

bool ChunkedDeflate::Take(std::string& out, bool wait) {
  Chunk* const chunk = chunks_.Take(wait);
  if (chunk == nullptr) return false;
  // Thrown before the CRC and size change, so they count only chunks given out.
  if (chunk->failure) std::rethrow_exception(chunk->failure);
  // Combining needs the second chunk's length and the order of the stream, which is why it is done
  // here and not by the workers.
  crc_ = static_cast<std::uint32_t>(
      crc32_combine(crc_, chunk->crc, static_cast<z_off_t>(chunk->input.size())));
  size_ += chunk->input.size();
  out.swap(chunk->output);
  return true;
}

void ChunkedDeflate::Deflate(Chunk& chunk, unsigned worker) noexcept {
  try {
    z_stream& z = compressors_[worker]->stream;
    const auto* in = reinterpret_cast<const Bytef*>(chunk.input.data());
    chunk.crc = static_cast<std::uint32_t>(crc32_z(0, in, chunk.input.size()));
    // The reset forgets the previous chunk's bytes, so that no chunk refers back to another,
    // whichever worker had it.
    if (deflateReset(&z) != Z_OK) throw Failure(ErrorNumberForErrno(EIO));
    // The room Hand made, more as it is needed.
    chunk.output.resize(chunk.output.capacity());
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(chunk.input.size());
    std::size_t made = 0;
    for (;;) {
      if (made == chunk.output.size()) chunk.output.resize(2 * made + 4096);
      z.next_out = reinterpret_cast<Bytef*>(chunk.output.data() + made);
      z.avail_out = static_cast<uInt>(chunk.output.size() - made);
      const int result = deflate(&z, chunk.last ? Z_FINISH : Z_SYNC_FLUSH);
      made = chunk.output.size() - z.avail_out;
      if (result == Z_STREAM_ERROR) throw Failure(ErrorNumberForErrno(EIO));
      // A sync flush is complete only when deflate leaves room over; a full buffer means more may
      // be waiting. The last chunk goes on until the stream's end is reported.
      if (chunk.last ? result == Z_STREAM_END : z.avail_out > 0) break;
    }
    chunk.output.resize(made);
  } catch (...) {
    // Kept for Take to throw on the program's thread, as the work must not throw.
    chunk.failure = std::current_exception();
  }
}

}  // namespace vx
