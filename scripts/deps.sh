#!/usr/bin/env bash
# Installs the Debian 12 packages the reader needs, only those missing.
#   scripts/deps.sh run    - to build and run the program
#   scripts/deps.sh test   - to build it and run every test
#   scripts/deps.sh nogui  - to build and test the toolkit-free layers alone
#   scripts/deps.sh windows - to cross-build for Windows and test under Wine
set -euo pipefail

run_packages=(g++ cmake make qt6-base-dev libgl-dev libjpeg62-turbo-dev libfontconfig-dev libglib2.0-dev fonts-liberation qt6-translations-l10n libstemmer-dev)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth xdotool xclip x11-utils x11-xserver-utils strace clang desktop-file-utils appstream dpkg-dev binutils-mingw-w64-x86-64
               at-spi2-core dbus-daemon python3-pyatspi gir1.2-atspi-2.0 procps imagemagick
               openbox weston xwayland qt6-wayland orca speech-dispatcher speech-dispatcher-espeak-ng
               mutter kwin-wayland sway wtype grim python3-gi
               poppler-utils snowball-data)

# The toolkit-free layers are built with g++ and with clang and libc++, whose
# GoogleTest is built from its sources (googletest) with them; the search's
# word forms come from the Snowball Russian stemmer.
nogui_packages=(g++ cmake make libgtest-dev clang libc++-dev libc++abi-dev googletest libstemmer-dev snowball-data)
# GoogleTest is built from its sources with the cross-compiler; Wine's 64-bit
# loader runs the 64-bit test programs, and the package "wine" brings the
# commands wine, wineserver and wineboot that the end-to-end tests call. The
# Windows program's end-to-end tests drive it in Xvfb under openbox; cpack
# packs it (zip, NSIS installer). Those tests run Wine in a Russian session
# too (ANSI code page 1251), so the locale ru_RU.UTF-8 is generated where it
# is missing.
# The Windows program builds the Snowball stemmer from Debian's source
# package (fetched below), and checks it against snowball-data's vocabulary.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix googletest wine wine64
                  xvfb xauth openbox xdotool xclip x11-utils imagemagick python3 unzip file nsis locales
                  dpkg-dev snowball-data)

case "${1:-run}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
nogui) packages=("${nogui_packages[@]}") ;;
windows) packages=("${windows_packages[@]}") ;;
*) echo "usage: $0 run|test|nogui|windows" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ru_RU.UTF-8 for the Windows program's tests in a Russian Wine session,
# only where the machine lacks it.
if [ "${1:-run}" == windows ] && ! locale -a 2>/dev/null | grep -qixE 'ru_RU\.utf-?8'; then
  echo "Generating the locale ru_RU.UTF-8"
  $sudo sed -i -E 's/^# *(ru_RU\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi

# The Snowball sources for the Windows build: Debian's source package
# "snowball" (the same release as the Linux build's libstemmer-dev), unpacked
# into .cache/snowball, which git ignores. The build makes the Russian
# stemmer from there: Snowball's compiler built for this machine turns
# algorithms/russian.sbl into C, which is compiled for Windows. Where apt knows no source entry for the machine's archive, one
# is made from the machine's own binary entries (the same archives, type
# deb-src).
fetch_snowball() {
  local cache="$root/.cache/snowball"
  [ -f "$cache/algorithms/russian.sbl" ] && [ -f "$cache/compiler/driver.c" ] && return 0
  if ! apt-get source --print-uris snowball >/dev/null 2>&1; then
    local made=/etc/apt/sources.list.d/vexlo-deb-src.sources
    echo "Adding source entries for the machine's archives: $made"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
      [ "$f" = "$made" ] && continue
      sed -E 's/^Types:.*$/Types: deb-src/' "$f"
      echo
    done | $sudo tee "$made" >/dev/null
    if [ -f /etc/apt/sources.list ]; then
      sed -nE 's/^deb (.*)$/deb-src \1/p' /etc/apt/sources.list | $sudo tee -a /etc/apt/sources.list.d/vexlo-deb-src.list >/dev/null
    fi
    $sudo apt-get update -qq
  fi
  local work
  work="$(mktemp -d)"
  echo "Fetching Debian's snowball sources into $cache"
  (cd "$work" && apt-get source -qq snowball >/dev/null)
  local tree
  tree="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'snowball-*' | head -n 1)"
  [ -n "$tree" ] || { echo "apt-get source snowball gave no tree" >&2; exit 1; }
  rm -rf "$cache"
  mkdir -p "$(dirname "$cache")"
  mv "$tree" "$cache"
  rm -rf "$work"
}
if [ "${1:-run}" == windows ]; then
  root="$(cd "$(dirname "$0")/.." && pwd)"
  fetch_snowball
fi
