#!/bin/sh
# Starts zn410 with COM1 on a simulated radio that holds a sample codeplug, in build/demo/.
# The archive and backup folders of a first start (ARCHIVE, BACKUP) are made with an empty index
# each, so the first save to the archive works.
set -e
build=${1:-build}
demo="$build/demo"
codeplug_tool="$build/tools/codeplug/zn410-codeplug"
mkdir -p "$demo"
if [ ! -f "$demo/SAMPLE.CP" ]; then
  "$codeplug_tool" new --model V58QRN5PB4_W --range 8 --serial 776ABCD123 -o "$demo/SAMPLE.CP"
fi
for folder in ARCHIVE BACKUP; do
  if [ ! -e "$demo/$folder/ZN410M.DBF" ]; then
    "$codeplug_tool" index "$demo/$folder"
  fi
done
cd "$demo"
ZN410_COM1="sim:$PWD/SAMPLE.CP" exec ../zn410
