#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the distribution medium that `setup` installs from: setup itself,
# Brisvane's Linux programs, data and help pages under the names the copy job
# uses, the dictionaries of the four languages imported from the Debian word
# lists, two free TrueType fonts, the stand-in designer (or its placeholder),
# and small placeholder files for what only the Windows suite had. Every
# decision is listed in docs/setup.md.
#   scripts/make-medium.sh [BUILD_DIR] [MEDIUM_DIR]
# MEDIUM_LANGUAGES (default "da de es en") limits the dictionary languages.
# SETUP_LANGUAGE (6, 7, 9 or 10) puts the installer of that language on the
# medium; without it, the build's own `setup` (its SETUP_LANGUAGE, default 10).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-build}" && pwd)
OUT=${2:-$BUILD/medium}
LANGS=${MEDIUM_LANGUAGES:-da de es en}
DATA="$ROOT/data"
SETUP_TARGET=setup
case ${SETUP_LANGUAGE:-} in
  "") ;;
  6|7|9|10) SETUP_TARGET=setup-$SETUP_LANGUAGE ;;
  *) echo "make-medium: SETUP_LANGUAGE must be 6, 7, 9 or 10" >&2; exit 2 ;;
esac
SETUP="$BUILD/setup/qt/$SETUP_TARGET"
CLI="$BUILD/cli/brisvane-cli"

# What the medium is made of; the desktop program and the designer when the build has them.
targets="$SETUP_TARGET brisvane-cli dictionaries"
available=$(cmake --build "$BUILD" --target help 2>/dev/null || true)
for t in brisvane plavetta; do
  grep -q "^$t:" <<<"$available" && targets="$targets $t"
done
cmake --build "$BUILD" --target $targets >/dev/null
for f in "$SETUP" "$CLI"; do [ -x "$f" ] || { echo "make-medium: $f was not built" >&2; exit 1; }; done

rm -rf "$OUT"
mkdir -p "$OUT"
echo "Laying out the medium in $OUT"

placeholder() {  # placeholder FILE WHAT
  mkdir -p "$(dirname "$OUT/$1")"
  printf 'Placeholder for %s: %s\nSee docs/setup.md of Brisvane.\n' "$1" "$2" >"$OUT/$1"
}
placeholder_program() {  # placeholder_program FILE NAME
  mkdir -p "$(dirname "$OUT/$1")"
  cat >"$OUT/$1" <<EOS
#!/bin/sh
echo "$2 is not part of the Linux suite (this is a placeholder; see docs/setup.md of Brisvane)." >&2
exit 1
EOS
  chmod 755 "$OUT/$1"
}

# The installer; installed as UnInst.exe it uninstalls the folder it lies in.
install -m 755 "$SETUP" "$OUT/setup"
install -m 755 "$SETUP" "$OUT/UnInst.exe"

# Brisvane's programs.
install -m 755 "$CLI" "$OUT/brisvane-cli"
if [ -x "$BUILD/app/brisvane" ]; then
  install -m 755 "$BUILD/app/brisvane" "$OUT/brisvane"
else
  placeholder_program brisvane "The desktop program brisvane (not built in $BUILD)"
fi
if [ -x "$BUILD/plavetta/plavetta" ]; then
  install -m 755 "$BUILD/plavetta/plavetta" "$OUT/plavetta"
else
  placeholder_program plavetta "The designer Plavetta"
fi

# Help pages in place of the compiled help file.
mkdir -p "$OUT/help"
if [ -d "$DATA/help" ] && ls "$DATA/help"/*.html >/dev/null 2>&1; then
  cp "$DATA/help"/* "$OUT/help/" 2>/dev/null || true
else
  cat >"$OUT/help/index.html" <<'EOS'
<!DOCTYPE html>
<html lang="es"><head><meta charset="utf-8"><title>Brisvane</title></head>
<body><h1>Brisvane</h1><p>Las páginas de ayuda no estaban en este medio.</p></body></html>
EOS
fi

# The six models of the guide under the copy job's names; the rule files name
# the medium's files (the file system tells capitals apart) and the Spanish
# dictionary of the dictionary table.
for i in 1 2 3 4 5 6; do
  cp "$DATA/model$i.ktd" "$OUT/Model$i.ktd"
  cp "$DATA/model$i.vej" "$OUT/Model$i.vej"
  sed -e "s/^Model=model$i\.ktd/Model=Model$i.ktd/I" -e "s/^Vej=model$i\.vej/Vej=Model$i.vej/I" \
      -e 's/^Trie=spanish\.dic/Trie=sp341mil.dic/I' -e 's/^Parametre=Default\.par/Parametre=default.par/I' \
      "$DATA/model$i.skb" >"$OUT/Model$i.skb"
done
# The route folders are also the installed directory of the parameter files
# (Parametre), where a rule file opened from elsewhere looks for its .par.
# They hold the six models also under the names the program's model guide
# opens (model1.skb .. model6.skb): file names tell capitals apart here.
for d in Skabelon Walk Model Vej; do
  mkdir -p "$OUT/$d"
  cp "$OUT"/Model?.skb "$OUT"/Model?.ktd "$OUT"/Model?.vej "$OUT/$d/"
  for i in 1 2 3 4 5 6; do
    cp "$DATA/model$i.ktd" "$DATA/model$i.vej" "$OUT/$d/"
    sed -e 's/^Trie=spanish\.dic/Trie=sp341mil.dic/I' -e 's/^Parametre=Default\.par/Parametre=default.par/I' \
        "$DATA/model$i.skb" >"$OUT/$d/model$i.skb"
  done
done
for d in Walk Vej; do
  cp "$DATA/Default.par" "$OUT/$d/default.par"
done
# The other rule files the job installs: each opens one of the six models.
i=0
for r in 10d proebe 9x9svar test 10einfa2 10let 1218m1 1721m32 1721svae 1721ut4d 1721ut5 17x17d 18x23al2 \
         6x6 7x7 7x7v2 Default 1218u1 1417u1 navidad Gros Gros1 10facil Stor Stor1 Jule Toer tw Weihnach \
         10easy big big1 chrismas; do
  cp "$OUT/Model$((i % 6 + 1)).skb" "$OUT/$r.skb"
  i=$((i + 1))
done
cp "$DATA/verbs.txt" "$OUT/verbs.txt"
# Brisvane's icon for its menu entry.
cp "$ROOT/packaging/brisvane.svg" "$OUT/brisvane.svg"
cp "$DATA/Default.par" "$OUT/default.par"
cp "$DATA/Default.par" "$OUT/default2.par"
# Word lists for the anagram finder and forced words: a sample of the Spanish list.
if [ -f /usr/share/dict/spanish ]; then
  awk 'NR % 400 == 0' /usr/share/dict/spanish >"$OUT/anaword.txt"
  awk 'NR % 2000 == 0 && length($0) >= 4 && length($0) <= 8' /usr/share/dict/spanish >"$OUT/MedOrd.txt"
fi
# Settings files: the templates end in the section the appended lines belong to.
for f in w5.ini w5es.ini w5e.in_ w5dk.in_ w5de.in_ w5us.in_; do printf '[Opsat]\r\n' >"$OUT/$f"; done
printf '[Plavetta]\r\n' >"$OUT/Plavetta.in_"
# The save directories the job copies (empty: the user's crosswords go there).
mkdir -p "$OUT/DK/Lager" "$OUT/D/Lagern" "$OUT/Es/Magasin" "$OUT/Us/Store"

# Dictionaries of the dictionary table, imported from the Debian lists with
# our own import: the first of each language whole, the others samples of the
# size their names suggest.
# The build's own whole-list imports (the `dictionaries` target: the same
# import, language and seed) are copied instead of imported again.
# MEDIUM_DICT_WORDS=N makes every sampled dictionary at most N words (the
# install test uses it to stay quick).
CAP=${MEDIUM_DICT_WORDS:-0}
dic() {  # dic NAME LANGUAGE-NUMBER LIST WORDS(0 = all)
  local list=/usr/share/dict/$3 words=$4
  [ -f "$list" ] || { echo "make-medium: no $list, $1 is a placeholder" >&2; placeholder "Dic/$1" "no word list"; return; }
  if [ "$CAP" -gt 0 ] && [ "$words" -gt "$CAP" ]; then words=$CAP; fi
  local built
  case $3 in spanish) built=spanish ;; danish) built=danish ;; ngerman) built=german ;; *) built=english ;; esac
  if [ "$words" = 0 ] && [ -f "$BUILD/dic/$built.dic" ]; then
    cp "$BUILD/dic/$built.dic" "$OUT/Dic/$1"
  elif [ "$words" = 0 ]; then
    "$CLI" dict import --language "$2" --seed 1 -o "$OUT/Dic/$1" "$list" >/dev/null 2>&1
  else
    local total; total=$(wc -l <"$list")
    local step=$(( total / words )); [ $step -ge 1 ] || step=1
    awk -v s=$step 'NR % s == 0' "$list" >"$OUT/Dic/.sample"
    "$CLI" dict import --language "$2" --seed 1 -o "$OUT/Dic/$1" "$OUT/Dic/.sample" >/dev/null 2>&1
    rm -f "$OUT/Dic/.sample"
  fi
}
mkdir -p "$OUT/Dic"
for l in $LANGS; do
  case $l in
    da) dic 2af9.dic 0 danish 0; dic DkBarn.dic 0 danish 20000; dic DkSort.dic 0 danish 60000
        dic Lille.dic 0 danish 10000 ;;
    de) dic mid_135.dic 2 ngerman 135000; dic mid_143.dic 2 ngerman 143000; dic Grosse.dic 2 ngerman 0
        dic Kleine.dic 2 ngerman 30000; dic Mini.dic 2 ngerman 10000; dic Umlaud.dic 2 ngerman 60000 ;;
    es) dic sp341mil.dic 9 spanish 0; dic sp_20mil.dic 9 spanish 20000; dic sp_52mil.dic 9 spanish 52000
        dic sp_29mil.dic 9 spanish 29000; dic sp160mil.dic 9 spanish 0 ;;
    en) dic 109word.dic 10 american-english 0; dic 42word.dic 10 american-english 42000
        dic 72word.dic 10 american-english 72000; dic UsGen.dic 10 american-english 20000 ;;
    *) echo "make-medium: unknown language $l" >&2; exit 2 ;;
  esac
done

# The two fonts: free TrueType files of the DejaVu family (fonts-dejavu-core, -extra).
mkdir -p "$OUT/Fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$OUT/Fonts/techncln.ttf"
cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf "$OUT/Fonts/techncli.ttf"

# Plavetta's picture folders.
# Plavetta's picture folders, each with a placeholder, so that the folders an
# installation makes hold a file of its log and go with the uninstall.
for b in BMPS Bmps; do
  for x in A B C; do placeholder "$b/$x/leeme.txt" "Plavetta's pictures"; done
done

# Everything else the copy job names is a placeholder: Quenby's program, help
# and data, Plavetta's data and help, the Windows run-time libraries.
"$SETUP" --list-medium | while IFS= read -r f; do
  [ -e "$OUT/$f" ] && continue
  case $f in
    Quenby.exe) placeholder_program "$f" "The solver Quenby" ;;
    *.dll) placeholder "$f" "a Windows run-time library; the Linux programs use the system's libraries" ;;
    *) placeholder "$f" "a file of the Windows suite outside this system" ;;
  esac
done

cat >"$OUT/LEEME.txt" <<'EOS'
Brisvane: medio de instalación.
  ./setup                       el asistente de instalación
  ./setup --unattended --help   la instalación sin ventanas
EOS
echo "Medium ready: $OUT ($(du -sh "$OUT" | cut -f1))"
