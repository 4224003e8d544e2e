#!/usr/bin/env bash
# Zub's set-up commands.
#   ./run.sh demo       install what is missing, build, start the demo database and run Zub
#   ./run.sh test       the same set-up, then every test; the database is stopped afterwards
#   ./run.sh db start   only the private PostgreSQL cluster, schema and seed loaded
#   ./run.sh db stop    stop that cluster
#   ./run.sh build      install what is missing and build
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BUILD_DIR=${ZUB_BUILD_DIR:-$ROOT/build}
PGBIN=/usr/lib/postgresql/15/bin
PGPORT_PRIVATE=5432
SUPERUSER=zub_super
DEMO_USER=ADMIN
DEMO_PASSWORD=admin
DEMO_VERSION=${ZUB_DEMO_VERSION:-1.0.0}
PACKAGES=(build-essential cmake ninja-build pkg-config ccache
          qt6-base-dev qt6-translations-l10n libgl-dev
          postgresql-15 postgresql-15-orafce libpq-dev
          libcurl4-openssl-dev libfreexl-dev libzip-dev
          xvfb xauth)

step() { printf '==> %s\n' "$*"; }
fail() { printf 'run.sh: %s\n' "$*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else fail "the step '$*' needs root: run as root or install sudo"; fi
}

# ---------------------------------------------------------------------------------------------
# Packages

install_packages() {
  [ -n "${ZUB_NO_INSTALL:-}" ] && return 0
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  step "installing missing packages: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq \
    || fail "apt-get update failed (is the Debian mirror reachable?)"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    || fail "apt-get install failed for: ${missing[*]}"
}

# ---------------------------------------------------------------------------------------------
# Build

build() {
  step "building in $BUILD_DIR"
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ZUB_CMAKE_ARGS:-} \
      || fail "cmake could not configure the build (see the messages above)"
  fi
  cmake --build "$BUILD_DIR" || fail "the build failed (see the compiler messages above)"
}

# ---------------------------------------------------------------------------------------------
# The private PostgreSQL cluster

RUN_AS=()          # prefix that runs a command as the cluster's owner
DB_OWNER=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  DB_OWNER=postgres
  RUN_AS=(runuser -u postgres --)
fi

# The cluster lives beside the checkout when the cluster's owner can reach it there; a checkout
# under a home folder closed to that user (as CI's clone can be) gets a folder under /tmp named
# after the checkout's path. The socket path must also stay within the kernel's 107 characters.
pick_state_dir() {
  local local_dir=$ROOT/.zub/pg
  local tmp_dir=/tmp/zub-pg-$(printf '%s' "$ROOT" | cksum | cut -d' ' -f1)
  if [ ${#local_dir} -lt 80 ] && { [ ${#RUN_AS[@]} -eq 0 ] || "${RUN_AS[@]}" test -x "$ROOT"; }; then
    echo "$local_dir"
  else
    echo "$tmp_dir"
  fi
}
STATE_DIR=${ZUB_STATE_DIR:-$(pick_state_dir)}
DATA_DIR=$STATE_DIR/data
SOCK_DIR=$STATE_DIR/socket
PG_LOG=$STATE_DIR/postgres.log
SERVICE_FILE=$BUILD_DIR/pg_service.conf

psql_super() {  # psql_super DB [psql args...]
  local db=$1; shift
  "${RUN_AS[@]}" env PGOPTIONS="-c client_min_messages=warning" "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$SOCK_DIR" -p "$PGPORT_PRIVATE" \
    -U "$SUPERUSER" -d "$db" "$@"
}

cluster_running() {
  [ -f "$DATA_DIR/PG_VERSION" ] && "${RUN_AS[@]}" "$PGBIN/pg_ctl" -D "$DATA_DIR" status >/dev/null 2>&1
}

init_cluster() {
  [ -x "$PGBIN/initdb" ] || fail "PostgreSQL 15 is not installed ($PGBIN/initdb missing)"
  [ -d /usr/share/postgresql/15/extension ] && ls /usr/share/postgresql/15/extension/orafce.control >/dev/null 2>&1 \
    || fail "the orafce extension is not installed (package postgresql-15-orafce)"
  mkdir -p "$STATE_DIR"
  if [ ${#RUN_AS[@]} -gt 0 ]; then
    chown "$DB_OWNER" "$STATE_DIR"
    # The state folder may sit in the checkout: the owner needs a way in.
    chmod 0755 "$STATE_DIR"
  fi
  if [ ! -f "$DATA_DIR/PG_VERSION" ]; then
    step "creating the PostgreSQL cluster in $DATA_DIR"
    rm -rf "$DATA_DIR"
    "${RUN_AS[@]}" mkdir -p "$DATA_DIR" "$SOCK_DIR"
    "${RUN_AS[@]}" "$PGBIN/initdb" -D "$DATA_DIR" -U "$SUPERUSER" -E UTF8 --locale=C.UTF-8 \
        --auth-local=scram-sha-256 --auth-host=reject >"$STATE_DIR/initdb.log" 2>&1 \
      || fail "initdb failed (see $STATE_DIR/initdb.log)"
    # The superuser reaches the cluster through its private socket without a password; every
    # other role gives its password, as the program's users must.
    "${RUN_AS[@]}" sh -c "cat > '$DATA_DIR/pg_hba.conf'" <<EOF
local all $SUPERUSER trust
local all all scram-sha-256
EOF
    "${RUN_AS[@]}" sh -c "cat >> '$DATA_DIR/postgresql.conf'" <<EOF

# Zub's private cluster: Unix socket only, Oracle-like session defaults for every database.
listen_addresses = ''
unix_socket_directories = '$SOCK_DIR'
unix_socket_permissions = 0770
port = $PGPORT_PRIVATE
max_connections = 300
synchronous_commit = off
search_path = '"\$user", owner_dunel, oracle, pg_catalog, public'
lc_messages = 'C'
DateStyle = 'ISO, DMY'
logging_collector = off
EOF
  fi
  "${RUN_AS[@]}" mkdir -p "$SOCK_DIR"
}

start_cluster() {
  if cluster_running; then return 0; fi
  step "starting PostgreSQL (socket $SOCK_DIR)"
  # A crash can leave a stale lock file of the socket behind.
  "${RUN_AS[@]}" rm -f "$SOCK_DIR/.s.PGSQL.$PGPORT_PRIVATE.lock"
  "${RUN_AS[@]}" "$PGBIN/pg_ctl" -D "$DATA_DIR" -l "$PG_LOG" -w -t 60 start >/dev/null \
    || fail "PostgreSQL did not start (see $PG_LOG)"
}

schema_fingerprint() {
  (cd "$ROOT" && cat db/schema/*.sql db/seed/*.sql 2>/dev/null) | cksum | cut -d' ' -f1
}

load_schema() {
  local want have
  want=$(schema_fingerprint)
  have=$(psql_super postgres -tA -c "SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = 'zub_template'" 2>/dev/null || true)
  if [ "$have" = "$want" ] && [ -n "$(psql_super postgres -tA -c "SELECT 1 FROM pg_database WHERE datname = 'zub'")" ]; then
    return 0
  fi
  step "loading db/schema and db/seed into the template database"
  psql_super postgres -c "DROP DATABASE IF EXISTS zub WITH (FORCE)" \
    -c "UPDATE pg_database SET datistemplate = false WHERE datname = 'zub_template'" \
    -c "DROP DATABASE IF EXISTS zub_template WITH (FORCE)" \
    -c "CREATE DATABASE zub_template" >/dev/null || fail "could not create the template database"
  local f
  for f in "$ROOT"/db/schema/*.sql "$ROOT"/db/seed/*.sql; do
    [ -e "$f" ] || continue
    psql_super zub_template -f - <"$f" >/dev/null 2>"$STATE_DIR/load.err" \
      || { cat "$STATE_DIR/load.err" >&2; fail "loading ${f#$ROOT/} failed"; }
  done
  psql_super postgres -c "COMMENT ON DATABASE zub_template IS '$want'" \
    -c "ALTER DATABASE zub_template IS_TEMPLATE true ALLOW_CONNECTIONS false" \
    -c "CREATE DATABASE zub TEMPLATE zub_template" >/dev/null || fail "could not create the database zub"
}

drop_leftover_test_databases() {
  local db
  for db in $(psql_super postgres -tA -c "SELECT datname FROM pg_database WHERE datname LIKE 'zt\_%'"); do
    psql_super postgres -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)" >/dev/null || true
  done
}

write_service_file() {
  mkdir -p "$BUILD_DIR"
  cat >"$SERVICE_FILE" <<EOF
# Written by run.sh: the data source "Oracle" of the program, and the cluster's superuser.
[Oracle]
host=$SOCK_DIR
port=$PGPORT_PRIVATE
dbname=zub

[$SUPERUSER]
host=$SOCK_DIR
port=$PGPORT_PRIVATE
dbname=postgres
user=$SUPERUSER
EOF
}

db_start() {
  install_packages
  init_cluster
  start_cluster
  load_schema
  drop_leftover_test_databases
  write_service_file
  echo "PGSERVICEFILE=$SERVICE_FILE"
}

db_stop() {
  if cluster_running; then
    step "stopping PostgreSQL"
    "${RUN_AS[@]}" "$PGBIN/pg_ctl" -D "$DATA_DIR" -m fast -w -t 60 stop >/dev/null \
      || fail "PostgreSQL did not stop (see $PG_LOG)"
  fi
}

# ---------------------------------------------------------------------------------------------
# The base folder the program writes its logs into

BASE_DIR=$ROOT/.zub/base
make_base_dir() {
  local d
  for d in "Sql" "Errores Sql" "Sql Rpt" "Errores Rpt" "Forms" "Seguimiento"; do
    mkdir -p "$BASE_DIR/LogsFiles/$d"
  done
}

# ---------------------------------------------------------------------------------------------

cmd_demo() {
  install_packages
  build
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display; start the demo under a virtual one with: xvfb-run -a ./run.sh demo"
    exit 1
  fi
  db_start
  make_base_dir
  # The cluster stops with the program, also when the demo is interrupted.
  trap db_stop EXIT
  trap 'exit 130' INT TERM
  step "starting Zub as ${ZUB_DEMO_USER:-$DEMO_USER}"
  PGSERVICEFILE=$SERVICE_FILE "$BUILD_DIR/zub" "${ZUB_DEMO_USER:-$DEMO_USER}" "${ZUB_DEMO_PASSWORD:-$DEMO_PASSWORD}" \
    "$BASE_DIR/" "$DEMO_VERSION"
}

cmd_test() {
  install_packages
  build
  db_start
  make_base_dir
  trap db_stop EXIT
  trap 'exit 130' INT TERM
  local rc=0
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" ${ZUB_CTEST_ARGS:-}) || rc=$?
  exit "$rc"
}

case "${1:-}" in
  demo) cmd_demo ;;
  test) cmd_test ;;
  build) install_packages; build ;;
  db)
    case "${2:-}" in
      start) db_start ;;
      stop) db_stop ;;
      *) fail "usage: ./run.sh db start|stop" ;;
    esac ;;
  *) fail "usage: ./run.sh demo | test | build | db start | db stop" ;;
esac
