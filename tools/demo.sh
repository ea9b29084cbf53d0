#!/bin/sh
# Starts zn410 with COM1 on a simulated radio that holds a sample codeplug, in build/demo/.
set -e
build=${1:-build}
demo="$build/demo"
mkdir -p "$demo"
if [ ! -f "$demo/SAMPLE.CP" ]; then
  "$build/tools/codeplug/zn410-codeplug" new --model V58QRN5PB4_W --range 8 \
    --serial 776ABCD123 -o "$demo/SAMPLE.CP"
fi
cd "$demo"
ZN410_COM1="sim:$PWD/SAMPLE.CP" exec ../zn410
