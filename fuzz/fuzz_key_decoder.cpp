// Fuzzes the key decoder: the bytes are a stream of input events (byte 0xFF a pause, 0xFE and a
// byte a key code, 0xFD and two bytes a wide character, any other byte that character). The
// stream is decoded key after key, as the terminal backend does; every call must take input, and
// every key must be a key text of the program.
#include <cstdint>
#include <deque>
#include <string>

#include "fuzz_support.h"
#include "screen/keys.h"
#include "terminal/key_decoder.h"

namespace {

constexpr int kFirstCode = 256;

// Key codes among the small numbers the stream can give, some of them bound to nothing.
vx::KeyCodeTable Codes() {
  vx::KeyCodeTable t;
  t.f0 = kFirstCode;  // F1 to F10 are 257 to 266
  t.home = kFirstCode + 20;
  t.up = kFirstCode + 21;
  t.page_up = kFirstCode + 22;
  t.left = kFirstCode + 23;
  t.right = kFirstCode + 24;
  t.end = kFirstCode + 25;
  t.down = kFirstCode + 26;
  t.page_down = kFirstCode + 27;
  t.ins = kFirstCode + 28;
  t.del = kFirstCode + 29;
  t.backspace = kFirstCode + 30;
  t.enter = kFirstCode + 31;
  t.keypad_a1 = kFirstCode + 32;
  t.keypad_a3 = kFirstCode + 33;
  t.keypad_c1 = kFirstCode + 34;
  t.keypad_c3 = kFirstCode + 35;
  t.ctrl_left = kFirstCode + 36;
  t.ctrl_right = kFirstCode + 37;
  return t;
}

class Stream : public vx::InputSource {
 public:
  Stream(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0xFF) {
        events_.push_back(vx::InputEvent::Nothing());
      } else if (data[i] == 0xFE && i + 1 < size) {
        events_.push_back(vx::InputEvent::KeyCode(kFirstCode + data[++i]));
      } else if (data[i] == 0xFD && i + 2 < size) {
        events_.push_back(vx::InputEvent::Char(data[i + 1] << 8 | data[i + 2]));
        i += 2;
      } else {
        events_.push_back(vx::InputEvent::Char(data[i]));
      }
    }
  }
  vx::InputEvent ReadSoon() override {
    if (events_.empty()) return vx::InputEvent::Nothing();
    const vx::InputEvent e = events_.front();
    events_.pop_front();
    return e;
  }
  void GiveBack(const vx::InputEvent& event) override {
    // Only an event just read can go back, and nothing read in a pause.
    FUZZ_CHECK(event.kind != vx::InputEvent::Kind::kNothing);
    events_.push_front(event);
    ++given_back_;
  }
  std::size_t Left() const { return events_.size(); }
  int given_back_ = 0;

 private:
  std::deque<vx::InputEvent> events_;
};

bool KnownScan(unsigned char scan) {
  if (scan >= 0x3B && scan <= 0x44) return true;  // F1 to F10
  for (const std::string* key :
       {&vx::keys::kHome, &vx::keys::kUp, &vx::keys::kPgUp, &vx::keys::kLeft, &vx::keys::kRight,
        &vx::keys::kEnd, &vx::keys::kDown, &vx::keys::kPgDn, &vx::keys::kIns, &vx::keys::kDel,
        &vx::keys::kCtrlLeft, &vx::keys::kCtrlRight})
    if (static_cast<unsigned char>((*key)[1]) == scan) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::KeyCodeTable codes = Codes();
  Stream stream(data, size);
  while (stream.Left() > 0) {
    const std::size_t before = stream.Left();
    const vx::InputEvent first = stream.ReadSoon();
    stream.given_back_ = 0;
    const std::string key = vx::DecodeKey(codes, first, stream);
    // Every call takes the first event at least (what it gives back it has read first), and
    // gives back no more than one.
    FUZZ_CHECK(stream.Left() < before);
    FUZZ_CHECK(stream.given_back_ <= 1);
    if (key.empty()) continue;
    if (key.size() == 1) {
      FUZZ_CHECK(static_cast<unsigned char>(key[0]) < 128);
    } else {
      FUZZ_CHECK(vx::keys::IsExtended(key));
      FUZZ_CHECK(KnownScan(static_cast<unsigned char>(key[1])));
    }
  }
  return 0;
}
