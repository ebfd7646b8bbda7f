#!/usr/bin/env bash
# The bash completion script offers the subcommands and each one's options.
set -u
SRC=$(cd "$(dirname "$0")/../.." && pwd)
source "$SRC/cli/completion/brisvane-cli.bash"
fail=0
complete_words() {  # the completions of the command line "$@" (last word being typed)
  COMP_WORDS=(brisvane-cli "$@"); COMP_CWORD=$#; COMPREPLY=()
  _brisvane_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
check() {  # expected words | command line
  local got; got=$(complete_words "${@:2}")
  for w in $1; do case " $got" in *" $w "*) ;; *) echo "FAIL: '$w' not offered for '${*:2}': $got" >&2; fail=1;; esac; done
}
check "build dict anagram model route show --version" ""
check "import grep join new-word" dict ""
check "--language --drop-unknown --in-place" dict add x.dic --
check "--stall-seconds --jobs --count" build x.skb --
check "0 2 9 10" dict grep x.dic --language ""
check "--skb --force" model g.txt --
check "--min-score --search" build x.skb --
check "score" dict s
check "--scores --min-score" dict grep x.dic --
check "--dic" score --
check "finish clues" ""
check "--clues --pdf --ipuz --no-memory" finish x19_000.025 --
check "lookup import export" clues ""
check "suggest" clues s
check "--suggest --no-memory" finish x19_000.025 --
check "--no-memory --language" clues suggest casa --
check "--search" build x.skb --
check "route complete" build x.skb --search ""
check "--svg --png --pdf --blank --cell" show x.ktd --
exit $fail
