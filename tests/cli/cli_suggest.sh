#!/usr/bin/env bash
# brisvane-cli finish --suggest and clues suggest: the answers without a clue
# in the TSV get the chain's first suggestion (clue memory, short-word list,
# thesaurus), the TSV's clues are kept, a suggestion naming another answer is
# passed over, answers nothing can clue are listed with status 3; --no-memory
# leaves the memory out of the suggestions.
set -u
CLI=$1
FIXTURES=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_DATA_HOME=$work/data HOME=$work BRISVANE_WORDS_DIR=$work/words
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

mkdir words
cat > words/spanish.txt <<'EOF2'
brisvane short words 1
SA;60;Sílaba de amor
SA;60;Sílaba
SAL;90;Condimento
RAL;50;Carta de colores
EOF2
cp "$FIXTURES/clued.025" x5_000.005
printf 'AMOR\tCariño\nAROS\tAnillos\n' > part.tsv

# Neither clues nor --suggest: a usage error, nothing written.
"$CLI" finish x5_000.005 >/dev/null 2>err.txt
[ $? -eq 2 ] || bad "finish without --clues or --suggest: want status 2"
[ -e x5_000.005.ktd ] && bad "a usage error wrote a file"

"$CLI" finish x5_000.005 --clues part.tsv --suggest --no-memory -o a.ktd >out.txt 2>err.txt
status=$?
[ $status -eq 3 ] || bad "OSOL has no suggestion: want status 3, got $status ($(cat err.txt))"
grep -q 'no clue for OSOL' err.txt || bad "OSOL not listed: $(cat err.txt)"
grep -q 'no clue for SA\b\|no clue for SAL\|no clue for RAL\|no clue for AMOR' err.txt && bad "clued answers listed: $(cat err.txt)"
grep -q 'suggested' out.txt || bad "no summary: $(cat out.txt)"
# The crossword file holds the TSV's clues and the suggestions; SA's first
# line names AMOR, an answer of the crossword, and is passed over.
for clue in Cariño Anillos Condimento 'Carta de colores' Sílaba; do
  iconv -f cp1252 -t utf-8 a.ktd | grep -q "$clue" || bad "a.ktd lacks $clue"
done
iconv -f cp1252 -t utf-8 a.ktd | grep -q 'Sílaba de amor' && bad "a clue naming another answer was written"

# Remembered clues come first, from the memory; one holding its own answer
# ("Sílaba: sa" for SA) is never offered.
printf 'OSOL\tPalabra de prueba\nSAL\tSazonador\nAROS\tAnillos\nSA\tSílaba: sa\n' > memo.tsv
"$CLI" finish x5_000.005 --clues memo.tsv -o b.ktd >/dev/null 2>&1
out=$("$CLI" clues suggest sal)
[ "$(printf '%s\n' "$out" | head -1)" = "$(printf 'Sazonador\tmemoria')" ] || bad "clues suggest sal: $out"
printf '%s\n' "$out" | grep -q "$(printf 'Condimento\tpalabras cortas')" || bad "no short-word clue: $out"
"$CLI" clues suggest sa | grep -q 'Sílaba: sa' && bad "a remembered clue holding its answer was offered"
"$CLI" clues suggest sal --no-memory | grep -q memoria && bad "clues suggest --no-memory shows the memory"
"$CLI" finish x5_000.005 --suggest -o c.ktd >/dev/null 2>err.txt
[ $? -eq 0 ] || bad "with the memory every answer is clued: $(cat err.txt)"
iconv -f cp1252 -t utf-8 c.ktd | grep -q 'Palabra de prueba' || bad "memory clue not used"
"$CLI" finish x5_000.005 --suggest --no-memory -o d.ktd >/dev/null 2>&1
iconv -f cp1252 -t utf-8 d.ktd | grep -q 'Palabra de prueba' && bad "--no-memory used the memory"

# Hostile text reaching the terminal: control bytes are not printed raw.
printf 'SA\t\033[31mrojo\007\n' > evil.tsv
"$CLI" finish x5_000.005 --clues evil.tsv -o e.ktd >/dev/null 2>&1
"$CLI" clues suggest sa | grep -q $'\033' && bad "escape reached the terminal"

exit $fail
