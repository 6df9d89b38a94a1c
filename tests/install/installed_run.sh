#!/bin/sh
# installed_run.sh install|deb BUILD_DIR: installs the game into a scratch prefix (or packs it and unpacks
# the .deb there), checks the desktop files, and runs the installed program headless from another folder.
set -eu
mode=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [ "$mode" = install ]; then
    cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
    root="$scratch/prefix"
else
    (cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null)
    deb=$(ls "$scratch"/pkg/*.deb)
    dpkg-deb --info "$deb" | grep -q "Depends: .*libsdl2"
    dpkg-deb -x "$deb" "$scratch/root"
    root="$scratch/root/usr"
fi

for f in bin/brindlewick share/brindlewick/bmp.lib share/brindlewick/scr.lib share/brindlewick/WAV \
    share/icons/hicolor/scalable/apps/brindlewick.svg share/man/man6/brindlewick.6; do
    test -e "$root/$f" || { echo "missing $f"; exit 1; }
done
for size in 16 24 32 48 64 128 256; do
    test -s "$root/share/icons/hicolor/${size}x${size}/apps/brindlewick.png" || { echo "no ${size}px icon"; exit 1; }
done
desktop-file-validate "$root/share/applications/org.brindlewick.Brindlewick.desktop"
appstreamcli validate --no-net "$root/share/metainfo/org.brindlewick.Brindlewick.metainfo.xml" >/dev/null

# Another folder, no cci.ini: the program finds its installed disc and writes only under the XDG folders.
mkdir "$scratch/elsewhere" "$scratch/home"
cd "$scratch/elsewhere"
printf 'at 200 char 27\nat 1200 shot title.png\n' > run.txt
HOME="$scratch/home" XDG_DATA_HOME= XDG_CONFIG_HOME= "$root/bin/brindlewick" --headless --script run.txt \
    2> errors.txt || { cat errors.txt; exit 1; }
test -s title.png || { echo "no shot"; exit 1; }
if grep -q "message box" errors.txt; then cat errors.txt; exit 1; fi
test -d "$scratch/home/.local/share/brindlewick"
test -d "$scratch/home/.config/brindlewick"
test "$(ls "$scratch/elsewhere")" = "errors.txt
run.txt
title.png"
echo "installed game ran from $root"
