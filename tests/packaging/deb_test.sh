#!/usr/bin/env bash
# The Debian package that cpack builds: its name, its dependencies as read from the programs (the
# SDL2 runtime when the window is built), its files, all owned by root, its machine-readable
# copyright file, and nothing that lintian reports, even pedantically: the programs are built
# with Debian's hardening (immediate binding always, fortified library calls in an optimised
# build without the sanitizers).
#   deb_test.sh <build-dir> <version> with-sdl|without-sdl fortified|unfortified
# Exits 77 (skipped) when lintian is missing.
set -u
build=$1
version=$2
sdl=$3
fortified=$4
command -v lintian >/dev/null || { echo "SKIP: lintian is needed for the package test"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tutor-deb.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.out" 2>&1 ||
  { cat "$work/cpack.out"; fail "cpack failed"; }
package=$work/pippinwood_${version}_amd64.deb
[ -f "$package" ] || fail "no $(basename "$package"); cpack made: $(ls "$work")"

depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6; do
  [[ $depends == *"$library "* ]] || fail "Depends ($depends) lacks $library"
done
case "$sdl" in
  with-sdl) [[ $depends == *"libsdl2-2.0-0 "* ]] || fail "Depends ($depends) lacks the SDL2 runtime" ;;
  *) [[ $depends != *libsdl2* ]] || fail "Depends ($depends) names SDL2, which is not linked" ;;
esac

dpkg-deb -c "$package" >"$work/contents"
for path in usr/bin/math-tutor usr/bin/arts-tutor usr/libexec/pippinwood/arts-tutor \
  usr/libexec/pippinwood/word-folder usr/share/pippinwood/spell_1.dat \
  usr/share/pippinwood/sentence.dat usr/share/applications/org.pippinwood.MathTutor.desktop \
  usr/share/metainfo/org.pippinwood.ArtsTutor.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/org.pippinwood.ArtsTutor.png \
  usr/share/man/man6/math-tutor.6.gz usr/share/man/man6/arts-tutor.6.gz \
  usr/share/doc/pippinwood/copyright usr/share/doc/pippinwood/changelog.gz; do
  grep -q " \./$path\$" "$work/contents" || fail "the package lacks /$path"
done
awk '$2 != "root/root"' "$work/contents" | grep . && fail "files not owned by root"

dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/doc/pippinwood/copyright \
  >"$work/copyright" || fail "cannot read the copyright file"
head -n 1 "$work/copyright" | grep -qx \
  'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$work/copyright" || fail "the copyright file names no GPL-3+ licence"

# Every tag of lintian, the informational ones too: none but the .comment sections (the
# compilers' names, which cpack's strip keeps) and, in a build that does not fortify, that.
accepted=(' binary-has-unneeded-section \.comment ')
[ "$fortified" = fortified ] || accepted+=(' hardening-no-fortify-functions ')
lintian --pedantic --display-info --fail-on none "$package" >"$work/lintian.all" \
  2>"$work/lintian.err" || { cat "$work/lintian.err"; fail "lintian did not run"; }
grep -v "${accepted[@]/#/-e}" "$work/lintian.all" >"$work/lintian.out"
[ ! -s "$work/lintian.out" ] || { cat "$work/lintian.out"; fail "lintian reports the package"; }
echo "package: all checks passed"
