#!/usr/bin/env bash
# The Debian package from cpack: its control fields, its dependencies (shared
# libraries found by dpkg-shlibdeps plus the fonts the window uses), and its
# contents unpacked into a scratch root, checked like an installed tree.
#   deb_test.sh SOURCE_DIR BINARY_DIR SCRATCH VERSION PROGRAM
source "$(dirname "$0")/lib.sh"
src=$1 build=$2 scratch=$3 version=$4 built_program=$5

for tool in dpkg-deb dpkg-shlibdeps dpkg; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (packages dpkg, dpkg-dev)"
done
[ -x "$built_program" ] || fail "$built_program is not built: build the vexlo-manual target first"
rm -rf "$scratch"
mkdir -p "$scratch"
"${CPACK_COMMAND:-cpack}" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }

deb=$scratch/out/vexlo-manual_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$scratch/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vexlo-manual ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[[ "$(field Maintainer)" == *@* ]] || fail "Maintainer '$(field Maintainer)' has no address"

# Depends names each package as a whole word: libqt6widgets6 must not pass as
# a prefix of something else.
depends=",$(field Depends | tr -d ' '),"
fonts=$(sed -n 's/^run_packages=(\(.*\))$/\1/p' "$src/scripts/deps.sh" | tr ' ' '\n' | grep '^fonts-') ||
  fail "scripts/deps.sh lists no font packages"
for package in libqt6widgets6 libqt6core6 libjpeg62-turbo libc6 $fonts; do
  [[ "$depends" =~ ,$package(\(|,) ]] || fail "Depends lacks $package: $(field Depends)"
done

[[ ",$(field Recommends | tr -d ' ')," == *,qt6-translations-l10n,* ]] ||
  fail "Recommends lacks qt6-translations-l10n (Qt's Russian print dialog): $(field Recommends)"

# Owned by root, only under /usr, program and launcher executable, data not.
listing=$(dpkg-deb -c "$deb")
if grep -v ' root/root ' <<<"$listing"; then fail "files above not owned by root"; fi
if grep -v -e ' \./usr/' -e ' \./$' <<<"$listing"; then fail "files above lie outside /usr"; fi
grep -q '^-rwxr-xr-x .* \./usr/bin/vexlo-manual$' <<<"$listing" || fail "launcher is not mode 755"
if grep '/Data/.' <<<"$listing" | grep -v '^-rw-r--r-- '; then fail "chapter files above are not mode 644"; fi

dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr" "$src"
if command -v readelf >/dev/null; then
  if readelf -S "$scratch/root/usr/$LIBEXECDIR/vexlo-manual/vexlo-manual" | grep -E '\.debug_info|\.symtab'; then
    fail "the packaged program is not stripped"
  fi
fi
check_launcher "$scratch/root/usr" "$scratch"
echo "package $(basename "$deb") checked"
