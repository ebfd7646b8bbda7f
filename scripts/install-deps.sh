#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the tests and the demo need.
# Packages already present are left alone; nothing is downloaded otherwise.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  wspanish wdanish wngerman wswedish wamerican
  # Default word scores of the shipped dictionaries: the hunspell headwords.
  hunspell-es hunspell-da hunspell-de-de hunspell-sv hunspell-en-us
  # The lexicon (lexicon/): hunspell's morphology through its library, the
  # LibreOffice thesauri, bilingual dictionary headwords, the training texts of
  # dasher-data, and hyphenation through libhyphen.
  libhunspell-dev libhyphen-dev
  mythes-es mythes-da mythes-de mythes-sv mythes-is mythes-en-us
  dict-freedict-spa-eng dict-freedict-dan-eng dict-freedict-deu-eng
  dict-freedict-swe-eng dict-freedict-isl-eng
  dasher-data
  # The desktop programs and their tests: Qt 6 Widgets and SVG, a virtual X
  # server with synthetic input and screenshots, and a font to draw with.
  qt6-base-dev qt6-svg-dev libgl-dev libx11-dev
  # Qt's own dialogs and buttons in Spanish (the desktop program loads them).
  qt6-translations-l10n
  xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core desktop-file-utils
  # The installer's medium carries two free TrueType fonts (DejaVu Sans Mono
  # and its oblique); setup refreshes the font cache with fc-cache.
  fonts-dejavu-extra fontconfig
  # The printed crossword: clues hyphenated by the languages' patterns
  # (read through libhyphen, lexicon/Hyphenator) and set in DejaVu Sans
  # Condensed (fonts-dejavu-extra, above).
  hyphen-es hyphen-da hyphen-de hyphen-sv hyphen-is hyphen-en-us
  # Manual pages made from --help; file(1) and a PDF reader check exported pictures.
  help2man poppler-utils file
  # Locale data: tests check that numbers read and write the same under a
  # locale with a decimal comma (see the locales made below).
  locales
  # The designer's clue memory: SQLite's C library.
  libsqlite3-dev
)
# `make deb` (scripts/install-deps.sh --packaging): the Debian package tools.
if [ "${1:-}" = "--packaging" ]; then
  packages+=(debhelper dpkg-dev fakeroot lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# A locale with a decimal comma, under which the number tests run as well.
locales=(de_DE)
missing_locales=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || missing_locales+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO=sudo; else
    echo "Please install as root: apt-get install ${missing[*]}; localedef for ${missing_locales[*]}" >&2; exit 1
  fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
for l in "${missing_locales[@]}"; do
  echo "Making the locale $l.UTF-8"
  $SUDO localedef -i "$l" -c -f UTF-8 "$l.UTF-8"
done
