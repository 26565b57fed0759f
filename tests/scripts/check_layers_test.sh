#!/usr/bin/env bash
# The layer check on a small tree of its own: an include down the layers passes; an include up a
# layer, a data test that reaches a screen header through a test header, an include outside
# src/ and a cycle of libraries each fail, naming the file.
check=${1:?usage: check_layers_test.sh PATH-TO-check_layers.sh}
source "$(dirname "$0")/lib.sh"
run=(bash "$check" "$work/layers.txt" "$work")

printf '%s\n' "base lib_base data" "data lib_data data lib_base" "screen lib_screen screen lib_base" \
  "ui lib_ui program lib_screen lib_data" >"$work/layers.txt"
mk src/base/a.h '// base'
mk src/data/d.h '#include "base/a.h"'
mk src/screen/s.h '#include "base/a.h"'
mk src/ui/u.cpp '#include "screen/s.h"' '#include "data/d.h"' '#include <vector>'
mk tests/support/plain.h '#include "base/a.h"'
mk tests/support/screenish.h '#include "screen/s.h"'
mk tests/data/d_test.cpp '#include "data/d.h"' '#include "support/plain.h"'
mk tests/ui/u_test.cpp '#include "support/screenish.h"' '#include "data/d.h"'
expect "includes down the layers pass" 0 "every include stays within"

mk src/data/bad.cpp '#include "screen/s.h"'
expect "a data file including a screen header fails" 1 \
  'src/data/bad.cpp includes "screen/s.h": data does not build on screen'
rm "$work/src/data/bad.cpp"

mk tests/data/e_test.cpp '#include "support/screenish.h"'
expect "a data test reaching the screen through a test header fails" 1 \
  'tests/support/screenish.h includes "screen/s.h": tests/data does not build on screen'
rm "$work/tests/data/e_test.cpp"

mk src/ui/v.cpp '#include "elsewhere.h"'
expect "an include that is not under src/ fails" 1 'src/ui/v.cpp includes "elsewhere.h"'
rm "$work/src/ui/v.cpp"

mk src/stray/x.cpp '// no library'
expect "a folder that is no library fails" 1 'src/stray/x.cpp is in src/stray'
rm -r "$work/src/stray"

printf '%s\n' "base lib_base data lib_data" "data lib_data data lib_base" >"$work/layers.txt"
rm -r "$work/src/screen" "$work/src/ui" "$work/tests/ui" "$work/tests/support/screenish.h"
expect "a cycle of libraries fails" 1 "form a cycle"

finish
