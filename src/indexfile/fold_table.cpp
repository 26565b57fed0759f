// The collation table of the sort keys.
#include "indexfile/sort_key.h"

namespace vx {

FoldTable BuildFoldTable() {
  FoldTable t{};  // every byte not listed below is dropped (0)
  t[','] = 12;
  t['.'] = 14;
  for (int c = '0'; c <= '8'; ++c) t[c] = static_cast<unsigned char>(20 + (c - '0'));
  t['9'] = 30;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c);
  t['\\'] = 8;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c);

  t[128] = 'C';
  for (int c : {129, 150, 151, 163}) t[c] = 'u';
  for (int c : {130, 136, 137, 138}) t[c] = 'e';
  for (int c : {131, 132, 133, 134, 160}) t[c] = 'a';
  t[135] = 'c';
  for (int c : {139, 140, 141, 161}) t[c] = 'i';
  t[142] = 'A';
  t[143] = 'A';
  t[144] = 'E';
  for (int c : {147, 148, 149, 162}) t[c] = 'o';
  t[152] = 'y';
  t[153] = 'O';
  t[154] = 'U';
  t[164] = 'n';
  t[165] = 'N';

  // Greek letters in alphabetical order, after the digits and before the Latin letters.
  const int greek[] = {224, 225, 226, 235, 238, 233, 230, 227, 228, 229, 231, 232, 237, 234};
  unsigned char value = 41;
  for (const int c : greek) t[c] = value++;
  return t;
}

void SetFoldTableBlank(FoldTable& table, const SortParameters& parameters) {
  table[' '] = parameters.LetterByLetter == 1 ? 0 : 10;
}

}  // namespace vx
