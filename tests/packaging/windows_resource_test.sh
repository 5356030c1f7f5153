#!/usr/bin/env bash
# The Windows resources compile with the MinGW resource compiler, and the
# compiled file holds the main icon and the Russian version block.
#   windows_resource_test.sh SOURCE_DIR SCRATCH VERSION
source "$(dirname "$0")/lib.sh"
src=$1 scratch=$2 version=$3
windres=x86_64-w64-mingw32-windres

command -v "$windres" >/dev/null || skip "$windres is not installed (package binutils-mingw-w64-x86-64)"
command -v cpp >/dev/null || skip "no C preprocessor (cpp)"
rm -rf "$scratch"
mkdir -p "$scratch"

# From another folder, so icon.ico is found beside the .rc and not by chance.
(cd "$scratch" && "$windres" --preprocessor=cpp -O res -o resources.res "$src/resources/vexlo-manual.rc") ||
  fail "windres cannot compile resources/vexlo-manual.rc"
(cd "$scratch" && "$windres" --preprocessor=cpp -O coff -o resources.o "$src/resources/vexlo-manual.rc") ||
  fail "windres cannot make an object file of resources/vexlo-manual.rc"
rc=$("$windres" -i "$scratch/resources.res" -O rc | grep -v '^  0x')

numbers=${version//./, }
for line in \
  '"MAINICON" 14 /\* RT_GROUP_ICON \*/' \
  '"\\040\\040\\000\\000", 1, 8, ' \
  "^LANGUAGE 25, 1$" \
  "FILEVERSION $numbers$" \
  "PRODUCTVERSION $numbers$" \
  'BLOCK "041904E3"' \
  "VALUE \"FileVersion\", \"$version\"" \
  "VALUE \"ProductVersion\", \"$version\"" \
  'VALUE "FileDescription", "Vexlo Builder Manual by Borquimel"' \
  'VALUE "InternalName", "Vexlo Builder Manual by Borquimel"' \
  'VALUE "ProductName", "Vexlo Builder Manual by Borquimel"' \
  'VALUE "OriginalFilename", "Vexlo Manual"' \
  'VALUE "CompanyName", "Borquimel' \
  'VALUE "LegalCopyright", ".*Borquimel' \
  'VALUE "Comments", "Borquimel' \
  'VALUE "Translation", 0x419, 1251'; do
  grep -q -e "$line" <<<"$rc" || fail "compiled resources lack /$line/"
done
echo "Windows resources checked"
