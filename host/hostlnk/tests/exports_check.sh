#!/bin/sh
# HOSTLNK.so must define exactly the dynamic symbols its version script lists.
set -eu
want=$(sed -n 's/^ *\([A-Za-z_][A-Za-z0-9_]*\);$/\1/p' "$2" | sort)
got=$(nm -D --defined-only "$1" | awk '{print $3}' | sort)
if [ "$want" != "$got" ]; then
  echo "exports of $1 differ from $2:"
  echo "want:" $want
  echo "got: " $got
  exit 1
fi
printf '%s\n' "$got"
