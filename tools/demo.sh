#!/bin/sh
# Starts zn410 with COM1 on a simulated radio that holds a sample codeplug, in build/demo/.
# The archive and backup folders of a first start (ARCHIVE, BACKUP) are made with an empty index
# each, so the first save to the archive works.
#
# usage: tools/demo.sh [--bench] [BUILD-FOLDER]
#
# --bench: the radio is zn410-radiosim on a pseudo-terminal instead of the in-process one, so the
# real serial code runs at the bus's real speed and the radio has a bench: the reading of its
# transmitter (carrier, power, deviation) while the SERVICE screens key it is kept in
# build/demo/BENCH.TXT. Watch it from a second terminal:  watch -n 0.5 cat build/demo/BENCH.TXT
# Each keying and de-keying, with its cause and time, is appended to build/demo/TRANSMITTER.TXT.
set -e
bench=""
if [ "$1" = "--bench" ]; then
  bench=1
  shift
fi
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
if [ -z "$bench" ]; then
  ZN410_COM1="sim:$PWD/SAMPLE.CP" exec ../zn410
fi

# The simulated radio on its pseudo-terminal, reached through the link RADIO, ended with the demo.
echo "No reading yet: the transmitter has not been keyed." >BENCH.TXT
rm -f RADIO
../tools/radiosim/zn410-radiosim --image SAMPLE.CP --link RADIO --bench BENCH.TXT \
  --transmitter-log TRANSMITTER.TXT >RADIOSIM.TXT 2>&1 &
radiosim=$!
trap 'kill "$radiosim" 2>/dev/null; wait "$radiosim" 2>/dev/null || true' EXIT
trap 'exit 143' INT TERM HUP
tries=0
until [ -e RADIO ]; do
  if ! kill -0 "$radiosim" 2>/dev/null || [ "$tries" -ge 100 ]; then
    echo "demo.sh: zn410-radiosim did not start; see $PWD/RADIOSIM.TXT" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
echo "The bench reading is in $PWD/BENCH.TXT: watch -n 0.5 cat $PWD/BENCH.TXT"
ZN410_COM1="$PWD/RADIO" ../zn410
