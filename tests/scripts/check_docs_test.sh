#!/usr/bin/env bash
# The documentation check on a small tree of its own: links to files, pictures and headings
# (punctuation and code in a heading, a link back up from doc/) pass, and links in code are not
# read; a link to a missing file, a link to a heading that is not there and a manual page that
# groff warns about each fail, naming the file and the link.
check=${1:?usage: check_docs_test.sh PATH-TO-check_docs.sh}
source "$(dirname "$0")/lib.sh"
run=(bash "$check" "$work")

mk README.md '# Front' '' '![A picture](doc/shot.png) and [the guide](doc/guide.md#what-an-entry-says-the-choices),' \
  '[splitting](doc/guide.md#splitting-option-10-vellumax-split) and [here](#front).' \
  'In code, `[not read](nowhere.md)`:' '' '    [not read either](nowhere.md)'
mk doc/shot.png 'not a real picture'
mk doc/guide.md '# Guide' '' '## What an entry says: the choices' '' \
  '## Splitting (option 10, `vellumax split`)' '' 'Back to [the front](../README.md#front).'
mk CONTRIBUTING.md '# Contributing' '' 'See [the guide](doc/guide.md).'
mk doc/tool.1 '.TH TOOL 1' '.SH NAME' 'tool \- does one thing'
expect "links to files, pictures and headings pass" 0 "the links and the manual pages are sound"

mk CONTRIBUTING.md '# Contributing' '' 'See [the guide](doc/guides.md).'
expect "a link to a missing file fails" 1 "CONTRIBUTING.md: the link doc/guides.md names no file"
mk CONTRIBUTING.md '# Contributing' '' 'See [the guide](doc/guide.md).'

mk doc/guide.md '# Guide' '' '## The choices' '' '## Splitting (option 10, `vellumax split`)' '' \
  'Back to [the front](../README.md#front).'
expect "a link to a heading that is not there fails" 1 \
  "README.md: the link doc/guide.md#what-an-entry-says-the-choices names no heading"
mk doc/guide.md '# Guide' '' '## What an entry says: the choices' '' \
  '## Splitting (option 10, `vellumax split`)' '' 'Back to [the front](../README.md#fronts).'
expect "a link up from doc/ to a heading that is not there fails" 1 \
  "doc/guide.md: the link ../README.md#fronts names no heading"
mk doc/guide.md '# Guide' '' '## What an entry says: the choices' '' \
  '## Splitting (option 10, `vellumax split`)' '' 'Back to [the front](../README.md#front).'

mk doc/tool.1 '.TH TOOL 1' '.SH NAME' '.NOSUCHMACRO'
expect "a manual page groff warns about fails" 1 "doc/tool.1: groff warns:"

finish
