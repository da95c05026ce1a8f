#!/bin/sh
# Stand-in of the updater tool: appends the arguments it was started with
# (the program first), one a line, and a line holding only "." to the file
# named by TEMBRIX_TEST_UPDATER_RECORD.
record="${TEMBRIX_TEST_UPDATER_RECORD:?}"
block="$0"
for arg in "$@"; do
  block="$block
$arg"
done
printf '%s\n.\n' "$block" >> "$record"
