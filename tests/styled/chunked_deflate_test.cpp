// A deflate stream made of chunks deflated apart: whatever the threads and the chunks, the joined
// output inflates to the bytes handed over, ends where its last chunk ends, and its CRC-32 and
// size are those of the whole; chunks left under way do not keep it from ending.
#include "styled/chunked_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// Numbered lines of XML-like text (deflate finds repeats in them), `size` bytes or a little more.
std::string Text(std::size_t size, int seed) {
  std::string s;
  for (int i = 0; s.size() < size; ++i)
    s += "<w:p><w:r><w:t>entry " + std::to_string(seed * 7919 + i) + ", 12-14</w:t></w:r></w:p>\n";
  return s;
}

// Bytes that deflate cannot shrink: its output is larger than its input.
std::string Noise(std::size_t size) {
  std::string s(size, '\0');
  unsigned seed = 7;
  for (char& c : s) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 24);
  }
  return s;
}

// The raw deflate stream inflated; `ended` tells whether its final block came at its very end.
std::string Inflate(const std::string& stream, bool& ended) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  std::string out;
  char buffer[1 << 16];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    result = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
    if (result == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  ended = result == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return out;
}

// Hands the chunks over as the zip member does: the ready output taken first, a chunk handed
// while there is room, else the oldest waited for.
std::string Deflated(ChunkedDeflate& deflated, const std::vector<std::string>& chunks) {
  std::string stream, piece;
  std::size_t next = 0;
  for (;;) {
    if (deflated.Take(piece, false)) {
      stream += piece;
    } else if (next < chunks.size() && deflated.HasRoom()) {
      deflated.Filling() += chunks[next];
      ++next;
      deflated.Hand(next == chunks.size());
    } else if (deflated.Take(piece, true)) {
      stream += piece;
    } else {
      return stream;
    }
  }
}

TEST(ChunkedDeflate, TheJoinedChunksInflateToTheBytesHandedOver) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
  };
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i) many.push_back(Text(1000 + 4099 * (i % 9), i));
  std::vector<std::string> then_empty = {Text(70000, 1), Text(70000, 2), ""};
  const Case cases[] = {
      {"nothing at all", {""}},
      {"one chunk", {Text(300000, 3)}},
      {"many chunks of many sizes", many},
      {"an empty last chunk", then_empty},
      {"bytes deflate makes larger", {Noise(200000), Noise(5), Noise(100000)}},
  };
  for (const unsigned threads : {0u, 1u, 3u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
      std::string whole;
      for (const std::string& chunk : c.chunks) whole += chunk;
      ChunkedDeflate deflated(threads);
      const std::string stream = Deflated(deflated, c.chunks);
      bool ended = false;
      const std::string back = Inflate(stream, ended);
      EXPECT_TRUE(ended);
      EXPECT_EQ(back.size(), whole.size());
      EXPECT_TRUE(back == whole);
      EXPECT_EQ(deflated.Size(), whole.size());
      EXPECT_EQ(deflated.Crc(),
                crc32_z(0, reinterpret_cast<const Bytef*>(whole.data()), whole.size()));
      std::string none;
      EXPECT_FALSE(deflated.Take(none, true));
    }
  }
}

TEST(ChunkedDeflate, EndsWithChunksStillUnderWay) {
  for (const unsigned threads : {0u, 2u}) {
    ChunkedDeflate deflated(threads);
    while (deflated.HasRoom()) {
      deflated.Filling() = Text(200000, 4);
      deflated.Hand(false);
    }
    std::string piece;
    EXPECT_TRUE(deflated.Take(piece, true));
    EXPECT_FALSE(piece.empty());
  }  // the destructor returns once the threads have ended
}

}  // namespace
}  // namespace vx
