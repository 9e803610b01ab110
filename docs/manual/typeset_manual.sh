#!/usr/bin/env bash
# Typesets one language's user manual from its groff -ms source and the Windows tests'
# screenshots of the same build.
#   typeset_manual.sh SOURCE.ms LANGUAGE SCREENSHOTS PROGRAM OUT.pdf WORK VERSION
#     LANGUAGE     en or de (German hyphenation and quotes for de)
#     SCREENSHOTS  build/win32/screenshots: NAME.png (or NAME.bmp) for every ".SHOT NAME" line
#     PROGRAM      Option.exe of the build: a screenshot older than it shows an older program
#     WORK         folder for the screenshots as PDF pictures (groff's pdf driver takes no PNG)
#     VERSION      the suite's version (the string "version" in the source: the installer's name)
# Fails, naming them, when a screenshot is missing or older than PROGRAM: a manual with a
# hole or an old window in it must not be shipped.
set -euo pipefail
source=$(realpath "$1") language=$2 shots=$(realpath -m "$3") program=$4 out=$(realpath -m "$5")
work=$(realpath -m "$6") version=$7
here=$(cd "$(dirname "$0")" && pwd)

mapfile -t names < <(sed -nE 's/^\.SHOT +([a-z0-9_]+).*/\1/p' "$source")
if [ ${#names[@]} -eq 0 ]; then echo "typeset_manual: $source shows no screenshot" >&2; exit 1; fi

mkdir -p "$work/pictures"
missing=() stale=()
for name in "${names[@]}"; do
  picture=$shots/$name.png
  [ -f "$picture" ] || picture=$shots/$name.bmp
  if [ ! -f "$picture" ]; then missing+=("$name"); continue; fi
  if [ "$program" -nt "$picture" ]; then stale+=("$name"); continue; fi
  pdf=$work/pictures/$name.pdf
  if [ ! -f "$pdf" ] || [ "$picture" -nt "$pdf" ]; then
    # Lossless: the PNG's own compressed pixels go into the PDF as they are; a BMP is
    # recompressed losslessly. At 144 dots per inch a dialog is about as large on paper as
    # in the main window, which is narrowed to the line (the screen's 96 would make dialogs
    # look half again as large as the main window around them).
    img2pdf --imgsize 144dpi -o "$pdf.partial" "$picture"
    mv "$pdf.partial" "$pdf"
  fi
done
if [ ${#missing[@]} -gt 0 ] || [ ${#stale[@]} -gt 0 ]; then
  [ ${#missing[@]} -eq 0 ] || echo "typeset_manual: no screenshot in $shots for: ${missing[*]}" >&2
  [ ${#stale[@]} -eq 0 ] || echo "typeset_manual: older than $program: ${stale[*]}" >&2
  echo "typeset_manual: run the Windows tests that take them first (scripts/test)" >&2
  exit 1
fi

languageMacros=()
if [ "$language" = de ]; then languageMacros=(-mde); fi
mkdir -p "$(dirname "$out")"
# -U: the picture macro asks pdfinfo for each picture's size; -k: the sources are UTF-8.
# Pictures are named relative to the work folder, so no path with spaces reaches a shell.
(cd "$work" && groff -k -U -ms "${languageMacros[@]}" -M "$here" -mtavrin -Tpdf -dversion="$version" \
  -dpaper=a4 -P-pa4 -wall "$source" >"$out.partial" 2>"$work/groff.log") || {
  cat "$work/groff.log" >&2; rm -f "$out.partial"; exit 1; }
if grep -q . "$work/groff.log"; then cat "$work/groff.log" >&2; rm -f "$out.partial"; exit 1; fi
mv "$out.partial" "$out"
echo "typeset_manual: $out (${#names[@]} pictures)"
