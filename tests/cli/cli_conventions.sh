#!/usr/bin/env bash
# brisvane-cli behaves like a Unix tool: exit status 0 / 1 / 2, --version,
# --help with examples and defaults, output that cannot be written is a
# failure, a grid picture becomes a rule file that builds, and the build tree
# works with nothing set up.
set -u
CLI=$1
SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "$(dirname "$CLI")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
source "$SRC/tests/cli/tiny_world.sh"
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

# status|text that the output must hold ('' for any)|arguments
while IFS='|' read -r want text args; do
  out=$(eval "\"\$CLI\" $args" 2>&1 </dev/null); status=$?
  [ "$status" = "$want" ] || bad "status $status, want $want: $args"
  case $out in *"$text"*) ;; *) bad "no '$text' in output of $args: $out";; esac
done <<'CASES'
0|brisvane-cli |--version
2|A subcommand is required|
2|rules is required|build
2|--bogus|build ring.skb --bogus
2|unknown option: --bogus|--bogus
2|unknown command: frobnicate|frobnicate
2|must be 0 or more, not -5|build ring.skb -n -5
2|not in range|build ring.skb --jobs 99
2|the pattern must have|dict grep words.dic a
0|Examples:|build --help
0|NONNEGATIVE=1|build --help
0|Examples:|dict grep --help
1||dict grep words.dic 'ab..'
0|ABC|dict grep words.dic 'ab.'
1|cannot write to standard output|show ring.ktd >/dev/full
1|cannot write to standard output|dict grep words.dic 'ab.' >/dev/full
1|cannot read|build "$PWD/no/new/x.skb"
CASES

# A path holding "/n" is printed as it is, not broken into lines.
out=$("$CLI" build "$PWD/no/new/x.skb" 2>&1)
[ "$out" = "brisvane-cli: cannot read $PWD/no/new/x.skb" ] || bad "path mangled: $out"

# dict grep: every match, one a line (26 words of ab?), beyond the dialog's cap.
[ "$("$CLI" dict grep words.dic 'ab.' | wc -l)" = 26 ] || bad "grep lines"
[ "$("$CLI" dict grep words.dic '...' | wc -l)" = 17576 ] || bad "grep is cut short"

# From a grid picture to crosswords without writing a rule file by hand.
mkdir pic
printf '...\n.#.\n...\n' > pic/g.txt
"$CLI" model pic/g.txt --skb pic/g.skb --dic "$PWD/words.dic" --par "$PWD/Default.par" 2>/dev/null ||
  bad "model with --skb"
[ "$(cd pic && ls | tr '\n' ' ')" = "g.ktd g.skb g.txt g.vej " ] || bad "model wrote: $(ls pic)"
grep -qx $'Search=complete\r' pic/g.skb || bad "a new model's rule file does not choose the complete search"
"$CLI" model pic/g.txt 2>/dev/null && bad "model replaced g.ktd without --force"
timeout 60 "$CLI" build pic/g.skb -n 2 --out pic/out >/dev/null 2>&1 || bad "build from the made rule file"
[ "$(ls pic/out | wc -l)" = 2 ] || bad "crosswords from the made rule file: $(ls pic/out)"

# The registry's diagnostics for a save directory nobody recorded are no
# problem of the files read: with --out the build goes on.
grep -v '^DestDir=' ring.skb > nodest.skb
printf '[Opsat]\nDictionary=%s\nModelOgVej=%s\nParametre=%s\nSkabelon=%s\n' "$PWD" "$PWD" "$PWD" "$PWD" > nodest.ini
BRISVANE_SETTINGS=$PWD/nodest.ini "$CLI" build nodest.skb -n 1 --out nodest >/dev/null 2>&1 || bad "no Gemmested recorded"
[ "$(ls nodest | wc -l)" = 1 ] || bad "no Gemmested recorded: $(ls nodest)"

# --quiet: nothing but errors on stderr.
[ -z "$("$CLI" --quiet build ring.skb -n 1 --out q 2>&1 >/dev/null)" ] || bad "--quiet still talks"

# The build tree works with nothing set up; with no installation at all, the
# registry messages come once and the reason is explained.
if [ -f "$BUILD/dic/spanish.dic" ]; then
  mkdir home
  out=$(cd home && timeout 120 env -i PATH="$PATH" HOME="$work/home" "$CLI" build "$SRC/data/model1.skb" -n 2 --out "$work/box" 2>&1)
  [ $? = 0 ] || bad "out of the box: $out"
  [ "$(ls "$work/box" | wc -l)" = 2 ] || bad "out of the box saved: $(ls "$work/box")"
fi
out=$(env -i PATH="$PATH" HOME="$work" BRISVANE_SYSTEM_REGISTRY="$work/none.ini" "$CLI" build "$SRC/data/model1.skb" -n 1 2>&1)
[ $? = 1 ] || bad "no installation: status"
[ "$(grep -c 'DisplayKeyData' <<<"$out")" = 1 ] || bad "registry messages repeated: $out"
grep -q 'The installation is incomplete' <<<"$out" || bad "no explanation: $out"
exit $fail
