#!/usr/bin/env bash
# The PostgreSQL server of the store tests: a cluster of its own in a fresh folder, reached only through a socket in
# that folder, so that it needs no free port and meets no other server.
#   postgres_server.sh start FILE   starts it and writes its address into FILE
#   postgres_server.sh stop FILE    stops the server that FILE names and removes its folder
# As root it runs the server as the user postgres, which the Debian package makes: PostgreSQL refuses root.
set -euo pipefail
action="$1"
file="$2"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
  echo "PostgreSQL is missing: scripts/setup.sh installs it" >&2
  exit 1
fi
as=()
if [[ "$(id -u)" == 0 ]]; then as=(runuser -u postgres --); fi

stop() {
  [[ -f "$file" ]] || return 0
  local folder
  folder="$(sed -n 's/.*host=\([^&]*\).*/\1/p' "$file")"
  rm -f "$file"
  [[ -n "$folder" && -d "$folder/data" ]] || return 0
  "${as[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}

case "$action" in
  start)
    stop
    folder="$(mktemp -d /tmp/zentaro-postgres.XXXXXX)"
    if ((${#as[@]})); then chown postgres: "$folder"; fi
    if ! "${as[@]}" "$bin/initdb" -D "$folder/data" -U zentaro -A trust -E UTF8 --locale=C.UTF-8 --no-sync \
      >"$folder/initdb.log" 2>&1; then
      cat "$folder/initdb.log" >&2
      exit 1
    fi
    if ! "${as[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
      -o "-k $folder -c listen_addresses= -c fsync=off -c synchronous_commit=off -c max_connections=400" \
      start >/dev/null; then
      cat "$folder/server.log" >&2
      exit 1
    fi
    echo "postgresql:///postgres?host=$folder&port=5432&user=zentaro" >"$file"
    echo "PostgreSQL for the store tests at $folder"
    ;;
  stop) stop ;;
  *)
    echo "usage: $0 start|stop FILE" >&2
    exit 2
    ;;
esac
