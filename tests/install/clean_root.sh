#!/usr/bin/env bash
# The package on a system that has nothing else: a minimal Debian root (debootstrap
# --variant=minbase), the .deb installed into it with apt as a user installs it, and the
# installed calculator started there under Xvfb with a home of its own. Screenshots show
# whether its Chinese labels are drawn (look at them: boxes are what a missing font
# looks like), and the help link, with no browser in the root, must bring up the message
# window. lintian looks at the package too.
#
# Needs root and Debian's archive over the network, and takes minutes: not part of
# `make test`; `make test-clean-root` runs it.
#
# usage: clean_root.sh PATH/TO/loancalc_VERSION_ARCH.deb OUT_DIR
#
# OUT_DIR receives shot.png (the screen once the calculator is up), window.png (its window
# alone), message.png (after a click on the help link), apt.log and loancalc.log; it keeps
# the pristine root as a tarball, so that the next run starts from an equally clean root
# without downloading it again (delete it to start from the archive anew).
# LOANCALC_SUITE (bookworm) and LOANCALC_MIRROR (http://deb.debian.org/debian) choose the
# release and the archive; LOANCALC_RECOMMENDS=no installs without the recommended
# packages, as `apt install --no-install-recommends` does (the labels must read all the
# same, and the help link finds no xdg-open); LOANCALC_PREINSTALL="fonts-wqy-microhei"
# installs packages first, as a system that has one of the other fonts already (which then
# satisfies the package's font dependency in place of fonts-noto-cjk).
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PATH/TO/loancalc_VERSION_ARCH.deb OUT_DIR" >&2
  exit 2
fi
deb=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
suite=${LOANCALC_SUITE:-bookworm}
recommends=${LOANCALC_RECOMMENDS:-yes}
mirror=${LOANCALC_MIRROR:-http://deb.debian.org/debian}
title='Varnel房贷计算器'

[ -f "$deb" ] || { echo "clean-root: no package at $1 (make package makes it)" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "clean-root: debootstrap and chroot need root" >&2; exit 2; }
say() { printf 'clean-root: %s\n' "$*"; }
fail() { printf 'clean-root: FAILED: %s\n' "$*" >&2; exit 1; }

if ! command -v debootstrap >/dev/null; then
  say "installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
fi

# lintian on the host, where the tests' dependencies put it.
if command -v lintian >/dev/null; then
  said=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  [ -z "$said" ] || fail "lintian:"$'\n'"$said"
  say "lintian: nothing to report"
else
  say "lintian is not installed here (scripts/install-deps installs it); skipped"
fi

pristine="$out/$suite-minbase.tar"
if [ ! -f "$pristine" ]; then
  say "debootstrap --variant=minbase $suite from $mirror"
  base=$(mktemp -d "$out/base.XXXXXX")
  debootstrap --variant=minbase "$suite" "$base" "$mirror" > "$out/debootstrap.log" 2>&1 ||
    { rm -rf "$base"; fail "debootstrap failed, see $out/debootstrap.log"; }
  tar -C "$base" -cf "$pristine.part" . && mv "$pristine.part" "$pristine"
  rm -rf "$base"
fi

root=$(mktemp -d "$out/root.XXXXXX")
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" || true; done
  # Only once nothing is mounted in it any more: never through a bind mount into the host.
  if ! grep -q " $root/" /proc/mounts; then rm -rf "$root"; fi
}
trap cleanup EXIT
tar -C "$root" -xf "$pristine"
for m in proc sys dev dev/pts; do
  case $m in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sysfs "$root/sys" ;;
    *) mount --bind "/$m" "$root/$m" ;;
  esac
  mounted+=("$root/$m")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No daemon a package brings may start inside the root.
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }

say "apt install ./$(basename "$deb") into the clean root"
in_root apt-get update -qq > "$out/apt.log" 2>&1 || fail "apt-get update failed, see $out/apt.log"
if [ -n "${LOANCALC_PREINSTALL:-}" ]; then
  say "installing first: $LOANCALC_PREINSTALL"
  # shellcheck disable=SC2086  # a list of package names
  in_root apt-get install -y --no-install-recommends $LOANCALC_PREINSTALL >> "$out/apt.log" 2>&1 ||
    fail "$LOANCALC_PREINSTALL did not install, see $out/apt.log"
fi
without=()
[ "$recommends" = yes ] || without=(--no-install-recommends)
in_root apt-get install -y "${without[@]}" "./tmp/$(basename "$deb")" >> "$out/apt.log" 2>&1 ||
  fail "the package did not install, see $out/apt.log"
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$out/apt.log" | sed 's/^/clean-root: /' || true

fonts=$({ in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' fonts-noto-cjk fonts-wqy-microhei \
  fonts-arphic-uming 2>/dev/null || true; } | awk '$1 == "ii" { print $2 }' | xargs)
[ -n "$fonts" ] || fail "the package brought no Chinese font"
say "Chinese fonts the package brought: $fonts"
if [ "$recommends" = yes ]; then
  in_root dpkg-query -W -f='${db:Status-Abbrev}' xdg-utils 2>/dev/null | grep -q '^ii' ||
    fail "xdg-utils, recommended, was not installed"
fi

# The check's own tools must not bring a font: the screenshots are to show the fonts the
# package brings, and nothing else.
{ find "$root/usr/share/fonts" -type f 2>/dev/null || true; } | sort > "$out/fonts-before"
say "installing the check's tools (xvfb, imagemagick, xdotool)"
in_root apt-get install -y --no-install-recommends xvfb imagemagick xdotool >> "$out/apt.log" 2>&1 ||
  fail "the check's tools did not install, see $out/apt.log"
{ find "$root/usr/share/fonts" -type f 2>/dev/null || true; } | sort > "$out/fonts-after"
added=$(comm -13 "$out/fonts-before" "$out/fonts-after")
[ -z "$added" ] || fail "the check's tools brought fonts of their own:"$'\n'"$added"

cat > "$root/tmp/check.sh" <<EOF
#!/bin/sh
# Inside the root: Xvfb, the installed calculator with a fresh home, the screenshots.
set -eu
mkdir -p /tmp/home/config /tmp/home/data /tmp/out
mkdir -m 700 /tmp/home/run
export HOME=/tmp/home XDG_CONFIG_HOME=/tmp/home/config XDG_DATA_HOME=/tmp/home/data
export XDG_RUNTIME_DIR=/tmp/home/run DISPLAY=:7
Xvfb :7 -screen 0 1024x768x24 -nolisten tcp >/tmp/out/xvfb.log 2>&1 &
xvfb=\$!
app=
trap 'kill \$app \$xvfb 2>/dev/null || true' EXIT
for i in \$(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
loancalc >/tmp/out/loancalc.log 2>&1 &
app=\$!
window=\$(timeout 20 xdotool search --sync --onlyvisible --name '^$title\$' | head -1)
[ -n "\$window" ] || { echo "no window" >&2; exit 1; }
sleep 4  # the rates read, the panel's entrance over
eval "\$(xdotool getwindowgeometry --shell "\$window")"
import -window root /tmp/out/shot.png
import -window root -crop "\${WIDTH}x\${HEIGHT}+\${X}+\${Y}" +repage /tmp/out/window.png
# The help link, under the input panel while no result is shown; no browser is here.
xdotool mousemove \$((X + 335)) \$((Y + 433)) click 1
sleep 3
import -window root -crop "\${WIDTH}x\${HEIGHT}+\${X}+\${Y}" +repage /tmp/out/message.png
kill \$app
wait \$app 2>/dev/null || true
app=
EOF
chmod 755 "$root/tmp/check.sh"
say "starting the installed calculator under Xvfb"
in_root /tmp/check.sh || { cp "$root"/tmp/out/*.log "$out/" 2>/dev/null || true; fail "the calculator's run, see $out/loancalc.log"; }
cp "$root"/tmp/out/*.png "$root"/tmp/out/loancalc.log "$out/"
grep -q 'cannot open' "$out/loancalc.log" || fail "the help link's failure is not on stderr (see $out/loancalc.log)"
# The message window's green button, where the panel has nothing green.
green=$(convert "$out/message.png" -crop 78x24+352+238 +repage -fx '(g > r + 0.15 && g > b + 0.25) ? 1 : 0' \
  -format '%[fx:mean]' info:)
awk -v g="$green" 'BEGIN { exit !(g > 0.3) }' || fail "no message window after the help link (see $out/message.png)"
say "the help link without a browser: $(grep 'cannot open' "$out/loancalc.log")"
say "done: look at $out/window.png and $out/message.png (Chinese labels, not boxes)"
