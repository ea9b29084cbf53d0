#!/bin/sh
# tools/benchmark.sh [--quick] BUILD: the speed, memory and terminal figures of a build in one
# table, each with its goal, its limit and the load average it ran at (tools/benchmark.py).
# Status 1 only on a gross regression that no load explains; run it alone on the machine.
exec python3 "$(dirname "$0")/benchmark.py" "$@"
