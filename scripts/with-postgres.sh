#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL cluster of its own: initdb in a
# temporary folder (as the unprivileged user nobody when run as root, since
# PostgreSQL refuses to run as root), a free loopback port, a random password.
# The command finds the cluster in MARROWICK_TEST_POSTGRES_URL (and, to kill and
# restart it, its data folder and programs in MARROWICK_TEST_POSTGRES_DATA and
# MARROWICK_TEST_POSTGRES_BIN); the cluster is stopped and its folder removed
# when the command ends, however it ends.
#
#   scripts/with-postgres.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
bin=$(find /usr/lib/postgresql -maxdepth 2 -type d -name bin 2>/dev/null | sort -V | tail -n 1)
if [[ -z $bin || ! -x $bin/initdb ]]; then
  echo "with-postgres: no PostgreSQL server under /usr/lib/postgresql (scripts/deps.sh installs it)" >&2
  exit 1
fi

as=()
if [[ $(id -u) -eq 0 ]]; then
  as=(runuser -u nobody --)
  dir=$(mktemp -d /tmp/marrowick-postgres-XXXXXX)
  chown nobody "$dir"
else
  dir=$(mktemp -d "${TMPDIR:-/tmp}/marrowick-postgres-XXXXXX")
fi
data=$dir/data

stop() {
  if [[ -f $data/postmaster.pid ]]; then
    "${as[@]}" "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM

password=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
(umask 077 && printf '%s\n' "$password" >"$dir/password")
[[ ${#as[@]} -eq 0 ]] || chown nobody "$dir/password"
if ! "${as[@]}" "$bin/initdb" -D "$data" -U marrowick --pwfile="$dir/password" --auth=scram-sha-256 \
  --encoding=UTF8 --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1; then
  cat "$dir/initdb.log" >&2
  exit 1
fi
rm -f "$dir/password"
# Loopback only; durability is of no use to a cluster thrown away at the end.
cat >>"$data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
max_connections = 400
fsync = off
synchronous_commit = off
full_page_writes = off
CONF

port=
for _ in $(seq 1 20); do
  candidate=$((20000 + RANDOM % 40000))
  if (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
    continue # something listens there
  fi
  # Another program may take the port between the look and the start: then the start fails and the next is tried.
  if "${as[@]}" "$bin/pg_ctl" -D "$data" -l "$dir/server.log" -o "-p $candidate" -w -t 60 start >/dev/null; then
    port=$candidate
    break
  fi
done
if [[ -z $port ]]; then
  echo "with-postgres: the cluster did not start" >&2
  cat "$dir/server.log" >&2 || true
  exit 1
fi
echo "with-postgres: a throwaway PostgreSQL $("$bin/postgres" --version | awk '{print $3}') on 127.0.0.1:$port"

export MARROWICK_TEST_POSTGRES_URL="postgresql://marrowick:$password@127.0.0.1:$port/postgres"
export MARROWICK_TEST_POSTGRES_DATA=$data MARROWICK_TEST_POSTGRES_BIN=$bin
status=0
"$@" || status=$?
exit "$status"
