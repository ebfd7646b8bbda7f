#!/bin/bash
# The desktop program reaches the core only through shell/: no file of app/
# includes a header of engine/, dictionary/, anagram/, documents/ or clues/
# itself (types that come with a shell/ header are fine). Lists every such
# include and fails when there is one.
# Usage: app_layering.sh <source dir>
set -u
src=$1
[ -d "$src/app" ] || { echo "no $src/app"; exit 2; }
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](engine|dictionary|anagram|documents|clues)/' \
        "$src/app" --include='*.h' --include='*.cpp')
if [ -n "$found" ]; then
  echo "app/ includes the core directly; go through shell/ (shell/commands/ for menu commands):"
  echo "$found"
  exit 1
fi
echo "app/ reaches the core only through shell/"
