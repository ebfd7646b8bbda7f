#!/usr/bin/env bash
# brisvane-cli finish and clues: a basic crossword gets its clues, is written as
# a crossword file and printed; every clue is in the PDF's text; answers left
# without a clue are listed and change the exit status; a clue cell whose
# text would be too long writes nothing; the clue memory answers lookups,
# survives an export/import round trip and a damaged database stops nothing.
set -u
CLI=$1
FIXTURES=$2
PICTURES=${3:-pictures}   # "nopictures" in a build without the picture library
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_DATA_HOME=$work/data HOME=$work
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

cp "$FIXTURES/clued.025" x5_000.005
# Every answer of the fixture grid; AMOR's clue has a quote and a non-ASCII letter.
cat > clues.tsv <<'TSV'
# answer<TAB>clue
AMOR	Sentimiento "profundo" del corazón
AROS	Anillos
OSOL	Palabra inventada
RAL	Otra inventada
SA	Sílaba
SAL	Condimento
TSV
if [ "$PICTURES" = nopictures ]; then
  # Without the picture library a picture is refused clearly, and nothing else is asked for.
  "$CLI" finish x5_000.005 --clues clues.tsv --pdf x.pdf --no-memory >/dev/null 2>err.txt
  [ $? -eq 1 ] && grep -q 'draws no pictures' err.txt || bad "--pdf without pictures: $(cat err.txt)"
  rm -f x5_000.005.ktd
  "$CLI" finish x5_000.005 --clues clues.tsv --ipuz x.ipuz >out.txt 2>err.txt
else
  "$CLI" finish x5_000.005 --clues clues.tsv --pdf x.pdf --svg x.svg --ipuz x.ipuz --solution >out.txt 2>err.txt
fi
status=$?
[ $status -eq 0 ] || bad "finish status $status: $(cat err.txt)"
[ -s x5_000.005.ktd ] || bad "no crossword file beside the basic crossword"
grep -q 'no clue' err.txt && bad "answers reported unclued: $(cat err.txt)"
if [ "$PICTURES" != nopictures ]; then
  # The PDF's text, in drawing order, holds every clue (wrapping only splits lines).
  text=$(pdftotext -raw x.pdf - | tr -s ' \n' '  ')
  while IFS=$'\t' read -r word clue; do
    case $word in '#'*) continue;; esac
    want=$(printf '%s' "$clue" | sed 's/"\([^"]*\)"/“\1”/g')
    case $text in *"$want"*) ;; *) bad "PDF lacks the clue of $word: $want";; esac
  done < clues.tsv
  [ "$(pdfinfo x.pdf | sed -n 's/^Pages: *//p')" = 2 ] || bad "PDF with solution page is not 2 pages"
  grep -q '<svg' x.svg || bad "no SVG"
fi
grep -q '"version": "http://ipuz.org/v2"' x.ipuz || bad "ipuz version"

# The memory offers the clue, most recent first.
[ "$("$CLI" clues lookup amor)" = 'Sentimiento “profundo” del corazón' ] || bad "lookup amor"
printf 'AMOR\tNuevo sentido\n' > again.tsv
"$CLI" finish x5_000.005 --clues again.tsv -o again.ktd >/dev/null 2>err.txt
status=$?
[ $status -eq 3 ] || bad "unclued answers give status $status, want 3"
for w in AROS OSOL RAL SA SAL; do grep -q "no clue for $w " err.txt || bad "unclued $w not listed"; done
[ "$("$CLI" clues lookup AMOR | head -1)" = 'Nuevo sentido' ] || bad "most recent clue not first"
[ "$("$CLI" clues lookup AMOR | wc -l)" = 2 ] || bad "lookup AMOR lists $("$CLI" clues lookup AMOR | wc -l) clues"
"$CLI" finish x5_000.005 --clues again.tsv -o third.ktd --no-memory >/dev/null 2>&1
[ "$("$CLI" clues lookup AMOR | wc -l)" = 2 ] || bad "--no-memory remembered"

# Export and import carry the memory to another database.
"$CLI" clues export all.csv >/dev/null || bad "export"
"$CLI" clues --memory other.sqlite import all.csv >/dev/null || bad "import"
[ "$("$CLI" clues --memory other.sqlite lookup amor)" = "$("$CLI" clues lookup amor)" ] || bad "import lost clues"

# A clue cell's text is at most 1999 characters: nothing is written.
printf 'SA\t%s\nSAL\t%s\n' "$(head -c 1000 /dev/zero | tr '\0' a)" "$(head -c 1000 /dev/zero | tr '\0' b)" > long.tsv
"$CLI" finish x5_000.005 --clues long.tsv -o long.ktd --no-memory >/dev/null 2>err.txt
[ $? -eq 1 ] || bad "too long a clue cell is not refused"
grep -q '1999' err.txt || bad "no reason for the refusal: $(cat err.txt)"
[ ! -e long.ktd ] || bad "long.ktd written"

# A damaged memory is reported; the crossword is still finished.
echo garbage > bad.sqlite
"$CLI" finish x5_000.005 --clues clues.tsv -o four.ktd --memory bad.sqlite >/dev/null 2>err.txt
[ $? -eq 0 ] || bad "a damaged memory failed the finish"
grep -q 'damaged' err.txt || bad "damaged memory not reported: $(cat err.txt)"
[ -s four.ktd ] || bad "four.ktd not written"

# A line without a tab is a malformed clue file.
printf 'AMOR sin tab\n' > notab.tsv
"$CLI" finish x5_000.005 --clues notab.tsv -o five.ktd --no-memory >/dev/null 2>err.txt
[ $? -eq 1 ] && grep -q 'notab.tsv:1' err.txt || bad "a line without a tab is not reported"

# Page furniture: kept in the side file, in the ipuz file with the clues as
# typed (a character the crossword file cannot hold is no '?' there).
long300=$(printf 'larga%.0s' $(seq 1 60))
printf 'AMOR\tΩmega del amor\nAROS\tAnillos\nOSOL\t%s\nRAL\tOtra\nSA\tSílaba\nSAL\tCondimento\n' "$long300" > typed.tsv
"$CLI" finish x5_000.005 --clues typed.tsv -o six.ktd --ipuz six.ipuz --no-memory \
    --title 'Autodefinido <1>' --author 'Ana Ruiz' --number 'Nº 112' >/dev/null 2>err.txt
[ $? -eq 0 ] || bad "finish with furniture: $(cat err.txt)"
grep -qx 'title=Autodefinido <1>' six.ktd.page && grep -qx 'author=Ana Ruiz' six.ktd.page &&
  grep -qx 'number=Nº 112' six.ktd.page || bad "side file: $(cat six.ktd.page)"
grep -q '"clueplacement": "blocks"' six.ipuz || bad "ipuz without clueplacement"
grep -q '"author": "Ana Ruiz"' six.ipuz && grep -q '"copyright": "© [0-9]* Ana Ruiz"' six.ipuz &&
  grep -q '"title": "Autodefinido <1>"' six.ipuz || bad "ipuz furniture"
grep -q 'Ωmega del amor' six.ipuz || bad "ipuz lost the clue as typed: $(grep -o '"[^"]*amor"' six.ipuz)"
grep -q '?mega' six.ipuz && bad "ipuz holds '?' for a character"
grep -q "\"$long300\"" six.ipuz || bad "a long clue is not whole in the ipuz file"
# A second finish without the options keeps the side file's furniture.
"$CLI" finish x5_000.005 --clues typed.tsv -o six.ktd --ipuz six.ipuz --no-memory >/dev/null 2>&1
grep -q '"author": "Ana Ruiz"' six.ipuz || bad "furniture not taken from the side file"

if [ "$PICTURES" != nopictures ]; then
  # Furniture on the page; the solution on the same page; every clue word at 6 pt or more.
  "$CLI" finish x5_000.005 --clues clues.tsv -o seven.ktd --pdf seven.pdf --solution same --no-memory \
      --title 'Autodefinido' --author 'Ana Ruiz' --number 'Nº 112' >/dev/null 2>err.txt
  [ $? -eq 0 ] || bad "--solution same: $(cat err.txt)"
  [ "$(pdfinfo seven.pdf | sed -n 's/^Pages: *//p')" = 1 ] || bad "--solution same is not one page"
  text=$(pdftotext seven.pdf - | sed "s/ﬁ/fi/g; s/ﬂ/fl/g")   # the face sets fi and fl as ligatures
  for w in Autodefinido 'Ana Ruiz' 'Nº 112'; do
    case $text in *"$w"*) ;; *) bad "page lacks $w";; esac
  done
  pdffonts seven.pdf | grep -q 'DejaVuSansCondensed .* yes' || bad "condensed face not embedded: $(pdffonts seven.pdf)"
  # Word boxes of the clues: at least 6 pt high (the face's box is 1.16 em).
  small=$(pdftotext -bbox seven.pdf - | awk -F'"' '/<word/ { if ($8 - $4 < 6.9) n++ } END { print n + 0 }')
  [ "$small" = 0 ] || bad "$small words below 6 pt"
  # --solution takes page or same only.
  "$CLI" finish x5_000.005 --clues clues.tsv -o seven.ktd --pdf seven.pdf --solution upside --no-memory >/dev/null 2>err.txt
  [ $? -eq 2 ] || bad "--solution upside accepted"

  # A clue that cannot fit its cell at 6 pt: listed with its answer, status 3, files written.
  long=$(printf 'palabra %.0s' $(seq 1 110))
  printf 'AMOR\t%s\nAROS\tAnillos\nOSOL\tPalabra\nRAL\tOtra\nSA\tSílaba\nSAL\tCondimento\n' "$long" > long2.tsv
  rm -f eight.pdf eight.svg
  "$CLI" finish x5_000.005 --clues long2.tsv -o eight.ktd --pdf eight.pdf --svg eight.svg --no-memory >/dev/null 2>err.txt
  status=$?
  [ $status -eq 3 ] || bad "an unfit clue gives status $status, want 3"
  grep -q 'does not fit at 6 pt: AMOR (2,2 across)' err.txt || bad "unfit clue not listed: $(cat err.txt)"
  [ -s eight.pdf ] && [ -s eight.svg ] && [ -s eight.ktd ] || bad "files not written with an unfit clue"
fi
exit $fail
