#!/bin/sh
# Installs what zn410 needs to build and test on Debian (run as root, or with sudo available).
set -e
packages="cmake ninja-build g++ clang libclang-rt-dev libncurses-dev libgtest-dev libgmock-dev
  libbenchmark-dev libcli11-dev tmux python3 socat dbview pgdbf python3-dbfread dpkg-dev file
  man-db"
# A slim Debian image keeps dpkg from installing manual pages (path-exclude=/usr/share/man/*);
# let the program's own pages through, so that the installed package has them.
if grep -qsE '^path-exclude[= ]+/usr/share/man' /etc/dpkg/dpkg.cfg.d/* &&
  [ ! -e /etc/dpkg/dpkg.cfg.d/zz-zn410-man ]; then
  if [ "$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi
  echo 'path-include=/usr/share/man/man1/zn410*' | $sudo tee /etc/dpkg/dpkg.cfg.d/zz-zn410-man >/dev/null
fi
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
