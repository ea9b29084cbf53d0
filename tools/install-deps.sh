#!/bin/sh
# Installs what zn410 needs to build and test on Debian (run as root, or with sudo available).
set -e
packages="cmake ninja-build g++ clang libclang-rt-dev libncurses-dev libgtest-dev libgmock-dev
  libbenchmark-dev tmux python3 socat dbview pgdbf python3-dbfread"
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
