#!/usr/bin/env bash
# Installs the Debian 12 packages the reader needs, only those missing.
#   scripts/deps.sh run    - to build and run the program
#   scripts/deps.sh test   - to build it and run every test
#   scripts/deps.sh nogui  - to build and test the toolkit-free layers alone
#   scripts/deps.sh windows - to cross-build for Windows and test under Wine
set -euo pipefail

run_packages=(g++ cmake make qt6-base-dev libgl-dev libjpeg62-turbo-dev libfontconfig-dev libglib2.0-dev fonts-liberation qt6-translations-l10n)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth xdotool xclip x11-utils x11-xserver-utils strace clang desktop-file-utils appstream dpkg-dev binutils-mingw-w64-x86-64
               at-spi2-core dbus-daemon python3-pyatspi gir1.2-atspi-2.0 procps imagemagick
               openbox weston xwayland qt6-wayland orca speech-dispatcher speech-dispatcher-espeak-ng
               mutter kwin-wayland sway wtype grim python3-gi
               poppler-utils)

# The toolkit-free layers are built with g++ and with clang and libc++, whose
# GoogleTest is built from its sources (googletest) with them.
nogui_packages=(g++ cmake make libgtest-dev clang libc++-dev libc++abi-dev googletest)
# GoogleTest is built from its sources with the cross-compiler; Wine's 64-bit
# loader runs the 64-bit test programs, and the package "wine" brings the
# commands wine, wineserver and wineboot that the end-to-end tests call. The
# Windows program's end-to-end tests drive it in Xvfb under openbox; cpack
# packs it (zip, NSIS installer). Those tests run Wine in a Russian session
# too (ANSI code page 1251), so the locale ru_RU.UTF-8 is generated where it
# is missing.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix googletest wine wine64
                  xvfb xauth openbox xdotool xclip x11-utils imagemagick python3 unzip file nsis locales)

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
