# A throwaway PostgreSQL 15 cluster on a unix socket in a temporary folder and
# on 127.0.0.1 at a free port. Sourced; start_pg_cluster exports ZAVRO_TEST_PG_URL
# and arranges for stop_pg_cluster to run on exit; write_odbc_sources sets up
# the ODBC data sources the tests reach it (and SQLite) through.

pg_bin() {
  local dir
  dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$dir" ] || { echo "PostgreSQL server binaries not found" >&2; return 1; }
  echo "$dir"
}

free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$(( 20000 + RANDOM % 30000 ))
    (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return 0; }
  done
  return 1
}

# Runs a command as the cluster's owner (PostgreSQL refuses to run as root).
as_pg_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

start_pg_cluster() {
  local bin
  bin=$(pg_bin) || return 1
  ZAVRO_PG_DIR=$(mktemp -d /tmp/zavro-pg.XXXXXX)
  chmod 755 "$ZAVRO_PG_DIR"
  [ "$(id -u)" -eq 0 ] && chown postgres "$ZAVRO_PG_DIR"
  trap stop_pg_cluster EXIT
  trap 'exit 130' INT TERM
  ZAVRO_PG_PORT=$(free_port) || { echo "no free port for PostgreSQL" >&2; return 1; }
  as_pg_owner "$bin/initdb" -D "$ZAVRO_PG_DIR/data" -U postgres --auth=trust --encoding=UTF8 --locale=C.UTF-8 >/dev/null || return 1
  as_pg_owner "$bin/pg_ctl" -D "$ZAVRO_PG_DIR/data" -l "$ZAVRO_PG_DIR/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -c port=$ZAVRO_PG_PORT -c unix_socket_directories=$ZAVRO_PG_DIR -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null || { cat "$ZAVRO_PG_DIR/server.log" >&2; return 1; }
  export ZAVRO_TEST_PG_URL="postgresql:///postgres?host=$ZAVRO_PG_DIR&port=$ZAVRO_PG_PORT&user=postgres"
  echo "PostgreSQL test cluster on port $ZAVRO_PG_PORT ($ZAVRO_PG_DIR)"
}

stop_pg_cluster() {
  [ -n "${ZAVRO_PG_DIR:-}" ] && [ -d "$ZAVRO_PG_DIR" ] || return 0
  local bin
  bin=$(pg_bin) && as_pg_owner "$bin/pg_ctl" -D "$ZAVRO_PG_DIR/data" -m immediate stop >/dev/null 2>&1
  rm -rf "$ZAVRO_PG_DIR"
  ZAVRO_PG_DIR=
}

# write_odbc_sources DIR [SOCKET_DIR PORT]: an odbcinst.ini naming the PostgreSQL
# and SQLite ODBC drivers and an odbc.ini with a data source for PostgreSQL, in DIR
# (nothing goes to /etc or the home folder), for the cluster started above or
# the one at SOCKET_DIR and PORT. Exports ODBCSYSINI and ODBCINI, which point
# unixODBC there, and ZAVRO_TEST_ODBC_PG / ZAVRO_TEST_ODBC_SQLITE, the
# connection strings the tests open (each adds its own Database=).
write_odbc_sources() {
  local dir=$1 socket=${2:-${ZAVRO_PG_DIR:-}} port=${3:-${ZAVRO_PG_PORT:-}} pg sqlite
  pg=$(ls /usr/lib/*/odbc/psqlodbcw.so 2>/dev/null | head -n 1)
  sqlite=$(ls /usr/lib/*/odbc/libsqlite3odbc.so 2>/dev/null | head -n 1)
  [ -n "$pg" ] && [ -n "$sqlite" ] || { echo "ODBC drivers not found (odbc-postgresql, libsqliteodbc)" >&2; return 1; }
  [ -n "$socket" ] && [ -n "$port" ] || { echo "write_odbc_sources: no PostgreSQL cluster to name" >&2; return 1; }
  mkdir -p "$dir"
  # DontDLClose: the drivers stay loaded to the end, so that the sanitizers can
  # name what they allocated.
  cat >"$dir/odbcinst.ini" <<EOF
[Zavro PostgreSQL]
Driver=$pg
DontDLClose=1

[Zavro SQLite]
Driver=$sqlite
DontDLClose=1
EOF
  # UseDeclareFetch: psqlODBC reads a result through a cursor, 500 rows at a
  # time, instead of whole.
  cat >"$dir/odbc.ini" <<EOF
[zavro_test_pg]
Driver=Zavro PostgreSQL
Servername=$socket
Port=$port
Database=postgres
UserName=postgres
UseDeclareFetch=1
Fetch=500
EOF
  export ODBCSYSINI="$dir" ODBCINI="$dir/odbc.ini"
  # SQLite's driver is named without a data source: given one, it leaks what it
  # reads of it. StepAPI: it steps through a result instead of reading it whole;
  # Timeout: how long it waits for another session's lock (the layer's 30 s).
  export ZAVRO_TEST_ODBC_PG="DSN=zavro_test_pg" ZAVRO_TEST_ODBC_SQLITE="Driver=Zavro SQLite;StepAPI=1;Timeout=30000"
}
