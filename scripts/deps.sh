#!/usr/bin/env bash
# Installs the Debian 12 packages the reader needs, only those missing.
#   scripts/deps.sh run    - to build and run the program
#   scripts/deps.sh test   - to build it and run every test
set -euo pipefail

run_packages=(g++ cmake make qt6-base-dev libgl-dev libjpeg62-turbo-dev fonts-liberation)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth xdotool xclip x11-utils strace clang desktop-file-utils appstream dpkg-dev binutils-mingw-w64-x86-64
               at-spi2-core dbus-daemon python3-pyatspi gir1.2-atspi-2.0 procps imagemagick openbox)

packages=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
