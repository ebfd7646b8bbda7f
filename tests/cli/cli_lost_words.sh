#!/usr/bin/env bash
# Dictionary commands never lose words or files without being told to: a .dic
# does not record its language, so reading a Danish or German dictionary under
# the default Spanish would drop or respell its words; such a change is refused
# and names the --language that keeps them. In-place changes of one dictionary
# at the same time both take effect, and the join leaves nothing behind.
set -u
CLI=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export BRISVANE_REGISTRY=$work/registry.ini BRISVANE_SYSTEM_REGISTRY=$work/none.ini
unset BRISVANE_LANGUAGE
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

printf 'æble\nøl\nbåd\nhus\nkat\n' > da.txt
printf 'bär\nbar\nhaus\nmaß\n' > de.txt
"$CLI" dict import da.txt --language 0 --seed 1 -o da.dic 2>/dev/null || bad "Danish import"
"$CLI" dict import de.txt --language 2 --seed 1 -o de.dic 2>/dev/null || bad "German import"
cp da.dic da.orig; cp de.dic de.orig

# Each line: dictionary, language advice expected, then the command's words.
while IFS='|' read -r dic advice args; do
  out=$("$CLI" $args 2>&1); status=$?
  [ $status -eq 1 ] || bad "status $status, want 1: $args"
  cmp -s "$dic" "${dic%.dic}.orig" || bad "$dic changed: $args"
  case $out in *"$advice"*) ;; *) bad "no '$advice' in: $out";; esac
done <<'CASES'
da.dic|--language 0 (Danish) keeps them all|dict new-word da.dic kage --in-place
da.dic|--language 0 (Danish) keeps them all|dict add da.dic de.txt --in-place
da.dic|--language 0 (Danish) keeps them all|dict import da.dic
de.dic|--language 2 (German) keeps them all|dict new-word de.dic wort --in-place
de.dic|--language 2 (German) keeps them all|dict remove-word de.dic bar -o de2.dic
CASES
[ ! -e de2.dic ] || bad "de2.dic written"

# The language from --language, a rule file, or the environment.
"$CLI" dict new-word da.dic kage --in-place --language 0 2>/dev/null || bad "--language 0"
printf '[Skabelon]\nSprog=0\n' > da.skb
"$CLI" dict new-word da.dic mælk --in-place --rules da.skb 2>/dev/null || bad "--rules"
BRISVANE_LANGUAGE=0 "$CLI" dict new-word da.dic ost --in-place 2>/dev/null || bad "BRISVANE_LANGUAGE"
for w in æble kage mælk ost; do "$CLI" dict has da.dic "$w" --language 0 >/dev/null || bad "lost $w"; done

# Losing words on purpose.
"$CLI" dict remove-word de.dic haus -o es.dic --drop-unknown 2>/dev/null || bad "--drop-unknown"
# (Spanish reads BÄR as BAR, which is stored already, and MAß as MAY.)
[ "$("$CLI" dict grep es.dic '...' --language 9 | tr '\n' ' ')" = "BAR MAY " ] || bad "--drop-unknown kept: $("$CLI" dict grep es.dic '...')"

# Two in-place changes at once: both words end up stored.
for i in f g h i; do
  for w in aaa bbb ccc ddd eee; do "$CLI" dict new-word da.dic "$w$i" --in-place --language 0 2>/dev/null & done
  wait
done
for i in f g h i; do for w in aaa bbb ccc ddd eee; do
  "$CLI" dict has da.dic "$w$i" --language 0 >/dev/null || bad "concurrent edit lost $w$i"
done; done

# The join writes no bygtmp.dic into the working directory and leaves no temporary file.
mkdir sub
"$CLI" dict join da.dic da.txt -o sub/j.dic --language 0 2>/dev/null || bad "join"
[ "$(ls -A sub)" = j.dic ] || bad "join left: $(ls -A sub)"
[ ! -e bygtmp.dic ] || bad "join left bygtmp.dic"
[ "$("$CLI" dict grep sub/j.dic '...' --language 0 | sort | tr '\n' ' ')" = "BÅD HUS KAT " ] || bad "join result"

exit $fail
