#!/usr/bin/env bash
# Checks typeset manuals: each is a PDF that poppler can read, whose first page carries the
# title, with one picture for every ".SHOT" line of its source (so a screenshot that went
# missing fails here), and at least one page per three pictures.
#   check_manual.sh PDF SOURCE.ms TITLE [PDF SOURCE.ms TITLE ...]
set -uo pipefail
failed=0
bad() { echo "check_manual: $1: $2"; failed=1; }
while [ $# -ge 3 ]; do
  pdf=$1 source=$2 title=$3
  shift 3
  if [ ! -f "$pdf" ]; then bad "$pdf" "missing"; continue; fi
  if [ "$(head -c 5 "$pdf")" != "%PDF-" ]; then bad "$pdf" "not a PDF"; continue; fi
  if ! info=$(pdfinfo "$pdf" 2>&1); then bad "$pdf" "unreadable: $info"; continue; fi
  pages=$(sed -nE 's/^Pages: +([0-9]+)/\1/p' <<<"$info")
  expected=$(grep -cE '^\.SHOT ' "$source")
  pictures=$(pdfimages -list "$pdf" | tail -n +3 | awk '$3 == "image"' | wc -l)
  if ! pdftotext -l 1 "$pdf" - | grep -qF "$title"; then bad "$pdf" "no \"$title\" on page 1"; fi
  if [ "$pictures" -ne "$expected" ]; then
    bad "$pdf" "$pictures pictures, $(basename "$source") shows $expected"
  fi
  if [ "$expected" -eq 0 ] || [ "$pages" -lt $(( (expected + 2) / 3 )) ]; then
    bad "$pdf" "$pages pages for $expected pictures"
  fi
  [ $failed -ne 0 ] || echo "check_manual: $pdf: $pages pages, $pictures pictures"
done
exit $failed
