// The key decoder on tables of input events: what the terminal sends, and the keys it becomes.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "screen/keys.h"

namespace vx {
namespace {

// Key code numbers of a made-up terminal library: the decoder must take whatever it is given.
KeyCodeTable Codes() {
  // The numbers only have to be distinct. F keys are counted from f0, so with 600 the codes 601 to
  // 610 are F1 to F10, while 600 and 611 are no keys.
  KeyCodeTable t;
  t.f0 = 600;
  t.home = 501;
  t.up = 502;
  t.page_up = 503;
  t.left = 504;
  t.right = 505;
  t.end = 506;
  t.down = 507;
  t.page_down = 508;
  t.ins = 509;
  t.del = 510;
  t.backspace = 511;
  t.enter = 512;
  t.keypad_a1 = 521;
  t.keypad_a3 = 522;
  t.keypad_c1 = 523;
  t.keypad_c3 = 524;
  t.ctrl_left = 701;
  t.ctrl_right = 702;
  return t;
}

// Plays a list of events; nothing is in it where the terminal paused.
class ScriptedInput : public InputSource {
 public:
  // The events are copied into a deque because they are taken from the front and may also be put
  // back there.
  explicit ScriptedInput(std::vector<InputEvent> events) : events_(events.begin(), events.end()) {}
  // No time passes in a script: a queued pause, or the end of the list, is how the decoder learns
  // that nothing followed soon enough.
  InputEvent ReadSoon() override { return Take(); }
  // An event given back goes ahead of everything still queued, so it is the next one taken and the
  // order of the keys is kept.
  void GiveBack(const InputEvent& event) override { events_.push_front(event); }
  InputEvent Take() {
    // Reading past the end is allowed and looks like a pause, so a case may end in a bare Esc
    // without a kPause after it.
    if (events_.empty()) return InputEvent::Nothing();
    // Copied before the pop, which destroys the element that front() refers to.
    const InputEvent e = events_.front();
    events_.pop_front();
    return e;
  }
  // A queued pause counts as an event, so Decode still has to take it before its loop can end.
  bool Empty() const { return events_.empty(); }

 private:
  std::deque<InputEvent> events_;
};

InputEvent C(int ch) {
  return InputEvent::Char(ch);
}
InputEvent K(int code) {
  return InputEvent::KeyCode(code);
}
const InputEvent kPause = InputEvent::Nothing();

// The keys the events make, read the way the backend reads them: a pause between keys is no key.
std::vector<std::string> Decode(const std::vector<InputEvent>& events) {
  ScriptedInput input(events);
  std::vector<std::string> keys;
  while (!input.Empty()) {
    const InputEvent first = input.Take();
    // Only a pause that no DecodeKey call has consumed gets here. One that cuts a sequence short
    // may already have been read through ReadSoon.
    if (first.kind == InputEvent::Kind::kNothing) continue;
    std::string key = DecodeKey(Codes(), first, input);
    // An empty string is the decoder's answer for "no key". The NUL character is a string of
    // length one, so it passes this test and is kept.
    if (!key.empty()) keys.push_back(key);
  }
  return keys;
}

struct Case {
  const char* what;
  std::vector<InputEvent> events;
  std::vector<std::string> keys;
};

void Check(const std::vector<Case>& cases) {
  // EXPECT lets the remaining cases run after a failure, and the text in `what` tells which one
  // failed.
  for (const Case& c : cases) EXPECT_EQ(Decode(c.events), c.keys) << c.what;
}

TEST(KeyDecoder, EscAndWhatComesWithIt) {
  // Esc joins a digit only in some cases: 0 gives F10 and 8 gives F8, but 1 stays a key of its
  // own. Whatever does not join must come out as the next key, unless it is a character that is
  // dropped anyway.
  Check({
      {"a lone Esc", {C(27)}, {keys::kEsc}},
      {"Esc, a pause, then 0 is Esc and 0", {C(27), kPause, C('0')}, {keys::kEsc, "0"}},
      {"Esc 0 together is F10 (Alt+0)", {C(27), C('0'), C('a')}, {keys::kF10, "a"}},
      {"Esc 8 together is F8 (Alt+8)", {C(27), C('8')}, {keys::kF8}},
      {"Esc 1 together is Esc, then 1", {C(27), C('1')}, {keys::kEsc, "1"}},
      {"Esc a together is Esc, then a", {C(27), C('a')}, {keys::kEsc, "a"}},
      {"Esc with a key code: the key is not lost",
       {C(27), K(509), C('X')},
       {keys::kEsc, keys::kIns, "X"}},
      {"Esc with an arrow", {C(27), K(502)}, {keys::kEsc, keys::kUp}},
      {"two Esc together are two Esc", {C(27), C(27)}, {keys::kEsc, keys::kEsc}},
      {"Esc Esc 0 is Esc, then F10", {C(27), C(27), C('0')}, {keys::kEsc, keys::kF10}},
      {"Esc with a character above 127: the character is dropped",
       {C(27), C(0xE9), C('b')},
       {keys::kEsc, "b"}},
  });
}

TEST(KeyDecoder, UnknownControlSequencesAreDroppedWhole) {
  const auto csi = [](const char* rest) {
    std::vector<InputEvent> e = {C(27), C('[')};
    // The cast keeps a byte above 127 from becoming a negative character number where char is
    // signed.
    for (const char* p = rest; *p != '\0'; ++p) e.push_back(C(static_cast<unsigned char>(*p)));
    return e;
  };
  // Both lists are taken by value, so the caller's stay unchanged and calls can be nested, as in
  // the case of two sequences in a row.
  const auto then = [](std::vector<InputEvent> e, std::vector<InputEvent> more) {
    e.insert(e.end(), more.begin(), more.end());
    return e;
  };
  // The expected lists hold only what follows the sequence, so a byte left behind shows up as an
  // extra key: if "1;5A" were dropped without its final byte, the first case would give "A", "x".
  Check({
      {"Ctrl+Up, then a key", then(csi("1;5A"), {C('x')}), {"x"}},
      {"Alt+Home, then Enter", then(csi("1;3H"), {C(13)}), {keys::kEnter}},
      {"the final byte may be any of 0x40-0x7E", then(csi("200~"), {C('y')}), {"y"}},
      {"intermediate bytes", then(csi("1 q"), {C('z')}), {"z"}},
      {"Esc [ alone takes nothing else", then(csi(""), {kPause, C('a')}), {"a"}},
      {"a pause cuts the sequence, the rest is typed",
       then(csi("1;"), {kPause, C('5'), C('A')}),
       {"5", "A"}},
      {"a key code ends it and is the next key", then(csi("1;5"), {K(504)}), {keys::kLeft}},
      {"a control character ends it and is the next key",
       then(csi("1"), {C(27), C('0')}),
       {keys::kF10}},
      {"Del (127) ends it and is Backspace", then(csi("1"), {C(127)}), {keys::kBackspace}},
      {"a character above 127 ends it and is dropped", then(csi("2"), {C(0x263A), C('q')}), {"q"}},
      {"two sequences in a row", then(csi("1;5A"), then(csi("1;5B"), {C('k')})), {"k"}},
  });
}

TEST(KeyDecoder, OrdinaryCharacters) {
  Check({
      {"Backspace as 127, as 8 and as a key code",
       {C(127), C(8), K(511)},
       {keys::kBackspace, keys::kBackspace, keys::kBackspace}},
      {"CR, LF and the Enter key code",
       {C('\r'), C('\n'), K(512)},
       {keys::kEnter, keys::kEnter, keys::kEnter}},
      {"letters, digits, blank and punctuation",
       {C('a'), C('Z'), C('5'), C(' '), C('\\')},
       {"a", "Z", "5", " ", "\\"}},
      {"other control characters stay one byte",
       {C(9), C(3), C(0)},
       {"\t", "\x03", std::string(1, '\0')}},
      {"characters above 127 are dropped, the next is read",
       {C(128), C(0xE9), C(0x263A), C('m')},
       {"m"}},
  });
}

TEST(KeyDecoder, KeyCodes) {
  using keys::Extended;
  // The F keys step by one from 0x3B for F1 to 0x43 for F9, with the named constant standing in
  // F8's place.
  Check({
      {"F1 to F10",
       {K(601), K(602), K(603), K(604), K(605), K(606), K(607), K(608), K(609), K(610)},
       {Extended(0x3B), Extended(0x3C), Extended(0x3D), Extended(0x3E), Extended(0x3F),
        Extended(0x40), Extended(0x41), keys::kF8, Extended(0x43), keys::kF10}},
      {"F0 and F11 are no keys", {K(600), K(611), C('a')}, {"a"}},
      {"Home, End, PgUp, PgDn",
       {K(501), K(506), K(503), K(508)},
       {keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn}},
      {"the keypad's corners",
       {K(521), K(523), K(522), K(524)},
       {keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn}},
      {"the arrows",
       {K(502), K(507), K(504), K(505)},
       {keys::kUp, keys::kDown, keys::kLeft, keys::kRight}},
      {"Ins and Del", {K(509), K(510)}, {keys::kIns, keys::kDel}},
      {"Ctrl+Left and Ctrl+Right as bound", {K(701), K(702)}, {keys::kCtrlLeft, keys::kCtrlRight}},
      {"an unknown key code is dropped, the next is read", {K(999), K(0), C('n')}, {"n"}},
  });
}

TEST(KeyDecoder, KeysTheTableLeavesOutAreDropped) {
  KeyCodeTable t = Codes();
  // The other entries stay as they were, so 701 becomes an unknown code while 702 is still
  // Ctrl+Right.
  t.ctrl_left = -1;
  ScriptedInput input({});
  // A code no table entry holds is no key, even when it is the value an absent entry keeps.
  EXPECT_EQ(DecodeKey(t, K(701), input), "");
  // A plain comparison with the table would match -1 to ctrl_left here and wrongly return
  // Ctrl+Left.
  EXPECT_EQ(DecodeKey(t, K(-1), input), "");
  EXPECT_EQ(DecodeKey(t, K(702), input), keys::kCtrlRight);
}

}  // namespace
}  // namespace vx
