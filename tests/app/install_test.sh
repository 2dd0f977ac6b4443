#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a desktop and a packager see:
# the desktop entry, the AppStream metadata and the MIME package pass their validators, the
# icons and man pages are there, the installed programs find their help and the print program,
# and the Debian package holds the tree with the dependencies it needs.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$tmp/root cmake --install "$build" --prefix /usr > /dev/null
usr=$tmp/root/usr
id=jp.toburi.Toburi
desktop=$usr/share/applications/$id.desktop
for f in bin/toburi bin/toburi-cli libexec/toburi/toburi-print-pdf share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-toburi.svg \
         share/man/man1/toburi.1.gz share/man/man1/toburi-cli.1.gz \
         share/man/ja/man1/toburi.1.gz share/toburi/help/index.html; do
  [ -f "$usr/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
  for png in apps/$id.png mimetypes/application-x-toburi.png; do
    file "$usr/share/icons/hicolor/${size}x$size/$png" | grep -q "PNG image data, $size x $size" ||
      fail "icon ${size}x$size/$png"
  done
done

# Desktop entry: valid, and naming our icon, document type and program.
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry icon"
grep -qx "Exec=toburi %f" "$desktop" || fail "desktop entry Exec"
grep -qx "MimeType=application/x-toburi;" "$desktop" || fail "desktop entry MimeType"
grep -q "^Name\[ja\]=とぶり$" "$desktop" || fail "desktop entry Japanese name"

appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" > "$tmp/as.log" 2>&1 ||
  { cat "$tmp/as.log" >&2; fail "appstreamcli validate"; }

# MIME package: well-formed, and compiled by the tool the desktop uses into our globs and magic.
xmllint --noout "$usr/share/mime/packages/$id.xml" || fail "xmllint"
mkdir -p "$tmp/mime/packages"
cp "$usr/share/mime/packages/$id.xml" "$tmp/mime/packages/"
XDG_DATA_DIRS=$tmp update-mime-database "$tmp/mime" 2> "$tmp/mime.log" || { cat "$tmp/mime.log" >&2; fail "update-mime-database"; }
[ ! -s "$tmp/mime.log" ] || { cat "$tmp/mime.log" >&2; fail "update-mime-database warned"; }
grep -q "application/x-toburi:\*\.tbr" "$tmp/mime/globs2" || fail "glob *.tbr"
grep -q "application/x-toburi:\*\.qlx" "$tmp/mime/globs2" || fail "glob *.qlx"
grep -aq "application/x-toburi" "$tmp/mime/magic" || fail "magic rule"

# Man pages.
for page in man/man1/toburi.1.gz man/man1/toburi-cli.1.gz man/ja/man1/toburi.1.gz; do
  zcat "$usr/share/$page" | grep -q '^\.TH TOBURI' || fail "man page $page"
done

# The installed programs: versions, and the help found beside the installed program.
[ "$(timeout 20 "$usr/bin/toburi" --version)" = "toburi 1.2.1" ] || fail "toburi --version"
[ "$("$usr/bin/toburi-cli" --version)" = "toburi-cli 1.2.1" ] || fail "toburi-cli --version"
# toburi-cli's print-pdf runs the print program installed beside it.
printf '.one\r\nbody\r\n' > "$tmp/s.txt"
"$usr/bin/toburi-cli" import "$tmp/s.txt" "$tmp/s.tbr" || fail "installed toburi-cli import"
[ "$(timeout 20 "$usr/bin/toburi-cli" print-pdf "$tmp/s.tbr" "$tmp/s.pdf")" = "pages: 1" ] ||
  fail "installed toburi-cli print-pdf"
[ "$(head -c 5 "$tmp/s.pdf")" = "%PDF-" ] || fail "installed toburi-cli print-pdf made no PDF"
timeout 20 "$usr/bin/toburi" --help | grep -qx "ヘルプ: $usr/share/toburi/help/index.html" ||
  fail "installed toburi does not find its help"

# The installed program run by a user of the system keeps its settings in that user's
# configuration folder, never beside the program. As root the check runs as "nobody"; as
# anyone else the program's folder is made unwritable, as an installed one is.
run_as_user() {
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin "$@"
  else
    env -i PATH=/usr/bin:/bin "$@"
  fi
}
chmod 755 "$tmp"
chmod a-w "$usr/bin"
trap 'chmod u+w "$usr/bin" 2> /dev/null; rm -rf "$tmp"' EXIT
settings_of() { run_as_user "$@" timeout 20 "$usr/bin/toburi" --help | sed -n 's/^設定ファイル: //p'; }
[ "$(settings_of HOME="$tmp/home")" = "$tmp/home/.config/toburi/toburi.ini" ] ||
  fail "installed toburi: settings not under ~/.config/toburi ($(settings_of HOME="$tmp/home"))"
[ "$(settings_of HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/cfg")" = "$tmp/cfg/toburi/toburi.ini" ] ||
  fail "installed toburi: settings not under \$XDG_CONFIG_HOME/toburi"
[ "$(settings_of HOME="$tmp/home" XDG_CONFIG_HOME=relative/cfg)" = "$tmp/home/.config/toburi/toburi.ini" ] ||
  fail "installed toburi: a relative \$XDG_CONFIG_HOME is not ignored"
chmod u+w "$usr/bin"
# Even where it may write beside itself (run by root, or from a folder of the user's), an
# installed program starts no settings file there; one put there for portable use is used
# while it can be written.
settings_here() { env -i PATH=/usr/bin:/bin "$@" timeout 20 "$usr/bin/toburi" --help | sed -n 's/^設定ファイル: //p'; }
[ "$(settings_here HOME="$tmp/home")" = "$tmp/home/.config/toburi/toburi.ini" ] ||
  fail "installed toburi: settings beside the program ($(settings_here HOME="$tmp/home"))"
[ ! -e "$usr/bin/toburi.ini" ] || fail "installed toburi made a settings file beside itself"
touch "$usr/bin/toburi.ini"
[ "$(settings_here HOME="$tmp/home")" = "$usr/bin/toburi.ini" ] ||
  fail "installed toburi: a settings file beside it is not used"
rm "$usr/bin/toburi.ini"

# The Debian package.
cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" > "$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$tmp"/pkg/toburi_1.2.1_*.deb)
info=$(dpkg-deb --info "$deb")
depends=$(grep '^ Depends:' <<< "$info")
for dep in qt6-translations-l10n qt6-qpa-plugins libqt6widgets6 libqt6svg6 libc6; do
  grep -q "$dep" <<< "$depends" || fail "package does not depend on $dep"
done
recommends=$(grep '^ Recommends:' <<< "$info")
for rec in fonts-noto-cjk qt6-wayland; do
  grep -q "$rec" <<< "$recommends" || fail "package does not recommend $rec"
done
contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/toburi ./usr/bin/toburi-cli ./usr/libexec/toburi/toburi-print-pdf \
         ./usr/share/applications/$id.desktop \
         ./usr/share/mime/packages/$id.xml ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/toburi/help/index.html ./usr/share/icons/hicolor/48x48/apps/$id.png \
         ./usr/share/man/man1/toburi.1.gz; do
  grep -q " $f\$" <<< "$contents" || fail "package lacks $f"
done
echo "install tree and package: ok"
