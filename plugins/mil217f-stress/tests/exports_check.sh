#!/bin/sh
# A plug-in module must define no dynamic symbol but its upper-case exports.
set -eu
names=$(nm -D --defined-only "$1" | awk '{print $3}')
[ -n "$names" ] || { echo "no exports in $1"; exit 1; }
bad=$(printf '%s\n' "$names" | grep -v '^[A-Z_][A-Z0-9_]*$' || true)
if [ -n "$bad" ]; then
  echo "unexpected exports in $1:"; printf '%s\n' "$bad"; exit 1
fi
printf '%s\n' "$names"
