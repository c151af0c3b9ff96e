#!/usr/bin/env bash
# zenhost predict by each method (20, 6, 19) on generated parts lists of LINES lines (default
# 1,000,000), output to /dev/null, with the elapsed time and the peak memory of each run:
#   repeated: the sample board's lines over and over, each with its own reference designator
#             (so the same parts come back, as in a real parts list);
#   distinct: the same lines, each with a case temperature of its own (no item equals another).
# Usage: bench/predict.sh ZENHOST [LINES]
set -euo pipefail
zenhost=${1:?usage: bench/predict.sh ZENHOST [LINES]}
lines=${2:-1000000}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOSTLNK_DB="$work/hostlnk.db"

"$zenhost" defaults load --method 20 "$here/examples/defaults-217f.txt" >/dev/null
"$zenhost" defaults load --method 6 "$here/examples/defaults-217e.txt" >/dev/null
"$zenhost" defaults load --method 19 "$here/examples/defaults-217f-count.txt" >/dev/null
# $1 = 1: append a CTMP of the line's own (the last CTMP of a line counts).
generate() {
  awk -v n="$lines" -v distinct="$1" '{
      at = index($0, "CREF=")
      rest = substr($0, at)
      head[++k] = substr($0, 1, at - 1)
      tail[k] = substr(rest, index(rest, ","))
    }
    END {
      for (i = 0; i < n; ++i) {
        line = head[i % k + 1] "CREF=P" i tail[i % k + 1]
        if (distinct) line = line sprintf(",CTMP=%d.%06d", 30 + int(i / 1000000), i % 1000000)
        print line
      }
    }' "$here/examples/board.lst"
}

status=0
for kind in repeated distinct; do
  generate "$([ "$kind" = distinct ] && echo 1 || echo 0)" >"$work/parts.lst"
  echo "$kind: $lines lines, $(du -h "$work/parts.lst" | cut -f1)"
  for method in 20 6 19; do
    for csv in "" "--csv"; do
      rc=0
      /usr/bin/time -o "$work/time" -f "  zenhost predict --method $method $csv: %e s elapsed, %U s user, %M KB peak" \
        "$zenhost" predict --method $method --env GF --temp 40 $csv "$work/parts.lst" >/dev/null || rc=$?
      cat "$work/time"
      # 1 is a refused item, which the sample board has by some methods; 2 is a failure.
      [ "$rc" -le 1 ] || status=$rc
    done
  done
done
exit $status
