#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo: both validate cleanly, and
# they agree with each other, with the installed icon name and with the
# project's version (as does the Windows version block).
#   metadata_test.sh SOURCE_DIR SCRATCH VERSION
source "$(dirname "$0")/lib.sh"
src=$1 scratch=$2 version=$3
desktop=$src/packaging/$app_id.desktop
metainfo=$src/packaging/$app_id.metainfo.xml

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = vexlo-manual ] || fail "Exec= must start the launcher, not '$(key Exec)'"
[ "$(key Icon)" = vexlo-manual ] || fail "Icon= must name the installed vexlo-manual.png, not '$(key Icon)'"
[ "$(key Name)" = "Vexlo Builder Manual" ] || fail "Name= is '$(key Name)'"
[ "$(key 'Name\[ru\]')" = "Справочник по Vexlo Builder" ] || fail "Name[ru]= is '$(key 'Name\[ru\]')'"
[ "$(key Terminal)" = false ] || fail "Terminal= is '$(key Terminal)'"

grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
# The screenshot entry gives the size of docs/screenshot.png (PNG header: width, height at bytes 16..23).
size=$(od -An -tu1 -j16 -N8 "$src/docs/screenshot.png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
grep -q "width=\"${size% *}\" height=\"${size#* }\"" "$metainfo" ||
  fail "metainfo screenshot size is not that of docs/screenshot.png (${size/ /x})"
grep -q "^FILEVERSION ${version//./,}$" "$src/resources/vexlo-manual.rc" || fail "the .rc FILEVERSION is not $version"
grep -q "\"ProductVersion\", \"$version\"" "$src/resources/vexlo-manual.rc" || fail "the .rc ProductVersion is not $version"

missing=()
if command -v desktop-file-validate >/dev/null; then
  # Hints count as failures too: a clean entry prints nothing.
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
else
  missing+=(desktop-file-validate)
fi

if command -v appstreamcli >/dev/null; then
  # The tree form joins the metainfo with its desktop entry (categories, icon).
  rm -rf "$scratch"
  mkdir -p "$scratch/usr/share/applications" "$scratch/usr/share/metainfo"
  cp "$desktop" "$scratch/usr/share/applications/"
  cp "$metainfo" "$scratch/usr/share/metainfo/"
  appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
  appstreamcli validate-tree --no-net --strict "$scratch" || fail "appstreamcli validate-tree"
else
  missing+=(appstreamcli)
fi

[ ${#missing[@]} -eq 0 ] || skip "not installed: ${missing[*]} (packages desktop-file-utils, appstream)"
echo "desktop entry and metainfo checked"
