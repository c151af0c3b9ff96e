#!/usr/bin/env bash
# zenhost predict by each method (20, 6, 19) on generated parts lists of LINES lines (default
# 1,000,000), output to /dev/null, with the time a line, the elapsed time and the peak memory of
# each run:
#   repeated: the sample board's lines over and over, each with its own reference designator
#             (so the same parts come back, as in a real parts list);
#   distinct: the same lines, each with a case temperature of its own (no item equals another).
# BEFORE=OTHER_ZENHOST runs a second zenhost (with the plug-ins and libraries beside it) on the
# same lists, each run beside the first, so that one run gives the pairs.
# Usage: bench/predict.sh ZENHOST [LINES]
#        bench/predict.sh --list repeated|distinct LINES   (the list alone, to stdout)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# $1 = 1: append a CTMP of the line's own (the last CTMP of a line counts).
generate() {
  awk -v n="$2" -v distinct="$1" '{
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

if [ "${1:-}" = --list ]; then
  case "${2:-}" in
    repeated) generate 0 "${3:?usage: bench/predict.sh --list repeated|distinct LINES}" ;;
    distinct) generate 1 "${3:?usage: bench/predict.sh --list repeated|distinct LINES}" ;;
    *) echo "usage: bench/predict.sh --list repeated|distinct LINES" >&2; exit 2 ;;
  esac
  exit 0
fi

zenhost=${1:?usage: bench/predict.sh ZENHOST [LINES]}
lines=${2:-1000000}
before=${BEFORE:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each zenhost keeps a library of its own with the sample defaults. $1 = its name, $2 = the
# zenhost, the rest its options.
prepare() {
  local name=$1 bin=$2
  shift 2
  for entry in 20:defaults-217f.txt 6:defaults-217e.txt 19:defaults-217f-count.txt; do
    HOSTLNK_DB="$work/$name.db" "$bin" defaults load --method "${entry%%:*}" "$@" "$here/examples/${entry#*:}" >/dev/null
  done
}
prepare after "$zenhost"
before_options=()
if [ -n "$before" ]; then
  before_dir=$(cd "$(dirname "$before")" && pwd)
  before_options=(--plugins "$before_dir")
  before_path=$before_dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
  LD_LIBRARY_PATH=$before_path prepare before "$before" "${before_options[@]}"
fi

status=0
# One run: $1 = the name of its library, $2 = the label, $3 = its LD_LIBRARY_PATH, $4 = the
# zenhost, then its arguments.
measure() {
  local name=$1 label=$2 path=$3 bin=$4
  shift 4
  local rc=0
  LD_LIBRARY_PATH=$path HOSTLNK_DB="$work/$name.db" /usr/bin/time -o "$work/time" -f "%e %U %M" "$bin" "$@" >/dev/null || rc=$?
  # 1 is a refused item, which the sample board has by some methods; 2 is a failure.
  [ "$rc" -le 1 ] || status=$rc
  # time says first when the command exited with a status other than 0.
  read -r elapsed user peak < <(tail -n 1 "$work/time")
  awk -v label="$label" -v e="$elapsed" -v u="$user" -v m="$peak" -v n="$lines" \
    'BEGIN { printf "    %-7s %7.2f us a line, %7.2f s elapsed, %7.2f s user, %6.1f MB peak\n", label, e * 1e6 / n, e, u, m / 1024 }'
}

for kind in repeated distinct; do
  generate "$([ "$kind" = distinct ] && echo 1 || echo 0)" "$lines" >"$work/parts.lst"
  echo "$kind: $lines lines, $(du -h "$work/parts.lst" | cut -f1)"
  for method in 20 6 19; do
    for csv in "" "--csv"; do
      echo "  zenhost predict --method $method${csv:+ $csv}"
      args=(predict --method "$method" --env GF --temp 40 $csv "$work/parts.lst")
      measure after "${before:+after}" "${LD_LIBRARY_PATH:-}" "$zenhost" "${args[@]}"
      if [ -n "$before" ]; then measure before before "$before_path" "$before" "${args[@]}" "${before_options[@]}"; fi
    done
  done
done
exit $status
