#!/bin/sh
# Writes brisvane-cli.1 from the program's own --help (and each subcommand's),
# so the manual never drifts from the options the program really takes.
# Usage: make-cli-man.sh CLI OUTPUT VERSION INCLUDE
set -eu
cli=$1 out=$2 version=$3 include=$4
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
cat "$include" > "$tmp"
printf '[COMMANDS]\n' >> "$tmp"
# The subcommands are the indented words under "Subcommands:" of the top help.
for sub in $("$cli" --help | sed -n '/^Subcommands:/,$p' | awk 'NR>1 && /^  [a-z]/ {print $1}'); do
    printf '.SS "%s"\n.nf\n' "$sub" >> "$tmp"
    "$cli" "$sub" --help 2>&1 | sed -e 's/\\/\\e/g' -e 's/^\./\\\&./' -e "s|^Usage: [^ ]*brisvane-cli|Usage: brisvane-cli|" >> "$tmp"
    printf '.fi\n' >> "$tmp"
    # dict and route have subcommands of their own.
    for sub2 in $("$cli" "$sub" --help | sed -n '/^Subcommands:/,$p' | awk 'NR>1 && /^  [a-z]/ {print $1}'); do
        printf '.SS "%s %s"\n.nf\n' "$sub" "$sub2" >> "$tmp"
        "$cli" "$sub" "$sub2" --help 2>&1 | sed -e 's/\\/\\e/g' -e 's/^\./\\\&./' -e "s|^Usage: [^ ]*brisvane-cli|Usage: brisvane-cli|" >> "$tmp"
        printf '.fi\n' >> "$tmp"
    done
done
help2man --no-info --no-discard-stderr --version-string="$version" \
    --name="build crosswords, maintain dictionaries and find anagrams" \
    --section=1 --include="$tmp" --output="$out" "$cli"
# help2man writes the path it ran; the page names the installed program.
sed -i -e "s|$cli|brisvane-cli|g" "$out"
