#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program once,
# through a link from another directory and with no table in the current directory,
# along PATH or beside the link: only the installed place ../share/tavik can give it.
# Then builds the DEB and TGZ packages and checks what they hold.
set -u
build=$1 source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }
for f in bin/tavik share/man/man1/tavik.1 share/tavik/funcs share/doc/tavik/README.md \
         share/doc/tavik/guide.md share/doc/tavik/runtime.md share/doc/tavik/messages.md \
         share/doc/tavik/funcs.md share/doc/tavik/examples/Makefile share/doc/tavik/examples/hello.s; do
  [ -f "$tmp/prefix/$f" ] || fail "$f is not installed"
done
if command -v groff >/dev/null; then
  warn=$(groff -man -ww -z "$tmp/prefix/share/man/man1/tavik.1" 2>&1)
  [ -z "$warn" ] || fail "the manual page: $warn"
fi

mkdir "$tmp/work" "$tmp/link"
ln -s "$tmp/prefix/bin/tavik" "$tmp/link/tavik"
cp "$source/examples/hello.s" "$tmp/work/"
cd "$tmp/work"
PATH=/usr/bin:/bin "$tmp/link/tavik" hello.s >console.txt 2>&1; rc=$?
[ $rc -eq 0 ] || { cat console.txt; fail "the installed program ended with status $rc"; }
[ "$(cat console.txt)" = "Tavik  Version 1.37" ] || { cat console.txt; fail "the console"; }
cp "$source/examples/hello.s" "$tmp/built.s"
(cd "$tmp" && "$build/tavik" built.s >/dev/null) || fail "the built program"
cmp -s hello.asm "$tmp/built.asm" || fail "the installed program translates differently"
echo "installed and ran: $tmp/prefix/bin/tavik"

cd "$tmp"
cpack --config "$build/CPackConfig.cmake" -G "TGZ;DEB" -B "$tmp/packages" >cpack.log 2>&1 \
  || { cat cpack.log; fail "cpack"; }
tgz=$(ls packages/tavik-1.37-*.tar.gz) || fail "no TGZ package"
tar tzf "$tgz" | grep -q '/bin/tavik$' || fail "the TGZ holds no bin/tavik"
tar tzf "$tgz" | grep -q '/share/tavik/funcs$' || fail "the TGZ holds no share/tavik/funcs"
deb=$(ls packages/tavik_1.37_*.deb) || fail "no DEB package"
dpkg-deb -c "$deb" | grep -q ' ./usr/bin/tavik$' || fail "the DEB holds no /usr/bin/tavik"
dpkg-deb -c "$deb" | grep -q ' ./usr/share/man/man1/tavik.1' || fail "the DEB holds no manual page"
dpkg-deb -c "$deb" | grep -q ' ./usr/share/tavik/funcs$' || fail "the DEB holds no table"
dpkg-deb -f "$deb" Version | grep -qx '1.37' || fail "the DEB's version"
echo "packages: $(basename "$tgz") $(basename "$deb")"
