#!/usr/bin/env bash
# Pictures of crosswords from brisvane-cli show: the files are what their names
# say (checked by file(1) and poppler), the letters are drawn — Ñ included —
# and the blank variant leaves them out; failures write nothing and say why.
# Usage: cli_pictures.sh BRISVANE_CLI DATA_DIR
set -uo pipefail
cli=$1 data=$2
for tool in file pdftotext pdftoppm; do
  command -v $tool >/dev/null || { echo "SKIP: $tool missing (scripts/install-deps.sh installs it)"; exit 77; }
done
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
export HOME=$t XDG_RUNTIME_DIR=$t
fails=0
check() { if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; fails=$((fails + 1)); fi; }

# A basic crossword 5 wide and 3 high, Windows-1252 like every saved one (\xD1 is Ñ).
printf '5\t3\r\nA#SOL\r\n\xd1AR#O\r\nORO#S\r\n' >"$t/x5_000.003"

if ! "$cli" show "$t/x5_000.003" --svg "$t/a.svg" --png "$t/a.png" --pdf "$t/a.pdf" >"$t/out" 2>"$t/err"; then
  if grep -q 'draws no pictures' "$t/err"; then echo "SKIP: $(cat "$t/err")"; exit 77; fi
  cat "$t/err"; echo "FAIL show --svg --png --pdf"; exit 1
fi
check "reports each file it wrote" '[ "$(grep -c "^wrote " "$t/out")" -eq 3 ]'
check "SVG is SVG"   'file -b "$t/a.svg" | grep -q "SVG"'
check "PNG is PNG"   'file -b "$t/a.png" | grep -q "^PNG image data"'
check "PDF is PDF"   'file -b "$t/a.pdf" | grep -q "^PDF document"'
# The PNG keeps the grid's proportions (5 : 3, give or take its frame).
read -r w h < <(file -b "$t/a.png" | sed -E 's/.*, ([0-9]+) x ([0-9]+),.*/\1 \2/')
check "PNG is wider than high as 5:3" '[ $((w * 3 * 100 / (h * 5))) -ge 95 ] && [ $((w * 3 * 100 / (h * 5))) -le 105 ]'
check "PDF renders" 'pdftoppm -r 20 -png "$t/a.pdf" "$t/page" && [ -s "$t/page-1.png" ]'
pdftotext "$t/a.pdf" "$t/a.txt"
check "PDF holds the letters, Ñ included" 'grep -q "Ñ" "$t/a.txt" && grep -q "S" "$t/a.txt" && grep -q "L" "$t/a.txt"'
check "SVG holds the letter Ñ" 'grep -q "Ñ" "$t/a.svg"'

"$cli" show "$t/x5_000.003" --blank --svg "$t/b.svg" --pdf "$t/b.pdf" >/dev/null 2>&1
pdftotext "$t/b.pdf" "$t/b.txt"
check "blank PDF has no letters" '! grep -q "[A-ZÑ]" "$t/b.txt"'
check "blank SVG has no letters" '! grep -q "Ñ" "$t/b.svg"'

check "a model (.ktd) draws" '"$cli" show "$data/model1.ktd" --png "$t/m.png" >/dev/null 2>&1 && file -b "$t/m.png" | grep -q "^PNG"'

# Failures: an unwritable place and a file that is no crossword; nothing is left behind.
check "unwritable output fails" '! "$cli" show "$t/x5_000.003" --png "$t/no/such/dir/x.png" >/dev/null 2>"$t/err1" && grep -q "cannot write" "$t/err1"'
printf 'hello\n' >"$t/notes.txt"
check "a non-crossword fails" '! "$cli" show "$t/notes.txt" --svg "$t/n.svg" >/dev/null 2>&1 && [ ! -e "$t/n.svg" ]'
printf '5\t3\r\nA#SOL\r\n' >"$t/x5_001.003"
check "a cut-off crossword fails" '! "$cli" show "$t/x5_001.003" --png "$t/c.png" >/dev/null 2>&1 && [ ! -e "$t/c.png" ]'

# The drawing happens in a program of its own: brisvane-cli maps no Qt library,
# and a drawing program that cannot be run is reported, with nothing written.
check "brisvane-cli links no Qt library" '! ldd "$cli" | grep -q "libQt"'
check "a missing drawing program is reported" '! BRISVANE_PICTURE_HELPER="$t/none" "$cli" show "$t/x5_000.003" --svg "$t/h.svg" >/dev/null 2>"$t/err2" && grep -q "cannot run" "$t/err2" && [ ! -e "$t/h.svg" ]'

[ "$fails" -eq 0 ] || { echo "$fails check(s) failed"; exit 1; }
echo "all picture checks passed"
