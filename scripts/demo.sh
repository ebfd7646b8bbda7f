#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main job on the shipped default: five crosswords from the first model of
# the guide, built with the Spanish dictionary at the score floor 50 (words a
# general solver knows) and printed.
#
# It sets up what the installer would leave behind, but inside the build
# directory and never in the user's own configuration: a registry store
# (BRISVANE_REGISTRY) with the installed directories and a settings file
# W5E.ini (BRISVANE_SETTINGS) pointing at the shipped data and the built
# dictionaries. The crosswords go into a fresh folder under demo/.
#   scripts/demo.sh [BUILD_DIR]
set -euo pipefail
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "$BUILD" && pwd)
CLI="$BUILD/cli/brisvane-cli"
DATA="$ROOT/data"
DIC="$BUILD/dic"
DEMO="$BUILD/demo"

# The Spanish dictionary, imported from the Debian word list by the build.
cmake --build "$BUILD" --target dictionaries >/dev/null
[ -f "$DIC/spanish.dic" ] || { echo "demo: $DIC/spanish.dic was not built (is wspanish installed?)" >&2; exit 1; }

mkdir -p "$DEMO"
OUT="$DEMO/crucigramas-$(date +%Y%m%d-%H%M%S)"
while [ -e "$OUT" ]; do OUT="$OUT-x"; done
mkdir -p "$OUT"

# What the installer writes: the classes-root values and the settings lines.
export BRISVANE_REGISTRY="$DEMO/registry.ini"
export BRISVANE_SETTINGS="$DEMO/W5E.ini"
cat > "$BRISVANE_REGISTRY" <<INI
[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]
@=$OUT
[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]
@=$DIC
[HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej]
@=$DATA
[HKEY_CLASSES_ROOT\\w5.Application\\Skabelon]
@=$DATA
INI
cat > "$BRISVANE_SETTINGS" <<INI
[Opsat]
Gemmested=$OUT
Dictionary=$DIC
ModelOgVej=$DATA
Parametre=$DATA
Skabelon=$DATA
INI

# At floor 50: only words a general solver knows (docs/file-formats.md).
echo "== brisvane-cli build $DATA/model1.skb -n 5 --auto-route --min-score 50 --print (crosswords into $OUT)"
cd "$DEMO"
"$CLI" build "$DATA/model1.skb" -n 5 --auto-route --min-score 50 --print
echo "== saved:"
ls -l "$OUT"

# Pictures of the crosswords just built, beside (not inside) the save directory,
# so the designer and the delete guide see only basic crosswords there.
PICS="$OUT-dibujos"
mkdir -p "$PICS"
echo "== pictures (brisvane-cli show FILE --svg --png) in $PICS:"
for f in "$OUT"/x*; do
  name=$(basename "$f")
  if ! "$CLI" show "$f" --svg "$PICS/$name.svg" --png "$PICS/$name.png" >/dev/null 2>"$DEMO/pictures.err"; then
    cat "$DEMO/pictures.err" >&2
    echo "demo: no pictures (this build has no picture library)" >&2
    break
  fi
  echo "  $PICS/$name.svg  $PICS/$name.png"
done
